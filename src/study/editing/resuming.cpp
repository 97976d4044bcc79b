#include "study/frm_main.h"

#include "contents/frm_contents.h"
#include "contents/last_session.h"
#include "data/premise.h"
#include "data/settings_row.h"
#include "data/statements.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "platform/write_notice.h"

// Resuming the last test that "Exit" stored in the settings row: its counters,
// its chapter (or the whole bank) and the question shown when it was left.

namespace {

// Why the stored last test of chapter cannot be resumed.
QString cannotResume(const QString &chapter)
{
    return chapter.trimmed().isEmpty() ? QStringLiteral("There is no saved test to resume.")
                                       : QStringLiteral("There are no questions in Chapter ") + chapter +
                                             QStringLiteral(" any more, so the last test cannot be resumed.");
}

// The last test another program stored in place of the one the student was asked about.
QString otherLastTest(data::Database &db)
{
    const contents::LastSession now = contents::readLastSession(db);
    QStringList which{data::isAll(now.chapter) ? QStringLiteral("all chapters")
                                               : QStringLiteral("chapter ") + now.chapter.trimmed()};
    if (!now.date.trimmed().isEmpty())
        which.append((now.date.trimmed() + QLatin1Char(' ') + now.time.trimmed()).trimmed());
    return QStringLiteral("Another program stored another last test meanwhile (") +
           which.join(QLatin1String(", ")) +
           QStringLiteral("); the test you were asked about was not resumed.");
}

} // namespace

void frmMain::cmdResume2_Action()
{
    // Neither the resumed set nor the way back may replace typing on screen.
    if (refusedWhileEditing(QStringLiteral("The last test was not resumed")))
        return;
    for (;;) {
        // The test the question asks about, by what it is (its result, date and time): the
        // chapter and number it resumes at may follow a rename or a renumbering meanwhile.
        data::Premise asked;
        QString error;
        if (!platform::wasRead(
                asked.read(QVR1D,
                           QStringLiteral("SELECT Correct, Incorrect, Score, Count, balloon, Date1, Time1 "
                                          "FROM Settings1 LIMIT 1"),
                           {}, &error),
                QStringLiteral("The last test"), error))
            return;
        // A test that cannot be resumed is told at once, not after asking whether to resume it.
        const data::RecordSet settings = data::selectSettings(QVR1D);
        if (!platform::wasRead(QVR1D.lastError().isEmpty(), QStringLiteral("The last test"),
                               QVR1D.lastError()))
            return;
        const QString chapter = settings.field(QStringLiteral("Chapter"));
        qint64 questions = 0;
        if (!chapter.trimmed().isEmpty()) {
            questions = QVR1D
                            .count(data::isAll(chapter) ? data::statements::wholeBank()
                                                        : data::statements::chapterSet(chapter))
                            .recordCount();
            if (!platform::wasRead(QVR1D.lastError().isEmpty(),
                                   QStringLiteral("The questions of the last test"), QVR1D.lastError()))
                return;
        }
        if (questions == 0) {
            platform::dialogs().notice(cannotResume(chapter));
            leaveWithoutStoring();
            return;
        }
        if (!platform::dialogs().confirm(
                QStringLiteral("Are you sure you would like to resume the last saved test? "))) {
            leaveWithoutStoring();
            return;
        }
        // Yes resumes the test it was given for; another one stored meanwhile is told
        // and asked about.
        if (asked.holds(QVR1D))
            break;
        if (!asked.broken()) {
            platform::wasRead(false, QStringLiteral("The last test"), asked.whatChanged());
            return;
        }
        platform::dialogs().notice(afterHeldNotice(otherLastTest(QVR1D)));
    }
    resumeLastTest();
}

// The older resume: another wording, and a No leaves the window as it is.
void frmMain::cmdResume_Action()
{
    if (refusedWhileEditing(QStringLiteral("The last test was not resumed")))
        return;
    if (platform::dialogs().confirm(QStringLiteral("Would you like to resume your last test?")))
        resumeLastTest();
}

void frmMain::resumeLastTest()
{
    // Both reads come first: a bank that refuses one leaves the window as it was.
    data::RecordSet settings = data::selectSettings(QVR1D);
    if (!platform::wasRead(QVR1D.lastError().isEmpty(), QStringLiteral("The last test"), QVR1D.lastError()))
        return;
    const QString chapter = settings.field(QStringLiteral("Chapter"));
    const bool all = data::isAll(chapter);
    data::RecordSet set;
    if (!readSet(all ? data::statements::wholeBank() : data::statements::chapterSet(chapter), &set))
        return;

    rs2 = settings;
    m_visit.answers().takeLastTest(rs2.field(QStringLiteral("Correct")),
                                   rs2.field(QStringLiteral("Incorrect")), rs2.field(QStringLiteral("Score")),
                                   rs2.field(QStringLiteral("Count")));
    showCounters();
    m_visit.scope().resume(chapter, rs2.field(QStringLiteral("Total")),
                           all ? std::optional<qint64>(0) : chapterRowNamed(chapter));
    showScope();
    rs = std::move(set);
    // The box names the chapter resumed, not the one chosen in the table of contents.
    refillChapterBox();

    const int row = contents::resumeRow(rs, all, m_visit.scope().lastTestNumber());
    if (row < 0) {
        // The chapter was deleted or renamed, or no test was ever stored: an
        // empty window would leave the student nothing to do.
        platform::dialogs().notice(cannotResume(chapter));
        leaveWithoutStoring();
        return;
    }
    // The position is the question's place in the set, so Next, Back and the
    // counted marks agree with the set even where numbers have gaps; the
    // question shown shows its own aids and no verdict of an earlier one.
    beginSet(row);
    showRenumberItems(all);
    // The opening may have given up on an empty chapter; the resumed test stays.
    stopPendingExit();
}

void frmMain::stopPendingExit()
{
    if (platform::Timer *t = timer(u"Timer6"))
        t->setMode(platform::TimerMode::Off);
}

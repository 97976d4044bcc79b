// The launchers of the table of contents: each hands the current choice to
// the study window and starts one of its procedures.

#include "app/application.h"
#include "contents/chapter_rules.h"
#include "contents/frm_contents.h"
#include "contents/last_session.h"
#include "contents/study_window.h"
#include "data/premise.h"
#include "data/statements.h"
#include "data/transaction.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "platform/write_notice.h"
#include "printing/report_figures.h"
#include "study/frm_main.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>

using platform::Form;

namespace {

// The statistics of the table of contents while the study window hides it:
// nothing on screen shows them, so they are taken once that window is drawn.
// A click, key or shortcut that reaches the program first waits for them, so
// every handler finds them as if taken at once (the stopwatch's ticks, the
// only thing that runs before, neither read nor write them).
class StatisticsAfterDrawing : public QObject
{
public:
    StatisticsAfterDrawing(frmContents &contents, Form &study)
        : QObject(&contents), m_contents(&contents), m_window(study.windowHandle())
    {
        qApp->installEventFilter(this);
        if (!m_window || m_window->isExposed())
            QTimer::singleShot(0, this, &StatisticsAfterDrawing::take);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            // Shown again, the table of contents shows them.
            if (watched == m_contents)
                take();
            break;
        case QEvent::Expose:
            // Drawn while this event is handled; taken right after.
            if (watched == m_window)
                QTimer::singleShot(0, this, &StatisticsAfterDrawing::take);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::Close:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
        case QEvent::Drop:
            take();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void take()
    {
        if (m_taken)
            return;
        m_taken = true;
        qApp->removeEventFilter(this);
        deleteLater();
        if (m_contents)
            m_contents->press(u"cmdGet");
    }

    QPointer<frmContents> m_contents;
    QPointer<QWindow> m_window;
    bool m_taken = false;
};

// The questions statement selects, counted again where the statistics found
// none: they may have been taken while another program held the bank. -1,
// told as busy, when the bank refuses this count too.
qint64 countAgain(data::Database &db, const data::Query &statement)
{
    const qint64 questions = db.count(statement).recordCount();
    return platform::wasRead(db.lastError().isEmpty(), QStringLiteral("The questions"), db.lastError())
               ? questions
               : -1;
}

// The whole bank as Load All counts it: on the table's own pages, not on an index,
// so that damage in them is met here, before any window opens (Load All reads them
// all right after).
data::Query wholeBankCounted()
{
    return data::statements::wholeBank() + QStringLiteral(" NOT INDEXED");
}

} // namespace

Form *frmContents::showStudyWindow()
{
    Form &study = contents::studyWindow();
    // Its opening may have ended the program or closed the window again.
    if (app::quitting() || contents::existingStudyWindow() != &study)
        return nullptr;
    study.bringForward();
    return &study;
}

void frmContents::frontStudyWindow()
{
    if (app::quitting())
        return;
    if (Form *study = contents::existingStudyWindow(); study && study->isVisible()) {
        study->bringForward();
    }
}

Form *frmContents::openStudyOnChoice(bool *keptEarlierSet)
{
    Form *open = contents::existingStudyWindow();
    if (keptEarlierSet)
        *keptEarlierSet = open && !contents::exitOffered(*open);
    // A study window that is open holds the set of an earlier choice. It is
    // left through its own Exit, which stores that test as the last one, and
    // then opened anew on the current choice. While an edit is pending its
    // Exit is disabled, and the window is only brought to the front.
    if (open && contents::exitOffered(*open)) {
        // The window open now is left only when the new one can read its questions:
        // with the bank held, the student keeps it and hears of the busy bank once.
        if (countAgain(QVR1D, data::statements::chapterOrAll(m_choice.chapter())) < 0)
            return nullptr;
        const QString choice = m_choice.chapter();
        const QString shown = text(u"txtChapter");
        contents::askStudyWindow(*open, study::Request::Leave);
        if (app::quitting())
            return nullptr;
        if (!contents::existingStudyWindow()) {
            // The return brought the last test's chapter back; the student chose another one.
            chooseChapter(choice);
            setText(u"txtChapter", shown);
            press(u"cmdGet");
        }
    }
    return showStudyWindow();
}

void frmContents::hideBehindStudyWindow()
{
    if (app::quitting())
        return;
    if (Form *study = contents::existingStudyWindow(); study && study->isVisible())
        hide();
}

void frmContents::cmdLoadChapter_Action()
{
    // Before anything open is left for it.
    if (refusedForGoneChoice())
        return;
    if (text(u"txtChapter").isEmpty()) {
        platform::dialogs().notice(
            QStringLiteral("There is no chapter selected. Please create or select a chapter first."));
        return;
    }
    bool keptEarlierSet = false;
    Form *study = openStudyOnChoice(&keptEarlierSet);
    if (!study)
        return;
    // A window whose typing waits keeps its set: nothing was loaded, and the student
    // is told why while the choice stays on view.
    if (keptEarlierSet) {
        platform::dialogs().notice(
            QStringLiteral("Chapter ") + text(u"txtChapter") +
            QStringLiteral(" was not loaded: the question on screen in the study window is not stored yet.  "
                           "Please save or update it there first."));
        frontStudyWindow();
        return;
    }
    if (auto *main = qobject_cast<frmMain *>(study);
        main && main->m_visit.scope().chapter() != m_choice.chapter())
        main->chooseVisitChapter(m_choice.chapter());
    hideBehindStudyWindow();
    frontStudyWindow();
}

void frmContents::cmdLoadAll_Action()
{
    setControlEnabled(u"cmdLoadChapter", false);
    chooseChapter(QStringLiteral("All"));
    setText(u"txtChapter", QStringLiteral("All"));
    // A new study window will hide this one: its statistics wait until that
    // window is drawn, and only the count of questions is needed before.
    qint64 questions = -1; // not counted here
    if (!contents::existingStudyWindow() && (questions = countAgain(QVR1D, wholeBankCounted())) < 0)
        return;
    const bool later = questions > 0;
    if (later) {
        m_choiceQuestions = questions;
    } else if (Form *open = contents::existingStudyWindow(); open && contents::exitOffered(*open)) {
        // The open window is left only after its questions are counted again,
        // and that count tells a held bank: the statistics box says it here.
        takeStatistics(false);
    } else {
        press(u"cmdGet");
    }
    if (m_choiceQuestions == 0 && questions < 0 && (questions = countAgain(QVR1D, wholeBankCounted())) < 0)
        return;
    if (m_choiceQuestions == 0 && questions <= 0) {
        platform::dialogs().notice(
            QStringLiteral("Does not appear to be any questions available.  Please make "
                           "sure you have created a chapter and have added questions."));
        return;
    }
    Form *study = openStudyOnChoice();
    if (study)
        hideBehindStudyWindow();
    frontStudyWindow();
    if (later && !app::quitting()) {
        if (study && !isVisible())
            new StatisticsAfterDrawing(*this, *study);
        else
            press(u"cmdGet");
    }
}

void frmContents::List1_DoubleClick()
{
    if (refusedForGoneChoice())
        return;
    if (m_choiceQuestions == 0) {
        const qint64 questions = countAgain(QVR1D, data::statements::chapterOrAll(m_choice.chapter()));
        if (questions < 0)
            return;
        // A chapter another program deleted since the list was read is told by the
        // study window's opening, not offered new questions here.
        const qint64 listed = questions == 0 && !data::isAll(m_choice.chapter())
                                  ? countAgain(QVR1D, data::statements::chapterNamed(m_choice.chapter()))
                                  : 1;
        if (listed < 0)
            return;
        if (questions == 0 && listed > 0 &&
            !platform::dialogs().confirm(study::emptyChapterQuestion(m_choice.chapter())))
            return;
    }
    if (openStudyOnChoice())
        hideBehindStudyWindow();
    frontStudyWindow();
}

void frmContents::PushButton1_Action()
{
    if (refusedForGoneChoice())
        return;
    if (m_unansweredShown == 0) {
        const qint64 unanswered = countAgain(QVR1D, data::statements::unanswered(m_choice.chapter()));
        if (unanswered < 0)
            return;
        if (unanswered > 0) {
            openReviewSet(study::sets::Review::Unanswered, true);
            return;
        }
        platform::dialogs().notice(QStringLiteral("There are no unanswered questions for ") +
                                   m_choice.chapter() + QStringLiteral(" ."));
        return;
    }
    openReviewSet(study::sets::Review::Unanswered, true);
}

void frmContents::PushButton2_Action()
{
    if (refusedForGoneChoice())
        return;
    openReviewSet(study::sets::Review::Elephant, true);
}

void frmContents::cmdMistakes_Action()
{
    if (refusedForGoneChoice())
        return;
    openReviewSet(study::sets::Review::QuestionMemory, false);
}

void frmContents::openReviewSet(study::sets::Review kind, bool hideContents)
{
    // As the loaders: an open window is left by its own Exit and opened anew on
    // the current choice, so its chapter and its stored last test agree.
    bool keptEarlierSet = false;
    Form *study = openStudyOnChoice(&keptEarlierSet);
    if (!study)
        return;
    // An edit is pending there: the window is only brought to the front.
    if (!keptEarlierSet) {
        if (auto *main = qobject_cast<frmMain *>(study))
            main->perform(::study::ReviewOfChoice{kind, m_choice.chapter()});
        if (hideContents)
            hideBehindStudyWindow();
    }
    frontStudyWindow();
}

void frmContents::List2_DoubleClick()
{
    const QString question = text(u"List2");
    if (question.isEmpty())
        return;
    setText(u"txtQuestion", question);
    if (auto *main = qobject_cast<frmMain *>(showStudyWindow()))
        main->perform(study::FindQuestion{question});
    frontStudyWindow();
}

void frmContents::cmdReLoad_Action()
{
    // A study window made for the resume opens on the choice first; with no
    // chapter chosen, one the bank lacks or one without questions, on the whole
    // bank, so that the resume is not preceded by an offer to add questions.
    const QString choice = m_choice.chapter();
    if (!contents::existingStudyWindow() &&
        (m_choiceQuestions == 0 || !contents::isListedChoice(QVR1D, choice)))
        chooseChapter(QStringLiteral("All"));
    if (Form *study = showStudyWindow())
        contents::askStudyWindow(*study, ::study::Request::Resume);
    chooseChapter(choice);
    frontStudyWindow();
}

void frmContents::cmdPrint_Action()
{
    askReport(study::Request::ResultsReport);
}

void frmContents::cmdReport2_Action()
{
    askReport(study::Request::WrongAnswersReport);
}

void frmContents::askReport(study::Request report)
{
    // Both reports are of the stored last test, read as the bank holds it now. With
    // none (never taken, or forgotten with its chapter) there is nothing to print.
    const std::optional<contents::LastSession> last = showLastSession();
    if (!last)
        return;
    if (!contents::isSavedTest(*last)) {
        platform::dialogs().notice(QStringLiteral("There is no saved test to print."));
        return;
    }
    // The report is about the last test's chapter, not the chapter chosen in
    // the list, whose wrong answers txtN counts.
    if (report == study::Request::ResultsReport && printing::wrongAnswerCount(QVR1D, last->chapter) == 0)
        ctl<QCheckBox>(u"chkQuestions")->setChecked(false);
    // A study window made for the report opens on the last test's chapter; the
    // choice in the list stays the student's, so Load Chapter opens that one.
    const QString choice = m_choice.chapter();
    chooseChapter(last->chapter);
    Form *study = showStudyWindow();
    if (!app::quitting())
        chooseChapter(choice);
    if (study)
        contents::askStudyWindow(*study, report);
    frontStudyWindow();
}

void frmContents::cmdReset_Action()
{
    // The clear closes the study window, which would take its unstored typing along.
    if (auto *study = qobject_cast<frmMain *>(contents::existingStudyWindow());
        study && study->refusedWhileEditing(QStringLiteral("The question memory was not cleared")))
        return;
    const QString choice = m_choice.chapter();
    const QString question =
        (data::isAll(choice)
             ? QStringLiteral("Are you sure you want to delete the Question Memory For The Entire "
                              "Database? ")
             : QStringLiteral("Are you sure you want to delete the Question Memory For This "
                              "Chapter? ")) +
        QString(2, QChar(13)) +
        QStringLiteral(
            "The Question Memory remembers all the questions you incorrectly answered and displays the "
            "statitics on the Table Of Content Window.  Deleting it will reset your questions "
            "statistics to 0.");
    // A chapter's memory is cleared only as the question found it: renamed, deleted or
    // given other questions meanwhile, nothing is cleared and the student is told.
    data::Premise premise;
    QString readError;
    if (!data::isAll(choice) &&
        !platform::wasRead(contents::readChapterPremise(
                               QVR1D, choice, QStringLiteral("no memory was cleared"), &premise, &readError),
                           QStringLiteral("The chapter ") + choice, readError))
        return;
    if (platform::dialogs().confirm(question, platform::Dialogs::Default::No)) {
        platform::cursor().setWait(true);
        // One transaction: the memory is cleared whole or not at all.
        QString error;
        const bool cleared = data::inOneTransaction(
            QVR1D, premise,
            [&](data::Transaction &change, QString *why) {
                rs = QVR1D.select(data::isAll(choice) ? data::statements::everyQuestion()
                                                      : data::statements::chapterSet(choice));
                // Questions the bank would not give are not cleared.
                if (!QVR1D.lastError().isEmpty()) {
                    *why = QVR1D.lastError();
                    return false;
                }
                for (rs.moveFirst(); !rs.atEnd(); rs.moveNext()) {
                    if (!rs.edit() || !rs.setField(QStringLiteral("X"), QString()) ||
                        !rs.setField(QStringLiteral("Remember"), QStringLiteral("R")) || !rs.update(change)) {
                        *why = rs.lastError();
                        return false;
                    }
                }
                return true;
            },
            &error);
        rs.moveFirst();
        platform::cursor().setWait(false);
        if (!cleared && premise.broken())
            platform::dialogs().notice(error);
        else
            stored(cleared, QStringLiteral("The clearing of the question memory"), error);
    }
    if (Form *study = contents::existingStudyWindow())
        study->closeWindow();
    press(u"cmdGet");
}

#include "study/frm_main.h"

#include "contents/chapter_rules.h"
#include "data/statements.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "platform/write_notice.h"

#include <QPair>
#include <QPalette>

// The Quizwright panel: inserts a copy of the shown question into a chapter of
// the bank, chosen from the chapter list or typed, numbered after that
// chapter's questions and after the whole bank, then stores the shown question
// through Update.

namespace {

constexpr QRgb kReady = 0x408000;
constexpr QRgb kWorking = 0x0080FF;

// Columns of the copy, each from its field.
constexpr std::pair<const char *, const char16_t *> kCopyColumns[] = {
    {"Question", u"txtQuestion"},
    {"Answer", u"txtAnswer"},
    {"QNUM", u"txtAddChapter"},
    {"Call", u"txtAddData"},
    {"A", u"txtA"},
    {"B", u"txtB"},
    {"C", u"txtC"},
    {"D", u"txtD"},
    {"Chapter", u"txtSelectChapter"},
    {"Memo", u"txtNotes"},
    {"FF", u"txtLevel"},
};

// The status field keeps its white text; only the text and the fill change.
void showStatus(frmMain &w, const QString &text, QRgb fill)
{
    w.setText(u"txtMessage", text);
    if (QWidget *field = w.control(u"txtMessage")) {
        QPalette pal = field->palette();
        pal.setColor(QPalette::Base, QColor::fromRgb(fill));
        pal.setColor(QPalette::Window, QColor::fromRgb(fill));
        field->setPalette(pal);
    }
}

} // namespace

void frmMain::cmdTransfer_Action()
{
    auto *chapters = ctl<platform::ListBox>(u"List1");
    if (chapters)
        chapters->deleteAllRows();
    setControlVisible(u"grpQuizwright", !ownVisible(u"grpQuizwright"));

    data::RecordSet rows = QVR1D.select(data::statements::chapters());
    for (; !rows.atEnd(); rows.moveNext()) {
        if (chapters)
            chapters->addRow(rows.field(QStringLiteral("Chapter")));
    }
}

void frmMain::List1_Change()
{
    // Emptying the list on every toggle is no choice of a chapter: it would
    // empty the target name and offer "Add" without a target.
    const auto *chapters = ctl<platform::ListBox>(u"List1");
    if (!chapters || chapters->listIndex() < 0)
        return;

    showStatus(*this, QStringLiteral("Ready"), kReady);
    setText(u"txtSelectChapter", chapters->selectedText());
    xc = QVR1D.select(data::statements::chapterSet(text(u"txtSelectChapter")));
    setText(u"txtQuestionCount", data::format0(xc.recordCount()));
    setText(u"txtDatabaseCount", text(u"txtSqlCall"));
    setControlEnabled(u"cmdAdd", true);
}

void frmMain::cmdAdd_Action()
{
    // The half-typed new question is no stored question to copy.
    if (refusedWhileNew(QStringLiteral("The question was not copied")))
        return;
    const QString target = text(u"txtSelectChapter").trimmed();
    if (target.isEmpty() || data::isAll(target)) {
        platform::dialogs().notice(
            QStringLiteral("The question was not copied: please choose the chapter to copy it into."));
        return;
    }
    if (!standsOnShownQuestion()) {
        platform::dialogs().notice(
            QStringLiteral("The question was not copied: no stored question is shown."));
        return;
    }
    // The copy must be answerable, and Update stores the shown question after it.
    if (!questionFieldsValid(true))
        return;
    // Only under a chapter of the bank, as Save files a new question: a name typed
    // into the field that no chapter bears would file a question the table of
    // contents never lists. The copy bears the name as the bank writes it.
    QString unread;
    const QString chapter = contents::chapterAsStored(QVR1D, target, &unread);
    if (!platform::wasRead(unread.isEmpty(), QStringLiteral("The chapters"), unread))
        return;
    if (chapter.isEmpty()) {
        platform::dialogs().notice(QStringLiteral("The question was not copied: there is no chapter ") +
                                   target + QStringLiteral(".  Please choose a chapter in the list."));
        return;
    }
    if (platform::Timer *t = timer(u"Timer2"))
        t->setMode(platform::TimerMode::Single);
    showStatus(*this, QStringLiteral("Working"), kWorking);

    // Numbered after the last question of the chapter that is written, which may
    // have been typed rather than chosen in the list, and after the bank's highest
    // call number, as New numbers.
    auto read = [this](const QString &what) {
        if (platform::wasRead(QVR1D.lastError().isEmpty(), what, QVR1D.lastError()))
            return true;
        showStatus(*this, QStringLiteral("Ready"), kReady);
        return false;
    };
    const int last = contents::lastNumber(QVR1D, chapter);
    if (!read(QStringLiteral("The question numbers of ") + chapter))
        return;
    const data::RecordSet lastCall = QVR1D.select(data::statements::highestCall());
    if (!read(QStringLiteral("The bank's call numbers")))
        return;
    xc = QVR1D.select(data::statements::chapterSet(chapter));
    setText(u"txtQuestionCount", data::format0(xc.recordCount()));
    setText(u"txtAddChapter", data::format0(last + 1));
    setText(u"txtAddData",
            data::format0(study::plusOne(study::counterValue(lastCall.field(QStringLiteral("Highest"))))));

    QList<QPair<QString, QString>> row;
    for (const auto &[column, field] : kCopyColumns)
        row.append({QString::fromLatin1(column), text(field).trimmed()});
    for (auto &[column, value] : row) {
        if (column == QLatin1String("Chapter"))
            value = chapter;
    }
    // A copy is a new question: not answered since the markers were cleared,
    // as Save files one, so the statistics count it among the unanswered.
    row.append({QStringLiteral("Remember"), QStringLiteral("R")});
    if (!stored(QVR1D.insert(QStringLiteral("Questions"), row) && QVR1D.commit(),
                QStringLiteral("The copy of the question into ") + target, QVR1D)) {
        showStatus(*this, QStringLiteral("Ready"), kReady);
        return;
    }

    // The panel names and counts the chapter the copy went into, as the bank spells it.
    setText(u"txtSelectChapter", chapter);
    GetDataBaseNumber();
    setControlEnabled(u"cmdSave2", true);
    // Update stores the shown question and reloads the chapter of txtK; the copy
    // keeps the set it was made in (a review set, the whole bank, a search).
    const data::RecordSet given = rs;
    const int place = rs.position();
    if (updateShownQuestion() && (rs.recordCount() != given.recordCount() || rs.position() != place)) {
        rs = given;
        showPlace(place);
    }
}

void frmMain::GetDataBaseNumber()
{
    // A count the bank refused leaves the figure shown as it was, never 0.
    countWholeBank();
    setText(u"txtDatabaseCount", text(u"txtSqlCall"));
    data::RecordSet chapter = QVR1D.select(data::statements::chapterSet(text(u"txtSelectChapter").trimmed()));
    if (!QVR1D.lastError().isEmpty())
        return;
    xc = std::move(chapter);
    setText(u"txtQuestionCount", data::format0(xc.recordCount()));
}

void frmMain::cmdCancel_Action()
{
    setControlVisible(u"grpQuizwright", false);
}

void frmMain::Timer2_Action()
{
    showStatus(*this, QStringLiteral("Ready"), kReady);
}

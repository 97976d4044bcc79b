#include "study/frm_main.h"

#include "data/references.h"
#include "data/statements.h"
#include "data/transaction.h"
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

// The texts of the copy, each from its field, as the fields show them.
constexpr std::pair<const char *, const char16_t *> kCopyColumns[] = {
    {"Question", u"txtQuestion"},
    {"Answer", u"txtAnswer"},
    {"A", u"txtA"},
    {"B", u"txtB"},
    {"C", u"txtC"},
    {"D", u"txtD"},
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
    const data::RecordSet listed = QVR1D.select(data::statements::chapterNamed(target));
    if (!platform::wasRead(QVR1D.lastError().isEmpty(), QStringLiteral("The chapters"), QVR1D.lastError()))
        return;
    if (listed.recordCount() == 0) {
        platform::dialogs().notice(QStringLiteral("The question was not copied: there is no chapter ") +
                                   target + QStringLiteral(".  Please choose a chapter in the list."));
        return;
    }
    const QString chapter = listed.field(QStringLiteral("Chapter")).trimmed();
    if (platform::Timer *t = timer(u"Timer2"))
        t->setMode(platform::TimerMode::Single);
    showStatus(*this, QStringLiteral("Working"), kWorking);

    // Numbered after the last question of the chapter it goes into and after the
    // bank's highest call number, and unanswered, as every copy of a question is.
    QList<QPair<QString, QString>> texts;
    for (const auto &[column, field] : kCopyColumns)
        texts.append({QString::fromLatin1(column), text(field).trimmed()});
    data::references::Copied copied;
    QString error;
    const bool copiedIn = data::inOneTransaction(
        QVR1D,
        [&](QString *why) { return data::references::copyQuestion(QVR1D, texts, chapter, &copied, why); },
        &error);
    if (!stored(copiedIn, QStringLiteral("The copy of the question into ") + target, error)) {
        showStatus(*this, QStringLiteral("Ready"), kReady);
        return;
    }
    setText(u"txtAddChapter", copied.number);
    setText(u"txtAddData", copied.call);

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

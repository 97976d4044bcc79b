#include "study/frm_main.h"

#include "contents/chapter_rules.h"
#include "contents/choice_follow.h"
#include "data/premise.h"
#include "data/references.h"
#include "data/statements.h"
#include "data/transaction.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "platform/write_notice.h"
#include "study/copy_target.h"

#include <QPair>
#include <QPalette>
#include <QSignalBlocker>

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

// The panel's list shows the chapters the copy target lists; each row keeps its
// Chapters ID.
constexpr int kChapterId = Qt::UserRole;

// The chapters as the bank holds them now become the panel's list (keepChoice:
// the row chosen stays chosen on its Chapters row).
void showChapters(frmMain &w, platform::ListBox &list, const data::RecordSet &chapters, bool keepChoice)
{
    study::CopyTarget &target = w.m_visit.copyTarget();
    const int chosen = target.list(contents::listedChapters(chapters), chapters.readAtVersion(), keepChoice,
                                   list.listIndex() >= 0 ? list.selectedText() : QString());
    {
        // Filling the list is no choice of the student's.
        const QSignalBlocker quiet(&list);
        list.deleteAllRows();
        for (const contents::ListedChapter &chapter : target.listed()) {
            list.addRow(chapter.name);
            list.topLevelItem(list.rowCount() - 1)->setData(0, kChapterId, chapter.id);
        }
        list.setListIndex(chosen);
    }
    w.showCopyTarget();
}

// The panel's list as the bank holds it, when another connection committed since
// it was read; false (told) when the bank refused it.
bool followChapterList(frmMain &w)
{
    auto *list = w.ctl<platform::ListBox>(u"List1");
    if (!list)
        return true;
    // Unknown while another program holds the bank: the action's own read meets it.
    if (!w.m_visit.copyTarget().stale(w.QVR1D.dataVersion()))
        return true;
    const data::RecordSet chapters = w.QVR1D.select(data::statements::chapters());
    if (!platform::wasRead(w.QVR1D.lastError().isEmpty(), QStringLiteral("The chapter list"),
                           w.QVR1D.lastError()))
        return false;
    showChapters(w, *list, chapters, true);
    return true;
}

} // namespace

void frmMain::showCopyTarget()
{
    const study::CopyTarget &target = m_visit.copyTarget();
    if (text(u"txtSelectChapter") != target.target())
        setText(u"txtSelectChapter", target.target());
    if (target.chapterCount())
        setText(u"txtQuestionCount", data::format0(*target.chapterCount()));
    setText(u"txtAddChapter", target.copyNumber());
    setText(u"txtAddData", target.copyCall());
}

void frmMain::cmdTransfer_Action()
{
    setControlVisible(u"grpQuizwright", !ownVisible(u"grpQuizwright"));
    auto *list = ctl<platform::ListBox>(u"List1");
    if (!list)
        return;
    // Each toggle shows the chapters as they are now, none chosen. A list the bank
    // refused is never shown as a bank without chapters: the rows stay, told when
    // the panel opens.
    const data::RecordSet chapters = QVR1D.select(data::statements::chapters());
    if (!QVR1D.lastError().isEmpty()) {
        if (ownVisible(u"grpQuizwright"))
            platform::wasRead(false, QStringLiteral("The chapter list"), QVR1D.lastError());
        return;
    }
    // The target is what the student typed until the list names it otherwise.
    m_visit.copyTarget().type(text(u"txtSelectChapter"));
    showChapters(*this, *list, chapters, false);
}

void frmMain::List1_Change()
{
    // Emptying the list on every toggle is no choice of a chapter: it would
    // empty the target name and offer "Add" without a target.
    const auto *chapters = ctl<platform::ListBox>(u"List1");
    if (!chapters || chapters->listIndex() < 0)
        return;
    // The row clicked is its chapter as the bank holds it now: the list is read again
    // first when another connection committed, the choice kept on its row.
    m_visit.copyTarget().type(text(u"txtSelectChapter"));
    if (!followChapterList(*this) || chapters->listIndex() < 0)
        return;

    showStatus(*this, QStringLiteral("Ready"), kReady);
    study::CopyTarget &target = m_visit.copyTarget();
    target.pick(chapters->selectedText());
    target.countChapter(QVR1D.select(data::statements::chapterSet(target.target())).recordCount());
    showCopyTarget();
    setText(u"txtDatabaseCount", m_visit.scope().bankCountText());
    setControlEnabled(u"cmdAdd", true);
}

void frmMain::cmdAdd_Action()
{
    // The half-typed new question is no stored question to copy.
    if (refusedWhileNew(QStringLiteral("The question was not copied")))
        return;
    study::CopyTarget &target = m_visit.copyTarget();
    target.type(text(u"txtSelectChapter"));
    // The chapter chosen is its row as the bank holds it now.
    if (!followChapterList(*this))
        return;
    if (const QString refusal = target.refusal(); !refusal.isEmpty()) {
        platform::dialogs().notice(refusal);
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
    const QString chapter = contents::chapterAsStored(QVR1D, target.target().trimmed(), &unread);
    if (!platform::wasRead(unread.isEmpty(), QStringLiteral("The chapters"), unread))
        return;
    if (chapter.isEmpty()) {
        platform::dialogs().notice(target.noChapterNotice());
        return;
    }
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
    // Filed under the chapter row the panel found; its numbers are given inside the change.
    data::Premise premise;
    const bool premiseRead =
        contents::readChapterRowPremise(QVR1D, chapter, study::CopyTarget::notDone(), &premise, &error);
    target.fileUnder(chapter, premise);
    const bool copiedIn =
        premiseRead && data::inOneTransaction(
                           QVR1D, target.premise(),
                           [&](data::Transaction &change, QString *why) {
                               return data::references::copyQuestion(change, texts, chapter, &copied, why);
                           },
                           &error);
    if (!copiedIn && target.premise().broken()) {
        platform::dialogs().notice(afterHeldNotice(error));
        showStatus(*this, QStringLiteral("Ready"), kReady);
        followChapterList(*this);
        return;
    }
    if (!stored(copiedIn, target.notStored(), error)) {
        showStatus(*this, QStringLiteral("Ready"), kReady);
        return;
    }
    // The panel names and counts the chapter the copy went into, as the bank spells it.
    target.copied(copied.number, copied.call);
    showCopyTarget();
    GetDataBaseNumber();
    setControlEnabled(u"cmdSave2", true);
    // Update stores the shown question; the copy keeps the set it was made in (a
    // review set, the whole bank, a search), its written row as the bank holds it now.
    updateShownQuestion(SetAfterUpdate::Kept);
}

void frmMain::GetDataBaseNumber()
{
    // A count the bank refused leaves the figure shown as it was, never 0.
    countWholeBank();
    setText(u"txtDatabaseCount", m_visit.scope().bankCountText());
    data::RecordSet chapter =
        QVR1D.select(data::statements::chapterSet(m_visit.copyTarget().target().trimmed()));
    if (!QVR1D.lastError().isEmpty())
        return;
    m_visit.copyTarget().countChapter(chapter.recordCount());
    showCopyTarget();
}

void frmMain::cmdCancel_Action()
{
    setControlVisible(u"grpQuizwright", false);
}

void frmMain::Timer2_Action()
{
    showStatus(*this, QStringLiteral("Ready"), kReady);
}

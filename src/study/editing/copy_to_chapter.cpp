#include "study/frm_main.h"

#include "contents/choice_follow.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "platform/write_notice.h"

#include <QPalette>
#include <QSignalBlocker>

// The Quizwright panel: the visit lists the chapters, takes the one chosen or typed
// and copies the shown question into it (study/visit_copying.cpp); the window shows
// the list, the figures and the status, tells what the copy did, then stores the
// shown question through Update.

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

// The row of the list the student has chosen (-1: none).
int chosenRow(frmMain &w)
{
    const auto *list = w.ctl<platform::ListBox>(u"List1");
    return list ? list->listIndex() : -1;
}

// The panel's fields as the visit's copy target holds them.
void showCopyTarget(frmMain &w)
{
    const study::CopyTarget &target = w.m_visit.copyTarget();
    if (w.text(u"txtSelectChapter") != target.target())
        w.setText(u"txtSelectChapter", target.target());
    w.setText(u"txtQuestionCount", target.chapterCount() ? data::format0(*target.chapterCount()) : QString());
    w.setText(u"txtAddChapter", target.copyNumber());
    w.setText(u"txtAddData", target.copyCall());
}

// The panel's list as the visit read it (its refusal told).
void showCopyList(frmMain &w, const study::CopyList &list)
{
    if (list.refused()) {
        platform::wasRead(false, list.unread, list.reason);
        return;
    }
    auto *box = w.ctl<platform::ListBox>(u"List1");
    if (!box || !list.read)
        return;
    {
        // Filling the list is no choice of the student's.
        const QSignalBlocker quiet(box);
        box->deleteAllRows();
        for (const contents::ListedChapter &chapter : w.m_visit.copyTarget().listed()) {
            box->addRow(chapter.name);
            box->topLevelItem(box->rowCount() - 1)->setData(0, kChapterId, chapter.id);
        }
        box->setListIndex(list.chosen);
    }
    showCopyTarget(w);
}

} // namespace

void frmMain::cmdTransfer_Action()
{
    setControlVisible(u"grpQuizwright", !ownVisible(u"grpQuizwright"));
    if (!ctl<platform::ListBox>(u"List1"))
        return;
    const study::CopyList list = m_visit.listCopyChapters(QVR1D, text(u"txtSelectChapter"));
    // A list the bank refused is told only when the panel opens.
    if (list.refused() && !ownVisible(u"grpQuizwright"))
        return;
    showCopyList(*this, list);
}

void frmMain::List1_Change()
{
    // Emptying the list on every toggle is no choice of a chapter: it would
    // empty the target name and offer "Add" without a target.
    if (chosenRow(*this) < 0)
        return;
    const study::CopyChoice choice =
        m_visit.chooseCopyChapter(QVR1D, text(u"txtSelectChapter"), chosenRow(*this));
    showCopyList(*this, choice.list);
    if (!choice.chosen)
        return;
    showStatus(*this, QStringLiteral("Ready"), kReady);
    showCopyTarget(*this);
    setText(u"txtDatabaseCount", m_visit.scope().bankCountText());
    setControlEnabled(u"cmdAdd", true);
    if (!choice.unread.isEmpty())
        platform::wasRead(false, choice.unread, choice.reason);
}

void frmMain::cmdAdd_Action()
{
    study::CopyTexts texts;
    texts.target = text(u"txtSelectChapter");
    texts.chosen = chosenRow(*this);
    for (const auto &[column, field] : kCopyColumns)
        texts.columns.append({QString::fromLatin1(column), text(field).trimmed()});
    texts.fieldsValid = [this] { return questionFieldsValid(true); };
    const study::CopyOutcome out = m_visit.copyTo(QVR1D, texts);

    using Result = study::CopyOutcome::Result;
    // The list as read again before the copy; after a broken premise, once told.
    if (out.result != Result::Changed)
        showCopyList(*this, out.list);
    if (out.written()) {
        if (platform::Timer *t = timer(u"Timer2"))
            t->setMode(platform::TimerMode::Single);
        showStatus(*this, out.result == Result::Copied ? QStringLiteral("Working") : QStringLiteral("Ready"),
                   out.result == Result::Copied ? kWorking : kReady);
    }
    switch (out.result) {
    case Result::Refused:
        refused(out.refusal);
        return;
    case Result::NoTarget:
    case Result::NoQuestion:
    case Result::NoChapter:
        platform::dialogs().notice(out.refusal);
        return;
    case Result::Invalid:
        return;
    case Result::Unread:
        // A refused list was told with it.
        if (!out.list.refused())
            platform::wasRead(false, out.unread, out.reason);
        return;
    case Result::Changed:
        platform::dialogs().notice(afterHeldNotice(out.error));
        showCopyList(*this, out.list);
        return;
    case Result::NotStored:
        stored(false, out.notStored, out.error);
        return;
    case Result::Copied:
        break;
    }
    // The panel names and counts the chapter the copy went into, and the bank now.
    showCopyTarget(*this);
    showScope();
    setText(u"txtDatabaseCount", m_visit.scope().bankCountText());
    setControlEnabled(u"cmdSave2", true);
    // Update stores the shown question; the copy keeps the set it was made in (a
    // review set, the whole bank, a search), its written row as the bank holds it now.
    updateShownQuestion(SetAfterUpdate::Kept);
}

void frmMain::cmdCancel_Action()
{
    setControlVisible(u"grpQuizwright", false);
}

void frmMain::Timer2_Action()
{
    showStatus(*this, QStringLiteral("Ready"), kReady);
}

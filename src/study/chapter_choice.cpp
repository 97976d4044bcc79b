#include "study/frm_main.h"

#include "contents/frm_contents.h"
#include "data/statements.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "platform/services.h"

#include <QAction>
#include <QApplication>
#include <QSignalBlocker>

// Changing the set without leaving the study window: another chapter from the
// chapter box, the level filters, table order and the shuffle. The menu
// operations always start again from the chapter in txtK.

void frmMain::cmb1_Change()
{
    if (refusedWhileEditing(setNotChanged())) {
        // The box goes on naming the set on screen.
        if (auto *box = ctl<platform::ComboBox>(u"cmb1")) {
            const QSignalBlocker quiet(box);
            setText(u"cmb1", text(u"txtK"));
        }
        return;
    }
    setControlVisible(u"txtAnswer", false);
    setControlVisible(u"txtSA", false);
    setText(u"txtK", text(u"cmb1"));
    rs = QVR1D.select(data::statements::chapterOrAll(text(u"txtK")));
    // Counted after the read: on "All" the read has the number already.
    cs = QVR1D.count(data::statements::wholeBank());
    setText(u"txtSqlCall", data::format0(cs.recordCount()));
    beginSet();
    if (QAction *item = menuItem(u"QuestionsLockQuestions"))
        item->setVisible(false);
    setControlVisible(u"cmdSave2", false);
    for (auto counter : {u"txtCount1", u"txtCorrect", u"txtIncorrect", u"txtScore"})
        setText(counter, QStringLiteral("0"));
    const bool all = data::isAll(text(u"txtK"));
    showRenumberItems(all);
    applyTextLook();
}

// Renumbering follows the set: Call over the whole bank, QNUM within a chapter.
void frmMain::showRenumberItems(bool all)
{
    if (QAction *item = menuItem(u"RenumberDatabase")) {
        item->setVisible(all);
        item->setEnabled(all);
    }
    if (QAction *item = menuItem(u"RenumberQuestions")) {
        item->setVisible(!all);
        item->setEnabled(!all);
    }
}

void frmMain::levelFilter(int level)
{
    if (refusedWhileEditing(setNotChanged()))
        return;
    selectSet(data::statements::level(level, text(u"txtK")));
    if (!text(u"txtChapter").isEmpty())
        return;
    platform::dialogs().notice(study::sets::noLevelNotice(level));
    platform::form<frmContents>().show();
    closeWindow();
}

void frmMain::_QuestionsDisplayLevel1QuestionsOnly_Action()
{
    levelFilter(1);
}

void frmMain::_QuestionsDisplayLevel2QuestionsOnly_Action()
{
    levelFilter(2);
}

void frmMain::_QuestionsResetToDisplayBothLevels_Action()
{
    if (refusedWhileEditing(setNotChanged()))
        return;
    selectSet(data::statements::chapterOrAll(text(u"txtK")));
}

void frmMain::_QuestionsOrderQuestions_Action()
{
    if (refusedWhileEditing(setNotChanged()))
        return;
    selectSet(data::statements::orderSet(text(u"txtK")));
}

void frmMain::_QuestionsRamdomizeQuestions_Action()
{
    if (refusedWhileEditing(setNotChanged()))
        return;
    selectSet(data::statements::shuffleSet(text(u"txtK")));
}

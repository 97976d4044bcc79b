#include "study/frm_main.h"

#include "data/statements.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "platform/write_notice.h"

#include <QAction>
#include <QApplication>
#include <QSignalBlocker>

// Changing the set without leaving the study window: another chapter from the
// chapter box, the level filters, table order and the shuffle. The menu
// operations always start again from the visit's chapter.

void frmMain::cmb1_Change()
{
    // The box goes on naming the set on screen when the set stays.
    auto keepBox = [this] {
        if (auto *box = ctl<platform::ComboBox>(u"cmb1")) {
            const QSignalBlocker quiet(box);
            setText(u"cmb1", m_visit.scope().chapter());
        }
    };
    // The choice as the student made it: the look at the bank before this input names
    // the visit's chapter in the box again, which would then be read as the chapter chosen.
    auto [visit, chosen] =
        m_visit.look().boxChoice(platform::HandlerScope::action(), m_visit.scope().chapter(), text(u"cmb1"));
    // An emptied box names no chapter: the visit goes on, the box as the student left it.
    if (chosen.trimmed().isEmpty())
        return;
    // Typing over the visit's chapter while another program renamed it edits the name
    // the chapter has now.
    chosen = m_visit.scope().choiceOf(chosen, visit);
    if (text(u"cmb1") != chosen) {
        // The box shows the choice read: as the student left it (a letter typed goes on
        // after it), or under the visit's chapter's new name.
        const QSignalBlocker quiet(ctl<platform::ComboBox>(u"cmb1"));
        setText(u"cmb1", chosen);
    }
    if (refusedWhileEditing(setNotChanged())) {
        keepBox();
        return;
    }
    data::RecordSet set;
    if (!readSet(data::statements::chapterOrAll(chosen), &set)) {
        keepBox();
        return;
    }
    // A text that names no chapter of the bank (a name half typed or misspelled) is no
    // choice either: only a listed chapter may be one without questions.
    if (set.recordCount() == 0 && !data::isAll(chosen)) {
        const data::RowCount listed = QVR1D.count(data::statements::chapterNamed(chosen));
        const QString refused = QVR1D.lastError();
        if (!platform::wasRead(refused.isEmpty(), QStringLiteral("The chapter list"), refused)) {
            keepBox();
            return;
        }
        if (listed.recordCount() == 0)
            return;
    }
    // Counted after the read: on "All" the read has the number already.
    const data::RowCount bank = QVR1D.count(data::statements::wholeBank());
    if (!platform::wasRead(QVR1D.lastError().isEmpty(), QStringLiteral("The questions"), QVR1D.lastError())) {
        keepBox();
        return;
    }
    // The counters start again below: the result they hold is kept as the last
    // test first, as Exit keeps it. A visit with nothing counted (each letter
    // typed into the box is a choice) has nothing to keep.
    if (m_visit.answers().hasResult()) {
        QString error;
        if (!stored(storeVisitAsLastTest(&error), QStringLiteral("The last test"), error)) {
            keepBox();
            return;
        }
    }
    setControlVisible(u"txtAnswer", false);
    setControlVisible(u"txtSA", false);
    chooseVisitChapter(chosen);
    rs = std::move(set);
    m_visit.scope().countBank(bank.recordCount());
    showScope();
    beginSet();
    if (QAction *item = menuItem(u"QuestionsLockQuestions"))
        item->setVisible(false);
    setControlVisible(u"cmdSave2", false);
    // Nothing counted in the new chapter yet, no score before an answer.
    m_visit.answers().startCounting();
    showCounters();
    showRenumberItems(m_visit.scope().wholeBank());
    applyTextLook();
}

void frmMain::_QuestionsDisplayLevel1QuestionsOnly_Action()
{
    perform(study::LevelSet{1});
}

void frmMain::_QuestionsDisplayLevel2QuestionsOnly_Action()
{
    perform(study::LevelSet{2});
}

void frmMain::_QuestionsResetToDisplayBothLevels_Action()
{
    perform(study::ChapterAgain{study::ChapterAgain::Order::BothLevels});
}

void frmMain::_QuestionsOrderQuestions_Action()
{
    perform(study::ChapterAgain{study::ChapterAgain::Order::Table});
}

void frmMain::_QuestionsRamdomizeQuestions_Action()
{
    perform(study::ChapterAgain{study::ChapterAgain::Order::Shuffled});
}

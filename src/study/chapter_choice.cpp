#include "study/frm_main.h"

#include "platform/controls.h"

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
    // The visit reads the choice and decides (study::ChapterChoice); what the visit
    // counted is kept as the last test first, as Exit keeps it.
    const study::SetOutcome outcome =
        perform(study::ChapterChoice{chosen, [this](QString *error) { return storeVisitAsLastTest(error); }});
    // Refused (typing waits, the bank would not read or store): the box names the set
    // on screen again. A text that names no chapter stays as the student left it.
    if (outcome.next == study::SetOutcome::Next::Keep &&
        (!outcome.refusal.isEmpty() || outcome.refusedByBank() || !outcome.notStored.isEmpty()))
        keepBox();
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

#include "study/frm_main.h"

#include "platform/controls.h"
#include "platform/registry.h"
#include "study/frm_input.h"

// Random tests of the chapter or of the whole bank. The count prompt asks the
// size and calls back CallRandomChapter or CallRandomAll with it handed over (takeRandomCount).

namespace {

void openPrompt(frmInput::Test test)
{
    frmInput &prompt = platform::form<frmInput>();
    // Title and test are in place before the prompt can take a click.
    prompt.setText(u"lblTitle", QString::fromLatin1(frmInput::kTitle));
    prompt.serve(test);
    prompt.show();
}

} // namespace

void frmMain::_RandomFromCurrent_Action()
{
    if (!refusedWhileEditing(setNotChanged()))
        openPrompt(frmInput::Test::Chapter);
}

void frmMain::_RandomAll_Action()
{
    if (!refusedWhileEditing(setNotChanged()))
        openPrompt(frmInput::Test::WholeBank);
}

void frmMain::CallRandomChapter()
{
    perform(study::RandomTest{false, m_visit.scope().randomCount()});
}

void frmMain::CallRandomAll()
{
    perform(study::RandomTest{true, m_visit.scope().randomCount()});
}

void frmMain::cmdInput_Action()
{
    if (refusedWhileEditing(setNotChanged()))
        return;
    openPrompt(frmInput::Test::Chapter);
    perform(study::RandomTest{false, QStringLiteral("10")});
}

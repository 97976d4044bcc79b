#include "study/frm_main.h"

#include "data/statements.h"
#include "data/values.h"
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

// The current chapter's draw; in "All", which no question carries as its chapter,
// the draw is from the whole bank.
data::Query randomOfVisit(const QString &chapter, qint32 count)
{
    return data::isAll(chapter) ? data::statements::randomAll(count)
                                : data::statements::randomChapter(chapter, count);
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
    // The prompt may have been open while the editing began.
    if (refusedWhileEditing(setNotChanged()))
        return;
    const qint32 n = study::sets::countFromText(m_visit.scope().randomCount());
    selectSet(randomOfVisit(m_visit.scope().chapter(), n));
}

void frmMain::CallRandomAll()
{
    if (refusedWhileEditing(setNotChanged()))
        return;
    const qint32 n = study::sets::countFromText(m_visit.scope().randomCount());
    // The window studies the whole bank only once the bank gave its questions.
    data::RecordSet set;
    if (!readSet(data::statements::randomAll(n), &set))
        return;
    m_visit.scope().chooseWholeBank();
    showScope();
    rs = std::move(set);
    beginSet();
}

void frmMain::cmdInput_Action()
{
    if (refusedWhileEditing(setNotChanged()))
        return;
    openPrompt(frmInput::Test::Chapter);
    selectSet(randomOfVisit(m_visit.scope().chapter(), 10));
}

#include "study/frm_main.h"

#include "platform/services.h"

#include <QLineEdit>

// The text search over the whole bank, and the jump to a question picked in
// the table of contents.

namespace {

// The longest search text (the notice below names it): far more than any phrase of a
// question, and within the 50,000 bytes the bank takes for a search pattern.
constexpr int kSearchLimit = 10000;

void showSearchBox(frmMain &w)
{
    w.setControlVisible(u"txtInput", true);
    w.setControlEnabled(u"cmdSearch", false);
    if (QWidget *field = w.control(u"txtInput"))
        field->setFocus();
}

// The box takes one character more than a search holds: a text that did not fit
// (a long paste, a key typed at the end) is then told apart from one that just
// fits, cut back and told once.
void limitSearchText(frmMain &w)
{
    auto *box = w.ctl<QLineEdit>(u"txtInput");
    if (!box || box->maxLength() == kSearchLimit + 1)
        return;
    box->setMaxLength(kSearchLimit + 1);
    QObject::connect(box, &QLineEdit::textEdited, &w, [&w, box](const QString &typed) {
        if (typed.size() <= kSearchLimit)
            return;
        box->setText(typed.left(kSearchLimit));
        platform::dialogs().notice(QStringLiteral(
            "The search text was cut to its first 10,000 characters: a search takes no more."));
        // The notice took the focus, which closes the box: it stays open, cut.
        showSearchBox(w);
    });
}

} // namespace

void frmMain::cmdSearch_Action()
{
    limitSearchText(*this);
    showSearchBox(*this);
    setText(u"lblB", m_visit.set().placeShown().position);
}

void frmMain::txtInput_LostFocus()
{
    setControlVisible(u"txtInput", false);
    setControlEnabled(u"cmdSearch", true);
}

bool frmMain::txtInput_KeyDown(const QString &key)
{
    // A search refused (typing waits, the bank busy) leaves the text in the field, for another Return.
    if (key == QString(QChar(13)))
        perform(study::SearchSet{text(u"txtInput")});
    return false;
}

// Armed by the search: shows the first question once the search handler has returned.
void frmMain::Timer5_Action()
{
    press(u"cmdFirst");
}

void frmMain::cmdFindFast_Action()
{
    perform(study::FindQuestion{m_visit.scope().pickedQuestion()});
}

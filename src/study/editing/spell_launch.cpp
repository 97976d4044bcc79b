#include "study/frm_main.h"

#include "speller/ui/diruz_ereziru_check.h"
#include "speller/ui/diruz_ereziru_ef.h"
#include "speller/ui/spell_check_owner.h"

#include <QPointer>

namespace {

// The question fields in the order the interactive check walks them.
constexpr const char16_t *kSpellFields[] = {u"txtQuestion", u"txtA", u"txtB", u"txtC", u"txtD", u"txtNotes"};

} // namespace

QWidget *frmMain::makeControl(const platform::ControlDecl &decl, QWidget *parent)
{
    QWidget *control = nullptr;
    if (decl.kind == platform::Kind::SpellField) {
        auto *field = new DiruzEreziruEF(speller::check(), parent);
        field->setPlainText(QString::fromUtf8(decl.text));
        // Tab goes to the next field, as in every form: a question typed field by
        // field must not keep tabs in its texts.
        field->setTabChangesFocus(!(decl.flags & platform::AcceptTabs));
        if (decl.flags & platform::Border)
            field->setFrameShape(QFrame::StyledPanel);
        control = field;
    } else {
        control = platform::Form::makeControl(decl, parent);
    }
    if (control)
        watchFieldEdits(control, QLatin1String(decl.name));
    return control;
}

namespace {

// The field that got the focus has its misspelled words marked at once.
void markOnFocus(frmMain &w, QStringView name)
{
    if (auto *field = w.ctl<DiruzEreziruEF>(name)) {
        DiruzEreziruCheck &check = speller::check();
        check.DiruzEreziru_fieldsToCheck.append(field);
        check.DiruzEreziru_hiliteErrors();
    }
}

void checkAllFields(frmMain &w)
{
    DiruzEreziruCheck &check = speller::check();
    for (const char16_t *name : kSpellFields)
        if (auto *field = w.ctl<DiruzEreziruEF>(name))
            check.DiruzEreziru_fieldsToCheck.append(field);
    // The check follows the question it was opened over: rewritten by another
    // program it starts again, replaced by another question it ends.
    check.subjectOfFields = [window = QPointer<frmMain>(&w)] {
        return window ? window->shownTable() + QLatin1Char('/') + window->shownId() : QString();
    };
    check.DiruzEreziru_checkSpelling();
}

} // namespace

void frmMain::txtQuestion_GotFocus()
{
    markOnFocus(*this, u"txtQuestion");
}

void frmMain::txtA_GotFocus()
{
    markOnFocus(*this, u"txtA");
}

void frmMain::txtB_GotFocus()
{
    markOnFocus(*this, u"txtB");
}

void frmMain::txtD_GotFocus()
{
    markOnFocus(*this, u"txtD");
}

void frmMain::cmdSpell_Action()
{
    checkAllFields(*this);
}

void frmMain::_SpellCheck_Action()
{
    checkAllFields(*this);
}

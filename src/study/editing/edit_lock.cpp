#include "study/frm_main.h"

#include "data/values.h"
#include "platform/services.h"

#include <QAction>
#include <QVariant>

// The edit lock: the question fields are writable only while lblState reads
// "Unlocked" or "New". A key typed into an unlocked field holds the student on
// the edited question until "Update" stores it.

namespace {

constexpr const char16_t *kEditableFields[] = {u"txtQuestion", u"txtA",      u"txtB",     u"txtC",
                                               u"txtD",        u"txtAnswer", u"txtNotes", u"txtLevel"};

constexpr const char16_t *kQuestionAids[] = {u"cmdTeach", u"cmdSpell", u"cmdImage"};

} // namespace

bool frmMain::editStateIs(QLatin1String state) const
{
    return text(u"lblState").compare(state, Qt::CaseInsensitive) == 0;
}

void frmMain::setQuestionFieldsReadOnly(bool readOnly)
{
    for (const char16_t *name : kEditableFields)
        if (QWidget *field = control(name))
            field->setProperty("readOnly", readOnly);
}

void frmMain::showLockMenuItems(bool locked)
{
    if (QAction *item = menuItem(u"QuestionsUnlockQuestions"))
        item->setVisible(locked);
    if (QAction *item = menuItem(u"QuestionsLockQuestions"))
        item->setVisible(!locked);
}

void frmMain::applyCopyRule()
{
    if (ownVisible(u"txtNotes"))
        setControlVisible(u"cmdCopy", editStateIs(QLatin1String("Unlocked")));
}

void frmMain::unlockQuestions()
{
    if (data::isAll(text(u"txtK"))) {
        platform::dialogs().notice(QStringLiteral(
            "You can not unlock the questions when displaying all the questions in the database.  "
            "Please select a single chapter to edit add or delete questions."));
        return;
    }
    setQuestionFieldsReadOnly(false);
    for (const char16_t *aid : kQuestionAids)
        setControlVisible(aid, true);
    showLockMenuItems(false);
    setControlVisible(u"txtAnswer", true);
    // A new question typed before the lock is still pending: unlocking goes on
    // with it, and only Save stores it.
    if (AddMode) {
        setControlVisible(u"cmdTeach", false);
        showNewQuestionButtons();
        setText(u"lblState", QStringLiteral("New"));
        applyCopyRule();
        return;
    }
    setControlEnabled(u"cmdSave", false);
    setControlVisible(u"cmdSave2", false);
    setControlEnabled(u"cmdDelete", true);
    setControlEnabled(u"cmdNew", true);
    setText(u"lblState", QStringLiteral("Unlocked"));
    // An edit made before the lock still waits for Update.
    if (m_storedEditPending)
        LockStuff();
    applyCopyRule();
}

void frmMain::showNewQuestionButtons()
{
    setControlEnabled(u"cmdNew", false);
    setControlVisible(u"cmdSave", true);
    setControlEnabled(u"cmdSave", true);
    setControlEnabled(u"cmdDelete", false);
    setControlVisible(u"cmdSave2", false);
}

void frmMain::lockQuestions()
{
    setQuestionFieldsReadOnly(true);
    for (const char16_t *aid : kQuestionAids)
        setControlVisible(aid, false);
    showLockMenuItems(true);
    // Typing that waits keeps the button that stores it: with Exit held off it
    // is the one way on (Save for a new question, Update for an edit).
    setControlEnabled(u"cmdSave", AddMode);
    setControlVisible(u"cmdSave2", m_storedEditPending);
    setControlEnabled(u"cmdDelete", false);
    setControlEnabled(u"cmdNew", false);
    setText(u"lblState", QStringLiteral("Locked"));
    applyCopyRule();
}

bool frmMain::lblState_MouseDown(int, int)
{
    if (editStateIs(QLatin1String("Locked")))
        unlockQuestions();
    else if (editStateIs(QLatin1String("Unlocked")))
        lockQuestions();
    return false;
}

void frmMain::_QuestionsUnlockQuestions_Action()
{
    unlockQuestions();
}

void frmMain::_QuestionsLockQuestions_Action()
{
    lockQuestions();
}

void frmMain::LockStuff()
{
    m_storedEditPending = true;
    setControlEnabled(u"cmdNew", false);
    setControlVisible(u"cmdSave", false);
    setControlEnabled(u"cmdDelete", false);
    setControlVisible(u"cmdSave2", true);
    setControlEnabled(u"cmdSave2", true);
    // The chapter box would replace the set under the edit.
    for (auto button : {u"cmdExit", u"cmdFirst", u"cmdPrevious", u"cmb1"})
        setControlEnabled(button, false);
    // Hidden rather than disabled: it is the default button.
    setControlVisible(u"cmdNext", false);
    setControlEnabled(u"cmdLast", false);
}

void frmMain::trackEditKey()
{
    if (AddMode) {
        if (editStateIs(QLatin1String("Locked")))
            return;
        for (auto button : {u"cmdFirst", u"cmdNext", u"cmdPrevious", u"cmdLast", u"cmdExit", u"cmb1"})
            setControlEnabled(button, false);
        setControlVisible(u"cmdSave", true);
        setControlEnabled(u"cmdSave", true);
        setControlVisible(u"cmdSave2", false);
    } else if (editStateIs(QLatin1String("Unlocked")) && standsOnShownQuestion()) {
        // Typing into the fields of a question that could not be shown edits nothing.
        LockStuff();
    }
}

bool frmMain::txtLevel_KeyDown(const QString &)
{
    trackEditKey();
    return false;
}

bool frmMain::txtAnswer_KeyDown(const QString &)
{
    trackEditKey();
    return false;
}

void frmMain::txtLevel_KeyUp(const QString &)
{
    // The level sets select "1" and "2" exactly: "1.5", "2.0" or "+2" would drop out of both.
    const QString level = text(u"txtLevel").trimmed();
    if (level == QLatin1String("1") || level == QLatin1String("2"))
        return;
    platform::dialogs().notice(data::isNumeric(level)
                                   ? QStringLiteral("You must enter a level of either 1 or 2.")
                                   : QStringLiteral("You must enter either 1 or 2"));
    setText(u"txtLevel", QStringLiteral("1"));
}

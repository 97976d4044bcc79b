#include "study/frm_main.h"

#include "data/values.h"
#include "platform/controls.h"
#include "platform/paste_refusal.h"
#include "platform/services.h"
#include "speller/ui/marked_edit.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QDropEvent>
#include <QEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTextEdit>
#include <QVariant>

// The edit lock: the question fields are writable only while the edit state is
// "Unlocked" or "New". Every change of a field's text in an unlocked question (a
// key, a paste, a drop, an input method, undo, the spell checker's corrections)
// holds the student on the edited question until "Update" stores it; in the
// state "New" it holds them on the new question until "Save". It holds them
// only while a field differs from what it showed: keys that change no text
// hold nothing, and undoing back to the shown text lets them go.

namespace {

constexpr const char16_t *kEditableFields[] = {u"txtQuestion", u"txtA",      u"txtB",     u"txtC",
                                               u"txtD",        u"txtAnswer", u"txtNotes", u"txtLevel"};

constexpr const char *kLockedPaste =
    "The text was not pasted: the question is locked.  Unlock the questions to change it.";

constexpr const char16_t *kMoves[] = {u"cmdFirst", u"cmdPrevious", u"cmdLast", u"cmb1"};

// Qt's edit fields take an input method's text even while read-only, when the
// event reaches them: a locked field takes none, as it takes no key.
class LockedFieldInput : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::InputMethod && watched->property("readOnly").toBool()) {
            event->ignore();
            return true;
        }
        return false;
    }
};

// Text that reaches a question field without a key of the window's (a drop, the
// middle button's selection, an input method's text, a contextual menu's choice)
// passes the bank check as a key does: when the look put another question, or
// another version of this one, in place of the one the student gave it to, the
// input is refused and goes nowhere.
class UnkeyedFieldInput : public QObject
{
public:
    UnkeyedFieldInput(platform::Form *window, QWidget *field)
        : QObject(field), m_window(window), m_field(field)
    {
        field->installEventFilter(this);
        if (auto *area = qobject_cast<QAbstractScrollArea *>(field))
            area->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const char *input = nullptr;
        switch (event->type()) {
        case QEvent::Drop:
            input = "_Drop";
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton)
                input = "_Paste";
            break;
        case QEvent::InputMethod:
            if (!static_cast<QInputMethodEvent *>(event)->commitString().isEmpty())
                input = "_InputMethod";
            break;
        case QEvent::ContextMenu:
            input = "_ContextMenu";
            break;
        default:
            break;
        }
        if (!input || m_window->admitsInput(m_field->objectName() + QLatin1String(input)))
            return false;
        if (event->type() == QEvent::Drop)
            static_cast<QDropEvent *>(event)->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return true;
    }

private:
    platform::Form *m_window;
    QWidget *m_field;
};

} // namespace

void frmMain::showEditLook(const study::EditLook &look)
{
    if (!look.refused.isEmpty()) {
        platform::dialogs().notice(look.refused);
        return;
    }
    if (look.readOnly)
        setQuestionFieldsReadOnly(*look.readOnly);
    for (auto [aid, shown] :
         {std::pair{u"cmdTeach", look.teachShown}, std::pair{u"cmdSpell", look.spellShown},
          std::pair{u"cmdImage", look.imagesShown}, std::pair{u"txtAnswer", look.keyShown}})
        if (shown)
            setControlVisible(aid, *shown);
    if (look.lockOffered)
        showLockMenuItems(!*look.lockOffered);
    setText(u"lblState", look.label);
    applyEditButtons();
    if (look.copyRule)
        applyCopyRule();
}

void frmMain::watchFieldEdits(QWidget *control, QLatin1String name)
{
    if (std::none_of(std::begin(kEditableFields), std::end(kEditableFields),
                     [&](const char16_t *field) { return name == QStringView(field); }))
        return;
    // The window's own filling of a field (a question shown, New) is no edit: a line
    // edit tells edits apart itself, the spell fields do it as a MarkedEdit.
    if (auto *line = qobject_cast<QLineEdit *>(control)) {
        m_lineTexts.insert(line, {line->text(), line->text(), false});
        // Told before textEdited, perhaps in steps (typing over a selection removes
        // it first), so an edit finds here the text it replaced.
        connect(line, &QLineEdit::textChanged, this, [this, line](const QString &now) {
            LineTexts &texts = m_lineTexts[line];
            if (!line->isModified()) // set by the window (or undone to it): nothing replaced
                texts = {now, now, false};
            else if (!std::exchange(texts.changing, true))
                texts.before = texts.last;
            texts.last = now;
        });
        connect(line, &QLineEdit::textEdited, this, [this, line] {
            LineTexts &texts = m_lineTexts[line];
            texts.changing = false;
            trackEdit(line, texts.before);
        });
    } else if (auto *marked = qobject_cast<MarkedEdit *>(control)) {
        connect(marked, &MarkedEdit::textEdited, this, [this, marked] {
            // The text before the change is read only where typing begins: a
            // field may hold a long paste, and a key must not copy it.
            trackEdit(marked, m_visit.shown().typingWaits() ? QString() : marked->textBefore());
        });
    }
    // Filters installed later see an event first: a locked field refuses before the look.
    new UnkeyedFieldInput(this, control);
    if (!m_lockedFieldInput)
        m_lockedFieldInput = new LockedFieldInput(this);
    control->installEventFilter(m_lockedFieldInput);
    // Said as the speller says a refused correction: the field itself takes nothing.
    platform::explainRefusedPastes(control, [this] {
        return m_visit.shown().state() == study::EditState::Locked ? QString::fromLatin1(kLockedPaste)
                                                                   : QString();
    });
}

QList<std::pair<QString, QString>> frmMain::editableFieldTexts() const
{
    QList<std::pair<QString, QString>> texts;
    for (const char16_t *name : kEditableFields)
        texts.append({QString::fromUtf16(name), text(name)});
    return texts;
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
        setControlVisible(u"cmdCopy", m_visit.shown().state() == study::EditState::Unlocked);
}

void frmMain::applyEditButtons()
{
    const study::EditButtons b = m_visit.shown().buttons();
    setControlEnabled(u"cmdNew", b.newOn);
    setControlEnabled(u"cmdDelete", b.deleteOn);
    setControlVisible(u"cmdSave", b.saveShown);
    setControlEnabled(u"cmdSave", b.saveOn);
    setControlVisible(u"cmdSave2", b.updateShown);
    setControlEnabled(u"cmdSave2", b.updateOn);
    for (const char16_t *button : kMoves)
        setControlEnabled(button, b.movesOn);
    setControlEnabled(u"cmdExit", b.exitOn);
    setControlEnabled(u"cmdNext", b.nextOn);
    setControlVisible(u"cmdNext", b.nextShown);
    setControlEnabled(u"cmdCopy", b.copyOn);
}

void frmMain::unlockQuestions()
{
    showEditLook(m_visit.shown().unlock(data::isAll(m_visit.scope().chapter())));
}

void frmMain::lockQuestions()
{
    showEditLook(m_visit.shown().lock());
}

bool frmMain::lblState_MouseDown(int, int)
{
    showEditLook(m_visit.shown().labelClicked(m_visit.scope().wholeBank()));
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
    // Held for Update whatever the fields show now.
    m_shownTexts.clear();
    showEditLook(m_visit.shown().holdForUpdate());
}

void frmMain::UnlockStuff()
{
    showEditLook(m_visit.shown().updated());
}

namespace {

QString fieldText(const QWidget *field)
{
    if (auto *line = qobject_cast<const QLineEdit *>(field))
        return line->text();
    if (auto *edit = qobject_cast<const QTextEdit *>(field))
        return edit->toPlainText();
    return {};
}

// Whether the field reads text, without copying the field's text.
bool fieldReads(const QWidget *field, const QString &text)
{
    if (auto *marked = qobject_cast<const MarkedEdit *>(field))
        return marked->highlighter()->textEquals(text);
    return fieldText(field) == text;
}

} // namespace

bool frmMain::fieldsDifferFromShown() const
{
    if (m_shownTexts.isEmpty())
        return true;
    for (auto it = m_shownTexts.cbegin(); it != m_shownTexts.cend(); ++it)
        if (!fieldReads(it.key(), it.value()))
            return true;
    return false;
}

void frmMain::trackEdit(QWidget *field, const QString &before)
{
    study::ShownQuestion &shown = m_visit.shown();
    if (!shown.newQuestionPending() && !standsOnShownQuestion())
        return; // typing into the fields of a question that could not be shown edits nothing
    if (!shown.typingWaits()) {
        // Typing begins: what the fields show is what was shown, the edited one as
        // it stood before this change.
        m_shownTexts.clear();
        for (const char16_t *name : kEditableFields)
            if (QWidget *f = control(name))
                m_shownTexts.insert(f, fieldText(f));
        m_shownTexts.insert(field, before);
    }
    // Whatever changed a field, also a locked one (none of the program's roads
    // does), waits to be stored.
    showEditLook(shown.typed(fieldsDifferFromShown()));
}

bool frmMain::txtLevel_KeyDown(const QString &)
{
    return false;
}

bool frmMain::txtAnswer_KeyDown(const QString &)
{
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
    // Put back to what was shown, the level holds nothing waiting any more.
    if (m_visit.shown().typingWaits() && !m_shownTexts.isEmpty())
        showEditLook(m_visit.shown().typed(fieldsDifferFromShown()));
}

void frmMain::keepTypingAsNew(bool openChapter)
{
    // Nothing stored is left to update: what was typed is a new question, with what
    // New gives one (unanswered, no memory markers), that Save can store under a
    // chapter of the bank, or Exit can leave.
    if (storedEditPending()) {
        for (auto [field, column] : study::kMarkerFields)
            setText(field, QString());
        setText(u"txtRemember", QStringLiteral("R"));
    }
    showEditLook(m_visit.shown().keepAsNew());
    if (openChapter)
        openChapterField();
}

void frmMain::openChapterField()
{
    if (QWidget *field = control(u"txtChapter"))
        field->setProperty("readOnly", false);
}

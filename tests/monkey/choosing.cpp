// Choosing the next step of a walk: every choice comes from the walk's dice.

#include "monkey/walk.h"

#include "monkey/events.h"
#include "monkey/window_names.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/timer.h"
#include "speller/diruz_ereziru.h"
#include "support/settle.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextEdit>

using platform::Form;

namespace monkey {

namespace {

// Pieces of typed text: plain words, quotes and SQL, names the bank knows in
// another case, "All", blanks, and text outside ASCII.
const QStringList kPieces{
    QStringLiteral("q"),
    QStringLiteral("Answer"),
    QStringLiteral("A"),
    QStringLiteral("b"),
    QStringLiteral("d"),
    QStringLiteral("42"),
    QStringLiteral("0"),
    QStringLiteral("-1"),
    QStringLiteral(" "),
    QStringLiteral("   "),
    QStringLiteral("'"),
    QStringLiteral("\""),
    QStringLiteral("''"),
    QStringLiteral("`"),
    QStringLiteral("\\"),
    QStringLiteral("%"),
    QStringLiteral("_"),
    QStringLiteral("&"),
    QStringLiteral("<b>"),
    QStringLiteral("O'Brien"),
    QStringLiteral("'; drop table Questions; --"),
    QStringLiteral("All"),
    QStringLiteral("all "),
    QStringLiteral(" ALL"),
    QStringLiteral("technician t0 - safety"),
    QStringLiteral("ohm's law"),
    QStringLiteral("Safety Rules "),
    QStringLiteral("中"),
    QStringLiteral("ñ"),
    QStringLiteral("é"),
    QStringLiteral("Ω"),
    QStringLiteral("ß"),
    QStringLiteral("😀"),
    QStringLiteral("q中qñ中All"),
    QStringLiteral("\t"),
    QStringLiteral("Ünïcödé"),
};

// The plain keys that chooseKey draws from, each with the name written into the trail.
const QList<QPair<int, QString>> kKeys{
    {Qt::Key_Return, "Return"},
    {Qt::Key_Enter, "Enter"},
    {Qt::Key_Escape, "Escape"},
    {Qt::Key_Tab, "Tab"},
    {Qt::Key_Backtab, "Shift+Tab"},
    {Qt::Key_Space, "Space"},
    {Qt::Key_Backspace, "Backspace"},
    {Qt::Key_Delete, "Delete"},
    {Qt::Key_Up, "Up"},
    {Qt::Key_Down, "Down"},
    {Qt::Key_Left, "Left"},
    {Qt::Key_Right, "Right"},
    {Qt::Key_Home, "Home"},
    {Qt::Key_End, "End"},
    {Qt::Key_PageUp, "PageUp"},
    {Qt::Key_PageDown, "PageDown"},
};

// Editing shortcuts, which chooseKey draws in 15 of every 100 draws instead of a plain key.
const QList<QPair<QKeyCombination, QString>> kEditKeys{
    {Qt::CTRL | Qt::Key_A, "Ctrl+A"}, {Qt::CTRL | Qt::Key_C, "Ctrl+C"}, {Qt::CTRL | Qt::Key_V, "Ctrl+V"},
    {Qt::CTRL | Qt::Key_X, "Ctrl+X"}, {Qt::CTRL | Qt::Key_Z, "Ctrl+Z"},
};

// Tabs are made visible. Text longer than 60 characters is cut to 40 with its length appended, so
// a 100-character text ends in "...(100 chars)".
QString shown(QString text)
{
    text.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    return text.size() > 60 ? text.left(40) + QStringLiteral("...(%1 chars)").arg(text.size()) : text;
}

// The weight of a control or menu item that the walk's weights do not name.
constexpr int kOneControl = 4;

QString point(QPoint p)
{
    return QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
}

// What the step's Action.text says on a right click whose context menu gives a suggestion.
const QString kSuggestion = QStringLiteral("suggestion");

// Shown and enabled within w: a click reaches it.
bool clickable(const Form *w, const QWidget *c)
{
    // Zero-sized controls are left out because no point inside them can be hit.
    return c && c->isVisibleTo(w) && c->isEnabled() && c->width() > 0 && c->height() > 0;
}

// inside is in the control's own coordinates; Action.at holds the point mapped to the window,
// while the description shows the local point.
Action clickOn(const Form *w, const QWidget *c, QPoint inside, const QString &what)
{
    return {.kind = Action::Kind::Mouse,
            .window = QString::fromLatin1(w->metaObject()->className()),
            .at = c->mapTo(w, inside),
            .description = QStringLiteral("%1: click %2 at %3").arg(what, nameOf(c), point(inside))};
}

// Where row of list is drawn, in the list's coordinates.
QPoint rowPoint(const platform::ListBox *list, int row)
{
    // visualItemRect is in viewport coordinates, so the centre is mapped from the viewport to the
    // list; clickOn then maps it from the list to the window.
    const QRect r = list->visualItemRect(list->topLevelItem(row));
    return list->viewport()->mapTo(list, r.center());
}

} // namespace

// Aims the walk at the spell-checking road one step per call, and falls back to an ordinary
// control click whenever the road is not open.
Action Walk::chooseSpelling(Form *w)
{
    const QString what = QStringLiteral("the speller's Replace");
    // While the speller dialog is shown, the order of preference is Replace, then a random
    // suggestion row, then any control of the dialog.
    if (Form *dialog = shownWindow(QStringLiteral("DiruzEreziruInterfaceWnd"))) {
        if (const QWidget *replace = dialog->control(u"replaceBtn"); clickable(dialog, replace))
            return clickOn(dialog, replace, replace->rect().center(), what);
        const auto *list = dialog->ctl<platform::ListBox>(u"suggestionsLst");
        if (clickable(dialog, list) && list->rowCount() > 0)
            return clickOn(dialog, list, rowPoint(list, dice(list->rowCount())), what);
        return chooseClick(dialog, Qt::LeftButton, false, true);
    }
    Form *study = shownWindow(QStringLiteral("frmMain"));
    if (!study)
        return chooseClick(w, Qt::LeftButton, false, true);
    // The misspelled words of the question fields on screen.
    static const QRegularExpression word(QStringLiteral("\\w+"));
    // Collects every word the speller rejects in the five question fields that can be clicked,
    // keeping each word with its field.
    QList<QPair<QTextEdit *, QRegularExpressionMatch>> wrong;
    for (auto name : {u"txtQuestion", u"txtA", u"txtB", u"txtC", u"txtD"}) {
        auto *field = qobject_cast<QTextEdit *>(study->control(name));
        if (!clickable(study, field))
            continue;
        for (const QRegularExpressionMatch &m : word.globalMatch(field->toPlainText()))
            if (DiruzEreziru::wordSpelledWrong(m.captured()))
                wrong.append({field, m});
    }
    if (!wrong.isEmpty()) {
        const auto &[field, m] = wrong.at(dice(int(wrong.size())));
        QTextCursor cursor(field->document());
        // Placing the cursor in the middle of the word keeps the right click off the word's edges.
        // For example, a word starting at 10 with length 6 gives position 13.
        cursor.setPosition(int(m.capturedStart() + m.capturedLength() / 2));
        // cursorRect is in viewport coordinates, so it is mapped to the study window, which is
        // where Action.at is measured.
        const QPoint at = field->viewport()->mapTo(study, field->cursorRect(cursor).center());
        QPoint local;
        QWidget *target = widgetAt(study, at, &local);
        // The right click is used only when the widget under that point belongs to the field. If
        // something covers the word, the walk goes on to the Spell button.
        if (field->isAncestorOf(target)) {
            // text is set to kSuggestion so that chooseSuggestion, when the context menu opens
            // during this step, picks one of the suggestions.
            return {.kind = Action::Kind::Mouse,
                    .window = QStringLiteral("frmMain"),
                    .at = at,
                    .button = Qt::RightButton,
                    .text = kSuggestion,
                    .description = QStringLiteral("%1: right click \"%2\" in %3 at %4, a suggestion chosen")
                                       .arg(what, m.captured().left(30), nameOf(field), point(local))};
        }
    }
    if (const QWidget *spell = study->control(u"cmdSpell"); clickable(study, spell))
        return clickOn(study, spell, spell->rect().center(), what);
    return chooseClick(study, Qt::LeftButton, false, true);
}

// Acts only during the right click that chooseSpelling chose, which it recognises by kSuggestion
// in the running step's text. On false, out is left untouched.
bool Walk::chooseSuggestion(QWidget *popup, Action *out)
{
    auto *menu = qobject_cast<QMenu *>(popup);
    if (!menu || !m_running || m_running->text != kSuggestion)
        return false;
    // The suggestions come first, up to the separator.
    QList<QAction *> suggestions;
    // The entries before the first separator are taken as suggestions; a menu that starts with a
    // separator yields none, and the function returns false.
    for (QAction *entry : menu->actions()) {
        if (entry->isSeparator())
            break;
        suggestions << entry;
    }
    if (suggestions.isEmpty())
        return false;
    QAction *entry = suggestions.at(dice(int(suggestions.size())));
    *out = {.kind = Action::Kind::Mouse,
            .window = QStringLiteral("popup"),
            .at = menu->actionGeometry(entry).center(),
            .description = QStringLiteral("click in pop-up %1 \"%2\"").arg(nameOf(menu), entry->text())};
    return true;
}

// Leads the walk, one step per call, toward copying questions to a chapter whose name is typed.
// The steps are: show the panel, pick a chapter, then either rename the chapter to a random name
// or press Add.
Action Walk::chooseCopyRoad(Form *w)
{
    Form *study = shownWindow(QStringLiteral("frmMain"));
    if (!study)
        return chooseClick(w, Qt::LeftButton, false, true);
    const QString what = QStringLiteral("copy to a typed chapter");
    const QWidget *panel = study->control(u"grpQuizwright");
    const QWidget *transport = study->control(u"cmdTransfer");
    const auto *chapters = study->ctl<platform::ListBox>(u"List1");
    auto *name = qobject_cast<QLineEdit *>(study->control(u"txtSelectChapter"));
    // While the panel is hidden, Transfer is clicked, when it can be, to bring the panel up.
    if (!panel || !chapters || !name || !panel->isVisibleTo(study))
        return clickable(study, transport) ? clickOn(study, transport, transport->rect().center(), what)
                                           : chooseClick(study, Qt::LeftButton, false, true);
    // With no chapter selected or an empty name, the step is a click on a random row of List1.
    if (chapters->listIndex() < 0 || name->text().isEmpty()) {
        if (!clickable(study, chapters) || chapters->rowCount() == 0)
            return chooseClick(study, Qt::LeftButton, false, true);
        return clickOn(study, chapters, rowPoint(chapters, dice(chapters->rowCount())), what);
    }
    // When the typed name matches a listed chapter, ignoring case, it is replaced: the field is
    // first focused, then Ctrl+A selects all of it, then random text is typed over it, with one of
    // these steps per call. When the name is not listed, the step is a click on Add.
    bool listed = false;
    for (int row = 0; row < chapters->rowCount(); ++row)
        listed = listed || chapters->cell(row, 0).compare(name->text(), Qt::CaseInsensitive) == 0;
    if (listed) {
        if (!name->hasFocus())
            return clickOn(study, name, name->rect().center(), what);
        if (name->selectedText() != name->text())
            return {.kind = Action::Kind::Key,
                    .window = QStringLiteral("frmMain"),
                    .key = Qt::Key_A,
                    .modifiers = Qt::ControlModifier,
                    .description = QStringLiteral("%1: key Ctrl+A to %2").arg(what, nameOf(name))};
        Action typing{.kind = Action::Kind::Type, .window = QStringLiteral("frmMain"), .text = randomText()};
        typing.description =
            QStringLiteral("%1: type \"%2\" into %3").arg(what, shown(typing.text), nameOf(name));
        return typing;
    }
    const QWidget *add = study->control(u"cmdAdd");
    return clickable(study, add) ? clickOn(study, add, add->rect().center(), what)
                                 : chooseClick(study, Qt::LeftButton, false, true);
}

// By default the click lands on a random point of the whole window. With onControl, a visible
// control is chosen by weight, looked up first by its caption, then by its name, then kOneControl.
// A weight of zero or less excludes the control. The click then lands on its centre half the time
// and on a random point inside it otherwise.
Action Walk::chooseClick(Form *w, Qt::MouseButton button, bool twice, bool onControl)
{
    QPoint at(dice(qMax(1, w->width())), dice(qMax(1, w->height())));
    if (onControl) {
        QList<QWidget *> controls;
        QList<int> weights;
        for (const QString &name : w->controlNames()) {
            QWidget *c = w->control(name);
            if (!c || !c->isVisibleTo(w) || c->width() <= 0 || c->height() <= 0)
                continue;
            const int cw = m_config.weights.value(captionOf(c), m_config.weights.value(name, kOneControl));
            if (cw <= 0)
                continue;
            controls << c;
            weights << cw;
        }
        if (!controls.isEmpty()) {
            QWidget *c = controls.at(pickWeighted(weights));
            at = c->mapTo(w, chance(50) ? c->rect().center() : QPoint(dice(c->width()), dice(c->height())));
        }
    }
    QPoint local;
    // The widget under the point and the local point serve only the description; replaying uses
    // at.
    QWidget *target = widgetAt(w, at, &local);
    const QString what = button == Qt::RightButton ? QStringLiteral("right click")
                         : twice                   ? QStringLiteral("double click")
                                                   : QStringLiteral("click");
    const QString caption = captionOf(target);
    return {.kind = Action::Kind::Mouse,
            .window = QString::fromLatin1(w->metaObject()->className()),
            .at = at,
            .button = button,
            .twice = twice,
            .description = QStringLiteral("%1 %2%3 at %4")
                               .arg(what, nameOf(target),
                                    caption.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(caption),
                                    point(local))};
}

// With dice(100) as the draw, 65 in 100 steps click in the pop-up, 25 press one of four keys, and
// 10 click outside it. In a menu, the click goes to the centre of an entry chosen by the weight of
// its text with '&' removed.
Action Walk::chooseInPopup(QWidget *popup)
{
    Action a{.window = QStringLiteral("popup")};
    auto *menu = qobject_cast<QMenu *>(popup);
    const int pick = dice(100);
    if (pick < 65) {
        a.kind = Action::Kind::Mouse;
        a.at = QPoint(dice(qMax(1, popup->width())), dice(qMax(1, popup->height())));
        QString item;
        if (menu && !menu->actions().isEmpty()) {
            QList<int> weights;
            for (QAction *entry : menu->actions())
                weights << m_config.weights.value(entry->text().remove(QLatin1Char('&')), kOneControl);
            QAction *entry = menu->actions().at(pickWeighted(weights));
            a.at = menu->actionGeometry(entry).center();
            item = QStringLiteral(" \"%1\"").arg(entry->text().remove(QLatin1Char('&')));
        }
        QPoint local;
        QWidget *target = widgetAt(popup, a.at, &local);
        a.description = QStringLiteral("click in pop-up %1%2 at %3").arg(nameOf(target), item, point(local));
    } else if (pick < 90) {
        static const QList<QPair<int, QString>> keys{{Qt::Key_Escape, "Escape"},
                                                     {Qt::Key_Return, "Return"},
                                                     {Qt::Key_Down, "Down"},
                                                     {Qt::Key_Up, "Up"}};
        const auto &[key, name] = keys.at(dice(int(keys.size())));
        a.kind = Action::Kind::Key;
        a.key = key;
        a.description = QStringLiteral("key %1 in pop-up %2").arg(name, nameOf(popup));
    } else {
        a.kind = Action::Kind::ClosePopup;
        a.description = QStringLiteral("click outside pop-up %1: it closes").arg(nameOf(popup));
    }
    return a;
}

// The key window is the open pop-up if there is one, then the active window if it is among the
// shown windows. Otherwise it is a random shown window, or empty when no window is shown.
QString Walk::keyWindow()
{
    if (QApplication::activePopupWidget())
        return QStringLiteral("popup");
    const QList<Form *> windows = shownWindows();
    QWidget *active = QApplication::activeWindow();
    if (active && windows.contains(active))
        return QString::fromLatin1(active->metaObject()->className());
    if (windows.isEmpty())
        return {};
    return QString::fromLatin1(windows.at(dice(int(windows.size())))->metaObject()->className());
}

// Joins 1 to 6 random pieces. For example, dice 2 gives three pieces, such as "O'Brien", "中" and
// "All".
QString Walk::randomText()
{
    QString text;
    const int pieces = 1 + dice(6);
    for (int i = 0; i < pieces; ++i)
        text += kPieces.at(dice(int(kPieces.size())));
    return text;
}

// Long text is built from whole pieces until it reaches 500 plus dice(20000) characters, so it may
// overshoot that size by part of a piece.
Action Walk::chooseTyping(bool longText)
{
    Action a{.kind = Action::Kind::Type, .window = keyWindow()};
    a.text = randomText();
    if (longText) {
        const int size = 500 + dice(20000);
        while (a.text.size() < size)
            a.text += randomText();
    }
    const QWidget *target = keyTarget(a.window);
    // Long text arrives in one piece where an input method could send it; else as the first keys of it.
    // While spell checking a long text is known to take minutes, spell fields get the short form.
    const bool slowField = qobject_cast<const platform::StyledEdit *>(target) &&
                           m_config.knownFaults.contains(QStringLiteral("slow"));
    // Long text is sent as one Commit only to a target that accepts input methods and is not a
    // spell field under the "slow" fault; otherwise only its first 300 characters are typed.
    if (longText && target && target->testAttribute(Qt::WA_InputMethodEnabled) && !slowField)
        a.kind = Action::Kind::Commit;
    else if (longText)
        a.text = a.text.left(300);
    a.description =
        QStringLiteral("%1 \"%2\" into %3")
            .arg(a.kind == Action::Kind::Commit ? QStringLiteral("commit") : QStringLiteral("type"),
                 shown(a.text), target ? nameOf(target) : QStringLiteral("nothing"));
    return a;
}

// The text carried is the character each key produces, such as "\r" for Return and Enter or 27 for
// Escape; arrows and other moving keys carry none.
Action Walk::chooseKey()
{
    Action a{.kind = Action::Kind::Key, .window = keyWindow()};
    QString name;
    if (chance(15)) {
        const auto &[combo, comboName] = kEditKeys.at(dice(int(kEditKeys.size())));
        a.key = combo.key();
        a.modifiers = combo.keyboardModifiers();
        name = comboName;
    } else {
        const auto &[key, keyName] = kKeys.at(dice(int(kKeys.size())));
        a.key = key;
        // Backtab is sent with Shift, since that combination is how Shift+Tab arrives.
        a.modifiers = key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
        a.text = key == Qt::Key_Return || key == Qt::Key_Enter ? QStringLiteral("\r")
                 : key == Qt::Key_Tab                          ? QStringLiteral("\t")
                 : key == Qt::Key_Escape                       ? QString(QChar(27))
                 : key == Qt::Key_Space                        ? QStringLiteral(" ")
                 : key == Qt::Key_Backspace                    ? QString(QChar(8))
                                                               : QString();
        name = keyName;
    }
    const QWidget *target = keyTarget(a.window);
    a.description =
        QStringLiteral("key %1 to %2").arg(name, target ? nameOf(target) : QStringLiteral("nothing"));
    return a;
}

// The nullptr entry stands for a plain key with weight kOneControl; drawing it hands the step to
// chooseKey.
Action Walk::chooseShortcut(Form *w)
{
    // A plain key stands beside the window's shortcuts, so a window with a
    // single one (Quit) does not press it at every turn.
    QList<QAction *> actions{nullptr};
    QList<int> weights{kOneControl};
    for (QAction *a : w->findChildren<QAction *>())
        if (!a->shortcut().isEmpty()) {
            actions << a;
            weights << m_config.weights.value(a->text().remove(QLatin1Char('&')), kOneControl);
        }
    QAction *chosen = actions.at(pickWeighted(weights));
    if (!chosen)
        return chooseKey();
    // Only the first key combination of a shortcut is pressed.
    const QKeyCombination combo = chosen->shortcut()[0];
    Action a{.kind = Action::Kind::Key,
             .window = QString::fromLatin1(w->metaObject()->className()),
             .key = combo.key(),
             .modifiers = combo.keyboardModifiers()};
    a.description =
        QStringLiteral("shortcut %1 (%2) in %3")
            .arg(chosen->shortcut().toString(), chosen->text().remove(QLatin1Char('&')), a.window);
    return a;
}

// Opens a random visible menu title. A window with no menu bar, or no visible titles, gets a click
// at a random point instead, with onControl false.
Action Walk::chooseMenu(Form *w)
{
    auto *bar = qobject_cast<QMenuBar *>(w->menuWidget());
    QList<QAction *> titles;
    if (bar)
        for (QAction *a : bar->actions())
            if (a->isVisible())
                titles << a;
    if (titles.isEmpty())
        return chooseClick(w, Qt::LeftButton, false, false);
    QAction *title = titles.at(dice(int(titles.size())));
    return {.kind = Action::Kind::Mouse,
            .window = QString::fromLatin1(w->metaObject()->className()),
            .at = bar->mapTo(w, bar->actionGeometry(title).center()),
            .description =
                QStringLiteral("open menu \"%1\" of %2").arg(title->text().remove('&'), nameOf(w))};
}

// The list of armed timers serves only the trail; the step itself carries nothing but its kind.
Action Walk::chooseTimePassing()
{
    QStringList armed;
    for (Form *f : testing::allWindows())
        for (platform::Timer *t : f->findChildren<platform::Timer *>())
            if (t->isArmed())
                armed << f->objectName() + '.' + t->objectName();
    return {.kind = Action::Kind::Time,
            .description = QStringLiteral("time passes: %1")
                               .arg(armed.isEmpty() ? QStringLiteral("no timer armed")
                                                    : armed.join(QStringLiteral(", ")))};
}

// Emptying the clipboard and copying random text are drawn evenly.
Action Walk::chooseClipboard()
{
    if (chance(50))
        return {.kind = Action::Kind::ClearClipboard,
                .description = QStringLiteral("another program empties the clipboard")};
    Action a{.kind = Action::Kind::SetClipboard, .text = randomText()};
    a.description = QStringLiteral("another program copies \"%1\"").arg(shown(a.text));
    return a;
}

} // namespace monkey

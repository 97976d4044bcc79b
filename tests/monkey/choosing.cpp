// Choosing the next step of a walk: every choice comes from the walk's dice.

#include "monkey/walk.h"

#include "monkey/events.h"
#include "monkey/window_names.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/timer.h"
#include "support/settle.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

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

const QList<QPair<QKeyCombination, QString>> kEditKeys{
    {Qt::CTRL | Qt::Key_A, "Ctrl+A"}, {Qt::CTRL | Qt::Key_C, "Ctrl+C"}, {Qt::CTRL | Qt::Key_V, "Ctrl+V"},
    {Qt::CTRL | Qt::Key_X, "Ctrl+X"}, {Qt::CTRL | Qt::Key_Z, "Ctrl+Z"},
};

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

} // namespace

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

QString Walk::randomText()
{
    QString text;
    const int pieces = 1 + dice(6);
    for (int i = 0; i < pieces; ++i)
        text += kPieces.at(dice(int(kPieces.size())));
    return text;
}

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

/*
 * Names the widgets the walk acts on: a path of object names from the widget's window down to the
 * widget itself, and a button's caption without its mnemonic marks.
 */
#include "monkey/window_names.h"

#include "platform/form.h"

#include <QAbstractButton>

using platform::Form;

namespace monkey {

QString nameOf(const QWidget *w)
{
    QStringList parts;
    // The window's own name is taken before the loop stops at it; Qt's internal "qt_" names are
    // left out.
    for (const QObject *o = w; o; o = o->parent()) {
        if (!o->objectName().isEmpty() && !o->objectName().startsWith(QLatin1String("qt_")))
            parts.prepend(o->objectName());
        if (o->isWidgetType() && static_cast<const QWidget *>(o)->isWindow())
            break;
    }
    if (parts.isEmpty())
        return QString::fromLatin1(w->metaObject()->className());
    // An unnamed widget inside named containers gets its class in brackets, as in "frmMain.content
    // (QPushButton)".
    return parts.join(QLatin1Char('.')) + (w->objectName().isEmpty()
                                               ? QStringLiteral(" (") + w->metaObject()->className() + ')'
                                               : QString());
}

QString captionOf(const QWidget *w)
{
    if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text().remove(QLatin1Char('&'));
    return {};
}

} // namespace monkey

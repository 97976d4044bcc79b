#include "platform/paste_refusal.h"

#include "platform/services.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QVariant>

namespace platform {

namespace {

bool readOnly(const QWidget *field)
{
    return field->property("readOnly").toBool();
}

bool holdsText(const QMimeData *offered)
{
    return offered && offered->hasText() && !offered->text().isEmpty();
}

// Watches one field (and the viewport of a multi-line one, which takes its mouse
// and drops) for the roads Qt closes silently on a read-only field.
class PasteRefusal : public QObject
{
public:
    PasteRefusal(QWidget *field, std::function<QString()> reason)
        : QObject(field), m_field(field), m_reason(std::move(reason))
    {
        field->installEventFilter(this);
        if (auto *area = qobject_cast<QAbstractScrollArea *>(field))
            area->viewport()->installEventFilter(this);
    }

    void tell() const
    {
        if (const QString why = m_reason(); !why.isEmpty())
            dialogs().notice(why);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (!readOnly(m_field))
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            // Shift+Insert too, where the window has no menu item that takes the key.
            if (static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste)) {
                if (holdsText(QGuiApplication::clipboard()->mimeData()))
                    tell();
                return true;
            }
            return false;
        case QEvent::MouseButtonRelease: {
            auto *clipboard = QGuiApplication::clipboard();
            if (static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton &&
                clipboard->supportsSelection() && holdsText(clipboard->mimeData(QClipboard::Selection)))
                tell();
            return false;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Taken in so that the drop comes and can be answered; it then changes nothing.
            auto *drag = static_cast<QDragMoveEvent *>(event);
            if (!holdsText(drag->mimeData()))
                return false;
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
            return true;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            if (!holdsText(drop->mimeData()))
                return false;
            drop->setDropAction(Qt::IgnoreAction);
            drop->ignore();
            // Told once the drop has ended: the program it came from waits for its answer.
            QTimer::singleShot(0, this, [this] { tell(); });
            return true;
        }
        default:
            return false;
        }
    }

private:
    QWidget *m_field;
    std::function<QString()> m_reason;
};

} // namespace

void explainRefusedPastes(QWidget *field, std::function<QString()> reason)
{
    if (field)
        new PasteRefusal(field, std::move(reason));
}

bool refusePaste(QWidget *field, const QMimeData *offered)
{
    if (!field || !readOnly(field))
        return false;
    if (!holdsText(offered))
        return true;
    for (QObject *child : field->children())
        if (auto *refusal = dynamic_cast<PasteRefusal *>(child)) {
            refusal->tell();
            break;
        }
    return true;
}

} // namespace platform

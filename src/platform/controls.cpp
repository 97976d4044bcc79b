#include "platform/controls.h"

#include "platform/media_out.h"
#include "platform/modules.h"
#include "platform/paste_refusal.h"

#include <QHeaderView>
#include <QHideEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QVBoxLayout>

#include <limits>

namespace platform {

namespace {
std::function<Picture(const QString &)> &pictureSource()
{
    static std::function<Picture(const QString &)> source;
    return source;
}

std::function<void(const QString &)> &pictureReadAhead()
{
    static std::function<void(const QString &)> readAhead;
    return readAhead;
}

// Lets a list box's owner paint cell backgrounds before the text is drawn.
class CellDelegate : public QStyledItemDelegate
{
public:
    explicit CellDelegate(ListBox *list) : QStyledItemDelegate(list), m_list(list) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (m_list->cellBackgroundPaint) {
            painter->save();
            m_list->cellBackgroundPaint(*painter, index.row(), index.column(), option.rect);
            painter->restore();
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    ListBox *m_list;
};
} // namespace

void setPictureSource(std::function<Picture(const QString &)> source)
{
    pictureSource() = std::move(source);
}

Picture picture(const QString &name)
{
    return pictureSource() ? pictureSource()(name) : nullptr;
}

void setPictureReadAhead(std::function<void(const QString &)> readAhead)
{
    pictureReadAhead() = std::move(readAhead);
}

void readPictureAhead(const QString &name)
{
    if (pictureReadAhead())
        pictureReadAhead()(name);
}

void clearRadioGroup(QWidget *parent)
{
    if (!parent)
        return;
    for (auto *r : parent->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly)) {
        const QSignalBlocker block(r);
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
}

Canvas::Canvas(QWidget *parent) : QWidget(parent) {}

Picture Canvas::backdrop() const
{
    if (m_declared) {
        m_backdrop = m_declared();
        m_declared = nullptr;
    }
    return m_backdrop;
}

void Canvas::setDeclaredBackdrop(const QString &name)
{
    // The source of this moment answers later, as it would have now.
    m_backdrop = nullptr;
    m_declared = [source = pictureSource(), name] { return source ? source(name) : nullptr; };
    update();
}

void Canvas::setBackdrop(Picture picture)
{
    // A declared backdrop that was never seen is dropped undecoded.
    m_declared = nullptr;
    // Handlers set the same picture over and over (every display of a question
    // resets the drawn radios); only a new picture needs painting.
    if (picture == m_backdrop)
        return;
    m_backdrop = std::move(picture);
    update();
}

void Canvas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (const Picture picture = backdrop())
        p.drawPixmap(0, 0, *picture);
    if (paintHook)
        paintHook(p);
}

ListBox::ListBox(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setIndentation(0);
    setColumnCount(1);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new CellDelegate(this));
}

void ListBox::setColumns(int count)
{
    setColumnCount(qMax(1, count));
}

void ListBox::addRow(const QString &text)
{
    addRow(QStringList{text});
}

void ListBox::addRow(const QStringList &cells)
{
    auto *row = new QTreeWidgetItem(cells);
    // The rows are flat: a row dropped onto another lands beside it, never inside it.
    row->setFlags(row->flags() & ~Qt::ItemIsDropEnabled);
    addTopLevelItem(row);
}

void ListBox::removeRow(int row)
{
    delete takeTopLevelItem(row);
}

void ListBox::deleteAllRows()
{
    clear();
}

int ListBox::rowCount() const
{
    return topLevelItemCount();
}

QString ListBox::cell(int row, int column) const
{
    auto *item = topLevelItem(row);
    return item ? item->text(column) : QString();
}

int ListBox::listIndex() const
{
    const auto items = selectedItems();
    return items.isEmpty() ? -1 : indexOfTopLevelItem(items.first());
}

void ListBox::setListIndex(int row)
{
    if (row < 0 || row >= rowCount()) {
        clearSelection();
        setCurrentItem(nullptr);
        return;
    }
    setCurrentItem(topLevelItem(row));
}

QString ListBox::selectedText() const
{
    const int row = listIndex();
    return row < 0 ? QString() : cell(row, 0);
}

ComboBox::ComboBox(QWidget *parent, bool editable) : QComboBox(parent)
{
    setEditable(editable);
    // Its field holds a chapter name of any length, as the one-line fields do.
    if (editable)
        lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    setInsertPolicy(QComboBox::NoInsert);
}

int ComboBox::drawnHeight() const
{
    return isEditable() ? height() : qMin(height(), sizeHint().height());
}

void ComboBox::fitMask()
{
    // What is not drawn takes no clicks either: they reach the control below.
    if (drawnHeight() < height())
        setMask(QRegion(0, 0, width(), drawnHeight()));
    else
        clearMask();
}

void ComboBox::resizeEvent(QResizeEvent *event)
{
    QComboBox::resizeEvent(event);
    fitMask();
}

void ComboBox::changeEvent(QEvent *event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitMask();
}

void ComboBox::paintEvent(QPaintEvent *event)
{
    if (drawnHeight() == height()) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.rect.setHeight(drawnHeight());
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

PopupArrow::PopupArrow(int facing, QWidget *parent) : QToolButton(parent), m_facing(facing)
{
    static const Qt::ArrowType arrows[] = {Qt::LeftArrow, Qt::RightArrow, Qt::UpArrow, Qt::DownArrow};
    setArrowType(arrows[qBound(0, facing, 3)]);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
}

ProgressBar::ProgressBar(QWidget *parent) : QProgressBar(parent)
{
    setTextVisible(false);
    sync();
}

void ProgressBar::setRawValue(int value)
{
    m_value = value;
    sync();
}

void ProgressBar::setRawMaximum(int maximum)
{
    m_maximum = maximum;
    sync();
}

void ProgressBar::sync()
{
    const int max = qMax(1, m_maximum);
    setRange(0, max);
    setValue(qBound(0, m_value, max));
}

ColorRect::ColorRect(QWidget *parent) : QFrame(parent) {}

void ColorRect::setFillColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void ColorRect::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_color);
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool TextEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return source && source->hasText();
}

void TextEdit::insertFromMimeData(const QMimeData *source)
{
    // Read-only, it takes nothing, also from a paste made in code (and says why).
    if (!source || refusePaste(this, source))
        return;
    const QString text = source->text();
    if (text.isEmpty())
        return;
    // Qt's insertion of a data object of our own, which holds this text and
    // nothing else whatever the owner does meanwhile.
    QMimeData plain;
    plain.setText(text);
    QTextEdit::insertFromMimeData(&plain);
}

StyledEdit::StyledEdit(QWidget *parent) : TextEdit(parent)
{
    setAcceptRichText(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameShape(QFrame::NoFrame);
}

MoviePlayer::MoviePlayer(QWidget *parent) : QWidget(parent) {}

MoviePlayer::~MoviePlayer() = default;

// False when no player can be had.
bool MoviePlayer::ensurePlayer()
{
    if (m_player)
        return true;
    MediaModule *media = openModule<MediaModule>(&m_unavailable);
    if (!media)
        return false;
    m_unavailable.clear();
    MovieHooks hooks;
    hooks.failed = [this] { fail(); };
    hooks.frameSize = [this](QSize frame) { fitToMovie(frame); };
    hooks.firstFrameWanted = [this] {
        if (m_firstFrameAsked || !isVisible())
            return false;
        m_firstFrameAsked = true;
        return true;
    };
    m_player.reset(media->makeMovie(this, std::move(hooks)));
    return true;
}

void MoviePlayer::fitToMovie(QSize frame)
{
    if (frame.isEmpty())
        return;
    const int controller = layout() ? layout()->itemAt(1)->sizeHint().height() : 0;
    resize(frame.width(), frame.height() + controller);
}

// Reported once for each movie set, however many ways the player says so.
void MoviePlayer::fail()
{
    if (m_failed || m_path.isEmpty())
        return;
    m_failed = true;
    emit failed();
}

// Hidden by the program, the movie stops: nothing would be left to stop its sound.
// A minimised window (a hide by the window system) keeps playing.
void MoviePlayer::hideEvent(QHideEvent *event)
{
    if (!event->spontaneous())
        stop();
    QWidget::hideEvent(event);
}

void MoviePlayer::setMovie(const QString &path)
{
    m_path = path;
    m_failed = false;
    m_firstFrameAsked = false;
    if (path.isEmpty()) {
        if (m_player)
            m_player->stop();
        return;
    }
    if (!ensurePlayer()) {
        // Reported once the caller could have connected to it, as the player's own errors are.
        QMetaObject::invokeMethod(this, &MoviePlayer::fail, Qt::QueuedConnection);
        return;
    }
    m_player->setSource(path);
}

void MoviePlayer::play()
{
    if (m_player && !m_path.isEmpty())
        m_player->play();
}

bool MoviePlayer::isPlaying() const
{
    return m_player && m_player->isPlaying();
}

void MoviePlayer::stop()
{
    if (m_player)
        m_player->stop();
}

} // namespace platform

/*
 * Draws text and pictures onto a paged paint device in points, scaling the painter by the device's
 * dots per inch over 72. It can record every drawing into a SurfaceRecord, stamped with its page.
 * Text is laid out with QTextLayout into TextLines, which keep each line's top and the total
 * height, so callers can split a text across pages and draw ranges of its lines. The painter is
 * created only on the first drawing or page break. The destructor ends it and reports through
 * m_ended whether the output was written.
 */
#include "platform/page_surface.h"

#include "platform/type_size.h"

#include <QFontDatabase>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

namespace platform {

namespace {

// Wide enough for any unwrapped line on any paper.
constexpr qreal kUnwrapped = 1.0e6;

// CR, LF and CR LF all end a line.
QString withLineSeparators(const QString &text)
{
    QString s = text;
    // CR LF goes first, or each one would become two line ends: "a\r\nb" would turn into "a\n\nb".
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The layout below breaks a line at each LineSeparator.
    s.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return s;
}

} // namespace

int TextLines::lineHeight(int line) const
{
    const int next = line + 1 < m_tops.size() ? m_tops.at(line + 1) : m_height;
    return next - m_tops.at(line);
}

int TextLines::heightOf(int first, int n) const
{
    if (n <= 0)
        return 0;
    // A range reaching past the last line ends at the total height; a count of zero or less gives
    // 0.
    const int end = first + n < m_tops.size() ? m_tops.at(first + n) : m_height;
    return end - m_tops.at(first);
}

QString TextLines::text(int first, int n) const
{
    QStringList parts;
    if (!m_layout)
        return {};
    const QString all = m_layout->text();
    // Stops at the layout's last line, so n may overshoot.
    for (int i = first; i < first + n && i < m_layout->lineCount(); ++i) {
        const QTextLine line = m_layout->lineAt(i);
        QString part = all.mid(line.textStart(), line.textLength());
        part.remove(QChar::LineSeparator);
        // The blank at which a line wrapped is not part of what it shows.
        while (i + 1 < m_layout->lineCount() && part.endsWith(QLatin1Char(' ')))
            part.chop(1);
        parts.append(part);
    }
    // Lines are joined with \n, whatever ended them in the source.
    return parts.join(QLatin1Char('\n'));
}

QList<Drawn> SurfaceRecord::texts() const
{
    QList<Drawn> out;
    for (const Drawn &d : drawn)
        if (d.kind == Drawn::Text)
            out.append(d);
    return out;
}

QList<Drawn> SurfaceRecord::onPage(int page) const
{
    QList<Drawn> out;
    for (const Drawn &d : drawn)
        if (d.kind != Drawn::NewPage && d.page == page)
            out.append(d);
    return out;
}

PageSurface::PageSurface(std::unique_ptr<QPagedPaintDevice> device) : m_device(std::move(device))
{
    m_defaultFamily = QFont().family();
    m_family = m_defaultFamily;
    // Device units per point. At 300 dpi the scale is 300 / 72 ≈ 4.17, so a device 2480 dots wide
    // gives a page floor(595.2) = 595 points wide.
    m_scale = m_device->logicalDpiX() / 72.0;
    m_pageWidth = qFloor(m_device->width() / m_scale);
    m_pageHeight = qFloor(m_device->height() / m_scale);
    updateFont();
}

PageSurface::~PageSurface()
{
    // Nothing was ever drawn, so no painter was begun and m_ended is not called.
    if (!m_painter)
        return;
    // end() is only tried on an active painter, and written is false if ending fails.
    const bool written = m_painter->isActive() && m_painter->end();
    if (m_ended)
        m_ended(written);
}

void PageSurface::setTypeface(const QString &name)
{
    // Compares the name as asked, not the family in use, so asking twice for an unusable name does
    // not rebuild the font.
    if (name == m_requested)
        return;
    m_requested = name;
    // An empty name, "System", or a family the font database lacks falls back to the default
    // application family.
    const bool usable = !name.isEmpty() && name != QLatin1String("System") && QFontDatabase::hasFamily(name);
    m_family = usable ? name : m_defaultFamily;
    updateFont();
}

void PageSurface::setTextSize(int size)
{
    // 0 means the default size; any other size is passed through clampTypeSize.
    const int used = size == 0 ? kDefaultSize : clampTypeSize(size);
    if (used == m_size)
        return;
    m_size = used;
    updateFont();
}

void PageSurface::updateFont()
{
    m_font = QFont(m_family);
    m_font.setPixelSize(m_size);
    // Unhinted outlines measure the same at every resolution, so the layout made
    // here holds on a printer of any resolution.
    m_font.setHintingPreference(QFont::PreferNoHinting);
    // Marks the cached line height as stale, so lineHeight() measures it again on its next call.
    m_lineHeight = -1;
}

TextLines PageSurface::layOut(const QString &text, int wrapWidth) const
{
    TextLines lines;
    lines.m_wrapWidth = wrapWidth;
    lines.m_layout = std::make_shared<QTextLayout>(withLineSeparators(text), m_font);
    QTextOption option;
    // Wraps at word boundaries, and breaks a word longer than the width anywhere.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Design metrics keep widths independent of the device resolution, like the unhinted font.
    option.setUseDesignMetrics(true);
    lines.m_layout->setTextOption(option);
    // A width of zero or less means no wrapping: lines are laid on a width no text reaches.
    const qreal width = wrapWidth > 0 ? wrapWidth : kUnwrapped;
    int top = 0;
    lines.m_layout->beginLayout();
    for (QTextLine line = lines.m_layout->createLine(); line.isValid(); line = lines.m_layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, top));
        lines.m_tops.append(top);
        top += qCeil(line.height());
    }
    lines.m_layout->endLayout();
    lines.m_height = top;
    return lines;
}

int PageSurface::lineHeight() const
{
    // Measured on one blank, unwrapped line and cached until updateFont resets it.
    if (m_lineHeight < 0)
        m_lineHeight = layOut(QStringLiteral(" "), 0).height();
    return m_lineHeight;
}

QPainter &PageSurface::painter()
{
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>(m_device.get());
        // Scaled once at creation, so every coordinate given afterwards is in points.
        m_painter->scale(m_scale, m_scale);
        m_painter->setRenderHint(QPainter::SmoothPixmapTransform);
        // The first page exists as soon as painting begins.
        if (m_record)
            m_record->pages = 1;
    }
    return *m_painter;
}

void PageSurface::note(Drawn d)
{
    if (!m_record)
        return;
    // Stamped with the current page, so each record shows which page it was drawn on.
    d.page = m_page;
    m_record->drawn.append(d);
    // The observer receives the stored entry, after it has been appended.
    if (m_record->observer)
        m_record->observer(m_record->drawn.constLast());
}

void PageSurface::drawText(const QString &text, int x, int y, int wrapWidth)
{
    const TextLines lines = layOut(text, wrapWidth);
    QPainter &p = painter();
    p.setPen(m_color);
    lines.m_layout->draw(&p, QPointF(x, y));
    note({.kind = Drawn::Text,
          .x = x,
          .y = y,
          .width = wrapWidth,
          .height = lines.height(),
          .text = lines.text(),
          .typeface = m_family,
          .size = m_size,
          .color = m_color});
}

void PageSurface::drawLines(const TextLines &lines, int x, int y, int first, int n)
{
    // A negative n draws from first through the last line.
    if (n < 0)
        n = lines.count() - first;
    if (!lines.m_layout || n <= 0)
        return;
    QPainter &p = painter();
    p.setPen(m_color);
    // Shifted up by the first line's top, so the first line drawn lands at y whatever its place in
    // the layout.
    const QPointF origin(x, y - lines.lineTop(first));
    for (int i = first; i < first + n; ++i)
        lines.m_layout->lineAt(i).draw(&p, origin);
    note({.kind = Drawn::Text,
          .x = x,
          .y = y,
          .width = lines.wrapWidth(),
          .height = lines.heightOf(first, n),
          .text = lines.text(first, n),
          .typeface = m_family,
          .size = m_size,
          .color = m_color});
}

void PageSurface::drawPicture(const QPixmap &picture, int x, int y, QSize size)
{
    // An empty size draws the picture at its own size, in points.
    if (size.isEmpty())
        size = picture.size();
    painter().drawPixmap(QRect(QPoint(x, y), size), picture);
    note({.kind = Drawn::Picture, .x = x, .y = y, .width = size.width(), .height = size.height()});
}

void PageSurface::nextPage()
{
    // Starts the painter if none has begun yet, so the page being left has been opened.
    painter();
    m_device->newPage();
    ++m_page;
    if (m_record)
        m_record->pages = m_page;
    // NewPage entries stay in drawn but are left out of onPage().
    note({.kind = Drawn::NewPage});
}

} // namespace platform

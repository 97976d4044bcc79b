/*
 * PageFrame keeps the page number, the running y and the body top on a PageSurface, draws each
 * page's title, footer and number, and places item blocks so that a block that does not fit starts
 * on a new page. Text parts are laid out once and handed to BlockPrinter, which draws whole lines
 * a page at a time. Pictures are shrunk by fitPicture first. Every page change leaves the header's
 * settings on the surface, so useBody follows each one.
 */
#include "printing/page_frame.h"

#include <QtMath>

namespace printing {

// Example: a page 792 high keeps the footer at 730, while one 700 high puts it at 674, 26 above
// its bottom.
int footerTop(int pageHeight)
{
    return qMin(kFooterTop, pageHeight - kFooterRoom);
}

BlockPrinter::BlockPrinter(platform::PageSurface &surface, const QString &text, int wrapWidth)
    : BlockPrinter(surface, surface.layOut(text, wrapWidth))
{
}

BlockPrinter::BlockPrinter(platform::PageSurface &surface, platform::TextLines lines)
    : m_surface(surface), m_lines(std::move(lines))
{
}

bool BlockPrinter::printNext(int x, int y, int height)
{
    // Counts the lines from m_next whose joined height fits. n stays 0 when even the first line is
    // taller than height, so nothing is drawn and the caller must give more room, as printItem
    // does on a fresh page.
    int n = 0;
    while (m_next + n < m_lines.count() && m_lines.heightOf(m_next, n + 1) <= height)
        ++n;
    m_drawn = m_lines.heightOf(m_next, n);
    m_surface.drawLines(m_lines, x, y, m_next, n);
    m_next += n;
    return hasMore();
}

PageFrame::PageFrame(platform::PageSurface &surface, const PrintLook &look, Options options)
    : m_surface(surface), m_look(look), m_options(std::move(options))
{
}

int PageFrame::bodyBottom() const
{
    if (!m_options.header)
        return m_surface.pageHeight();
    return footerTop();
}

void PageFrame::beginFirstPage()
{
    if (m_page > 0)
        return;
    m_page = 1;
    header();
    m_y = m_bodyTop;
}

void PageFrame::beginNextPage()
{
    // Before any header this begins the first page instead, so no blank page is sent ahead of it.
    if (m_page == 0) {
        beginFirstPage();
        return;
    }
    m_surface.nextPage();
    ++m_page;
    header();
    m_y = m_bodyTop;
}

void PageFrame::header()
{
    if (!m_options.header)
        return;
    // Wrapped within the page: a long title or footer must not run off its edge.
    const int width = qMax(1, m_surface.pageWidth() - m_options.left);
    m_surface.setTypeface(m_look.typeface);
    m_surface.setTextSize(kTitleSize);
    m_surface.setColor(m_look.titleColor);
    // The title is asked for on every page, so it may differ from page to page; an empty one takes
    // no room. Example: a title laid out 45 high moves the body top to 65, one 20 high leaves it
    // at 50.
    const QString title = m_options.title ? m_options.title() : QString();
    const platform::TextLines titleLines = m_surface.layOut(title, width);
    m_surface.drawLines(titleLines, m_options.left, kTitleTop);
    m_bodyTop = qMax(kBodyTop, kTitleTop + (title.isEmpty() ? 0 : titleLines.height()));
    m_surface.setTextSize(kFooterSize);
    m_surface.drawText(QString::fromLatin1(kFooter), m_options.left, footerTop(), width);
    m_surface.setColor(m_options.pageNumberInTitleColor ? m_look.titleColor : m_look.textColor);
    // pageBegun runs after the page number's colour is set and before the number is drawn.
    if (m_options.pageBegun)
        m_options.pageBegun(m_page);
    m_surface.drawText(QString::number(m_page), kPageNumberLeft, footerTop());
}

void PageFrame::useBody()
{
    m_surface.setTypeface(m_look.typeface);
    m_surface.setTextSize(m_look.bodySize);
    m_surface.setColor(m_look.textColor);
}

QSize PageFrame::fitPicture(QSize natural, int reserved) const
{
    // Measured from kBodyTop, not m_bodyTop. Example: a footer at 730 gives 680; reserving 300
    // leaves 380, above a third (226), while reserving 500 leaves 180, so the full 680 is used.
    const int body = bodyBottom() - kBodyTop;
    // Room for the picture beside the rest of its item, unless that leaves too little.
    const int height = body - reserved >= body / 3 ? body - reserved : body;
    const QSize room(qMax(1, m_surface.pageWidth() - m_options.left), qMax(1, height));
    if (natural.isEmpty() || (natural.width() <= room.width() && natural.height() <= room.height()))
        return natural;
    return natural.scaled(room, Qt::KeepAspectRatio);
}

int PageFrame::measureLead(const QList<BlockPart> &block, const QList<platform::TextLines> &laid) const
{
    const int line = m_surface.lineHeight();
    // Example: a lead text 24 high with 13 reserved lines of 12 measures 24 + 156 = 180.
    if (m_options.reserveLines >= 0)
        return (laid.isEmpty() ? 0 : laid.first().height()) + m_options.reserveLines * line;
    int h = 0;
    for (int i = 0; i < block.size(); ++i)
        h += (block[i].picture.isNull() ? laid[i].height() : block[i].pictureSize.height()) +
             block[i].linesAfter * line;
    return h;
}

void PageFrame::printItem(const QList<BlockPart> &items)
{
    beginFirstPage();
    // The body's face and size are on the surface before any text is laid out or measured.
    useBody();
    QList<BlockPart> block = items;
    QList<platform::TextLines> laid;
    int textHeight = 0;
    const int line = m_surface.lineHeight();
    for (int i = 0; i < block.size(); ++i) {
        const int width = block[i].wrapWidth ? block[i].wrapWidth : m_options.wrapWidth;
        laid.append(block[i].picture.isNull() ? m_surface.layOut(block[i].text, width)
                                              : platform::TextLines());
        // Text heights alone, with pictures counted as 0: this is what fitPicture reserves beside
        // each picture.
        textHeight += laid[i].height() + (i + 1 < block.size() ? block[i].linesAfter * line : 0);
    }
    // Pictures shrink to fit a page together with their item's text.
    for (BlockPart &part : block)
        if (!part.picture.isNull())
            part.pictureSize =
                fitPicture(part.pictureSize.isEmpty() ? part.picture.size() : part.pictureSize, textHeight);

    // The whole block as drawn, without the blank lines after its last part.
    int whole = 0;
    for (int i = 0; i < block.size(); ++i) {
        whole += block[i].picture.isNull() ? laid[i].height() : block[i].pictureSize.height();
        if (i + 1 < block.size())
            whole += block[i].linesAfter * line;
    }
    // The lead is tested against the page's full height and the whole block against the body's
    // bottom; both must pass.
    const bool fits = m_y + measureLead(block, laid) <= m_surface.pageHeight() && m_y + whole <= bodyBottom();
    // On a page that holds nothing yet a new page would gain no room.
    if (!fits && m_y > m_bodyTop) {
        beginNextPage();
        // The header left title or footer settings on the surface, so the body's are set again.
        useBody();
    }

    for (int i = 0; i < block.size(); ++i) {
        const BlockPart &part = block[i];
        if (!part.picture.isNull()) {
            if (m_y + part.pictureSize.height() > bodyBottom() && m_y > m_bodyTop) {
                beginNextPage();
                useBody();
            }
            m_surface.drawPicture(part.picture, m_options.left, m_y, part.pictureSize);
            m_y += part.pictureSize.height();
        } else {
            BlockPrinter printer(m_surface, laid[i]);
            for (;;) {
                // A fresh page takes at least one line, however tall.
                const int room = m_y == m_bodyTop ? qMax(bodyBottom() - m_y, printer.nextLineHeight())
                                                  : bodyBottom() - m_y;
                const bool more = printer.printNext(m_options.left, m_y, room);
                m_y += printer.drawnHeight();
                if (!more)
                    break;
                beginNextPage();
                useBody();
            }
        }
        // Blank lines follow the last part too and may carry y past bodyBottom; the next item's
        // fit test then starts a new page.
        m_y += part.linesAfter * line;
    }
}

} // namespace printing

#pragma once

#include "platform/page_surface.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>

#include <functional>

// The printed page frame that the print window's printouts share: the header
// of every page (title, footer, page number), the body's typeface, size and
// colour, the running y and the page breaks that keep an item whole.
namespace printing {

// The print settings a printout reads from the print window at its press.
struct PrintLook
{
    QString typeface{}; // as typed; "System", "" or a face not installed: the default face
    int bodySize = 0;   // 0: the surface's default size
    QColor titleColor = Qt::black;
    QColor textColor = Qt::black;
};

inline constexpr int kFrameLeft = 50;
inline constexpr int kTitleTop = 20;
inline constexpr int kTitleSize = 15;
// Where the footer and the page number stand on a Letter or A4 page; a page
// whose printable area is shorter keeps them as far above its bottom as on
// Letter (footerTop), so that they stay on the page.
inline constexpr int kFooterTop = 730;
inline constexpr int kFooterRoom = 26;
inline constexpr int kFooterSize = 10;
inline constexpr int kPageNumberLeft = 300;
inline constexpr int kBodyTop = 50;
inline constexpr int kWrapWidth = 468;
inline constexpr const char *kFooter = "Tessarine Software";

// Draws as much of a text as fits, a block at a time, always ending at a line
// boundary: what a page cannot hold goes on with the next call.
int footerTop(int pageHeight);

class BlockPrinter
{
public:
    BlockPrinter(platform::PageSurface &surface, const QString &text, int wrapWidth);
    BlockPrinter(platform::PageSurface &surface, platform::TextLines lines);
    // Draws the next whole lines that fit within height at (x, y); true while text is left.
    bool printNext(int x, int y, int height);
    bool hasMore() const { return m_next < m_lines.count(); }
    // The height of what the last call drew.
    int drawnHeight() const { return m_drawn; }
    // The height of the next line (0 when nothing is left).
    int nextLineHeight() const { return hasMore() ? m_lines.lineHeight(m_next) : 0; }

private:
    platform::PageSurface &m_surface;
    platform::TextLines m_lines;
    int m_next = 0;
    int m_drawn = 0;
};

// One part of an item's block: a text wrapped at the frame's width, or a
// picture at a given size; then blank lines of the body's line height.
struct BlockPart
{
    QString text{};
    QPixmap picture{};   // when set, the part is this picture and text is unused
    QSize pictureSize{}; // empty: the picture's own size; shrunk to fit a page
    int linesAfter = 0;
    int wrapWidth = 0; // 0: the frame's wrap width
};

class PageFrame
{
public:
    struct Options
    {
        int left = kFrameLeft; // title, footer and body
        int wrapWidth = kWrapWidth;
        // The break test adds this many text lines to the lead part's height; a
        // negative number measures the whole block, blank lines included.
        int reserveLines = 13;
        bool pageNumberInTitleColor = false;
        // Without a header the pages carry no title, footer or page number, and
        // the body reaches down to the page's bottom.
        bool header = true;
        // The title of the page being begun.
        std::function<QString()> title{};
        // Told each page's number as its header is drawn (a page field).
        std::function<void(int)> pageBegun{};
    };

    PageFrame(platform::PageSurface &surface, const PrintLook &look, Options options);

    platform::PageSurface &surface() { return m_surface; }
    const PrintLook &look() const { return m_look; }
    // The page being drawn on; 0 before the first header.
    int page() const { return m_page; }
    int y() const { return m_y; }
    void setY(int y) { m_y = y; }
    // Where the body starts on this page: 50, or below a title that wrapped.
    int bodyTop() const { return m_bodyTop; }
    // How low body text may reach: above the footer and within the page.
    int bodyBottom() const;
    // Where this page's footer and page number stand.
    int footerTop() const { return printing::footerTop(m_surface.pageHeight()); }

    // The first page's header; once.
    void beginFirstPage();
    // A new page with its header; y back to the body top.
    void beginNextPage();
    // The body's typeface, size and text colour on the surface.
    void useBody();
    // A picture's size on the page: no larger than the body of an empty page
    // less reserved (when that leaves a third of it), aspect kept, never enlarged.
    QSize fitPicture(QSize natural, int reserved = 0) const;

    // Prints an item: the first page's header before the first item; a new page
    // first when the block does not fit below y (a block that reaches the limit
    // exactly stays); a block taller than a page goes on at a line boundary.
    void printItem(const QList<BlockPart> &items);

private:
    void header();
    int measureLead(const QList<BlockPart> &block, const QList<platform::TextLines> &laid) const;

    platform::PageSurface &m_surface;
    PrintLook m_look;
    Options m_options;
    int m_page = 0;
    int m_y = kBodyTop;
    int m_bodyTop = kBodyTop;
};

} // namespace printing

#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPainter;
class QTextLayout;

namespace platform {

// A text laid out at a wrap width in one typeface and size. Measuring and
// drawing use this one layout, so a measured height is exactly the drawn one.
// Line tops count from the top of the first line; heights are whole units.
class TextLines
{
public:
    TextLines() = default;
    int count() const { return m_tops.size(); }
    int height() const { return m_height; }
    int lineTop(int line) const { return m_tops.at(line); }
    int lineHeight(int line) const;
    // The height of lines [first, first + n).
    int heightOf(int first, int n) const;
    // The characters of lines [first, first + n), without the breaks between them.
    QString text(int first, int n) const;
    QString text() const { return text(0, count()); }
    int wrapWidth() const { return m_wrapWidth; }

private:
    friend class PageSurface;
    std::shared_ptr<QTextLayout> m_layout;
    QList<int> m_tops;
    int m_height = 0;
    int m_wrapWidth = 0;
};

// One thing drawn on a page surface, as a recording surface keeps it.
struct Drawn
{
    enum Kind { Text, Picture, NewPage };
    Kind kind = Text;
    int page = 1; // 1-based page it was drawn on (the new page's number for NewPage)
    int x = 0, y = 0;
    int width = 0, height = 0; // a picture's drawn size; a text's wrap width and drawn height
    QString text{};            // the drawn lines joined by "\n"
    QString typeface{};        // the family actually used
    int size = 0;              // the size actually used
    QColor color{};
};

// What a surface recorded: every drawing in order, the pages begun, and an
// optional observer called after each drawing (tests use it to act mid-job).
struct SurfaceRecord
{
    QList<Drawn> drawn;
    int pages = 0; // pages that hold at least the start of the job
    std::function<void(const Drawn &)> observer;
    QList<Drawn> texts() const;
    QList<Drawn> onPage(int page) const;
};

// The page surface a print job draws on.
//
// Units are points (1/72 inch) from the top-left corner of the printable area.
// A text's y is the TOP of its first line box (never a baseline), the same for
// every printout. Typeface "System" or "" and any face that is not installed
// give the default face; size 0 gives the default size (12); other sizes are
// kept within clampTypeSize (type_size.h). Carriage returns (13), line feeds and CR LF
// break lines, wrapped or not; a wrap width of 0 draws each line unwrapped.
//
// The job starts on the first drawing or page break and ends when the surface
// is destroyed: a job that drew nothing gives no page at all.
class PageSurface
{
public:
    explicit PageSurface(std::unique_ptr<QPagedPaintDevice> device);
    ~PageSurface();
    PageSurface(const PageSurface &) = delete;
    PageSurface &operator=(const PageSurface &) = delete;

    static constexpr int kDefaultSize = 12;

    void setTypeface(const QString &name);
    QString typeface() const { return m_family; } // the face in use
    void setTextSize(int size);
    int textSize() const { return m_size; } // the size in use
    void setColor(const QColor &color) { m_color = color; }
    QColor color() const { return m_color; }

    int pageWidth() const { return m_pageWidth; }
    int pageHeight() const { return m_pageHeight; }
    // 1-based number of the page being drawn on.
    int page() const { return m_page; }

    TextLines layOut(const QString &text, int wrapWidth) const;
    int textHeight(const QString &text, int wrapWidth) const { return layOut(text, wrapWidth).height(); }
    // The height of one text line in the current typeface and size.
    int lineHeight() const;

    void drawText(const QString &text, int x, int y, int wrapWidth = 0);
    // Draws lines [first, first + n) of a layout with the top of line `first` at y.
    void drawLines(const TextLines &lines, int x, int y, int first = 0, int n = -1);
    // A picture with its top-left corner at (x, y), at its natural size when size is empty.
    void drawPicture(const QPixmap &picture, int x, int y, QSize size = {});
    void nextPage();

    // Called as the job ends, when it drew anything: written tells whether the
    // device took the pages (a file that cannot be written does not).
    void setEnded(std::function<void(bool written)> ended) { m_ended = std::move(ended); }

    // Keeps every drawing in record (tests; the benchmark leaves it off).
    void setRecord(std::shared_ptr<SurfaceRecord> record) { m_record = std::move(record); }

private:
    QPainter &painter();
    void note(Drawn d);
    void updateFont();

    std::unique_ptr<QPagedPaintDevice> m_device;
    std::unique_ptr<QPainter> m_painter;
    std::shared_ptr<SurfaceRecord> m_record;
    std::function<void(bool)> m_ended;
    QString m_defaultFamily;
    QString m_requested;
    QString m_family;
    QFont m_font;
    int m_size = kDefaultSize;
    QColor m_color = Qt::black;
    mutable int m_lineHeight = -1;
    double m_scale = 1.0;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    int m_page = 1;
};

} // namespace platform

#include "speller/ui/marked_edit.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// Whether two colours look alike to the eye (the "redmean" weighting of their
// differences): a mark in such a colour is lost in the text around it.
bool lookAlike(const QColor &a, const QColor &b)
{
    const int meanRed = (a.red() + b.red()) / 2;
    const int r = a.red() - b.red();
    const int g = a.green() - b.green();
    const int bl = a.blue() - b.blue();
    const int distanceSquared =
        (((512 + meanRed) * r * r) >> 8) + 4 * g * g + (((767 - meanRed) * bl * bl) >> 8);
    constexpr int kApart = 150;
    return distanceSquared < kApart * kApart;
}

// A wavy line from left to right, its crests at y.
void drawWave(QPainter &painter, qreal left, qreal right, qreal y)
{
    constexpr qreal kStep = 2;
    QPolygonF wave;
    for (int i = 0; left + i * kStep < right + kStep; ++i)
        wave << QPointF(std::min(left + i * kStep, right), y + (i % 2 ? 2 : 0));
    painter.drawPolyline(wave);
}

} // namespace

MarkedEdit::MarkedEdit(QWidget *parent)
    : platform::StyledEdit(parent), m_highlighter(new SpellHighlighter(document()))
{
    // Heard after the highlighter, which has moved its ranges by then.
    connect(document(), &QTextDocument::contentsChange, this, &MarkedEdit::contentsChanged);
    connect(m_highlighter, &SpellHighlighter::edited, this, [this] {
        // setPlainText replaces the document with undo off; every other change,
        // undo itself included, is made with undo on.
        if (document()->isUndoRedoEnabled())
            emit textEdited();
    });
    // Typed text takes the typing colour, also inside a coloured word.
    m_highlighter->insertedColor = [this] {
        return m_typing ? std::optional<QColor>(m_typingColor) : std::nullopt;
    };
    m_highlighter->visible = [this] { return visibleText(); };
    connect(m_highlighter, &SpellHighlighter::repaintNeeded, this, &MarkedEdit::repaintRange);
    connect(this, &QTextEdit::cursorPositionChanged, this, &MarkedEdit::keepCaretParagraph);
}

// Qt throws the character data of a paragraph's layout (where graphemes and words
// break, the glyph arrays) away after each layout and each drawing, so every caret
// placed, caret blink and paint in it measures the whole paragraph again: in one
// paragraph of a megabyte a tenth of a second or more each, several times a key, and
// the blinking caret alone keeps the field busy. The paragraph the caret stands in
// keeps that data while it is long: a key then lays it out once and the rest reads
// what that layout found. One paragraph at a time, so the memory it holds (some tens
// of bytes a character) stays that of the paragraph worked on.
void MarkedEdit::keepCaretParagraph()
{
    constexpr int kKeptFrom = 4096; // characters; shorter paragraphs are measured in a blink
    const QTextBlock caret = textCursor().block();
    const bool keep = caret.isValid() && caret.length() > kKeptFrom;
    if (!m_kept.isNull()) {
        const QTextBlock kept = m_kept.block();
        if (keep && kept == caret)
            return;
        if (kept.isValid() && kept.layout())
            kept.layout()->setCacheEnabled(false); // freed at its next layout or drawing
        m_kept = QTextCursor();
    }
    if (!keep || !caret.layout())
        return;
    caret.layout()->setCacheEnabled(true);
    m_kept = QTextCursor(caret);
}

void MarkedEdit::changeEvent(QEvent *event)
{
    platform::StyledEdit::changeEvent(event);
    // Which marks look like the text, and so are underlined, follows its colour.
    if (event->type() == QEvent::PaletteChange)
        viewport()->update();
}

// ---- Drawing the colours ----

void MarkedEdit::paintEvent(QPaintEvent *event)
{
    platform::StyledEdit::paintEvent(event);
    paintMarks(event->rect());
}

void MarkedEdit::paintMarks(const QRect &exposed)
{
    QTextDocument *doc = document();
    QAbstractTextDocumentLayout *docLayout = doc->documentLayout();
    const QPointF scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const qreal top = exposed.top() + scroll.y();
    const qreal bottom = exposed.bottom() + 1 + scroll.y();
    const QTextCursor cursor = textCursor();
    const qsizetype selectionStart = cursor.selectionStart();
    const qsizetype selectionEnd = cursor.selectionEnd();
    // The caret is drawn only in a field that has the focus and can be typed into.
    const QRect caret = cursor.hasSelection() || !hasFocus() || isReadOnly() ? QRect() : cursorRect();
    const QBrush background = viewport()->palette().brush(viewport()->backgroundRole());

    // Each line on screen with coloured text is drawn again over the field's own
    // drawing, once per colour, clipped to the places of the ranges of that
    // colour, which are cleared first.
    std::optional<QPainter> painter;
    struct Piece
    {
        QRect place;
        QColor color;
    };
    // A mark whose colour looks like the text's own is underlined as well, so it
    // shows in whatever colour the student gives the text.
    const QColor own = palette().color(QPalette::Text);
    std::vector<Piece> pieces;
    std::vector<QRect> rects;
    quint64 drawn = 0;
    for (QTextBlock block = doc->findBlock(docLayout->hitTest(QPointF(0, top), Qt::FuzzyHit));
         block.isValid(); block = block.next()) {
        const QRectF bounds = docLayout->blockBoundingRect(block);
        if (bounds.top() >= bottom)
            break;
        const QTextLayout *layout = block.layout();
        if (!layout || bounds.bottom() <= top)
            continue;
        const QPointF origin = bounds.topLeft() - scroll;
        const qsizetype blockStart = block.position();
        // The first line that reaches into the exposed rectangle.
        int lo = 0;
        int hi = layout->lineCount();
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            const QTextLine l = layout->lineAt(mid);
            if (bounds.top() + l.y() + l.height() <= top)
                lo = mid + 1;
            else
                hi = mid;
        }
        for (int n = lo; n < layout->lineCount(); ++n) {
            const QTextLine line = layout->lineAt(n);
            if (bounds.top() + line.y() >= bottom)
                break;
            const qsizetype from = blockStart + line.textStart();
            const qsizetype to = from + line.textLength();
            pieces.clear();
            // Where the characters of the line stand. The line's own positions are
            // counted from the start of the run of text it belongs to, which may
            // reach back to the start of a long paragraph, so they are read once per
            // line and the positions inside it from the line's text laid out alone.
            std::optional<QTextLayout> alone;
            qreal shift = 0;
            QList<QGlyphRun> runs;
            auto xAt = [&](qsizetype pos) -> qreal {
                const int inLine = int(pos - from);
                if (!alone) {
                    const QString text = textIn(from, to);
                    if (text.contains(QLatin1Char('\t')))
                        return line.cursorToX(int(pos - blockStart)); // tab stops count from the paragraph
                    alone.emplace(text, block.charFormat().font().resolve(doc->defaultFont()));
                    QTextOption option;
                    option.setWrapMode(QTextOption::NoWrap);
                    option.setTextDirection(layout->textOption().textDirection());
                    alone->setTextOption(option);
                    alone->beginLayout();
                    alone->createLine();
                    alone->endLayout();
                    // Where the line begins, without walking the run it belongs to.
                    shift = line.naturalTextRect().left() - alone->lineAt(0).naturalTextRect().left();
                }
                return shift + alone->lineAt(0).cursorToX(inLine);
            };
            auto add = [&](qsizetype a, qsizetype b, const QColor &color) {
                if (b <= a)
                    return;
                const qreal x1 = xAt(a);
                const qreal x2 = xAt(b);
                const QRectF place(QPointF(std::min(x1, x2), line.y()),
                                   QPointF(std::max(x1, x2), line.y() + line.height()));
                pieces.push_back({place.translated(origin).toAlignedRect(), color});
            };
            m_highlighter->forEachIn(from, to, [&](qsizetype a, qsizetype b, const QColor &color) {
                a = std::max(a, from);
                b = std::min(b, to);
                // The selection shows in the selection's own colours.
                add(a, std::min(b, selectionStart), color);
                add(std::max(a, selectionEnd), b, color);
            });
            drawn += pieces.size();
            while (!pieces.empty()) {
                const QColor color = pieces.front().color;
                // The places of one line share their top and bottom: sorted and
                // joined where they meet, they make a region as they are.
                rects.clear();
                std::erase_if(pieces, [&](const Piece &p) {
                    if (p.color != color)
                        return false;
                    rects.push_back(p.place);
                    return true;
                });
                std::sort(rects.begin(), rects.end(),
                          [](const QRect &a, const QRect &b) { return a.left() < b.left(); });
                std::size_t joined = 0;
                for (std::size_t i = 1; i < rects.size(); ++i) {
                    if (rects[i].left() <= rects[joined].right() + 1)
                        rects[joined].setRight(std::max(rects[joined].right(), rects[i].right()));
                    else
                        rects[++joined] = rects[i];
                }
                rects.resize(joined + 1);
                QRegion places;
                places.setRects(rects.data(), int(rects.size()));
                if (places.boundingRect().intersects(caret))
                    places -= caret; // the caret stays as the field drew it
                if (!painter)
                    painter.emplace(viewport());
                painter->setClipRegion(places);
                painter->setPen(color);
                // Text in its own colour is as the field drew it.
                if (color != own) {
                    painter->fillRect(places.boundingRect(), background);
                    if (alone) {
                        if (runs.isEmpty())
                            runs = alone->glyphRuns();
                        for (const QGlyphRun &run : std::as_const(runs))
                            painter->drawGlyphRun(origin + QPointF(shift, line.y()), run);
                    } else {
                        line.draw(&*painter, origin);
                    }
                }
                if (lookAlike(color, own)) {
                    const qreal y =
                        origin.y() + line.y() + line.ascent() + std::max<qreal>(1, line.descent() / 2);
                    for (const QRect &r : std::as_const(rects))
                        drawWave(*painter, r.left(), r.right() + 1, y - 1);
                }
            }
        }
    }
    m_highlighter->work.rangesDrawn += drawn;
}

void MarkedEdit::repaintRange(qsizetype start, qsizetype end)
{
    if (!isVisible())
        return; // painted whole when shown
    // The lines from start to end, across the field: where a line stands is
    // found without measuring the characters in it.
    auto lineAt = [this](qsizetype pos, bool bottom) -> int {
        const QTextBlock block = document()->findBlock(int(pos));
        if (!block.isValid() || !block.layout())
            return bottom ? viewport()->height() : 0;
        const QRectF bounds = document()->documentLayout()->blockBoundingRect(block);
        const QTextLine line = block.layout()->lineForTextPosition(int(pos - block.position()));
        const qreal y = line.isValid() ? bounds.top() + line.y() + (bottom ? line.height() : 0)
                                       : (bottom ? bounds.bottom() : bounds.top());
        return int(std::floor(y)) - verticalScrollBar()->value() + (bottom ? 1 : 0);
    };
    const int top = lineAt(start, false);
    const int bottom = lineAt(end, true);
    viewport()->update(QRect(0, top, viewport()->width(), std::max(bottom - top, 1)));
}

// ---- Selection and colours ----

int MarkedEdit::selStart() const
{
    return textCursor().selectionStart();
}

int MarkedEdit::selLength() const
{
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void MarkedEdit::setSelection(int start, int length)
{
    const int last = document()->characterCount() - 1;
    start = std::clamp(start, 0, last);
    QTextCursor c(document());
    c.setPosition(start);
    c.setPosition(std::clamp(start + length, start, last), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString MarkedEdit::selText() const
{
    // Paragraph marks read as the line ends of the plain text.
    return textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

void MarkedEdit::replaceSelection(const QString &text, const QColor &color)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    c.insertText(text);
    setTextCursor(c);
    m_highlighter->setColor(start, text.size(), color);
}

void MarkedEdit::setRangeColor(qsizetype start, qsizetype length, const QColor &color)
{
    m_highlighter->setColor(start, length, color);
}

void MarkedEdit::setSelectionColor(const QColor &color)
{
    if (selLength() > 0)
        m_highlighter->setColor(selStart(), selLength(), color);
    else
        m_typingColor = color;
}

QColor MarkedEdit::colorAt(qsizetype pos) const
{
    const QColor given = m_highlighter->colorAt(pos);
    return given.isValid() ? given : palette().color(QPalette::Text);
}

void MarkedEdit::contentsChanged(int position, int removed, int added)
{
    Q_UNUSED(position);
    // Told before the document lays the change out: a paragraph that grows long under
    // the caret (a paste) keeps what that layout finds.
    keepCaretParagraph();
    if ((removed > 0 || added > 0) && !document()->isUndoRedoEnabled())
        emit textSet();
}

QString MarkedEdit::textIn(qsizetype from, qsizetype to) const
{
    QString text = m_highlighter->text(from, to);
    m_highlighter->work.charactersCopied += quint64(text.size());
    return text;
}

QString MarkedEdit::textBefore() const
{
    const qsizetype at = m_highlighter->lastChangeAt();
    return textIn(0, at) + m_highlighter->lastRemoved() +
           textIn(at + m_highlighter->lastAdded(), textLength());
}

std::pair<qsizetype, qsizetype> MarkedEdit::visibleText() const
{
    // Found from where the lines stand alone: asking the layout which character lies
    // at a point measures its whole paragraph, and one paragraph of megabytes would
    // then cost more than the marking this serves.
    const QTextDocument *doc = document();
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    auto positionAt = [&](int y, bool lineEnd) -> qsizetype {
        int lo = 0;
        int hi = doc->blockCount() - 1;
        while (lo < hi) {
            const int mid = lo + (hi - lo + 1) / 2;
            if (layout->blockBoundingRect(doc->findBlockByNumber(mid)).top() <= y)
                lo = mid;
            else
                hi = mid - 1;
        }
        const QTextBlock block = doc->findBlockByNumber(lo);
        const QTextLayout *lines = block.layout();
        if (!lines || lines->lineCount() == 0)
            return block.position() + (lineEnd ? std::max(block.length() - 1, 0) : 0);
        const qreal within = y - layout->blockBoundingRect(block).top();
        int a = 0;
        int b = lines->lineCount() - 1;
        while (a < b) {
            const int mid = a + (b - a + 1) / 2;
            if (lines->lineAt(mid).y() <= within)
                a = mid;
            else
                b = mid - 1;
        }
        const QTextLine line = lines->lineAt(a);
        return block.position() + line.textStart() + (lineEnd ? line.textLength() : 0);
    };
    const int top = verticalScrollBar()->value();
    const qsizetype first = positionAt(top, false);
    // The last line on screen to its end.
    return {first, std::max(first, positionAt(top + viewport()->height(), true))};
}

#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QTextDocument;

// The colours that the spell checker gives to ranges of a field's text, kept
// beside the document instead of in it: marking a word never changes the text,
// its undo history or its layout. The field draws them over the laid-out text
// (MarkedEdit), so a coloured range costs nothing until it is on screen.
//
// The ranges follow the text as it changes: text removed takes its part of a
// range with it, text inserted inside a range widens it, and text inserted right
// at either end stays outside it. The ranges are kept in text order, those
// before the place last edited counted from the start of the text and those
// after it from its end, so an edit moves none of them; only the ranges between
// two places edited one after the other are recounted. The work of a key thus
// stays the same however many words are marked. The highlighter also remembers
// what changed since the text was last marked, so marking again looks at those
// words only.
class SpellHighlighter : public QObject
{
    Q_OBJECT
public:
    struct Range
    {
        qsizetype start = 0;
        qsizetype length = 0;
        QColor color;
    };

    explicit SpellHighlighter(QTextDocument *document);

    // Colours given while a batch lasts are asked to be repainted once, when it
    // ends, over the span they cover.
    class Batch
    {
    public:
        explicit Batch(SpellHighlighter *highlighter);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        SpellHighlighter *m_highlighter;
    };

    // Gives [start, start + length) the colour, replacing what it had there.
    void setColor(qsizetype start, qsizetype length, const QColor &color);
    // The colour given at pos, or an invalid colour where none was given.
    QColor colorAt(qsizetype pos) const;
    // The coloured ranges in text order, neighbours of one colour joined.
    QList<Range> ranges() const;
    // Calls visit(start, end, color) for each range that overlaps [from, to), in
    // text order; the ranges before from are not looked at.
    void forEachIn(qsizetype from, qsizetype to,
                   const std::function<void(qsizetype, qsizetype, const QColor &)> &visit) const;
    // The text as the last change left it.
    const QString &text() const { return m_text; }

    // The colour that inserted text takes as it comes in (invalid: it takes none);
    // asked at every change of the text.
    std::function<QColor()> insertedColor;

    // ---- Marking ----
    // What marking with key would find changed: the whole text when the text was
    // never marked with that key (another dictionary, words learned since), else
    // the span changed or coloured since the last marking; nothing when none was.
    struct Span
    {
        qsizetype start = 0;
        qsizetype end = 0;
        // Something to mark; the span may be empty where a removal joined two words.
        bool any = false;
        bool isEmpty() const { return !any; }
    };
    Span spanToMark(quint64 key) const;
    // Gives [start, end) the colour plain and then each of marks (in text order,
    // inside the span) its own colour, in one pass; it counts as marking, not as
    // a change since.
    void markSpan(qsizetype start, qsizetype end, const QColor &plain, const QList<Range> &marks);
    // The marking with key is done: until the next change nothing needs it again.
    void markedWith(quint64 key);

    // The work done so far, told to tests and benchmarks: ranges looked at or
    // changed when colours or the text changed, ranges recounted between the
    // places edited one after the other (from the start to the end or back, a
    // subtraction each), ranges drawn by the field, repaints asked for, words
    // looked up for marking.
    struct Work
    {
        quint64 rangesVisited = 0;
        quint64 rangesMoved = 0;
        quint64 rangesDrawn = 0;
        quint64 repaintsAsked = 0;
        quint64 wordsLookedUp = 0;
    };
    Work work;

signals:
    // The colours of [start, end) changed and need painting again.
    void repaintNeeded(qsizetype start, qsizetype end);

private:
    // Ranges before m_gap hold positions from the start of the text, the others
    // distances from its end (m_length - position).
    struct Mark
    {
        qsizetype start;
        qsizetype end;
        QColor color;
    };
    qsizetype startOf(std::size_t i) const;
    qsizetype endOf(std::size_t i) const;
    // The first range that ends after pos.
    std::size_t firstEndingAfter(qsizetype pos) const;
    void moveGap(std::size_t to);
    // Replaces whatever lies in [start, end) by the ranges given (in order, inside it).
    void replaceSpan(qsizetype start, qsizetype end, std::vector<Mark> fill);
    void contentsChange(int position, int removed, int added);
    void textChanged(qsizetype position, qsizetype removed, qsizetype added);
    void touch(qsizetype start, qsizetype end);
    void repaint(qsizetype start, qsizetype end);

    QTextDocument *m_document;
    QString m_text;
    std::vector<Mark> m_marks;
    std::size_t m_gap = 0;
    qsizetype m_length = 0; // the length of the text the distances from its end count from
    int m_batches = 0;
    qsizetype m_dirtyStart = -1; // the span to repaint when the last batch ends
    qsizetype m_dirtyEnd = -1;
    // Changed or coloured since the last marking (when m_touched).
    bool m_touched = false;
    qsizetype m_touchedStart = 0;
    qsizetype m_touchedEnd = 0;
    bool m_everMarked = false;
    quint64 m_markedKey = 0;
};

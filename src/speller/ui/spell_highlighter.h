#pragma once

#include <QColor>
#include <QList>
#include <QSyntaxHighlighter>
#include <QTextCursor>

#include <functional>
#include <vector>

// Paints the colours that the spell checker gives to ranges of a field's text.
// The colours lie over the document instead of in it, so marking a word never
// changes the text, its undo history or the field's own text colour. Each
// range is held by two cursors of the document, so it moves with the edits
// made before it; text inserted right at either end stays outside it.
//
// The ranges are kept in text order, so painting a block visits only the
// ranges in it, and colouring a range touches only its neighbours: the work of
// a key stays the same however many words are marked elsewhere. The
// highlighter also remembers what changed since the text was last marked, so
// marking again looks at those words only.
class SpellHighlighter : public QSyntaxHighlighter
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

    // Colours given while a batch lasts are painted once, when it ends: marking
    // every word of a long text would otherwise lay the text out again per word.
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

    // The colour that inserted text takes as it comes in (invalid: it takes none);
    // asked at every change of the text.
    std::function<QColor()> insertedColor;
    // The colour the field shows text in by itself: ranges of it need no format,
    // and each format splits the line the layout shapes.
    std::function<QColor()> plainColor;

    // ---- Marking ----
    // What marking with key would find changed: the whole text when the text was
    // never marked with that key (another dictionary, words learned since), else
    // the span changed or coloured since the last marking; nothing when none was.
    struct Span
    {
        qsizetype start = 0;
        qsizetype end = 0;
        bool isEmpty() const { return end <= start; }
    };
    Span spanToMark(quint64 key) const;
    // Gives [start, end) the colour plain and then each of marks (in text order,
    // inside the span) its own colour, in one pass; it counts as marking, not as
    // a change since.
    void markSpan(qsizetype start, qsizetype end, const QColor &plain, const QList<Range> &marks);
    // The marking with key is done: until the next change nothing needs it again.
    void markedWith(quint64 key);

    // The work done so far, told to tests and benchmarks: ranges visited while
    // painting and colouring, blocks painted, words looked up for marking.
    struct Work
    {
        quint64 rangesVisited = 0;
        quint64 blocksPainted = 0;
        quint64 wordsLookedUp = 0;
    };
    Work work;

protected:
    void highlightBlock(const QString &text) override;

private:
    struct Mark
    {
        QTextCursor start;
        QTextCursor end;
        QColor color;
    };
    using Marks = std::vector<Mark>;
    Mark makeMark(qsizetype start, qsizetype end, const QColor &color) const;
    // The first range that ends after pos (ranges emptied by a removal end where they start).
    Marks::iterator firstEndingAfter(qsizetype pos);
    Marks::const_iterator firstEndingAfter(qsizetype pos) const;
    // Replaces whatever lies in [start, end) by the ranges given (in order, inside it).
    void replaceSpan(qsizetype start, qsizetype end, Marks fill);
    void textChanged(int position, int removed, int added);
    void touch(qsizetype start, qsizetype end);
    void repaint(qsizetype start, qsizetype end);

    Marks m_marks;
    int m_batches = 0;
    qsizetype m_dirtyStart = -1; // the span to paint when the last batch ends
    qsizetype m_dirtyEnd = -1;
    // Changed or coloured since the last marking (when m_touched).
    bool m_touched = false;
    QTextCursor m_touchedStart;
    QTextCursor m_touchedEnd;
    bool m_everMarked = false;
    quint64 m_markedKey = 0;
};

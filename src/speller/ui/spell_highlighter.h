#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QTextDocument;
class QTimer;

// A text kept with a gap at the place last edited: an edit moves only the text
// between it and the place edited before, not the text after it, so typing
// into a long text costs the same as into a short one.
class GapText
{
public:
    qsizetype size() const { return qsizetype(m_buffer.size()) - (m_gapEnd - m_gapStart); }
    QChar at(qsizetype i) const
    {
        return QChar(m_buffer[std::size_t(i < m_gapStart ? i : i + m_gapEnd - m_gapStart)]);
    }
    // The characters of [from, to), clamped to the text.
    QString mid(qsizetype from, qsizetype to) const;
    QString toString() const { return mid(0, size()); }
    // Whether the text reads other, without copying it.
    bool equals(QStringView other) const;
    // Replaces the removed characters at position by added; returns the
    // characters it moved to do so.
    qsizetype replace(qsizetype position, qsizetype removed, QStringView added);

private:
    qsizetype moveGap(qsizetype to);
    std::vector<char16_t> m_buffer;
    qsizetype m_gapStart = 0;
    qsizetype m_gapEnd = 0;
};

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

    // Gives [start, start + length) the colour, replacing what it had there; an
    // invalid colour takes the colours away.
    void setColor(qsizetype start, qsizetype length, const QColor &color);
    // The colour given at pos, or an invalid colour where none was given.
    QColor colorAt(qsizetype pos) const;
    // The coloured ranges in text order, neighbours of one colour joined.
    QList<Range> ranges() const;
    // Calls visit(start, end, color) for each range that overlaps [from, to), in
    // text order; the ranges before from are not looked at.
    void forEachIn(qsizetype from, qsizetype to,
                   const std::function<void(qsizetype, qsizetype, const QColor &)> &visit) const;
    // The text as the last change left it: its length, the characters of
    // [from, to), whether it reads other.
    qsizetype length() const { return m_text.size(); }
    QString text(qsizetype from, qsizetype to) const { return m_text.mid(from, to); }
    bool textEquals(QStringView other) const { return m_text.equals(other); }
    // The last change of the text: where, what it removed and how much it added.
    qsizetype lastChangeAt() const { return m_lastChangeAt; }
    const QString &lastRemoved() const { return m_lastRemoved; }
    qsizetype lastAdded() const { return m_lastAdded; }
    // How many times the text changed: the same number means the same text.
    quint64 changes() const { return m_changes; }

    // The colour that inserted text takes as it comes in, asked at every change
    // of the text: none (nothing: it joins the ranges around it as they
    // follow the text) or a colour, invalid for none of its own.
    std::function<std::optional<QColor>()> insertedColor;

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
    // Gives [start, end) the colour plain (invalid: none) and then each of marks
    // (in text order, inside the span) its own colour, in one pass; it counts as
    // marking, not as a change since.
    void markSpan(qsizetype start, qsizetype end, const QColor &plain, const QList<Range> &marks);
    // The marking with key is done: until the next change nothing needs it again.
    void markedWith(quint64 key);

    // ---- Marking a long text from the event loop ----
    // Marks [start, end) later, in slices from the event loop, those on screen
    // (visible()) first: markPiece(from, to) marks a slice, out to its words'
    // ends, and returns where it stopped. The span follows the text as it
    // changes. A marking started again joins what is still to do.
    void markLater(qsizetype start, qsizetype end, std::function<qsizetype(qsizetype, qsizetype)> markPiece);
    // Some of the text still waits to be marked.
    bool markingPending() const { return !m_pending.empty(); }
    // The characters on screen, which marking later does first.
    std::function<std::pair<qsizetype, qsizetype>()> visible;
    // Drops what waits to be marked.
    void cancelMarking();

    // The work done so far, told to tests and benchmarks: ranges looked at or
    // changed when colours or the text changed, ranges recounted between the
    // places edited one after the other (from the start to the end or back, a
    // subtraction each), ranges drawn by the field, repaints asked for, words
    // looked up for marking, characters of the text read from the document or
    // moved in the copy kept here, and slices marked from the event loop.
    struct Work
    {
        quint64 rangesVisited = 0;
        quint64 rangesMoved = 0;
        quint64 rangesDrawn = 0;
        quint64 repaintsAsked = 0;
        quint64 wordsLookedUp = 0;
        quint64 charactersCopied = 0;
        quint64 slicesMarked = 0;
    };
    Work work;

signals:
    // The colours of [start, end) changed and need painting again.
    void repaintNeeded(qsizetype start, qsizetype end);
    // The text changed (lastChangeAt(), lastRemoved(), lastAdded() tell how);
    // a change of formats alone is none.
    void edited();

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
    // The document's plain text of [from, to), read without its whole text.
    QString documentText(qsizetype from, qsizetype to) const;
    void textChanged(qsizetype position, qsizetype removed, qsizetype added);
    void markSlices();
    void touch(qsizetype start, qsizetype end);
    void repaint(qsizetype start, qsizetype end);

    QTextDocument *m_document;
    GapText m_text;
    qsizetype m_lastChangeAt = 0;
    QString m_lastRemoved;
    qsizetype m_lastAdded = 0;
    quint64 m_changes = 0;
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
    // Spans still to be marked, in text order, apart; and what marks them.
    std::vector<std::pair<qsizetype, qsizetype>> m_pending;
    std::function<qsizetype(qsizetype, qsizetype)> m_markPiece;
    QTimer *m_slices = nullptr;
};

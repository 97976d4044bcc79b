#pragma once

#include <QColor>
#include <QList>
#include <QSyntaxHighlighter>
#include <QTextCursor>

// Paints the colours that the spell checker gives to ranges of a field's text.
// The colours lie over the document instead of in it, so marking a word never
// changes the text, its undo history or the field's own text colour. Each
// range is held by two cursors of the document, so it moves with the edits
// made before it; text inserted right at either end stays outside it.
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

protected:
    void highlightBlock(const QString &text) override;

private:
    struct Mark
    {
        QTextCursor start;
        QTextCursor end;
        QColor color;
    };
    Mark makeMark(qsizetype start, qsizetype end, const QColor &color) const;
    void dropEmptyMarks();
    void repaint(qsizetype start, qsizetype end);

    QList<Mark> m_marks;
    int m_batches = 0;
    qsizetype m_dirtyStart = -1; // the span to paint when the last batch ends
    qsizetype m_dirtyEnd = -1;
};

#include "speller/ui/spell_highlighter.h"

#include <QTextDocument>

#include <algorithm>
#include <utility>

SpellHighlighter::SpellHighlighter(QTextDocument *document) : QSyntaxHighlighter(document) {}

SpellHighlighter::Mark SpellHighlighter::makeMark(qsizetype start, qsizetype end, const QColor &color) const
{
    Mark m{QTextCursor(document()), QTextCursor(document()), color};
    m.start.setPosition(int(start));
    m.end.setPosition(int(end));
    m.end.setKeepPositionOnInsert(true);
    return m;
}

void SpellHighlighter::dropEmptyMarks()
{
    m_marks.removeIf([](const Mark &m) { return m.end.position() <= m.start.position(); });
}

void SpellHighlighter::setColor(qsizetype start, qsizetype length, const QColor &color)
{
    const qsizetype last = document()->characterCount() - 1; // without the final paragraph mark
    start = std::clamp<qsizetype>(start, 0, last);
    const qsizetype end = std::clamp<qsizetype>(start + length, start, last);
    dropEmptyMarks();
    if (end == start)
        return;
    QList<Mark> kept;
    for (const Mark &m : std::as_const(m_marks)) {
        const qsizetype a = m.start.position();
        const qsizetype b = m.end.position();
        if (b <= start || a >= end) {
            kept.append(m);
            continue;
        }
        if (a < start)
            kept.append(makeMark(a, start, m.color));
        if (b > end)
            kept.append(makeMark(end, b, m.color));
    }
    kept.append(makeMark(start, end, color));
    m_marks = kept;
    repaint(start, end);
}

QColor SpellHighlighter::colorAt(qsizetype pos) const
{
    for (const Mark &m : m_marks)
        if (pos >= m.start.position() && pos < m.end.position())
            return m.color;
    return {};
}

QList<SpellHighlighter::Range> SpellHighlighter::ranges() const
{
    QList<Range> all;
    for (const Mark &m : m_marks)
        if (m.end.position() > m.start.position())
            all.append({m.start.position(), m.end.position() - m.start.position(), m.color});
    std::sort(all.begin(), all.end(), [](const Range &x, const Range &y) { return x.start < y.start; });
    QList<Range> joined;
    for (const Range &r : std::as_const(all)) {
        if (!joined.isEmpty() && joined.last().color == r.color &&
            joined.last().start + joined.last().length == r.start)
            joined.last().length += r.length;
        else
            joined.append(r);
    }
    return joined;
}

SpellHighlighter::Batch::Batch(SpellHighlighter *highlighter) : m_highlighter(highlighter)
{
    ++m_highlighter->m_batches;
}

SpellHighlighter::Batch::~Batch()
{
    SpellHighlighter &h = *m_highlighter;
    if (--h.m_batches > 0 || h.m_dirtyStart < 0)
        return;
    const qsizetype start = std::exchange(h.m_dirtyStart, -1);
    const qsizetype end = std::exchange(h.m_dirtyEnd, -1);
    h.repaint(start, end);
}

void SpellHighlighter::repaint(qsizetype start, qsizetype end)
{
    if (m_batches > 0) {
        m_dirtyStart = m_dirtyStart < 0 ? start : std::min(m_dirtyStart, start);
        m_dirtyEnd = std::max(m_dirtyEnd, end);
        return;
    }
    QTextBlock block = document()->findBlock(int(start));
    while (block.isValid() && block.position() <= end) {
        rehighlightBlock(block);
        block = block.next();
    }
}

void SpellHighlighter::highlightBlock(const QString &text)
{
    const qsizetype blockStart = currentBlock().position();
    const qsizetype blockEnd = blockStart + text.size();
    for (const Mark &m : std::as_const(m_marks)) {
        const qsizetype a = std::max<qsizetype>(m.start.position(), blockStart);
        const qsizetype b = std::min<qsizetype>(m.end.position(), blockEnd);
        if (b <= a)
            continue;
        QTextCharFormat format;
        format.setForeground(m.color);
        setFormat(int(a - blockStart), int(b - a), format);
    }
}

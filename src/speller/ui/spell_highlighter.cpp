#include "speller/ui/spell_highlighter.h"

#include <QTextDocument>

#include <algorithm>
#include <utility>

SpellHighlighter::SpellHighlighter(QTextDocument *document)
    : QSyntaxHighlighter(static_cast<QObject *>(document))
{
    // Heard before the highlighter's own reaction to a change, so the ranges
    // have moved and inserted text has its colour when the block is painted.
    connect(document, &QTextDocument::contentsChange, this, &SpellHighlighter::textChanged);
    setDocument(document);
}

SpellHighlighter::Mark SpellHighlighter::makeMark(qsizetype start, qsizetype end, const QColor &color) const
{
    Mark m{QTextCursor(document()), QTextCursor(document()), color};
    m.start.setPosition(int(start));
    m.end.setPosition(int(end));
    m.end.setKeepPositionOnInsert(true);
    return m;
}

SpellHighlighter::Marks::iterator SpellHighlighter::firstEndingAfter(qsizetype pos)
{
    return std::partition_point(m_marks.begin(), m_marks.end(),
                                [pos](const Mark &m) { return m.end.position() <= pos; });
}

SpellHighlighter::Marks::const_iterator SpellHighlighter::firstEndingAfter(qsizetype pos) const
{
    return std::partition_point(m_marks.cbegin(), m_marks.cend(),
                                [pos](const Mark &m) { return m.end.position() <= pos; });
}

void SpellHighlighter::replaceSpan(qsizetype start, qsizetype end, Marks fill)
{
    auto first = firstEndingAfter(start);
    auto last = first;
    while (last != m_marks.end() && last->start.position() < end) {
        ++work.rangesVisited;
        ++last;
    }
    if (first != last) {
        // The parts of the first and last ranges outside the span stay.
        if (first->start.position() < start)
            fill.insert(fill.begin(), makeMark(first->start.position(), start, first->color));
        const Mark &tail = *(last - 1);
        if (tail.end.position() > end)
            fill.push_back(makeMark(end, tail.end.position(), tail.color));
    }
    // Overwritten in place as far as they go: a key's colour moves no other range.
    const auto common = std::min<std::ptrdiff_t>(last - first, std::ssize(fill));
    std::move(fill.begin(), fill.begin() + common, first);
    if (common < last - first)
        m_marks.erase(first + common, last);
    else
        m_marks.insert(last, std::make_move_iterator(fill.begin() + common),
                       std::make_move_iterator(fill.end()));
}

void SpellHighlighter::setColor(qsizetype start, qsizetype length, const QColor &color)
{
    const qsizetype last = document()->characterCount() - 1; // without the final paragraph mark
    start = std::clamp<qsizetype>(start, 0, last);
    const qsizetype end = std::clamp<qsizetype>(start + length, start, last);
    if (end == start)
        return;
    Marks fill;
    fill.push_back(makeMark(start, end, color));
    replaceSpan(start, end, std::move(fill));
    touch(start, end);
    repaint(start, end);
}

QColor SpellHighlighter::colorAt(qsizetype pos) const
{
    const auto it = firstEndingAfter(pos);
    if (it != m_marks.end() && it->start.position() <= pos)
        return it->color;
    return {};
}

QList<SpellHighlighter::Range> SpellHighlighter::ranges() const
{
    QList<Range> joined;
    for (const Mark &m : m_marks) {
        const qsizetype a = m.start.position();
        const qsizetype b = m.end.position();
        if (b <= a)
            continue;
        if (!joined.isEmpty() && joined.last().color == m.color &&
            joined.last().start + joined.last().length == a)
            joined.last().length += b - a;
        else
            joined.append({a, b - a, m.color});
    }
    return joined;
}

void SpellHighlighter::textChanged(int position, int removed, int added)
{
    if (removed == 0 && added == 0)
        return;
    // Ranges a removal emptied are gone; they can only lie where it happened.
    if (removed > 0) {
        auto first = std::partition_point(m_marks.begin(), m_marks.end(),
                                          [position](const Mark &m) { return m.end.position() < position; });
        auto last = first;
        while (last != m_marks.end() && last->start.position() <= position) {
            ++work.rangesVisited;
            ++last;
        }
        m_marks.erase(
            std::remove_if(first, last, [](const Mark &m) { return m.end.position() <= m.start.position(); }),
            last);
    }
    touch(position, position + added);
    const qsizetype end = std::min<qsizetype>(position + added, document()->characterCount() - 1);
    if (end > position && insertedColor) {
        const QColor color = insertedColor();
        if (color.isValid()) {
            Marks fill;
            fill.push_back(makeMark(position, end, color));
            replaceSpan(position, end, std::move(fill));
        }
    }
}

void SpellHighlighter::touch(qsizetype start, qsizetype end)
{
    // A change may be told up to the final paragraph mark, which no cursor reaches.
    const qsizetype last = document()->characterCount() - 1;
    start = std::clamp<qsizetype>(start, 0, last);
    end = std::clamp<qsizetype>(end, start, last);
    if (!m_touched) {
        m_touched = true;
        m_touchedStart = QTextCursor(document());
        m_touchedEnd = QTextCursor(document());
        m_touchedStart.setPosition(int(start));
        m_touchedEnd.setPosition(int(end));
        return;
    }
    if (start < m_touchedStart.position())
        m_touchedStart.setPosition(int(start));
    if (end > m_touchedEnd.position())
        m_touchedEnd.setPosition(int(end));
}

SpellHighlighter::Span SpellHighlighter::spanToMark(quint64 key) const
{
    const qsizetype length = document()->characterCount() - 1;
    if (!m_everMarked || key != m_markedKey)
        return {0, length};
    if (!m_touched)
        return {};
    return {std::min<qsizetype>(m_touchedStart.position(), length),
            std::min<qsizetype>(m_touchedEnd.position(), length)};
}

void SpellHighlighter::markSpan(qsizetype start, qsizetype end, const QColor &plain,
                                const QList<Range> &marks)
{
    const qsizetype last = document()->characterCount() - 1;
    start = std::clamp<qsizetype>(start, 0, last);
    end = std::clamp<qsizetype>(end, start, last);
    if (end == start)
        return;
    Marks fill;
    fill.reserve(2 * marks.size() + 1);
    qsizetype at = start;
    for (const Range &r : marks) {
        const qsizetype a = std::clamp<qsizetype>(r.start, at, end);
        const qsizetype b = std::clamp<qsizetype>(r.start + r.length, a, end);
        if (b == a)
            continue;
        if (a > at)
            fill.push_back(makeMark(at, a, plain));
        fill.push_back(makeMark(a, b, r.color));
        at = b;
    }
    if (at < end)
        fill.push_back(makeMark(at, end, plain));
    replaceSpan(start, end, std::move(fill));
    repaint(start, end);
}

void SpellHighlighter::markedWith(quint64 key)
{
    m_everMarked = true;
    m_markedKey = key;
    m_touched = false;
    m_touchedStart = QTextCursor();
    m_touchedEnd = QTextCursor();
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
    ++work.blocksPainted;
    const qsizetype blockStart = currentBlock().position();
    const qsizetype blockEnd = blockStart + text.size();
    for (auto it = firstEndingAfter(blockStart); it != m_marks.cend() && it->start.position() < blockEnd;
         ++it) {
        ++work.rangesVisited;
        const qsizetype a = std::max<qsizetype>(it->start.position(), blockStart);
        const qsizetype b = std::min<qsizetype>(it->end.position(), blockEnd);
        if (b <= a)
            continue;
        QTextCharFormat format;
        format.setForeground(it->color);
        setFormat(int(a - blockStart), int(b - a), format);
    }
}

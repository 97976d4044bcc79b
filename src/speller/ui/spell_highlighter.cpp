#include "speller/ui/spell_highlighter.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

#include <algorithm>
#include <utility>

SpellHighlighter::SpellHighlighter(QTextDocument *document)
    : QObject(document), m_document(document), m_text(document->toPlainText()), m_length(m_text.size())
{
    // A document tells its changes only once it has a layout.
    document->documentLayout();
    connect(document, &QTextDocument::contentsChange, this, &SpellHighlighter::contentsChange);
}

qsizetype SpellHighlighter::startOf(std::size_t i) const
{
    return i < m_gap ? m_marks[i].start : m_length - m_marks[i].start;
}

qsizetype SpellHighlighter::endOf(std::size_t i) const
{
    return i < m_gap ? m_marks[i].end : m_length - m_marks[i].end;
}

std::size_t SpellHighlighter::firstEndingAfter(qsizetype pos) const
{
    std::size_t lo = 0;
    std::size_t hi = m_marks.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (endOf(mid) <= pos)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

void SpellHighlighter::moveGap(std::size_t to)
{
    // Counting from the start and from the end are mirror images: one formula turns either into the other.
    auto flip = [this](Mark &m) {
        m.start = m_length - m.start;
        m.end = m_length - m.end;
        ++work.rangesMoved;
    };
    while (m_gap < to)
        flip(m_marks[m_gap++]);
    while (m_gap > to)
        flip(m_marks[--m_gap]);
}

void SpellHighlighter::replaceSpan(qsizetype start, qsizetype end, std::vector<Mark> fill)
{
    std::size_t first = firstEndingAfter(start);
    std::size_t last = first;
    while (last < m_marks.size() && startOf(last) < end) {
        ++work.rangesVisited;
        ++last;
    }
    std::vector<Mark> pieces;
    pieces.reserve(fill.size() + 4);
    // Neighbours of the same colour that touch the span join it, so colouring
    // keeps the list as short as the colours are varied.
    if (first > 0 && endOf(first - 1) == start) {
        --first;
        ++work.rangesVisited;
    }
    if (last < m_marks.size() && startOf(last) == end) {
        ++last;
        ++work.rangesVisited;
    }
    auto append = [&pieces](Mark m) {
        if (m.end <= m.start)
            return;
        if (!pieces.empty() && pieces.back().end == m.start && pieces.back().color == m.color)
            pieces.back().end = m.end;
        else
            pieces.push_back(std::move(m));
    };
    // The parts of the ranges met that lie outside the span stay.
    for (std::size_t i = first; i < last && startOf(i) < start; ++i)
        append({startOf(i), std::min(endOf(i), start), m_marks[i].color});
    for (Mark &m : fill)
        append(std::move(m));
    for (std::size_t i = first; i < last; ++i)
        if (endOf(i) > end)
            append({std::max(startOf(i), end), endOf(i), m_marks[i].color});

    moveGap(first);
    // Overwritten in place as far as they go; the pieces count from the start, the rest from the end.
    const std::size_t old = last - first;
    const std::size_t common = std::min(old, pieces.size());
    std::move(pieces.begin(), pieces.begin() + std::ptrdiff_t(common),
              m_marks.begin() + std::ptrdiff_t(first));
    if (common < old)
        m_marks.erase(m_marks.begin() + std::ptrdiff_t(first + common),
                      m_marks.begin() + std::ptrdiff_t(last));
    else
        m_marks.insert(m_marks.begin() + std::ptrdiff_t(last),
                       std::make_move_iterator(pieces.begin() + std::ptrdiff_t(common)),
                       std::make_move_iterator(pieces.end()));
    m_gap = first + pieces.size();
}

void SpellHighlighter::setColor(qsizetype start, qsizetype length, const QColor &color)
{
    start = std::clamp<qsizetype>(start, 0, m_length);
    const qsizetype end = std::clamp<qsizetype>(start + length, start, m_length);
    if (end == start)
        return;
    replaceSpan(start, end, {Mark{start, end, color}});
    touch(start, end);
    repaint(start, end);
}

QColor SpellHighlighter::colorAt(qsizetype pos) const
{
    const std::size_t i = firstEndingAfter(pos);
    if (i < m_marks.size() && startOf(i) <= pos)
        return m_marks[i].color;
    return {};
}

QList<SpellHighlighter::Range> SpellHighlighter::ranges() const
{
    QList<Range> joined;
    for (std::size_t i = 0; i < m_marks.size(); ++i) {
        const qsizetype a = startOf(i);
        const qsizetype b = endOf(i);
        const QColor &color = m_marks[i].color;
        if (!joined.isEmpty() && joined.last().color == color &&
            joined.last().start + joined.last().length == a)
            joined.last().length += b - a;
        else
            joined.append({a, b - a, color});
    }
    return joined;
}

void SpellHighlighter::forEachIn(qsizetype from, qsizetype to,
                                 const std::function<void(qsizetype, qsizetype, const QColor &)> &visit) const
{
    for (std::size_t i = firstEndingAfter(from); i < m_marks.size() && startOf(i) < to; ++i)
        visit(startOf(i), endOf(i), m_marks[i].color);
}

void SpellHighlighter::contentsChange(int position, int removed, int added)
{
    QString now = m_document->toPlainText();
    const qsizetype oldLength = m_text.size();
    const qsizetype newLength = now.size();
    // The document may tell a change up to its final paragraph mark, or tell a
    // change of formats as text removed and inserted again: what changed is
    // found in the texts themselves, inside the span told.
    qsizetype p = std::clamp<qsizetype>(position, 0, std::min(oldLength, newLength));
    qsizetype r = std::clamp<qsizetype>(removed, 0, oldLength - p);
    qsizetype a = std::clamp<qsizetype>(added, 0, newLength - p);
    if (oldLength - r + a != newLength) {
        p = 0;
        while (p < oldLength && p < newLength && m_text[p] == now[p])
            ++p;
        r = oldLength - p;
        a = newLength - p;
    }
    while (r > 0 && a > 0 && m_text[p] == now[p]) {
        ++p;
        --r;
        --a;
    }
    while (r > 0 && a > 0 && m_text[p + r - 1] == now[p + a - 1]) {
        --r;
        --a;
    }
    m_text = std::move(now);
    if (r > 0 || a > 0)
        textChanged(p, r, a);
}

void SpellHighlighter::textChanged(qsizetype p, qsizetype removed, qsizetype added)
{
    // Only the ranges that overlap the removed text or hold the place of the
    // insertion are recounted; those after it keep their distance from the end.
    const std::size_t first = firstEndingAfter(p);
    moveGap(first);
    std::size_t kept = first;
    std::size_t i = first;
    for (; i < m_marks.size() && startOf(i) < p + removed; ++i) {
        ++work.rangesVisited;
        const qsizetype s = startOf(i);
        const qsizetype e = endOf(i);
        const qsizetype start = s < p ? s : (s >= p + removed ? s - removed + added : p + added);
        const qsizetype end = e > p + removed ? e - removed + added : p;
        if (end > start)
            m_marks[kept++] = {start, end, m_marks[i].color};
    }
    m_marks.erase(m_marks.begin() + std::ptrdiff_t(kept), m_marks.begin() + std::ptrdiff_t(i));
    m_gap = kept;
    m_length += added - removed;

    auto moved = [&](qsizetype x) { return x <= p ? x : (x >= p + removed ? x - removed + added : p); };
    if (m_touched) {
        m_touchedStart = moved(m_touchedStart);
        m_touchedEnd = moved(m_touchedEnd);
    }
    touch(p, p + added);
    if (added > 0 && insertedColor) {
        const QColor color = insertedColor();
        if (color.isValid())
            replaceSpan(p, p + added, {Mark{p, p + added, color}});
    }
    // The field paints again what the change touched, with the colours in it.
}

void SpellHighlighter::touch(qsizetype start, qsizetype end)
{
    start = std::clamp<qsizetype>(start, 0, m_length);
    end = std::clamp<qsizetype>(end, start, m_length);
    if (!m_touched) {
        m_touched = true;
        m_touchedStart = start;
        m_touchedEnd = end;
        return;
    }
    m_touchedStart = std::min(m_touchedStart, start);
    m_touchedEnd = std::max(m_touchedEnd, end);
}

SpellHighlighter::Span SpellHighlighter::spanToMark(quint64 key) const
{
    if (!m_everMarked || key != m_markedKey)
        return {0, m_length, true};
    if (!m_touched)
        return {};
    // A removal leaves an empty span where the words on either side now meet.
    return {std::min(m_touchedStart, m_length), std::min(m_touchedEnd, m_length), true};
}

void SpellHighlighter::markSpan(qsizetype start, qsizetype end, const QColor &plain,
                                const QList<Range> &marks)
{
    start = std::clamp<qsizetype>(start, 0, m_length);
    end = std::clamp<qsizetype>(end, start, m_length);
    if (end == start)
        return;
    std::vector<Mark> fill;
    fill.reserve(std::size_t(2 * marks.size() + 1));
    qsizetype at = start;
    for (const Range &r : marks) {
        const qsizetype a = std::clamp<qsizetype>(r.start, at, end);
        const qsizetype b = std::clamp<qsizetype>(r.start + r.length, a, end);
        if (b == a)
            continue;
        if (a > at)
            fill.push_back({at, a, plain});
        fill.push_back({a, b, r.color});
        at = b;
    }
    if (at < end)
        fill.push_back({at, end, plain});
    replaceSpan(start, end, std::move(fill));
    repaint(start, end);
}

void SpellHighlighter::markedWith(quint64 key)
{
    m_everMarked = true;
    m_markedKey = key;
    m_touched = false;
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
    ++work.repaintsAsked;
    emit repaintNeeded(start, end);
}

/*
 * Keeps a copy of a QTextDocument's plain text in a gap buffer, and a sorted list of coloured
 * ranges that a gap splits into start-counted and end-counted halves, so both take in an edit by
 * moving only what lies between the last two places edited. The document's contentsChange signal
 * drives contentsChange, which trims the reported span to what really differs and updates the
 * copy. textChanged then shifts the ranges, the touched span and the pending spans, and edited is
 * emitted. Colouring goes through replaceSpan, and each colour change ends in repaint, which Batch
 * defers and merges until the outermost batch ends. Long texts are marked later by a zero-interval
 * timer calling markSlices, which feeds the caller's markPiece one piece at a time within a time
 * budget per slice, the text on screen first.
 */
#include "speller/ui/spell_highlighter.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <utility>

// ---- GapText ----

qsizetype GapText::moveGap(qsizetype to)
{
    char16_t *b = m_buffer.data();
    const qsizetype gap = m_gapEnd - m_gapStart;
    qsizetype moved = 0;
    // Moving left: the characters [to, m_gapStart) slide right to end at the old m_gapEnd, with
    // copy_backward because the destination lies right of an overlapping source; e.g. gap [5,15)
    // and to 2 move three characters into [12,15), leaving the gap at [2,12).
    if (to < m_gapStart) {
        moved = m_gapStart - to;
        std::copy_backward(b + to, b + m_gapStart, b + m_gapStart + gap);
    } else if (to > m_gapStart) {
        moved = to - m_gapStart;
        // Moving right: the characters just after the gap fill its old start; a forward copy suits
        // because the destination lies left of the source.
        std::copy(b + m_gapEnd, b + m_gapEnd + moved, b + m_gapStart);
    }
    m_gapStart = to;
    m_gapEnd = to + gap;
    return moved;
}

qsizetype GapText::replace(qsizetype position, qsizetype removed, QStringView added)
{
    // With the gap moved to position, the removed characters lie just after it, so widening the
    // gap end swallows them without copying.
    qsizetype moved = moveGap(position);
    m_gapEnd += removed;
    if (m_gapEnd - m_gapStart < added.size()) {
        // Room for the insertion and as much again, so the next ones fit.
        const qsizetype after = qsizetype(m_buffer.size()) - m_gapEnd;
        // size() here is the length after the removal: inserting 10 characters into a
        // 1000-character text gives a gap of 10 + 250 = 260, and into a text shorter than 256 a
        // gap of 10 + 64 = 74.
        const qsizetype gap = added.size() + std::max<qsizetype>(size() / 4, 64);
        std::vector<char16_t> grown(std::size_t(m_gapStart + gap + after));
        std::copy(m_buffer.begin(), m_buffer.begin() + m_gapStart, grown.begin());
        std::copy(m_buffer.end() - after, m_buffer.end(), grown.begin() + m_gapStart + gap);
        m_buffer = std::move(grown);
        m_gapEnd = m_gapStart + gap;
        // A growth copies the whole text, so all of it counts towards what was moved.
        moved += size();
    }
    std::copy(added.utf16(), added.utf16() + added.size(), m_buffer.begin() + m_gapStart);
    m_gapStart += added.size();
    return moved;
}

QString GapText::mid(qsizetype from, qsizetype to) const
{
    from = std::clamp<qsizetype>(from, 0, size());
    to = std::clamp<qsizetype>(to, from, size());
    QString out(to - from, Qt::Uninitialized);
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    const char16_t *b = m_buffer.data();
    // before is how many of the wanted characters lie ahead of the gap; the rest are read past it.
    // E.g. eight characters with a gap ten wide at 5: mid(3, 7) takes b[3,5) and then b[15,17).
    const qsizetype before = std::clamp<qsizetype>(m_gapStart - from, 0, to - from);
    std::copy(b + from, b + from + before, o);
    const qsizetype gap = m_gapEnd - m_gapStart;
    std::copy(b + from + before + gap, b + to + gap, o + before);
    return out;
}

bool GapText::equals(QStringView other) const
{
    if (other.size() != size())
        return false;
    const char16_t *b = m_buffer.data();
    const qsizetype after = size() - m_gapStart;
    return std::equal(b, b + m_gapStart, other.utf16()) &&
           std::equal(b + m_gapEnd, b + m_gapEnd + after, other.utf16() + m_gapStart);
}

// ---- SpellHighlighter ----

SpellHighlighter::SpellHighlighter(QTextDocument *document) : QObject(document), m_document(document)
{
    // The copy starts from the whole text and is then updated only through contentsChange; the
    // QObject parent ties the highlighter's lifetime to the document.
    const QString text = document->toPlainText();
    m_text.replace(0, 0, text);
    m_length = text.size();
    // A document tells its changes only once it has a layout.
    document->documentLayout();
    connect(document, &QTextDocument::contentsChange, this, &SpellHighlighter::contentsChange);
}

qsizetype SpellHighlighter::startOf(std::size_t i) const
{
    // Past the gap the stored value is a distance from the end, turned back into a position with
    // the current m_length.
    return i < m_gap ? m_marks[i].start : m_length - m_marks[i].start;
}

qsizetype SpellHighlighter::endOf(std::size_t i) const
{
    return i < m_gap ? m_marks[i].end : m_length - m_marks[i].end;
}

std::size_t SpellHighlighter::firstEndingAfter(qsizetype pos) const
{
    // Binary search: the ranges are sorted and do not overlap, so their ends rise with the index
    // on both sides of the gap. It returns m_marks.size() when no range ends after pos.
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
    // Only the ranges that cross the gap are flipped: moving it from index 2 to 5 recounts three
    // ranges and leaves the rest alone.
    while (m_gap < to)
        flip(m_marks[m_gap++]);
    while (m_gap > to)
        flip(m_marks[--m_gap]);
}

void SpellHighlighter::replaceSpan(qsizetype start, qsizetype end, std::vector<Mark> fill)
{
    // [first, last) are the ranges that overlap the span: first is the first not wholly before
    // start, and last stops at the first that starts at or after end.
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
    // append drops empty pieces and extends the last piece when the next one starts where it ends,
    // in the same colour.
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

    // After moveGap(first), the ranges before first count from the start and the rest from the
    // end; the pieces are start-counted, so the gap ends right after them.
    moveGap(first);
    // Overwritten in place as far as they go; the pieces count from the start, the rest from the end.
    const std::size_t old = last - first;
    const std::size_t common = std::min(old, pieces.size());
    std::move(pieces.begin(), pieces.begin() + std::ptrdiff_t(common),
              m_marks.begin() + std::ptrdiff_t(first));
    // With fewer pieces than ranges replaced, the surplus is erased; with more, the extra pieces
    // go in at last, right after the overwritten ones.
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
    // A span that is empty once clipped to the text changes nothing and asks for no repaint.
    start = std::clamp<qsizetype>(start, 0, m_length);
    const qsizetype end = std::clamp<qsizetype>(start + length, start, m_length);
    if (end == start)
        return;
    std::vector<Mark> fill;
    // An invalid colour leaves fill empty, so replaceSpan only cuts the span out of the ranges
    // around it.
    if (color.isValid())
        fill.push_back(Mark{start, end, color});
    replaceSpan(start, end, std::move(fill));
    // touch counts the span as changed since the last marking, which markSpan does not.
    touch(start, end);
    repaint(start, end);
}

QColor SpellHighlighter::colorAt(qsizetype pos) const
{
    // The first range ending after pos covers pos only if it also starts at or before it;
    // otherwise pos lies between ranges.
    const std::size_t i = firstEndingAfter(pos);
    if (i < m_marks.size() && startOf(i) <= pos)
        return m_marks[i].color;
    return {};
}

QList<SpellHighlighter::Range> SpellHighlighter::ranges() const
{
    // Stored ranges of one colour can touch, since text changes do not merge them (e.g. after
    // removing the text between two red words), so they are joined here.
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

QString SpellHighlighter::documentText(qsizetype from, qsizetype to) const
{
    // A cursor reads only [from, to) rather than the whole document.
    QTextCursor c(m_document);
    c.setPosition(int(from));
    c.setPosition(int(to), QTextCursor::KeepAnchor);
    QString text = c.selectedText();
    // When the selection's length differs from the span asked for, the whole plain text is copied
    // and cut instead, so that positions still line up with the copy kept here.
    if (text.size() != to - from)
        return m_document->toPlainText().mid(from, to - from);
    // As the document's plain text reads them.
    for (QChar &ch : text) {
        switch (ch.unicode()) {
        case 0xfdd0: // the beginning and the end of a frame
        case 0xfdd1:
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
            ch = QLatin1Char('\n');
            break;
        case QChar::Nbsp:
            ch = QLatin1Char(' ');
            break;
        default:
            break;
        }
    }
    return text;
}

void SpellHighlighter::contentsChange(int position, int removed, int added)
{
    const qsizetype oldLength = m_text.size();
    // characterCount includes a final paragraph separator that the plain text lacks, hence the
    // minus one.
    const qsizetype newLength = m_document->characterCount() - 1;
    // The document may tell a change up to its final paragraph mark, or tell a
    // change of formats as text removed and inserted again: what changed is
    // found in the texts themselves, inside the span told. Only that span is
    // read, so a key costs the same in a long text as in a short one.
    qsizetype p = std::clamp<qsizetype>(position, 0, std::min(oldLength, newLength));
    qsizetype r = std::clamp<qsizetype>(removed, 0, oldLength - p);
    qsizetype a = std::clamp<qsizetype>(added, 0, newLength - p);
    // When the clamped counts do not add up to the new length, the whole text is taken as
    // replaced, and the trimming below finds the real change.
    if (oldLength - r + a != newLength) {
        p = 0;
        r = oldLength;
        a = newLength;
    }
    const QString now = documentText(p, p + a);
    work.charactersCopied += quint64(now.size());
    qsizetype head = 0;
    // Trims what is equal at both ends of the old and new text of the span. Typing x into abc at
    // 1, reported as position 0, removed 3, added 4, gives head 1 and tail 2, so p 1, removed 0,
    // added 1. A format change over unchanged characters trims everything and returns below.
    while (head < r && head < a && m_text.at(p + head) == now[head])
        ++head;
    qsizetype tail = 0;
    // The bounds leave tail only what head did not take, so the two trims never overlap.
    while (tail < r - head && tail < a - head && m_text.at(p + r - 1 - tail) == now[a - 1 - tail])
        ++tail;
    p += head;
    r -= head + tail;
    a -= head + tail;
    if (r == 0 && a == 0)
        return;
    m_lastChangeAt = p;
    // The removed text is read from the copy before the replace below overwrites it.
    m_lastRemoved = m_text.mid(p, p + r);
    m_lastAdded = a;
    work.charactersCopied += quint64(r + m_text.replace(p, r, QStringView(now).mid(head, a)));
    // The ranges and the pending spans follow the change before edited is emitted, so listeners
    // already see them in their new places.
    textChanged(p, r, a);
    ++m_changes;
    emit edited();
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
        // E.g. a range [3,8) with p 5, removed 2, added 4 keeps its start 3, which lies before p,
        // and its end becomes 8 - 2 + 4 = 10. A start inside the removal moves to p + added, and
        // an end inside it or at its end moves to p, so text inserted at either edge stays
        // outside.
        const qsizetype start = s < p ? s : (s >= p + removed ? s - removed + added : p + added);
        const qsizetype end = e > p + removed ? e - removed + added : p;
        // A range wholly inside the removed text comes out empty and is dropped by not advancing
        // kept.
        if (end > start)
            m_marks[kept++] = {start, end, m_marks[i].color};
    }
    // Ranges from i on are end-counted, so they land in the right place once m_length changes
    // below; the loop computed with the old length.
    m_marks.erase(m_marks.begin() + std::ptrdiff_t(kept), m_marks.begin() + std::ptrdiff_t(i));
    m_gap = kept;
    m_length += added - removed;

    // A start at p stays at p, and moveEnd sends an end at p or inside the removal to p + added,
    // so a pending span starting or ending at p takes in the insertion.
    auto moved = [&](qsizetype x) { return x <= p ? x : (x >= p + removed ? x - removed + added : p); };
    if (m_touched) {
        m_touchedStart = moved(m_touchedStart);
        m_touchedEnd = moved(m_touchedEnd);
    }
    // What waits to be marked follows the text; what is inserted into it is
    // marked with it, what is removed goes.
    if (!m_pending.empty()) {
        auto moveEnd = [&](qsizetype x) {
            return x < p ? x : (x >= p + removed ? x - removed + added : p + added);
        };
        std::vector<std::pair<qsizetype, qsizetype>> kept;
        for (auto [a, b] : m_pending) {
            a = moved(a);
            b = moveEnd(b);
            if (b > a)
                kept.emplace_back(a, b);
        }
        m_pending = std::move(kept);
    }
    // The inserted text counts as touched; a removal alone touches an empty span at p, where the
    // two words now meet.
    touch(p, p + added);
    // An insertedColor that returns nullopt leaves the inserted text as the shifting above made
    // it; an invalid colour strips every colour from it.
    if (added > 0 && insertedColor) {
        if (const std::optional<QColor> color = insertedColor()) {
            std::vector<Mark> fill;
            if (color->isValid())
                fill.push_back(Mark{p, p + added, *color});
            replaceSpan(p, p + added, std::move(fill));
        }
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
    // The touched span is one union: two edits far apart make it cover everything between them.
    m_touchedStart = std::min(m_touchedStart, start);
    m_touchedEnd = std::max(m_touchedEnd, end);
}

SpellHighlighter::Span SpellHighlighter::spanToMark(quint64 key) const
{
    // Another key, or no marking yet, means the whole text is to be marked.
    if (!m_everMarked || key != m_markedKey)
        return {0, m_length, true};
    // Nothing touched since markedWith: the default Span has any false and is empty.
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
    // Each mark is clamped to start after the previous one, so overlapping or out-of-order marks
    // are cut rather than coloured twice. E.g. span [10,30), plain grey, marks at 12 length 3 and
    // 20 length 5 give grey [10,12), mark [12,15), grey [15,20), mark [20,25), grey [25,30).
    for (const Range &r : marks) {
        const qsizetype a = std::clamp<qsizetype>(r.start, at, end);
        const qsizetype b = std::clamp<qsizetype>(r.start + r.length, a, end);
        if (b == a)
            continue;
        if (a > at && plain.isValid())
            fill.push_back({at, a, plain});
        fill.push_back({a, b, r.color});
        at = b;
    }
    if (at < end && plain.isValid())
        fill.push_back({at, end, plain});
    // No touch here, so marking is not a change that the next marking must look at again.
    replaceSpan(start, end, std::move(fill));
    repaint(start, end);
}

void SpellHighlighter::markedWith(quint64 key)
{
    // With m_touched cleared, spanToMark with this key finds nothing until an edit or setColor
    // touches the text.
    m_everMarked = true;
    m_markedKey = key;
    m_touched = false;
}

void SpellHighlighter::markLater(qsizetype start, qsizetype end,
                                 std::function<qsizetype(qsizetype, qsizetype)> markPiece)
{
    start = std::clamp<qsizetype>(start, 0, m_length);
    end = std::clamp<qsizetype>(end, start, m_length);
    // The last markPiece given serves every pending span, including those queued earlier.
    m_markPiece = std::move(markPiece);
    if (end > start) {
        m_pending.emplace_back(start, end);
        // Spans are sorted, and those that overlap or touch are joined: [0,10) and [10,20) become
        // [0,20).
        std::sort(m_pending.begin(), m_pending.end());
        std::vector<std::pair<qsizetype, qsizetype>> joined;
        for (const auto &span : m_pending) {
            if (!joined.empty() && span.first <= joined.back().second)
                joined.back().second = std::max(joined.back().second, span.second);
            else
                joined.push_back(span);
        }
        m_pending = std::move(joined);
    }
    if (m_pending.empty())
        return;
    if (!m_slices) {
        m_slices = new QTimer(this);
        // A zero interval fires again on each pass of the event loop until the timer is stopped.
        m_slices->setInterval(0);
        connect(m_slices, &QTimer::timeout, this, &SpellHighlighter::markSlices);
    }
    m_slices->start();
}

void SpellHighlighter::cancelMarking()
{
    m_pending.clear();
    if (m_slices)
        m_slices->stop();
}

void SpellHighlighter::markSlices()
{
    // A few milliseconds at a time, so that keys and painting go on between.
    constexpr qsizetype kPiece = 2048;
    constexpr qint64 kBudgetNs = 4'000'000;
    QElapsedTimer clock;
    clock.start();
    ++work.slicesMarked;
    // The batch gathers all repaints asked for by this slice's pieces into one, emitted as the
    // slice returns.
    Batch batch(this);
    // Asked once a slice: nothing scrolls while it runs, and finding the lines on screen
    // in one long paragraph costs as much as marking a piece.
    const std::optional<std::pair<qsizetype, qsizetype>> screen =
        visible ? std::optional(visible()) : std::nullopt;
    // The budget is checked before each piece, so a slice always marks at least one piece, even
    // when that piece overruns it.
    while (!m_pending.empty() && clock.nsecsElapsed() < kBudgetNs) {
        // The span on screen first, else the first one.
        std::size_t i = 0;
        qsizetype from = m_pending.front().first;
        if (screen) {
            const auto [top, bottom] = *screen;
            for (std::size_t k = 0; k < m_pending.size(); ++k) {
                // The first pending span that overlaps the screen is taken, starting at the
                // screen's top when it begins above it.
                if (m_pending[k].first < bottom && m_pending[k].second > top) {
                    i = k;
                    from = std::max(m_pending[k].first, top);
                    break;
                }
            }
        }
        const auto [start, end] = m_pending[i];
        const qsizetype to = std::min(end, from + kPiece);
        // done is held between to and the text length, so each piece makes progress. E.g. pending
        // [0,10000), screen [5000,6000): from 5000, to 7048, and a markPiece stopping at 7055
        // leaves [0,5000) and [7055,10000).
        const qsizetype done = std::clamp(m_markPiece(from, to), to, m_length);
        // What the piece marked leaves the span, which may split in two.
        std::vector<std::pair<qsizetype, qsizetype>> rest;
        if (start < from)
            rest.emplace_back(start, from);
        if (done < end)
            rest.emplace_back(done, end);
        // Putting span i's remnants in its place keeps the list sorted and apart.
        m_pending.erase(m_pending.begin() + std::ptrdiff_t(i));
        m_pending.insert(m_pending.begin() + std::ptrdiff_t(i), rest.begin(), rest.end());
    }
    if (m_pending.empty() && m_slices)
        m_slices->stop();
}

SpellHighlighter::Batch::Batch(SpellHighlighter *highlighter) : m_highlighter(highlighter)
{
    ++m_highlighter->m_batches;
}

SpellHighlighter::Batch::~Batch()
{
    SpellHighlighter &h = *m_highlighter;
    // Batches nest: only the outermost one emits, and only when something was asked for; an
    // m_dirtyStart of -1 means nothing was.
    if (--h.m_batches > 0 || h.m_dirtyStart < 0)
        return;
    const qsizetype start = std::exchange(h.m_dirtyStart, -1);
    const qsizetype end = std::exchange(h.m_dirtyEnd, -1);
    h.repaint(start, end);
}

void SpellHighlighter::repaint(qsizetype start, qsizetype end)
{
    if (m_batches > 0) {
        // While batched, the spans merge into one that covers them all, along with whatever lies
        // between them.
        m_dirtyStart = m_dirtyStart < 0 ? start : std::min(m_dirtyStart, start);
        m_dirtyEnd = std::max(m_dirtyEnd, end);
        return;
    }
    ++work.repaintsAsked;
    emit repaintNeeded(start, end);
}

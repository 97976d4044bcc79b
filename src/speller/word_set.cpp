#include "speller/word_set.h"

#include <bit>
#include <cstring>

WordSet::WordSet(const QStringList &words)
{
    const size_t slotCount = std::bit_ceil(size_t(words.size()) * 2 + 2);
    m_slots.assign(slotCount, Slot{0, kEmpty});
    m_mask = slotCount - 1;
    size_t letters = 0;
    for (const QString &word : words)
        letters += 2 + size_t(word.size());
    m_block.reserve(letters);
    for (const QString &word : words) {
        const quint64 h = hash(word);
        const quint32 tag = quint32(h >> 32);
        size_t slot = size_t(h) & m_mask;
        bool present = false;
        for (; m_slots[slot].start != kEmpty && !present; slot = (slot + 1) & m_mask)
            present = m_slots[slot].tag == tag && sameAt(m_slots[slot].start, word);
        if (present)
            continue;
        const quint32 length = quint32(word.size());
        m_slots[slot] = {tag, quint32(m_block.size())};
        m_block.push_back(char16_t(length & 0xffff));
        m_block.push_back(char16_t(length >> 16));
        const QStringView letters(word);
        m_block.insert(m_block.end(), letters.utf16(), letters.utf16() + letters.size());
    }
}

bool WordSet::sameAt(quint32 start, QStringView word) const
{
    const char16_t *at = m_block.data() + start;
    const quint32 length = quint32(at[0]) | quint32(at[1]) << 16;
    return length == quint32(word.size()) &&
           (length == 0 || std::memcmp(at + 2, word.utf16(), size_t(length) * sizeof(char16_t)) == 0);
}

bool WordSet::contains(QStringView word) const
{
    if (m_slots.empty())
        return false;
    const quint64 h = hash(word);
    const quint32 tag = quint32(h >> 32);
    for (size_t slot = size_t(h) & m_mask; m_slots[slot].start != kEmpty; slot = (slot + 1) & m_mask) {
        if (m_slots[slot].tag == tag && sameAt(m_slots[slot].start, word))
            return true;
    }
    return false;
}

// Four UTF-16 units at a time through a multiply, then a final mix, so that
// both halves (slot number and tag) depend on every letter.
quint64 WordSet::hash(QStringView word)
{
    const char16_t *letters = word.utf16();
    qsizetype left = word.size();
    quint64 h = quint64(left) * 0x9e3779b97f4a7c15ull;
    for (; left >= 4; left -= 4, letters += 4) {
        quint64 four;
        std::memcpy(&four, letters, sizeof four);
        h = (h ^ four) * 0xff51afd7ed558ccdull;
        h ^= h >> 32;
    }
    quint64 rest = 0;
    if (left > 0)
        std::memcpy(&rest, letters, size_t(left) * sizeof(char16_t));
    h = (h ^ rest) * 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    return h ^ (h >> 33);
}

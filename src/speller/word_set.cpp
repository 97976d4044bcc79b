#include "speller/word_set.h"

#include <bit>

WordSet::WordSet(const QStringList &words) : m_words(words)
{
    const size_t slotCount = std::bit_ceil(size_t(words.size()) * 2 + 2);
    m_hashes.assign(slotCount, 0);
    m_positions.assign(slotCount, -1);
    m_mask = slotCount - 1;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const quint64 h = hash(words[i]);
        size_t slot = size_t(h) & m_mask;
        bool present = false;
        for (; m_positions[slot] >= 0 && !present; slot = (slot + 1) & m_mask)
            present = m_hashes[slot] == h && m_words[m_positions[slot]] == words[i];
        if (!present) {
            m_hashes[slot] = h;
            m_positions[slot] = qint32(i);
        }
    }
}

bool WordSet::contains(QStringView word) const
{
    if (m_positions.empty())
        return false;
    const quint64 h = hash(word);
    for (size_t slot = size_t(h) & m_mask; m_positions[slot] >= 0; slot = (slot + 1) & m_mask) {
        if (m_hashes[slot] == h && QStringView(m_words[m_positions[slot]]) == word)
            return true;
    }
    return false;
}

// FNV-1a over the UTF-16 units, its high bits folded down for the slot number.
quint64 WordSet::hash(QStringView word)
{
    quint64 h = 14695981039346656037ull;
    for (QChar c : word) {
        h ^= c.unicode();
        h *= 1099511628211ull;
    }
    return h ^ (h >> 29);
}

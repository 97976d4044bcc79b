#pragma once

#include <QStringList>
#include <QStringView>

#include <vector>

// Whether a word is among the words of a list, exactly. The words are copied
// into one block, each behind its length; each slot of the table keeps part of
// the word's hash beside where the word starts in the block. A probe that
// misses reads one slot and compares no letters; one that finds reads the slot
// and then the word, which sits beside its length: two places in memory, where
// a list of QStrings would take four (slot, hash, the QString, its letters).
class WordSet
{
public:
    WordSet() = default;
    explicit WordSet(const QStringList &words);

    bool contains(QStringView word) const;

private:
    struct Slot
    {
        quint32 tag;   // the hash's high half
        quint32 start; // where the word's length is in m_block; kEmpty: no word
    };
    static constexpr quint32 kEmpty = 0xffffffffu;

    static quint64 hash(QStringView word);
    bool sameAt(quint32 start, QStringView word) const;

    std::vector<char16_t> m_block; // per word: its length in two units, low first, then its letters
    std::vector<Slot> m_slots;
    size_t m_mask = 0;
};

#pragma once

#include <QStringList>
#include <QStringView>

#include <vector>

// Whether a word is among the words of a list, exactly. Each slot keeps the
// word's hash beside its position, so a probe compares letters only when the
// hashes agree: the words of one list all have the same length, and comparing
// them letter by letter is what a lookup would otherwise spend its time on.
class WordSet
{
public:
    WordSet() = default;
    explicit WordSet(const QStringList &words);

    bool contains(QStringView word) const;

private:
    static quint64 hash(QStringView word);

    QStringList m_words; // shares the list's texts
    std::vector<quint64> m_hashes;
    std::vector<qint32> m_positions; // -1: empty slot
    size_t m_mask = 0;
};

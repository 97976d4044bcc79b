#pragma once

#include "speller/word_set.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class SqlArchive;
class TextEncoding;

// The spell checker's engine: the base dictionary (word lists by length and
// letter range in one archive file), the user dictionary, word lookup, the
// word splitter and suggestions. One set of module-wide state for the run,
// shared by every spell-checking field and the interactive check.
class DiruzEreziru
{
public:
    static inline const QString kBaseDictFolder = QStringLiteral("base dictionary");
    static inline const QString kBaseDictName = QStringLiteral("DiruzEreziru SCOWL-6 base dict");
    static inline const QString kUserDictName = QStringLiteral("DiruzEreziru user dict");
    static inline const QString kCannotOpen = QStringLiteral("The spelling database could not be opened.");
    static inline const QString kNotFound = QStringLiteral("The spelling database could not be found.");

    // Why the spell checker is off: kCannotOpen when a dictionary file was
    // there but could not be read, else kNotFound.
    static QString unavailableNotice();

    // Opens dictFile, or else the file of that name in programFolder; on
    // neither shows the notice and leaves the spell checker off for the run.
    static void DiruzEreziru_initialize(const QString &dictFile, const QString &programFolder);
    // Starts reading dictFile for a later DiruzEreziru_initialize of it.
    static void readAhead(const QString &dictFile);

    // True when the word is misspelled; suggestions are asked for with getSuggestions().
    static bool wordSpelledWrong(const QString &word);

    // The text in the dictionary encoding with every separator made a space;
    // no character moves, so positions in the result are positions in text.
    static QString stripNonWordChars(const QString &text);

    // Whether the text's first character counts as a capital.
    static bool DiruzEreziru_isUppercase(const QString &text);

    // Leaves at most DiruzEreziru_maxSuggestions replacements for word in
    // DiruzEreziru_wordSuggestions, best first.
    static void getSuggestions(const QString &word);
    static void getSuggestionsSearchCriteria(const QString &word, const QString &source);
    static qint32 EditDistance(const QString &a, const QString &b);

    // The first letter of word that the dictionary's encoding lacks (the dictionary
    // cannot hold the word), or the empty text when it holds them all.
    static QString unheldLetter(const QString &word);

    // Appends one word, as the user had it, to the user dictionary. True only
    // when the whole line reached the disk; a failed write leaves the file as it
    // was, and a word with an unheld letter is not written. opened (when given)
    // says whether the file could be opened at all.
    static bool addToUserDict(const QString &word, bool *opened = nullptr);

    // How the word lists are named: "letters_<length>" up to 14, then
    // "letters_15plus"; the suffix by the dictionary-encoding code of the
    // lower-cased first (start) or last (end) letter.
    static QString lengthPart(qsizetype length);
    static QString startSuffix(int code);
    static QString endSuffix(int code);

    // Back to the state before initialisation (for tests).
    static void reset();

    // Module state.
    static std::unique_ptr<SqlArchive> DiruzEreziruDB; // null: the spell checker is off
    static QString DiruzEreziruUserDictLoc;
    static const TextEncoding *gDictEncoding;
    static qint32 DiruzEreziru_maxSuggestions;
    static QStringList DiruzEreziru_wordSuggestions;

private:
    struct Record
    {
        qint32 score;
        QString word;
    };
    struct WordList
    {
        QStringList words; // as stored
        QStringList lower; // lower-cased, same order
        WordSet lowerSet;
        // Positions of the words starting (ending) with key, in list order.
        const std::vector<qint32> &starting(const QString &key) const { return withKey(key, false); }
        const std::vector<qint32> &ending(const QString &key) const { return withKey(key, true); }
        // The word at a position found so, as stored, from one block of text kept in
        // list order: scoring many candidates reads them one after another.
        QStringView stored(qint32 i) const
        {
            return QStringView(m_text).mid(m_starts[size_t(i)],
                                           m_starts[size_t(i) + 1] - m_starts[size_t(i)]);
        }

    private:
        mutable QString m_text;               // the words as stored, one after another
        mutable std::vector<qint32> m_starts; // where each word starts in m_text, and its end
        // The positions in list order of the words by their first (last) k lower-cased
        // letters, so the words with a given start or end are found without reading
        // them all. Made for a k when a key that long is first asked: a lookup needs none.
        using KeyTable = QHash<QStringView, std::vector<qint32>>; // views into lower
        mutable std::vector<std::unique_ptr<KeyTable>> m_byStart;
        mutable std::vector<std::unique_ptr<KeyTable>> m_byEnd;
        const std::vector<qint32> &withKey(const QString &key, bool end) const;
    };

    static QString rangeSuffix(int code, const QString &end);
    static bool looksLikeNumber(const QString &word);
    static const WordList *baseList(const QString &name);
    // The list lengthPart(length) + startSuffix(code) (or endSuffix), found once by name.
    static const WordList *baseList(qsizetype length, int code, bool end);
    static const WordList *userList();
    static WordList makeList(QStringList lines);

    static QList<Record> initialSuggestions; // the best candidates gathered, best first

    // Word lists read once from the opened archive. Held apart from the hash,
    // so a list in use stays put while reading another one grows the hash.
    static QHash<QString, std::shared_ptr<const WordList>> s_baseLists;
    // The same lists by length (15 for "15plus"), letter range and start or end.
    static const WordList *s_listTable[16][3][2];
    // The user dictionary as last read; read again when its size or time changes.
    static WordList s_userWords;
    static qint64 s_userSize;
    static qint64 s_userTime; // modification time in nanoseconds
    static bool s_userRead;
};

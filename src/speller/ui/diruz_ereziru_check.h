#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class DiruzEreziruEF;

// The half of the spell checker that works on edit fields: marking the
// misspelled words of fields, the word at a position, the contextual menu's
// choices and the interactive walk behind the "Spell Check" dialog. Like the
// engine it keeps one set of module-wide state for the whole run.
class DiruzEreziruCheck
{
public:
    static inline const QString kNoSuggestions = QStringLiteral("no suggestions");
    static inline const QString kNoSpellingError = QStringLiteral("no spelling error");
    static inline const QString kLearn = QStringLiteral("Learn");
    static inline const QString kUserDictMissing =
        QStringLiteral("The user dictionary could not be found. The word has not been learned.");
    static inline const QString kUserDictUnopened =
        QStringLiteral("The user dictionary could not be opened. The word has not been learned.");
    static inline const QString kUserDictUnwritten =
        QStringLiteral("The user dictionary could not be written. The word has not been learned.");
    // Appends word to the user dictionary; on failure says so plainly and returns false.
    static bool learn(const QString &word);

    // Whether a base dictionary is open (the spell checker is on).
    static bool dictionaryOpen();
    // The platform's standard text colour.
    static QColor standardTextColor();

    // ---- Marking ----
    // Colours every misspelled word of the listed fields, then empties the list.
    static void DiruzEreziru_hiliteErrors();
    // Selects in theField the word at originPos and puts it into thisWord.
    static void getThisWord();
    // Carries out a choice of the contextual menu. A fixed item ("no suggestions",
    // "no spelling error", "Learn") is told from a suggestion of the same text by fixedItem.
    static void DiruzEreziru_CMreplace(const QString &choice, bool fixedItem = true);

    // ---- The interactive check ----
    // Opens the "Spell Check" dialog over the listed fields; the dialog is modal
    // and its own handlers carry the check on.
    static void DiruzEreziru_checkSpelling();
    static void checkSpellingWithDialog();
    static void skipWord();
    static void ignoreWord();
    static void addWord(const QString &word);
    static void replaceWord(const QString &replacement);
    static void endSpellCheck();
    static bool ignoringWord(const QString &word);
    // True while a word is shown and waits for the user's decision.
    static bool wordPending() { return s_wordShown; }

    // Back to the state at program start (for tests).
    static void reset();

    // Module state. The listed fields are guarded: a field whose window closed
    // while it waited in the list drops out instead of being touched.
    static QList<QPointer<DiruzEreziruEF>> DiruzEreziru_fieldsToCheck;
    static QPointer<DiruzEreziruEF> theField;
    static qint32 originPos;
    static QString thisWord;
    static qint32 preCMselStart;
    // The word under the pointer when the contextual menu was built, which its
    // choice acts on: focus handlers that run as the menu closes may move the selection.
    static qint32 menuWordStart;
    static QString menuWord;
    static QColor DiruzEreziru_textColor;
    static bool gDisableInlineChecking;

    static QString checkedStringText;
    static qint32 checkedStringWordNum;
    static qint32 checkedStringWordEnd;
    static qint32 checkedStringWordStart;
    static QStringList ignoreList;

private:
    static void loadFirstField();
    static void showWord();
    static void passWord();
    static void putInPlace(const QString &text);
    static DiruzEreziruEF *firstField();
    static void selectMenuWord();

    static QStringList s_pieces; // checkedStringText split at single spaces
    static bool s_wordShown;
    static bool s_scanning;
};

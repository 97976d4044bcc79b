#pragma once

#include <QColor>
#include <QList>
#include <QMetaObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class MarkedEdit;

// The half of the spell checker that works on edit fields: marking the
// misspelled words of fields, the word at a position, the contextual menu's
// choices and the interactive walk behind the "Spell Check" dialog. The run
// has one, owned by speller::check() (spell_check_owner.h); the checked
// fields and the dialog are handed it when they are made.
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
    // %1 the word, %2 the letter the user dictionary's encoding lacks.
    static inline const QString kUserDictUnheld = QStringLiteral(
        "The user dictionary cannot hold the letter \u201C%2\u201D of \u201C%1\u201D. The word "
        "has not been learned.");
    static inline const QString kLockedText = QStringLiteral(
        "The word was not replaced: the question is locked.  Unlock the questions to correct it.");
    // Told when the text being checked is set afresh under the dialog (another program
    // changed what the window shows): the check starts again on it, or ends when the
    // window shows something else in its place.
    static inline const QString kTextChanged = QStringLiteral(
        "The text being checked has changed.  The spell check starts again on the text as it now reads.");
    static inline const QString kTextReplaced = QStringLiteral(
        "Another text is shown in place of the one being checked.  The spell check has ended.");
    static inline const QString kSpellingEnded = QStringLiteral("spell check ended");
    // Appends word to the user dictionary; on failure says so plainly and returns false.
    static bool learn(const QString &word);

    // Whether a base dictionary is open (the spell checker is on).
    static bool dictionaryOpen();
    // The platform's standard text colour.
    static QColor standardTextColor();

    // The "Spell Check" dialog as the walk fills it. The dialog hands itself
    // over (attachDialog) from its making until it closes.
    class Dialog
    {
    public:
        virtual void toggleProgress(bool b) = 0;
        virtual void toggleControlEnable(bool b) = 0;
        virtual void clearReplacement() = 0;
        // A misspelled word with its context and the rows of the suggestion list.
        virtual void showWord(const QString &word, const QString &context, const QStringList &rows) = 0;
        virtual void completeSpelling() = 0;
        // The end state of a check that ended before its end: nothing is left to do
        // but Done. (The dialog is not closed under the handlers and notices that
        // may be running over it.)
        virtual void spellingEnded() = 0;

    protected:
        ~Dialog() = default;
    };

    // openDialog makes and shows the dialog over this check (DiruzEreziru_checkSpelling).
    explicit DiruzEreziruCheck(std::function<void(DiruzEreziruCheck &)> openDialog);
    DiruzEreziruCheck(const DiruzEreziruCheck &) = delete;
    DiruzEreziruCheck &operator=(const DiruzEreziruCheck &) = delete;

    void attachDialog(Dialog *dialog);
    // Only the dialog attached is taken away.
    void detachDialog(Dialog *dialog);

    // ---- Marking ----
    // Colours every misspelled word of the listed fields, then empties the list.
    // A long text is marked on screen at once and the rest from the event loop.
    void DiruzEreziru_hiliteErrors();
    // Marks every word of a text the field was just given (shown afresh), the
    // caret left where it is.
    void markShown(MarkedEdit &field);
    // Marks the words of text just pasted into field at [from, to), but for the one
    // the student's caret stands in; a long paste as a long text is marked.
    void markPasted(MarkedEdit &field, qsizetype from, qsizetype to);
    // Selects in theField the word at originPos and puts it into thisWord.
    void getThisWord();
    // The word of field at p, as getThisWord finds it, without selecting it.
    struct WordSpan
    {
        qsizetype start = 0;
        qsizetype length = 0;
        qsizetype end() const { return start + length; }
    };
    static WordSpan wordAt(const MarkedEdit &field, qsizetype p);
    // Carries out a choice of the contextual menu. A fixed item ("no suggestions",
    // "no spelling error", "Learn") is told from a suggestion of the same text by fixedItem.
    void DiruzEreziru_CMreplace(const QString &choice, bool fixedItem = true);

    // ---- The interactive check ----
    // Opens the "Spell Check" dialog over the listed fields; the dialog is modal
    // and its own handlers carry the check on. While it is open the check follows the
    // fields' texts: a text changed other than by the check itself starts the check
    // again on the fields as they now read, or ends it when subjectOfFields tells
    // that the fields show something else than when the dialog opened.
    void DiruzEreziru_checkSpelling();
    // What the fields handed to the dialog show, as their host knows it (none: always
    // the same). Set by the host before DiruzEreziru_checkSpelling; dropped as the check ends.
    std::function<QString()> subjectOfFields;
    void checkSpellingWithDialog();
    void skipWord();
    void ignoreWord();
    void addWord(const QString &word);
    void replaceWord(const QString &replacement);
    void endSpellCheck();
    bool ignoringWord(const QString &word) const;
    // True while a word is shown and waits for the user's decision.
    bool wordPending() const { return m_wordShown; }

    // Back to the state at program start (for tests).
    void reset();

    // The check's state. The listed fields are guarded: a field whose window
    // closed while it waited in the list drops out instead of being touched.
    QList<QPointer<MarkedEdit>> DiruzEreziru_fieldsToCheck;
    QPointer<MarkedEdit> theField;
    qint32 originPos = 0;
    QString thisWord;
    qint32 preCMselStart = 0;
    // The word under the pointer when the contextual menu was built, which its
    // choice acts on: focus handlers that run as the menu closes may move the selection.
    qint32 menuWordStart = 0;
    QString menuWord;
    bool gDisableInlineChecking = false;

    QString checkedStringText;
    qint32 checkedStringWordNum = 0;
    qint32 checkedStringWordEnd = 0;
    qint32 checkedStringWordStart = 0;
    QStringList ignoreList;

    // The colour of plain text and of misspelled words.
    const QColor &textColor() const { return DiruzEreziru_textColor; }
    const QColor &hiliteColor() const { return DiruzEreziru_hiliteColor; }
    // What a field is given where the check sets the plain colour: the field's
    // own, so that plain words keep the student's colour and cost no drawing.
    static QColor plainColor() { return {}; }

    // Where the last "Spell Check" dialog of the run was left (none before the
    // first closed): the next one opens there.
    std::optional<QPoint> dialogPlace() const { return m_dialogPlace; }
    void placeDialog(QPoint topLeft) { m_dialogPlace = topLeft; }

private:
    // What a field's marks were made with: the dictionary open and the words learned since.
    static quint64 markKey();
    // [from, to) of field widened out to the ends of the words at its ends
    // (cutOnly: of the words it cuts in two).
    static std::pair<qsizetype, qsizetype> wordsAround(const MarkedEdit &field, qsizetype from, qsizetype to,
                                                       bool cutOnly = false);
    // Marks the words of [from, to) (whole words) at once.
    void markWords(MarkedEdit &field, qsizetype from, qsizetype to);
    // Marks the words of [from, to): at once when short, else on screen at once
    // and the rest from the event loop.
    void markSoon(MarkedEdit &field, qsizetype from, qsizetype to);
    // A slice marked from the event loop; returns where it ended.
    qsizetype markSlice(MarkedEdit &field, qsizetype from, qsizetype to);
    void loadFirstField();
    void showWord();
    void passWord();
    void putInPlace(const QString &text);
    // Whether the fields of the dialog still read as the check left them; when not,
    // starts the check again or ends it, saying why, and returns false.
    bool fieldsAsLeft();
    void watchFields();
    void unwatchFields();
    MarkedEdit *firstField() const;
    void selectMenuWord();

    // Words learned this run: marks made before a word was learned are looked at again.
    static inline quint64 s_wordsLearned = 0;
    const QColor DiruzEreziru_textColor = QColor(0, 0, 0);
    const QColor DiruzEreziru_hiliteColor = QColor(255, 0, 0);
    std::optional<QPoint> m_dialogPlace;
    std::function<void(DiruzEreziruCheck &)> m_openDialog;
    Dialog *m_dialog = nullptr;
    QStringList m_pieces; // checkedStringText split at single spaces
    bool m_wordShown = false;
    bool m_scanning = false;
    // The fields the dialog was opened over, each with its text as the check last
    // saw or made it and the count of the text's changes then.
    struct Watched
    {
        QPointer<MarkedEdit> field;
        QString text;
        quint64 changes = 0;
    };
    QList<Watched> m_watched;
    QString m_subject;
    QList<QMetaObject::Connection> m_watches;
    bool m_followQueued = false;
};

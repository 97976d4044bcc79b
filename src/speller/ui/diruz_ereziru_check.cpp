#include "speller/ui/diruz_ereziru_check.h"

#include "platform/services.h"
#include "speller/diruz_ereziru.h"
#include "speller/sql_archive.h"
#include "speller/ui/marked_edit.h"
#include "speller/ui/word_tokenizer.h"

#include <QApplication>
#include <QPalette>

namespace {

// Sets the check's gDisableInlineChecking for the lifetime of the guard.
class InlineCheckingOff
{
public:
    explicit InlineCheckingOff(DiruzEreziruCheck &check) : m_check(check)
    {
        m_check.gDisableInlineChecking = true;
    }
    ~InlineCheckingOff() { m_check.gDisableInlineChecking = false; }

private:
    DiruzEreziruCheck &m_check;
};

// The splitter's output for a field's text. A field's line breaks are line
// feeds, which the splitter keeps inside words; as carriage returns they
// separate words, as line breaks do.
QString splitText(const QString &fieldText)
{
    return DiruzEreziru::stripNonWordChars(QString(fieldText).replace(QLatin1Char('\n'), QLatin1Char('\r')));
}

} // namespace

bool DiruzEreziruCheck::dictionaryOpen()
{
    return DiruzEreziru::DiruzEreziruDB != nullptr;
}

QColor DiruzEreziruCheck::standardTextColor()
{
    return QApplication::palette().color(QPalette::Text);
}

DiruzEreziruCheck::DiruzEreziruCheck(std::function<void(DiruzEreziruCheck &)> openDialog)
    : m_openDialog(std::move(openDialog))
{
}

void DiruzEreziruCheck::attachDialog(Dialog *dialog)
{
    m_dialog = dialog;
}

void DiruzEreziruCheck::detachDialog(Dialog *dialog)
{
    if (m_dialog == dialog)
        m_dialog = nullptr;
}

void DiruzEreziruCheck::reset()
{
    DiruzEreziru_fieldsToCheck.clear();
    theField.clear();
    originPos = 0;
    thisWord.clear();
    preCMselStart = 0;
    gDisableInlineChecking = false;
    checkedStringText.clear();
    checkedStringWordNum = 0;
    checkedStringWordEnd = 0;
    checkedStringWordStart = 0;
    ignoreList.clear();
    m_pieces.clear();
    m_wordShown = false;
    m_scanning = false;
    menuWordStart = 0;
    menuWord.clear();
    m_dialogPlace.reset();
}

// ---- Marking ----

void DiruzEreziruCheck::DiruzEreziru_hiliteErrors()
{
    if (DiruzEreziru_fieldsToCheck.isEmpty() || !dictionaryOpen())
        return;
    InlineCheckingOff off(*this);
    // What a field was marked with: the dictionary open and the words learned since.
    const quint64 key = qHashMulti(0, DiruzEreziru::DiruzEreziruDB.get(), s_wordsLearned);
    for (const QPointer<MarkedEdit> &field : std::as_const(DiruzEreziru_fieldsToCheck)) {
        if (!field)
            continue;
        SpellHighlighter *highlighter = field->highlighter();
        const SpellHighlighter::Span span = highlighter->spanToMark(key);
        if (field->document()->isEmpty())
            continue;
        if (!span.isEmpty()) {
            // Only the words that changed or were coloured since the last marking
            // are looked up again; the others keep their marks.
            const QString text = field->toPlainText();
            const QString stripped = splitText(text);
            const qsizetype from =
                span.start == 0 ? 0 : stripped.lastIndexOf(QLatin1Char(' '), span.start - 1) + 1;
            qsizetype to = stripped.indexOf(QLatin1Char(' '), span.end);
            if (to < 0)
                to = stripped.size();
            QList<SpellHighlighter::Range> wrong;
            const QList<WordPiece> words = WordTokenizer::pieces(stripped.mid(from, to - from), from);
            for (const WordPiece &w : words) {
                if (DiruzEreziru::wordSpelledWrong(w.text))
                    wrong.append({w.start, w.text.size(), DiruzEreziru_hiliteColor});
            }
            highlighter->work.wordsLookedUp += words.size();
            highlighter->markSpan(from, to, DiruzEreziru_textColor, wrong);
        }
        highlighter->markedWith(key);
        const int end = field->document()->characterCount() - 1;
        field->setSelection(end, 0);
        field->setSelectionColor(DiruzEreziru_textColor);
    }
    DiruzEreziru_fieldsToCheck.clear();
}

void DiruzEreziruCheck::getThisWord()
{
    if (!theField)
        return;
    const QString t = theField->toPlainText();
    const qsizetype p = originPos;
    const qsizetype l = t.size();
    qsizetype start = l;
    qsizetype length = 0;
    // The word is sought within 20 characters either side of p; a word that
    // the window cuts is sought again in a wider one, so it is found whole.
    for (qsizetype reach = 20;; reach *= 2) {
        const qsizetype from = std::clamp<qsizetype>(p - reach, 0, l);
        const qsizetype to = std::clamp<qsizetype>(p + reach, from, l);
        start = l;
        length = 0;
        for (const WordPiece &w : WordTokenizer::pieces(splitText(t.mid(from, to - from)), from)) {
            if (w.end() >= p) {
                start = w.start;
                length = w.text.size();
                break;
            }
        }
        const bool cutLeft = length > 0 && start == from && from > 0;
        const bool cutRight = length > 0 && start + length == to && to < l;
        if (!cutLeft && !cutRight)
            break;
    }
    theField->setSelection(int(start), int(length));
    thisWord = theField->selText();
}

void DiruzEreziruCheck::selectMenuWord()
{
    const QString text = theField->toPlainText();
    if (text.mid(menuWordStart, menuWord.size()) == menuWord)
        theField->setSelection(menuWordStart, int(menuWord.size()));
    else
        theField->setSelection(preCMselStart, 0); // the word has gone: nothing to act on
}

bool DiruzEreziruCheck::learn(const QString &word)
{
    if (DiruzEreziru::DiruzEreziruUserDictLoc.isEmpty()) {
        platform::dialogs().notice(kUserDictMissing);
        return false;
    }
    bool opened = false;
    if (DiruzEreziru::addToUserDict(word, &opened)) {
        ++s_wordsLearned;
        return true;
    }
    platform::dialogs().notice(opened ? kUserDictUnwritten : kUserDictUnopened);
    return false;
}

void DiruzEreziruCheck::DiruzEreziru_CMreplace(const QString &choice, bool fixedItem)
{
    InlineCheckingOff off(*this);
    if (!theField)
        return;
    selectMenuWord();
    const bool fixedNothing = fixedItem && (choice.compare(kNoSuggestions, Qt::CaseInsensitive) == 0 ||
                                            choice.compare(kNoSpellingError, Qt::CaseInsensitive) == 0);
    if (fixedNothing) {
        // changes nothing
    } else if (theField->selLength() == 0) {
        // no word under the pointer any more
    } else if (fixedItem && choice.compare(kLearn, Qt::CaseInsensitive) == 0) {
        learn(theField->selText());
        theField->setSelectionColor(standardTextColor());
    } else if (theField->isReadOnly()) {
        // A locked question is changed by nothing the student cannot store.
        platform::dialogs().notice(kLockedText);
    } else {
        theField->replaceSelection(choice, standardTextColor());
    }
    theField->setSelection(preCMselStart, 0);
}

// ---- The interactive check ----

void DiruzEreziruCheck::DiruzEreziru_checkSpelling()
{
    m_openDialog(*this);
}

MarkedEdit *DiruzEreziruCheck::firstField() const
{
    return DiruzEreziru_fieldsToCheck.isEmpty() ? nullptr : DiruzEreziru_fieldsToCheck.first().data();
}

void DiruzEreziruCheck::loadFirstField()
{
    MarkedEdit *field = firstField();
    checkedStringText = splitText(field ? field->toPlainText() : QString());
    m_pieces = checkedStringText.split(QLatin1Char(' '));
    checkedStringWordEnd = qint32(checkedStringText.size());
    // A field whose window has gone counts as finished.
    checkedStringWordNum = field ? qint32(m_pieces.size()) : 0;
}

void DiruzEreziruCheck::checkSpellingWithDialog()
{
    if (m_scanning)
        return;
    m_wordShown = false;
    Dialog *wnd = m_dialog;
    if (dictionaryOpen()) {
        m_scanning = true;
        if (wnd)
            wnd->toggleProgress(true);
        bool found = false;
        if (!DiruzEreziru_fieldsToCheck.isEmpty()) {
            if (wnd) {
                wnd->toggleControlEnable(false);
                wnd->clearReplacement();
            }
            if (checkedStringText.isEmpty())
                loadFirstField();
            for (;;) {
                if (checkedStringWordNum == 0) {
                    DiruzEreziru_fieldsToCheck.removeFirst();
                    if (DiruzEreziru_fieldsToCheck.isEmpty()) {
                        checkedStringText.clear();
                        break;
                    }
                    loadFirstField();
                    continue;
                }
                thisWord = m_pieces.at(checkedStringWordNum - 1);
                checkedStringWordStart = checkedStringWordEnd - qint32(thisWord.size());
                if (DiruzEreziru::wordSpelledWrong(thisWord) && !ignoringWord(thisWord)) {
                    found = true;
                    break;
                }
                checkedStringWordEnd = checkedStringWordStart - 1;
                --checkedStringWordNum;
            }
        }
        if (found) {
            showWord();
        } else {
            checkedStringText.clear();
            if (wnd)
                wnd->completeSpelling();
        }
        m_scanning = false;
    }
    if (wnd)
        wnd->toggleProgress(false);
}

void DiruzEreziruCheck::showWord()
{
    MarkedEdit *field = firstField();
    // The word as the field has it: the splitter's encoding may have changed letters.
    if (field)
        thisWord = field->toPlainText().mid(checkedStringWordStart, thisWord.size());
    if (m_dialog) {
        const qsizetype from = std::max<qsizetype>(checkedStringWordStart - 20, 0);
        const QString context =
            QStringLiteral("...") + checkedStringText.mid(from, thisWord.size() + 40) + QStringLiteral("...");
        DiruzEreziru::getSuggestions(thisWord);
        const QStringList &suggestions = DiruzEreziru::DiruzEreziru_wordSuggestions;
        m_dialog->showWord(thisWord, context,
                           suggestions.isEmpty() ? QStringList{kNoSuggestions} : suggestions);
    }
    if (field)
        field->setSelection(checkedStringWordStart, int(thisWord.size()));
    m_wordShown = true;
}

void DiruzEreziruCheck::passWord()
{
    m_wordShown = false;
    checkedStringWordEnd = checkedStringWordStart - 1;
    --checkedStringWordNum;
    checkSpellingWithDialog();
}

void DiruzEreziruCheck::putInPlace(const QString &text)
{
    MarkedEdit *field = firstField();
    if (!field)
        return;
    field->setSelection(checkedStringWordStart, int(thisWord.size()));
    field->setSelectionColor(DiruzEreziru_textColor);
    // A word learned as it stands only loses its mark: the text stays untouched.
    if (text == thisWord)
        return;
    field->replaceSelection(text, DiruzEreziru_textColor);
    // The context of the words still to come shows the field as it now reads;
    // the text before this word, where their positions lie, is unchanged.
    checkedStringText.replace(checkedStringWordStart, thisWord.size(), splitText(text));
}

void DiruzEreziruCheck::skipWord()
{
    if (!m_wordShown)
        return;
    passWord();
}

void DiruzEreziruCheck::ignoreWord()
{
    if (!m_wordShown)
        return;
    ignoreList.append(thisWord);
    passWord();
}

void DiruzEreziruCheck::addWord(const QString &word)
{
    if (!m_wordShown)
        return;
    // Without a writable user dictionary nothing is learned: the student is
    // told so, as by "Learn", and the word is passed unchanged.
    if (learn(word))
        putInPlace(word);
    passWord();
}

void DiruzEreziruCheck::replaceWord(const QString &replacement)
{
    // No word waits in the completed state (or during a scan): nothing to replace.
    if (!m_wordShown)
        return;
    // The word stays shown in a locked question: Skip, Ignore or Cancel go on.
    if (const MarkedEdit *field = firstField(); field && field->isReadOnly()) {
        platform::dialogs().notice(kLockedText);
        return;
    }
    putInPlace(replacement);
    passWord();
}

void DiruzEreziruCheck::endSpellCheck()
{
    DiruzEreziru_fieldsToCheck.clear();
    checkedStringText.clear();
    m_pieces.clear();
    m_wordShown = false;
}

bool DiruzEreziruCheck::ignoringWord(const QString &word) const
{
    for (const QString &w : std::as_const(ignoreList))
        if (w.compare(word, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

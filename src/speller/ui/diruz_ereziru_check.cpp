#include "speller/ui/diruz_ereziru_check.h"

#include "platform/services.h"
#include "speller/diruz_ereziru.h"
#include "speller/sql_archive.h"
#include "speller/ui/marked_edit.h"
#include "speller/ui/word_tokenizer.h"

#include <QApplication>
#include <QPalette>
#include <QPointer>

#include <tuple>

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
    unwatchFields();
    subjectOfFields = nullptr;
}

// ---- Marking ----

namespace {

// The most characters a marking looks at before it returns; a longer span is
// marked on screen first and the rest from the event loop.
constexpr qsizetype kMarkAtOnce = 32768;

} // namespace

quint64 DiruzEreziruCheck::markKey()
{
    return qHashMulti(0, DiruzEreziru::DiruzEreziruDB.get(), s_wordsLearned);
}

std::pair<qsizetype, qsizetype> DiruzEreziruCheck::wordsAround(const MarkedEdit &field, qsizetype from,
                                                               qsizetype to, bool cutOnly)
{
    const qsizetype length = field.textLength();
    from = std::clamp<qsizetype>(from, 0, length);
    to = std::clamp<qsizetype>(to, from, length);
    if (cutOnly) {
        auto inWord = [&field](qsizetype at) {
            return splitText(field.textIn(at, at + 1)) != QLatin1String(" ");
        };
        const bool cutsStart = from > 0 && from < length && inWord(from - 1) && inWord(from);
        const bool cutsEnd = to > 0 && to < length && inWord(to - 1) && inWord(to);
        if (!cutsStart && !cutsEnd)
            return {from, to};
        const auto [start, ignored] = cutsStart ? wordsAround(field, from, from) : std::pair{from, from};
        const auto [ignored2, end] = cutsEnd ? wordsAround(field, to, to) : std::pair{to, to};
        return {start, end};
    }
    // Out to the separator before from and the one at or after to, read in
    // growing windows: a word is seldom long.
    qsizetype start = 0;
    for (qsizetype reach = 64; from > 0; reach *= 2) {
        const qsizetype a = std::max<qsizetype>(0, from - reach);
        const qsizetype space = splitText(field.textIn(a, from)).lastIndexOf(QLatin1Char(' '));
        if (space >= 0 || a == 0) {
            start = a + space + 1;
            break;
        }
    }
    qsizetype end = length;
    for (qsizetype reach = 64; to < length; reach *= 2) {
        const qsizetype b = std::min(length, to + reach);
        const qsizetype space = splitText(field.textIn(to, b)).indexOf(QLatin1Char(' '));
        if (space >= 0 || b == length) {
            end = space >= 0 ? to + space : length;
            break;
        }
    }
    return {start, end};
}

void DiruzEreziruCheck::markWords(MarkedEdit &field, qsizetype from, qsizetype to)
{
    if (to <= from)
        return;
    SpellHighlighter *highlighter = field.highlighter();
    QList<SpellHighlighter::Range> wrong;
    for (const WordPiece &w : WordTokenizer::pieces(splitText(field.textIn(from, to)), from)) {
        if (w.text.isEmpty())
            continue; // between two separators
        ++highlighter->work.wordsLookedUp;
        if (DiruzEreziru::wordSpelledWrong(w.text))
            wrong.append({w.start, w.text.size(), DiruzEreziru_hiliteColor});
    }
    highlighter->markSpan(from, to, plainColor(), wrong);
}

void DiruzEreziruCheck::markSoon(MarkedEdit &field, qsizetype from, qsizetype to)
{
    std::tie(from, to) = wordsAround(field, from, to);
    // The word the student's caret stands in keeps its colour (markSlice).
    if (to - from <= kMarkAtOnce) {
        markSlice(field, from, to);
        return;
    }
    const auto [top, bottom] = field.visibleText();
    qsizetype screenFrom = std::clamp(top, from, to);
    qsizetype screenTo = std::clamp(bottom, screenFrom, to);
    std::tie(screenFrom, screenTo) = wordsAround(field, screenFrom, screenTo, true);
    markSlice(field, screenFrom, screenTo);
    auto later = [this, guarded = QPointer<MarkedEdit>(&field)](qsizetype a, qsizetype b) {
        return guarded ? markSlice(*guarded, a, b) : b;
    };
    field.highlighter()->markLater(from, std::min(screenFrom, to), later);
    field.highlighter()->markLater(std::max(screenTo, from), to, later);
}

qsizetype DiruzEreziruCheck::markSlice(MarkedEdit &field, qsizetype from, qsizetype to)
{
    std::tie(from, to) = wordsAround(field, from, to, true);
    // The word the student works on (the caret put in it by a key or a click)
    // keeps its colour until the caret leaves it.
    const qsizetype caret = field.selStart();
    if (field.caretPlacedByStudent() && field.hasFocus() && field.selLength() == 0 && caret >= from &&
        caret <= to) {
        const WordSpan word = wordAt(field, caret);
        if (word.length > 0 && word.start <= caret && word.end() >= caret) {
            markWords(field, from, word.start);
            markWords(field, word.end(), to);
            return to;
        }
    }
    markWords(field, from, to);
    return to;
}

void DiruzEreziruCheck::DiruzEreziru_hiliteErrors()
{
    if (DiruzEreziru_fieldsToCheck.isEmpty() || !dictionaryOpen())
        return;
    InlineCheckingOff off(*this);
    const quint64 key = markKey();
    for (const QPointer<MarkedEdit> &field : std::as_const(DiruzEreziru_fieldsToCheck)) {
        if (!field)
            continue;
        SpellHighlighter *highlighter = field->highlighter();
        const SpellHighlighter::Span span = highlighter->spanToMark(key);
        if (field->textLength() == 0)
            continue;
        // The caret goes to the end of the text first, so that the lines marked
        // first are those it brings on screen.
        const int end = int(field->textLength());
        field->setSelection(end, 0);
        field->setSelectionColor(plainColor());
        // Only the words that changed or were coloured since the last marking
        // are looked up again; the others keep their marks.
        if (!span.isEmpty())
            markSoon(*field, span.start, span.end);
        highlighter->markedWith(key);
    }
    DiruzEreziru_fieldsToCheck.clear();
}

void DiruzEreziruCheck::markPasted(MarkedEdit &field, qsizetype from, qsizetype to)
{
    if (gDisableInlineChecking || !dictionaryOpen())
        return;
    SpellHighlighter::Batch batch(field.highlighter());
    markSoon(field, from, to);
}

void DiruzEreziruCheck::markShown(MarkedEdit &field)
{
    if (!dictionaryOpen())
        return;
    SpellHighlighter *highlighter = field.highlighter();
    highlighter->cancelMarking();
    SpellHighlighter::Batch batch(highlighter);
    if (field.textLength() > 0)
        markSoon(field, 0, field.textLength());
    highlighter->markedWith(markKey());
}

DiruzEreziruCheck::WordSpan DiruzEreziruCheck::wordAt(const MarkedEdit &field, qsizetype p)
{
    const qsizetype l = field.textLength();
    WordSpan found{l, 0};
    // The word is sought within 20 characters either side of p; a word that
    // the window cuts is sought again in a wider one, so it is found whole.
    for (qsizetype reach = 20;; reach *= 2) {
        const qsizetype from = std::clamp<qsizetype>(p - reach, 0, l);
        const qsizetype to = std::clamp<qsizetype>(p + reach, from, l);
        found = {l, 0};
        for (const WordPiece &w : WordTokenizer::pieces(splitText(field.textIn(from, to)), from)) {
            if (w.end() >= p) {
                found = {w.start, w.text.size()};
                break;
            }
        }
        const bool cutLeft = found.length > 0 && found.start == from && from > 0;
        const bool cutRight = found.length > 0 && found.end() == to && to < l;
        if (!cutLeft && !cutRight)
            return found;
    }
}

void DiruzEreziruCheck::getThisWord()
{
    if (!theField)
        return;
    const WordSpan word = wordAt(*theField, originPos);
    theField->setSelection(int(word.start), int(word.length));
    thisWord = theField->selText();
}

void DiruzEreziruCheck::selectMenuWord()
{
    if (theField->textIn(menuWordStart, menuWordStart + menuWord.size()) == menuWord)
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
    if (const QString letter = DiruzEreziru::unheldLetter(word); !letter.isEmpty()) {
        platform::dialogs().notice(kUserDictUnheld.arg(word, letter));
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
        theField->setSelectionColor(plainColor());
    } else if (theField->isReadOnly()) {
        // A locked question is changed by nothing the student cannot store.
        platform::dialogs().notice(kLockedText);
    } else {
        theField->replaceSelection(choice, plainColor());
    }
    theField->setSelection(preCMselStart, 0);
}

// ---- The interactive check ----

void DiruzEreziruCheck::DiruzEreziru_checkSpelling()
{
    watchFields();
    m_openDialog(*this);
}

void DiruzEreziruCheck::watchFields()
{
    unwatchFields();
    m_subject = subjectOfFields ? subjectOfFields() : QString();
    for (const QPointer<MarkedEdit> &field : std::as_const(DiruzEreziru_fieldsToCheck)) {
        if (!field)
            continue;
        m_watched.append({field, field->toPlainText(), field->highlighter()->changes()});
        // Looked at once the change is done: the window may be setting several fields.
        m_watches.append(QObject::connect(field->highlighter(), &SpellHighlighter::edited, qApp, [this] {
            if (std::exchange(m_followQueued, true))
                return;
            QMetaObject::invokeMethod(
                qApp,
                [this] {
                    m_followQueued = false;
                    fieldsAsLeft();
                },
                Qt::QueuedConnection);
        }));
    }
}

void DiruzEreziruCheck::unwatchFields()
{
    for (const QMetaObject::Connection &c : std::as_const(m_watches))
        QObject::disconnect(c);
    m_watches.clear();
    m_watched.clear();
    m_subject.clear();
}

bool DiruzEreziruCheck::fieldsAsLeft()
{
    if (m_watched.isEmpty() || m_scanning)
        return true;
    // A field whose window closed drops out, as from the list of fields to walk.
    m_watched.removeIf([](const Watched &w) { return !w.field; });
    bool changed = false;
    for (Watched &w : m_watched) {
        if (w.field->highlighter()->changes() == w.changes)
            continue;
        // Set again to the text it had (the window showing the same question), a
        // field is as it was.
        changed = changed || !w.field->highlighter()->textEquals(w.text);
        w.changes = w.field->highlighter()->changes();
    }
    if (!changed)
        return true;
    // A word shown no longer stands where it was found: nothing may act on it. The
    // state is settled before the notice, whose wait may bring this here again.
    m_wordShown = false;
    checkedStringText.clear();
    m_pieces.clear();
    if (subjectOfFields && subjectOfFields() != m_subject) {
        endSpellCheck();
        if (m_dialog)
            m_dialog->spellingEnded();
        platform::dialogs().notice(kTextReplaced);
        return false;
    }
    DiruzEreziru_fieldsToCheck.clear();
    for (Watched &w : m_watched) {
        w.text = w.field->toPlainText();
        DiruzEreziru_fieldsToCheck.append(w.field);
    }
    platform::dialogs().notice(kTextChanged);
    checkSpellingWithDialog();
    return false;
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
        thisWord = field->textIn(checkedStringWordStart, checkedStringWordStart + thisWord.size());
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
    field->setSelectionColor(plainColor());
    // A word learned as it stands only loses its mark: the text stays untouched.
    if (text == thisWord)
        return;
    field->replaceSelection(text, plainColor());
    for (Watched &w : m_watched) {
        if (w.field == field) {
            w.text = field->toPlainText();
            w.changes = field->highlighter()->changes();
        }
    }
    // The context of the words still to come shows the field as it now reads;
    // the text before this word, where their positions lie, is unchanged.
    checkedStringText.replace(checkedStringWordStart, thisWord.size(), splitText(text));
}

void DiruzEreziruCheck::skipWord()
{
    if (!m_wordShown || !fieldsAsLeft())
        return;
    passWord();
}

void DiruzEreziruCheck::ignoreWord()
{
    if (!m_wordShown || !fieldsAsLeft())
        return;
    ignoreList.append(thisWord);
    passWord();
}

void DiruzEreziruCheck::addWord(const QString &word)
{
    if (!m_wordShown || !fieldsAsLeft())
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
    if (!m_wordShown || !fieldsAsLeft())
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
    unwatchFields();
    subjectOfFields = nullptr;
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

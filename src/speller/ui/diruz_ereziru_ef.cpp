#include "speller/ui/diruz_ereziru_ef.h"

#include "platform/form.h"
#include "platform/keys.h"
#include "speller/diruz_ereziru.h"
#include "speller/ui/diruz_ereziru_check.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Keys after which the word the caret left is looked up.
bool isSeparator(int c)
{
    return c == 8 || (c >= 28 && c <= 38) || (c >= 40 && c <= 62) || (c >= 91 && c <= 93) ||
           (c >= 123 && c <= 125);
}

const char *kFixedItem = "fixedItem";
const char *kChoice = "choice";

} // namespace

DiruzEreziruEF::DiruzEreziruEF(DiruzEreziruCheck &check, QWidget *parent) : MarkedEdit(parent), m_check(check)
{
    connect(this, &QTextEdit::cursorPositionChanged, this, &DiruzEreziruEF::selectionMoved);
    connect(this, &QTextEdit::selectionChanged, this, &DiruzEreziruEF::selectionMoved);
    // A text shown afresh has every word marked, the last one too, once the
    // document has laid out the change (after the signal that tells it).
    connect(this, &MarkedEdit::textSet, this, [this] {
        if (!std::exchange(m_markShown, true))
            QMetaObject::invokeMethod(this, &DiruzEreziruEF::markShown, Qt::QueuedConnection);
    });
    Event_Open();
}

void DiruzEreziruEF::markShown()
{
    m_markShown = false;
    m_check.markShown(*this);
}

void DiruzEreziruEF::Event_Open()
{
    m_prevSelPos = selStart();
    raise("DiruzEreziruEF_Open");
}

platform::Form *DiruzEreziruEF::host() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *form = qobject_cast<platform::Form *>(w))
            return form;
    return nullptr;
}

void DiruzEreziruEF::raise(const char *event)
{
    // The window hears the field's events under the field's name.
    if (platform::Form *form = host())
        form->run(objectName() + QLatin1Char('_') + QLatin1String(event));
}

// ---- Events ----

void DiruzEreziruEF::runUserInput(const std::function<void()> &input)
{
    const bool was = m_userInput;
    m_userInput = true;
    input();
    m_userInput = was;
}

void DiruzEreziruEF::keyPressEvent(QKeyEvent *event)
{
    if (platform::isModifierOnly(event)) {
        MarkedEdit::keyPressEvent(event);
        return;
    }
    const bool command = event->modifiers() & Qt::ControlModifier;
    if (command && event->key() == Qt::Key_A) {
        // The field selects its whole text itself; the window still hears the key.
        runUserInput([this] { Event_KeyDown(QStringLiteral("a"), true); });
        event->accept();
        return;
    }
    // The window's handler may take the key before it reaches the text.
    if (Event_KeyDown(platform::keyText(event), command)) {
        event->accept();
        return;
    }
    runUserInput([this, event] {
        m_typing = true;
        MarkedEdit::keyPressEvent(event);
        m_typing = false;
    });
}

void DiruzEreziruEF::mousePressEvent(QMouseEvent *event)
{
    runUserInput([this, event] { MarkedEdit::mousePressEvent(event); });
}

void DiruzEreziruEF::mouseReleaseEvent(QMouseEvent *event)
{
    runUserInput([this, event] { MarkedEdit::mouseReleaseEvent(event); });
}

void DiruzEreziruEF::mouseMoveEvent(QMouseEvent *event)
{
    runUserInput([this, event] { MarkedEdit::mouseMoveEvent(event); });
}

void DiruzEreziruEF::insertFromMimeData(const QMimeData *source)
{
    // However it came (the keys, a menu, the middle button, a drop), a paste is the
    // student's: the caret it leaves is theirs.
    const int from = textCursor().selectionStart();
    runUserInput([this, source] { MarkedEdit::insertFromMimeData(source); });
    // Pasted words are marked at once, as a text shown afresh is, but for the one
    // the caret stands in.
    const int to = textCursor().position();
    if (to > from)
        m_check.markPasted(*this, from, to);
}

bool DiruzEreziruEF::Event_KeyDown(const QString &key, bool commandDown)
{
    if (commandDown && key.compare(QLatin1String("a"), Qt::CaseInsensitive) == 0) {
        setSelection(0, int(textLength()));
    } else {
        m_theLastKey = key;
        m_prevSelPos = selStart();
    }
    platform::Form *form = host();
    return form && form->runKeyHandler(objectName() + QStringLiteral("_DiruzEreziruEF_KeyDown"), key);
}

void DiruzEreziruEF::selectionMoved()
{
    const QTextCursor c = textCursor();
    if (c.position() == m_lastPosition && c.anchor() == m_lastAnchor)
        return; // one change reported twice (caret and selection)
    m_lastPosition = c.position();
    m_lastAnchor = c.anchor();
    if (m_checking)
        return;
    m_caretByStudent = m_userInput;
    if (!m_userInput) {
        // A change made by code is no move of the student's: the next check
        // starts from where the program left the caret.
        m_prevSelPos = selStart();
        return;
    }
    Event_SelChange();
}

void DiruzEreziruEF::Event_SelChange()
{
    const int s = selStart();
    const int c = m_theLastKey.isEmpty() ? 0 : m_theLastKey.at(0).unicode();
    m_checking = true;
    if (textLength() == 0) {
        setSelectionColor(m_check.plainColor()); // at the caret: the colour of what is typed next
    } else if (!m_check.gDisableInlineChecking && DiruzEreziruCheck::dictionaryOpen()) {
        if (selLength() == 0) {
            m_check.theField = this;
            QString entered;
            if (m_theLastKey.isEmpty() || (c >= 28 && c <= 31)) {
                m_check.originPos = s;
                m_check.getThisWord();
                setSelectionColor(m_check.plainColor());
                entered = m_check.thisWord;
            }
            // A word is left when the key is a separator, or when any other key
            // (a question mark, a line break, a paste) took the caret out of it.
            bool left = m_theLastKey.isEmpty() || isSeparator(c);
            if (!left) {
                const DiruzEreziruCheck::WordSpan word = DiruzEreziruCheck::wordAt(*this, m_prevSelPos);
                left = word.length >= 2 && (s < word.start || s > word.end());
            }
            if (left) {
                m_check.originPos = m_prevSelPos;
                m_check.getThisWord();
                if (m_check.thisWord.size() >= 2 &&
                    m_check.thisWord.compare(entered, Qt::CaseInsensitive) != 0) {
                    const bool wrong = DiruzEreziru::wordSpelledWrong(m_check.thisWord);
                    setSelectionColor(wrong && c != 8 ? m_check.hiliteColor() : m_check.plainColor());
                }
                setSelection(s, 0);
            }
        }
        m_theLastKey.clear();
        m_prevSelPos = selStart();
        setSelectionColor(m_check.plainColor());
    }
    m_checking = false;
    raise("DiruzEreziruEF_SelChange");
}

// ---- Contextual menu ----

void DiruzEreziruEF::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    // A click's menu comes through the viewport, in its coordinates; the menu
    // key's stands for the word at the caret.
    const QPoint at = event->reason() == QContextMenuEvent::Mouse ? event->pos() : cursorRect().center();
    Event_ConstructContextualMenu(&menu, at.x(), at.y());
    if (menu.actions().isEmpty())
        return;
    if (QAction *chosen = menu.exec(event->globalPos()))
        Event_ContextualMenuAction(chosen);
}

bool DiruzEreziruEF::Event_ConstructContextualMenu(QMenu *menu, int x, int y)
{
    constructContextualMenuAt(menu, cursorForPosition(QPoint(x, y)).position());
    return false; // the study window adds no items of its own
}

void DiruzEreziruEF::constructContextualMenuAt(QMenu *menu, int position)
{
    if (!DiruzEreziruCheck::dictionaryOpen())
        return;
    m_check.originPos = position;
    m_check.theField = this;
    m_check.preCMselStart = selStart();
    m_checking = true; // the word under the pointer is selected by code, not by the student
    m_check.getThisWord();
    m_checking = false;
    m_check.menuWordStart = selStart();
    m_check.menuWord = m_check.thisWord;
    auto add = [menu](const QString &text, bool fixed) {
        // The visible text shows '&' as such; the choice keeps the word as it is.
        QAction *a = menu->addAction(QString(text).replace(QLatin1Char('&'), QLatin1String("&&")));
        a->setProperty(kChoice, text);
        a->setProperty(kFixedItem, fixed);
    };
    if (DiruzEreziru::wordSpelledWrong(m_check.thisWord)) {
        DiruzEreziru::getSuggestions(m_check.thisWord);
        for (const QString &s : std::as_const(DiruzEreziru::DiruzEreziru_wordSuggestions))
            add(s, false);
        if (DiruzEreziru::DiruzEreziru_wordSuggestions.isEmpty())
            add(DiruzEreziruCheck::kNoSuggestions, true);
        menu->addSeparator();
        add(DiruzEreziruCheck::kLearn, true);
    } else {
        add(DiruzEreziruCheck::kNoSpellingError, true);
    }
}

bool DiruzEreziruEF::Event_ContextualMenuAction(QAction *item)
{
    m_check.DiruzEreziru_CMreplace(item->property(kChoice).toString(), item->property(kFixedItem).toBool());
    return false;
}

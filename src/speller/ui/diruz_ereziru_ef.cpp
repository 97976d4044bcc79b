#include "speller/ui/diruz_ereziru_ef.h"

#include "platform/form.h"
#include "platform/keys.h"
#include "speller/diruz_ereziru.h"
#include "speller/ui/diruz_ereziru_check.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

using Check = DiruzEreziruCheck;

// Keys after which the word the caret left is looked up.
bool isSeparator(int c)
{
    return c == 8 || (c >= 28 && c <= 38) || (c >= 40 && c <= 62) || (c >= 91 && c <= 93) ||
           (c >= 123 && c <= 125);
}

const char *kFixedItem = "fixedItem";
const char *kChoice = "choice";

} // namespace

DiruzEreziruEF::DiruzEreziruEF(QWidget *parent)
    : platform::StyledEdit(parent), m_highlighter(new SpellHighlighter(document()))
{
    connect(this, &QTextEdit::cursorPositionChanged, this, &DiruzEreziruEF::selectionMoved);
    connect(this, &QTextEdit::selectionChanged, this, &DiruzEreziruEF::selectionMoved);
    connect(document(), &QTextDocument::contentsChange, this, &DiruzEreziruEF::contentsChanged);
    Event_Open();
}

void DiruzEreziruEF::Event_Open()
{
    Check::DiruzEreziru_textColor = QColor(0, 0, 0);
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

// ---- Selection and colours ----

int DiruzEreziruEF::selStart() const
{
    return textCursor().selectionStart();
}

int DiruzEreziruEF::selLength() const
{
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void DiruzEreziruEF::setSelection(int start, int length)
{
    const int last = document()->characterCount() - 1;
    start = std::clamp(start, 0, last);
    QTextCursor c(document());
    c.setPosition(start);
    c.setPosition(std::clamp(start + length, start, last), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString DiruzEreziruEF::selText() const
{
    // Paragraph marks read as the line ends of the plain text.
    return textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

void DiruzEreziruEF::replaceSelection(const QString &text, const QColor &color)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    c.insertText(text);
    setTextCursor(c);
    m_highlighter->setColor(start, text.size(), color);
}

void DiruzEreziruEF::setRangeColor(qsizetype start, qsizetype length, const QColor &color)
{
    m_highlighter->setColor(start, length, color);
}

void DiruzEreziruEF::setSelectionColor(const QColor &color)
{
    if (selLength() > 0)
        m_highlighter->setColor(selStart(), selLength(), color);
    else
        m_typingColor = color;
}

QColor DiruzEreziruEF::colorAt(qsizetype pos) const
{
    const QColor given = m_highlighter->colorAt(pos);
    return given.isValid() ? given : palette().color(QPalette::Text);
}

void DiruzEreziruEF::contentsChanged(int position, int, int added)
{
    // Typed text takes the typing colour, also inside a coloured word.
    if (m_typing && added > 0 && m_typingColor.isValid())
        m_highlighter->setColor(position, added, m_typingColor);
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
        platform::StyledEdit::keyPressEvent(event);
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
        platform::StyledEdit::keyPressEvent(event);
        m_typing = false;
    });
}

void DiruzEreziruEF::mousePressEvent(QMouseEvent *event)
{
    runUserInput([this, event] { platform::StyledEdit::mousePressEvent(event); });
}

void DiruzEreziruEF::mouseReleaseEvent(QMouseEvent *event)
{
    runUserInput([this, event] { platform::StyledEdit::mouseReleaseEvent(event); });
}

void DiruzEreziruEF::mouseMoveEvent(QMouseEvent *event)
{
    runUserInput([this, event] { platform::StyledEdit::mouseMoveEvent(event); });
}

bool DiruzEreziruEF::Event_KeyDown(const QString &key, bool commandDown)
{
    if (commandDown && key.compare(QLatin1String("a"), Qt::CaseInsensitive) == 0) {
        setSelection(0, int(toPlainText().size()));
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
    if (toPlainText().isEmpty()) {
        m_typingColor = Check::DiruzEreziru_textColor;
    } else if (!Check::gDisableInlineChecking && Check::dictionaryOpen()) {
        if (selLength() == 0) {
            Check::theField = this;
            QString entered;
            if (m_theLastKey.isEmpty() || (c >= 28 && c <= 31)) {
                Check::originPos = s;
                Check::getThisWord();
                setSelectionColor(Check::DiruzEreziru_textColor);
                entered = Check::thisWord;
            }
            if (m_theLastKey.isEmpty() || isSeparator(c)) {
                Check::originPos = m_prevSelPos;
                Check::getThisWord();
                if (Check::thisWord.size() >= 2 &&
                    Check::thisWord.compare(entered, Qt::CaseInsensitive) != 0) {
                    const bool wrong = DiruzEreziru::wordSpelledWrong(Check::thisWord);
                    setSelectionColor(wrong && c != 8 ? DiruzEreziru::DiruzEreziru_hiliteColor
                                                      : Check::DiruzEreziru_textColor);
                }
                setSelection(s, 0);
            }
        }
        m_theLastKey.clear();
        m_prevSelPos = selStart();
        setSelectionColor(Check::DiruzEreziru_textColor);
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
    if (!Check::dictionaryOpen())
        return;
    Check::originPos = position;
    Check::theField = this;
    Check::preCMselStart = selStart();
    m_checking = true; // the word under the pointer is selected by code, not by the student
    Check::getThisWord();
    m_checking = false;
    Check::menuWordStart = selStart();
    Check::menuWord = Check::thisWord;
    auto add = [menu](const QString &text, bool fixed) {
        // The visible text shows '&' as such; the choice keeps the word as it is.
        QAction *a = menu->addAction(QString(text).replace(QLatin1Char('&'), QLatin1String("&&")));
        a->setProperty(kChoice, text);
        a->setProperty(kFixedItem, fixed);
    };
    if (DiruzEreziru::wordSpelledWrong(Check::thisWord)) {
        DiruzEreziru::getSuggestions(Check::thisWord);
        for (const QString &s : std::as_const(DiruzEreziru::DiruzEreziru_wordSuggestions))
            add(s, false);
        if (DiruzEreziru::DiruzEreziru_wordSuggestions.isEmpty())
            add(Check::kNoSuggestions, true);
        menu->addSeparator();
        add(Check::kLearn, true);
    } else {
        add(Check::kNoSpellingError, true);
    }
}

bool DiruzEreziruEF::Event_ContextualMenuAction(QAction *item)
{
    Check::DiruzEreziru_CMreplace(item->property(kChoice).toString(), item->property(kFixedItem).toBool());
    return false;
}

#include "speller/ui/marked_edit.h"

#include <QEvent>
#include <QTextCursor>
#include <QTextDocument>

MarkedEdit::MarkedEdit(QWidget *parent)
    : platform::StyledEdit(parent), m_highlighter(new SpellHighlighter(document()))
{
    connect(document(), &QTextDocument::contentsChange, this, &MarkedEdit::contentsChanged);
    // Typed text takes the typing colour, also inside a coloured word.
    m_highlighter->insertedColor = [this] { return m_typing ? m_typingColor : QColor(); };
    m_highlighter->plainColor = [this] { return palette().color(QPalette::Text); };
}

void MarkedEdit::changeEvent(QEvent *event)
{
    platform::StyledEdit::changeEvent(event);
    // Ranges in the field's own colour are painted without a format of their own.
    if (event->type() == QEvent::PaletteChange)
        m_highlighter->rehighlight();
}

// ---- Selection and colours ----

int MarkedEdit::selStart() const
{
    return textCursor().selectionStart();
}

int MarkedEdit::selLength() const
{
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void MarkedEdit::setSelection(int start, int length)
{
    const int last = document()->characterCount() - 1;
    start = std::clamp(start, 0, last);
    QTextCursor c(document());
    c.setPosition(start);
    c.setPosition(std::clamp(start + length, start, last), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString MarkedEdit::selText() const
{
    // Paragraph marks read as the line ends of the plain text.
    return textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

void MarkedEdit::replaceSelection(const QString &text, const QColor &color)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    c.insertText(text);
    setTextCursor(c);
    m_highlighter->setColor(start, text.size(), color);
}

void MarkedEdit::setRangeColor(qsizetype start, qsizetype length, const QColor &color)
{
    m_highlighter->setColor(start, length, color);
}

void MarkedEdit::setSelectionColor(const QColor &color)
{
    if (selLength() > 0)
        m_highlighter->setColor(selStart(), selLength(), color);
    else
        m_typingColor = color;
}

QColor MarkedEdit::colorAt(qsizetype pos) const
{
    const QColor given = m_highlighter->colorAt(pos);
    return given.isValid() ? given : palette().color(QPalette::Text);
}

void MarkedEdit::contentsChanged(int position, int removed, int added)
{
    Q_UNUSED(position);
    if (removed == 0 && added == 0)
        return;
    QString now = toPlainText();
    if (now == m_text)
        return;
    m_textBefore = std::exchange(m_text, std::move(now));
    // setPlainText replaces the document with undo off; every other change,
    // undo itself included, is made with undo on.
    if (document()->isUndoRedoEnabled())
        emit textEdited();
}

#pragma once

#include "platform/controls.h"
#include "speller/ui/spell_highlighter.h"

#include <QTextCursor>

// The edit field as the spell checker works on it: the selection as start and
// length in positions of the plain text, and colours kept by a SpellHighlighter
// and drawn over the laid-out text, for the lines on screen only. It knows
// nothing of the check, so the check can work on fields without depending on
// the field that calls it.
class MarkedEdit : public platform::StyledEdit
{
    Q_OBJECT
public:
    explicit MarkedEdit(QWidget *parent = nullptr);

    // Colours: a range, or the colour of what the selection covers (at a caret,
    // of the text typed next). An invalid colour is the field's own: the text
    // is shown as the field shows unmarked text, and nothing is drawn over it.
    void setRangeColor(qsizetype start, qsizetype length, const QColor &color);
    void setSelectionColor(const QColor &color);
    // The colour the character at pos is shown in.
    QColor colorAt(qsizetype pos) const;
    SpellHighlighter *highlighter() const { return m_highlighter; }

    // Selection as start and length, in positions of the plain text.
    int selStart() const;
    int selLength() const;
    void setSelection(int start, int length);
    QString selText() const;
    // Replaces the selected text; the new text takes color.
    void replaceSelection(const QString &text, const QColor &color);
    // The plain text: its length and the characters of [from, to), read without
    // copying the whole text.
    qsizetype textLength() const { return m_highlighter->length(); }
    QString textIn(qsizetype from, qsizetype to) const;
    // The text as it stood before the latest change of text (a copy of the whole).
    QString textBefore() const;
    // The characters on screen, as positions of the plain text.
    std::pair<qsizetype, qsizetype> visibleText() const;
    // The student put the caret where it is (a key or a click), not the program.
    virtual bool caretPlacedByStudent() const { return false; }

signals:
    // The text changed other than by setPlainText: typed, pasted, dropped, an
    // input method's, undone or redone, or replaced by the spell checker. A
    // change of colours alone is none.
    void textEdited();
    // The text was set afresh (setPlainText), also to the text it had.
    void textSet();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool m_typing = false; // a key is being applied: what it inserts takes the typing colour

private:
    void contentsChanged(int position, int removed, int added);
    void keepCaretParagraph();
    void paintMarks(const QRect &exposed);
    void repaintRange(qsizetype start, qsizetype end);

    SpellHighlighter *m_highlighter;
    QColor m_typingColor; // invalid: the field's own
    QTextCursor m_kept;   // in the paragraph whose layout keeps its character data, if any
};

#pragma once

#include "platform/controls.h"
#include "speller/ui/spell_highlighter.h"

class QAction;

namespace platform {
class Form;
}
class QMenu;

// An edit field that checks spelling while the student types: when the caret
// leaves a word the word is looked up and coloured, the word it enters loses
// its colour while it is worked on, and the contextual menu offers the
// suggestions for the word under the pointer and "Learn".
class DiruzEreziruEF : public platform::StyledEdit
{
    Q_OBJECT
public:
    explicit DiruzEreziruEF(QWidget *parent = nullptr);

    // The field's events, as the platform delivers them.
    void Event_Open();
    bool Event_KeyDown(const QString &key, bool commandDown = false);
    void Event_SelChange();
    bool Event_ConstructContextualMenu(QMenu *menu, int x, int y);
    bool Event_ContextualMenuAction(QAction *item);
    // The contextual menu of the word at a character position.
    void constructContextualMenuAt(QMenu *menu, int position);

    // Colours: a range, or the colour of what the selection covers (at a caret,
    // of the text typed next).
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

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void selectionMoved();
    void contentsChanged(int position, int removed, int added);
    platform::Form *host() const;
    void raise(const char *event);
    void runUserInput(const std::function<void()> &input);

    SpellHighlighter *m_highlighter;
    QString m_theLastKey;
    qint32 m_prevSelPos = 0;
    QColor m_typingColor;
    int m_lastPosition = 0;
    int m_lastAnchor = 0;
    bool m_userInput = false; // a key or a click of the student is being applied
    bool m_typing = false;    // a key is being applied: what it inserts takes the typing colour
    bool m_checking = false;  // the inline check moves the selection itself
};

#pragma once

#include "speller/ui/marked_edit.h"

class DiruzEreziruCheck;
class QAction;
class QMenu;

namespace platform {
class Form;
}

// An edit field that checks spelling while the student types: when the caret
// leaves a word the word is looked up and coloured, the word it enters loses
// its colour while it is worked on, and the contextual menu offers the
// suggestions for the word under the pointer and "Learn". It is handed the
// check it works with by whoever creates it.
class DiruzEreziruEF : public MarkedEdit
{
    Q_OBJECT
public:
    explicit DiruzEreziruEF(DiruzEreziruCheck &check, QWidget *parent = nullptr);

    // The field's events, as the platform delivers them.
    void Event_Open();
    bool Event_KeyDown(const QString &key, bool commandDown = false);
    void Event_SelChange();
    bool Event_ConstructContextualMenu(QMenu *menu, int x, int y);
    bool Event_ContextualMenuAction(QAction *item);
    // The contextual menu of the word at a character position.
    void constructContextualMenuAt(QMenu *menu, int position);

    bool caretPlacedByStudent() const override { return m_caretByStudent; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void selectionMoved();
    void markShown();
    platform::Form *host() const;
    void raise(const char *event);
    void runUserInput(const std::function<void()> &input);

    DiruzEreziruCheck &m_check;
    QString m_theLastKey;
    qint32 m_prevSelPos = 0;
    int m_lastPosition = 0;
    int m_lastAnchor = 0;
    bool m_userInput = false; // a key or a click of the student is being applied
    bool m_checking = false;  // the inline check moves the selection itself
    bool m_markShown = false; // a text shown afresh waits to be marked
    bool m_caretByStudent = false;
};

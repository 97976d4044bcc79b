#include "study/frm_main.h"

#include "platform/registry.h"
#include "study/editing/frm_teach.h"

#include <QTextDocumentFragment>
#include <QTextEdit>

// The notes panel, its copy of selected notes into the teach text, and the
// teach-text dialog's opener.

void frmMain::cmdNotes_Action()
{
    if (ownVisible(u"grpNotes")) {
        for (auto name : {u"grpNotes", u"grp2", u"cmdCopy"})
            setControlVisible(name, false);
        return;
    }
    setControlVisible(u"grpNotes", true);
    setControlVisible(u"grp2", true);
    setControlVisible(u"cmdCopy", m_visit.shown().state() == study::EditState::Unlocked);
}

void frmMain::cmdCopy_Action()
{
    if (refusedWhileNew(QStringLiteral("The teach text was not stored")))
        return;
    // With nothing selected nothing is copied: the clipboard may hold anything
    // from anywhere, which must not become the question's teach text.
    QString teach;
    if (auto *notes = ctl<QTextEdit>(u"txtNotes"); notes && notes->textCursor().hasSelection()) {
        notes->copy();
        // What was copied, taken from the notes themselves: the clipboard belongs to
        // whichever program took it last, which may already be another one.
        teach = notes->textCursor().selection().toPlainText();
    }
    m_visit.shown().takeTeach(teach);
    showAids();
    setControlVisible(u"cmdSave2", true);
    setControlEnabled(u"cmdSave2", true);
    if (updateShownQuestion())
        setControlVisible(u"cmdTeach2", true);
}

void frmMain::cmdTeach_Action()
{
    frmTeach &dialog = platform::form<frmTeach>();
    dialog.bringForward();
    dialog.setText(u"txtTeach", m_visit.shown().aids().teach);
    dialog.rememberQuestion(QVR1D, shownTable(), shownId());
}

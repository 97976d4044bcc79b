#include "study/frm_main.h"

#include "data/statements.h"
#include "platform/services.h"

// Clearing the memories. The whole-bank clears are single statements; the
// chapter clears and the marker clear walk the rows, writing each marker
// through its field so the memories box shows what was stored.

using study::sets::Memory;

void frmMain::clearByStatements(Memory memory, const QStringList &statements)
{
    if (!platform::dialogs().confirm(study::sets::clearConfirmation(memory)))
        return;
    platform::cursor().setWait(true);
    for (const QString &statement : statements)
        QVR1D.execute(statement);
    // Committed here, so the clear is in the file whichever way the visit ends.
    QVR1D.commit();
    platform::cursor().setWait(false);
    platform::dialogs().notice(QString::fromLatin1(study::sets::kExitForChanges));
}

void frmMain::cmdClearMemory_Action()
{
    clearByStatements(Memory::QuestionBank, data::statements::clearQuestionMemory());
}

void frmMain::_QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsFullDatabase_Action()
{
    clearByStatements(Memory::QuestionBank, data::statements::clearQuestionMemory());
}

void frmMain::cmdClearElephant_Action()
{
    clearByStatements(Memory::ElephantBank, {data::statements::clearElephant()});
}

void frmMain::_ClearAllElephantMemory_Action()
{
    clearByStatements(Memory::ElephantBank, {data::statements::clearElephant()});
}

void frmMain::cmdClearSnoop_Action()
{
    clearByStatements(Memory::Snoop, {data::statements::clearSnoop()});
}

void frmMain::_QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsThisChapter_Action()
{
    if (!platform::dialogs().confirm(study::sets::clearConfirmation(Memory::QuestionChapter)))
        return;
    platform::cursor().setWait(true);
    selectSet(data::statements::chapterSet(text(u"txtK")));
    // The student sees the chapter's questions pass while they are cleared.
    for (rs.moveFirst(); !rs.atEnd(); rs.moveNext()) {
        rs.edit();
        setText(u"txtX", QString());
        rs.setField(QStringLiteral("X"), text(u"txtX").trimmed());
        setText(u"txtRemember", QStringLiteral("R"));
        rs.setField(QStringLiteral("Remember"), text(u"txtRemember").trimmed());
        rs.update();
        QVR1D.commit();
        UpdateDisplay();
    }
    rs.moveFirst();
    UpdateDisplay();
    platform::cursor().setWait(false);
    platform::dialogs().notice(QString::fromLatin1(study::sets::kExitForChanges));
}

void frmMain::_ClearElephantChapter_Action()
{
    if (!platform::dialogs().confirm(study::sets::clearConfirmation(Memory::ElephantChapter))) {
        platform::cursor().setWait(false);
        return;
    }
    platform::cursor().setWait(true);
    selectSet(data::statements::chapterSet(text(u"txtK")));
    for (rs.moveFirst(); !rs.atEnd(); rs.moveNext()) {
        rs.edit();
        setText(u"txtElephant", QString());
        rs.setField(QStringLiteral("Elephant"), text(u"txtElephant").trimmed());
        rs.update();
        QVR1D.commit();
    }
    rs.moveFirst();
    UpdateDisplay();
    platform::cursor().setWait(false);
    platform::dialogs().notice(QString::fromLatin1(study::sets::kExitForChanges));
}

void frmMain::_ClearMarkers_Action()
{
    selectSet(data::statements::everyQuestion());
    // One transaction for the walk: a commit per row costs a disk sync per
    // question and keeps a large bank busy for minutes. This clear leaves the
    // mouse cursor as it is.
    QVR1D.execute(QStringLiteral("BEGIN"));
    for (rs.moveFirst(); !rs.atEnd(); rs.moveNext()) {
        rs.edit();
        setText(u"txtRemember", QStringLiteral("R"));
        rs.setField(QStringLiteral("Remember"), text(u"txtRemember").trimmed());
        rs.update();
    }
    QVR1D.commit();
    rs.moveFirst();
    UpdateDisplay();
    platform::dialogs().notice(QString::fromLatin1(study::sets::kExitForChanges));
}

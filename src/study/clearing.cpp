#include "study/frm_main.h"

#include "contents/chapter_rules.h"
#include "contents/frm_contents.h"
#include "data/statements.h"
#include "data/transaction.h"
#include "data/values.h"
#include "platform/services.h"

// Clearing the memories. The whole-bank clears are single statements; the
// chapter clears and the marker clear walk the rows, writing each marker
// through its field so the memories box shows what was stored. Each clear is
// one transaction, so it is in the bank whole or not at all, and its question
// defaults to No.

using study::sets::Memory;

void frmMain::clearByStatements(Memory memory, const QStringList &statements)
{
    if (!platform::dialogs().confirm(study::sets::clearConfirmation(memory), platform::Dialogs::Default::No))
        return;
    platform::cursor().setWait(true);
    // Committed here, so the clear is in the file whichever way the visit ends.
    // The memory of the whole bank, whatever it holds when it is cleared.
    QString error;
    const bool cleared = data::inOneTransaction(
        QVR1D, data::Premise::notNeeded(),
        [&](data::Transaction &change, QString *why) {
            for (const QString &statement : statements) {
                if (!change.execute(statement)) {
                    *why = QVR1D.lastError();
                    return false;
                }
            }
            return true;
        },
        &error);
    platform::cursor().setWait(false);
    reportClear(cleared, error);
}

// Says whether the clear was stored; after a failed one the memories are as they were.
void frmMain::reportClear(bool cleared, const QString &error)
{
    if (!stored(cleared, QStringLiteral("The clearing of the question memory"), error))
        return;
    // The table of contents counts these markers; a shown one follows at once.
    frmContents::markersChanged();
    platform::dialogs().notice(afterHeldNotice(QString::fromLatin1(study::sets::kExitForChanges)));
}

// Walks the set rs writing each row through write; one transaction.
bool frmMain::clearEveryRow(const std::function<void()> &write, data::Premise &premise, QString *error)
{
    return data::inOneTransaction(
        QVR1D, premise,
        [&](data::Transaction &change, QString *why) {
            for (rs.moveFirst(); !rs.atEnd(); rs.moveNext()) {
                if (!rs.edit()) {
                    *why = rs.lastError();
                    return false;
                }
                write();
                if (!rs.update(change)) {
                    *why = rs.lastError();
                    return false;
                }
            }
            return true;
        },
        error);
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
    if (refusedWhileEditing(setNotChanged()))
        return;
    // Yes clears the chapter as the question found it.
    data::Premise premise;
    if (!chapterPremise(&premise))
        return;
    if (!platform::dialogs().confirm(study::sets::clearConfirmation(Memory::QuestionChapter),
                                     platform::Dialogs::Default::No))
        return;
    // The student sees the chapter's questions pass while they are cleared.
    clearChapter(premise, [this] {
        setText(u"txtX", QString());
        rs.setField(QStringLiteral("X"), QString());
        setText(u"txtRemember", QStringLiteral("R"));
        rs.setField(QStringLiteral("Remember"), QStringLiteral("R"));
        UpdateDisplay();
    });
}

void frmMain::_ClearElephantChapter_Action()
{
    if (refusedWhileEditing(setNotChanged()))
        return;
    // Yes clears the chapter as the question found it.
    data::Premise premise;
    if (!chapterPremise(&premise))
        return;
    if (!platform::dialogs().confirm(study::sets::clearConfirmation(Memory::ElephantChapter),
                                     platform::Dialogs::Default::No)) {
        platform::cursor().setWait(false);
        return;
    }
    clearChapter(premise, [this] {
        setText(u"txtElephant", QString());
        rs.setField(QStringLiteral("Elephant"), QString());
    });
}

// What a clear of the visit's chapter is decided on: the chapter's row and its questions
// as the question finds them ("All" and a chapter the bank cannot name: nothing).
bool frmMain::chapterPremise(data::Premise *premise)
{
    const QString chapter = m_visit.scope().chapter();
    if (data::isAll(chapter))
        return true;
    QString error;
    return platform::wasRead(contents::readChapterPremise(
                                 QVR1D, chapter, QStringLiteral("no memory was cleared"), premise, &error),
                             QStringLiteral("The chapter ") + chapter, error);
}

void frmMain::clearChapter(data::Premise &premise, const std::function<void()> &write)
{
    // The visit's chapter names its row as the bank holds it now (the look at the bank
    // before the road followed a rename).
    // "All" is no chapter: no question carries it, so nothing is cleared, and the
    // visit keeps its set rather than the empty set of a chapter named "All".
    const QString chapter = m_visit.scope().chapter();
    if (data::isAll(chapter)) {
        platform::dialogs().notice(afterHeldNotice(QString::fromLatin1(study::sets::kExitForChanges)));
        return;
    }
    platform::cursor().setWait(true);
    // A chapter that holds no question now (its questions moved on under the visit)
    // has nothing to clear: the visit keeps its set, as for "All", rather than the
    // chapter's empty one.
    data::RecordSet rows;
    if (!readSet(data::statements::chapterSet(chapter), &rows) || rows.atEnd()) {
        platform::cursor().setWait(false);
        if (QVR1D.lastError().isEmpty())
            platform::dialogs().notice(afterHeldNotice(QString::fromLatin1(study::sets::kExitForChanges)));
        return;
    }
    // A chapter the bank would not hand over, or whose set could not begin, is not
    // cleared: that refusal is all the clear tells.
    if (!selectSet(data::statements::chapterSet(chapter))) {
        platform::cursor().setWait(false);
        return;
    }
    QString error;
    const bool cleared = clearEveryRow(write, premise, &error);
    selectSet(data::statements::chapterSet(chapter));
    platform::cursor().setWait(false);
    if (!cleared && premise.broken()) {
        platform::dialogs().notice(afterHeldNotice(error));
        return;
    }
    reportClear(cleared, error);
}

void frmMain::_ClearMarkers_Action()
{
    if (refusedWhileEditing(setNotChanged()))
        return;
    selectSet(data::statements::everyQuestion());
    // One transaction for the walk; a commit per row would also cost a disk
    // sync per question. This clear leaves the mouse cursor as it is.
    // The markers of the whole bank, whatever it holds when they are cleared.
    QString error;
    data::Premise wholeBank = data::Premise::notNeeded();
    const bool cleared = clearEveryRow(
        [this] {
            setText(u"txtRemember", QStringLiteral("R"));
            rs.setField(QStringLiteral("Remember"), QStringLiteral("R"));
        },
        wholeBank, &error);
    selectSet(data::statements::everyQuestion());
    reportClear(cleared, error);
}

#include "contents/chapter_rules.h"
#include "data/database.h"
#include "data/statements.h"
#include "data/transaction.h"
#include "data/values.h"
#include "study/visit.h"

// The clears of the memories. The whole-bank clears are statements over every row,
// whatever the bank holds when they run; the chapter clears walk the chapter's
// questions under the premise the student confirmed (the chapter's row and its
// questions as they were asked about). Each clear is one change: in the bank whole or
// not at all.

namespace study {

namespace {

using sets::Memory;

bool ofChapter(Memory memory)
{
    return memory == Memory::QuestionChapter || memory == Memory::ElephantChapter;
}

QStringList bankStatements(Memory memory)
{
    switch (memory) {
    case Memory::ElephantBank:
        return {data::statements::clearElephant()};
    case Memory::Snoop:
        return {data::statements::clearSnoop()};
    case Memory::QuestionBank:
    case Memory::QuestionChapter:
    case Memory::ElephantChapter:
        break;
    }
    return data::statements::clearQuestionMemory();
}

// The columns a chapter clear writes into each of the chapter's questions.
QList<QPair<QString, QString>> chapterColumns(Memory memory)
{
    if (memory == Memory::ElephantChapter)
        return {{QStringLiteral("Elephant"), QString()}};
    return {{QStringLiteral("X"), QString()}, {QStringLiteral("Remember"), QStringLiteral("R")}};
}

// Every row of rows takes columns, as part of change.
bool writeEveryRow(data::RecordSet &rows, const QList<QPair<QString, QString>> &columns,
                   data::Transaction &change, QString *why)
{
    for (rows.moveFirst(); !rows.atEnd(); rows.moveNext()) {
        if (!rows.edit()) {
            *why = rows.lastError();
            return false;
        }
        for (const auto &[column, value] : columns)
            rows.setField(column, value);
        if (!rows.update(change)) {
            *why = rows.lastError();
            return false;
        }
    }
    return true;
}

bool execute(data::Database &db, data::Transaction &change, const QString &statement, QString *why)
{
    if (change.execute(statement))
        return true;
    *why = db.lastError();
    return false;
}

} // namespace

ClearAsk Visit::askClear(data::Database &db, std::optional<sets::Memory> memory) const
{
    ClearAsk ask;
    ask.memory = memory;
    // The whole bank's memories are cleared whatever is typed: they change no set.
    if (memory && !ofChapter(*memory)) {
        ask.confirmation = sets::clearConfirmation(*memory);
        return ask;
    }
    // The chapter clears and the markers read the set again.
    ask.refusal = m_shown.refusal(Road::Move, QStringLiteral("No other questions were loaded"));
    if (!ask.refusal.isEmpty() || !memory)
        return ask;
    ask.chapter = m_scope.chapter();
    // "All" names no chapter to read: its clear clears nothing.
    QString error;
    if (!data::isAll(ask.chapter) &&
        !contents::readChapterPremise(db, ask.chapter, QStringLiteral("no memory was cleared"), &ask.premise,
                                      &error)) {
        ask.unread = QStringLiteral("The chapter ") + ask.chapter;
        ask.reason = error;
        return ask;
    }
    ask.confirmation = sets::clearConfirmation(*memory);
    return ask;
}

ClearOutcome Visit::clear(data::Database &db, ClearAsk &ask)
{
    ClearOutcome out;
    if (ask.refused())
        return out;
    const auto stored = [&](bool cleared) {
        out.result = cleared                ? ClearOutcome::Result::Cleared
                     : ask.premise.broken() ? ClearOutcome::Result::Changed
                                            : ClearOutcome::Result::NotStored;
    };
    // The whole bank's memories: committed here, so the clear is in the file whichever
    // way the visit ends. The set is left as it is.
    if (ask.memory && !ofChapter(*ask.memory)) {
        const QStringList statements = bankStatements(*ask.memory);
        stored(data::inOneTransaction(
            db, data::Premise::notNeeded(),
            [&](data::Transaction &change, QString *why) {
                for (const QString &statement : statements) {
                    if (!execute(db, change, statement, why))
                        return false;
                }
                return true;
            },
            &out.error));
        return out;
    }
    // The set read again once the clear is stored: the rows cleared.
    const data::Query again = ask.memory ? data::statements::chapterSet(ask.chapter)
                                         : data::Query(data::statements::everyQuestion());
    const auto readAgain = [&] {
        data::RecordSet rows = db.select(again);
        if (const QString error = db.lastError(); !error.isEmpty()) {
            out.unread = QStringLiteral("The questions");
            out.reason = error;
            return;
        }
        // A chapter that holds no question now (renamed or emptied meanwhile) is no set
        // to study: the visit keeps the one it has.
        if (rows.atEnd())
            return;
        m_set.take(std::move(rows));
        out.begin = true;
    };
    // The markers of the whole bank, whatever it holds when they are cleared.
    if (!ask.memory) {
        stored(data::inOneTransaction(
            db, data::Premise::notNeeded(),
            [&](data::Transaction &change, QString *why) {
                return execute(db, change, QStringLiteral("update Questions set Remember='R'"), why);
            },
            &out.error));
        if (out.result == ClearOutcome::Result::Cleared)
            readAgain();
        return out;
    }
    // "All" is no chapter: no question carries it, so nothing is cleared, and the visit
    // keeps its set rather than the empty set of a chapter named "All".
    if (data::isAll(ask.chapter)) {
        out.result = ClearOutcome::Result::NothingToClear;
        return out;
    }
    // The chapter as the student confirmed it: renamed, deleted, or given other
    // questions meanwhile, nothing is written and the student is told what changed. An
    // answer stored meanwhile into one of its questions is that chapter's memory, and is
    // cleared with the rest. Its questions are read inside the change that clears them.
    const auto columns = chapterColumns(*ask.memory);
    int cleared = 0;
    stored(data::inOneTransaction(
        db, ask.premise,
        [&](data::Transaction &change, QString *why) {
            data::RecordSet rows = db.select(again);
            if (const QString error = db.lastError(); !error.isEmpty()) {
                *why = error;
                return false;
            }
            cleared = rows.recordCount();
            return writeEveryRow(rows, columns, change, why);
        },
        &out.error));
    // A chapter that held no question when asked, and holds none now, had nothing to
    // clear: the visit keeps its set, as for "All".
    if (out.result == ClearOutcome::Result::Cleared && cleared == 0) {
        out.result = ClearOutcome::Result::NothingToClear;
        return out;
    }
    // A clear not stored leaves the visit as it was: nothing of it was written.
    if (out.result == ClearOutcome::Result::Cleared)
        readAgain();
    return out;
}

} // namespace study

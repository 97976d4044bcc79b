#pragma once

#include "data/database.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// The rules a question bank keeps whatever the student does, checked after
// every step of the random-action test with a few cheap queries.
namespace monkey {

struct Breach
{
    QString rule; // a short name, as listed in the test's known faults
    QString detail;
};

class BankInvariants
{
public:
    bool open(const QString &bankPath);
    void close();

    // The breaches now. QNUM numbering is checked only in chapters whose
    // questions changed since the last call (or every chapter on the first).
    QList<Breach> check();
    // The walk's own connection to the bank, for the rules kept elsewhere.
    data::Database &bank() { return m_db; }

    // Questions filed under name without a chapter row, as an older bank or another
    // program leaves them, are no breach until a chapter row of that name appears or
    // the questions are gone; questions the program leaves outside Chapters still are.
    void tolerateOrphans(const QString &name) { m_looseNames.insert(name.toUpper()); }
    QStringList looseNames() const { return QStringList(m_looseNames.cbegin(), m_looseNames.cend()); }

    // What the settings row stores as the last test (chapter, number, counters),
    // to tell a step that stored one.
    QString lastTestPrint();
    // The stored last test names a chapter with a question of that number (the
    // bank-wide Call for "All"), or no number (Resume starts at the first question)
    // in All or in a chapter the bank holds.
    QList<Breach> lastTestBreaches();

private:
    data::Database m_db;
    QSet<QString> m_looseNames;              // upper-cased
    QHash<QString, QString> m_chapterPrints; // chapter -> what its questions looked like
    bool m_first = true;
};

} // namespace monkey

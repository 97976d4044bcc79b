#pragma once

#include "data/database.h"

#include <QHash>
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

private:
    data::Database m_db;
    QHash<QString, QString> m_chapterPrints; // chapter -> what its questions looked like
    bool m_first = true;
};

} // namespace monkey

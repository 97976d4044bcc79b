#pragma once

#include "bank/bank.h"
#include "data/database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace testing {

// One bank made once for a test program, and a fresh copy of it for each case, in a
// folder of its own.
class BankCopies
{
public:
    bool valid() const { return m_dir.isValid(); }
    // False (why in *error) when the bank could not be written.
    bool make(const bankgen::Bank &bank, QString *error)
    {
        m_template = bankgen::createProgramFolder(m_dir.filePath(QStringLiteral("template")), bank, error);
        return !m_template.isEmpty();
    }
    // The path of a new copy; empty when it could not be made.
    QString copy()
    {
        const QString folder = m_dir.filePath(QString::number(++m_copies));
        const QString path = folder + QStringLiteral("/QVR1D.rsd");
        return QDir().mkpath(folder) && QFile::copy(m_template, path) ? path : QString();
    }

private:
    QTemporaryDir m_dir;
    QString m_template;
    int m_copies = 0;
};

} // namespace testing

/*
 * Writes to the bank from a second connection, so tests see how the program copes with changes it
 * did not make. otherWrites uses this program's own data::Database for "copy" and a raw sqlite3
 * connection for any other name. verifyOtherWrites turns its error text into a test failure.
 * MeanwhileWrites arms the data layer's before-change hook to make one such foreign write.
 */
#include "support/other_writer.h"

#include "data/database.h"
#include "data/premise.h"

#include <QTest>

#include <sqlite3.h>

namespace testing {

QString otherWrites(const QString &writer, const QString &bankFile, const QString &sql)
{
    // Any writer name other than "copy" takes the raw SQLite path below.
    if (writer == QLatin1String("copy")) {
        data::Database copy;
        if (!copy.open(bankFile) || !copy.executeWithoutPremise(sql) || !copy.commitWithoutPremise())
            return copy.lastError().isEmpty() ? QStringLiteral("the second copy wrote nothing")
                                              : copy.lastError();
        return {};
    }
    sqlite3 *db = nullptr;
    // sqlite3_open_v2 can hand back a handle even when it fails, so the message is read from it
    // before it is closed.
    if (sqlite3_open_v2(bankFile.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const QString error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return error;
    }
    char *message = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    // "refused" stands in when SQLite gives an error code without a message.
    const QString error = rc == SQLITE_OK ? QString() : QString::fromUtf8(message ? message : "refused");
    sqlite3_free(message);
    sqlite3_close(db);
    return error;
}

void verifyOtherWrites(const QString &writer, const QString &bankFile, const QString &sql)
{
    const QString error = otherWrites(writer, bankFile, sql);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

MeanwhileWrites::MeanwhileWrites(const QString &bankFile, const QString &sql)
{
    if (sql.isEmpty())
        return;
    // The hook removes itself before writing, so the foreign write runs only before the first
    // change after construction.
    data::setBeforeChangeHook([bankFile, sql](data::Database &) {
        data::setBeforeChangeHook({});
        verifyOtherWrites(QStringLiteral("foreign"), bankFile, sql);
    });
}

MeanwhileWrites::~MeanwhileWrites()
{
    // Clears the hook whether or not it fired, so a write that never ran cannot leak into a later
    // test.
    data::setBeforeChangeHook({});
}

} // namespace testing

// Sets that share their rows: a write into one of them copies no more than the page of
// rows it touches (the study window keeps a copy of the set it shows, so every answer
// writes into a shared set), and the copies keep what they read.

#include "bank/bank.h"
#include "data/database.h"
#include "data/row_store.h"
#include "data/statements.h"
#include "support/core_test_main.h"
#include "support/record_values.h"
#include "support/write_now.h"

#include <QTemporaryDir>
#include <QtTest>

#include <vector>

using namespace data;
namespace st = data::statements;

namespace {

constexpr size_t kPage = RecordIndex::kPageRows;

// Distinct stand-ins for records: the index only keeps and moves them.
const char *record(size_t n)
{
    static const std::vector<char> bytes(4 * kPage + 16);
    return bytes.data() + n;
}

std::vector<const char *> entries(const RecordIndex &index)
{
    std::vector<const char *> all;
    for (size_t r = 0; r < index.size(); ++r)
        all.push_back(index[r]);
    return all;
}

} // namespace

class TestRowSharing : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_banks = 0;

    // A bank of 3,000 questions, three chapters of 1,000: a set of it spans three pages.
    QString newBank()
    {
        bankgen::Bank bank;
        for (int c = 1; c <= 3; ++c)
            bank.addChapter(QStringLiteral("Chapter %1").arg(c), 1000);
        const QString path = m_dir.filePath(QStringLiteral("bank%1.rsd").arg(++m_banks));
        QString error;
        if (!bankgen::createBank(path, bank, &error))
            qFatal("fixture: %s", qPrintable(error));
        return path;
    }

    // A connection that leaves the long texts in the bank, as the study window's does.
    static void readTextsOnDemand(Database &db)
    {
        db.readOnDemand(QStringLiteral("Questions"), {QStringLiteral("Question"), QStringLiteral("Memo")},
                        {QStringLiteral("Chapter"), QStringLiteral("Call")});
    }

private slots:
    // Replacing or removing a row of an index, leaving out rows from one on (that row and
    // every third after it, the last one too), shortening it or adding a row leaves its copy
    // as it was, and copies only the pages from the changed row on (at most one page for a
    // replacement or a shortening).
    void indexChangesLeaveItsCopiesAlone_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("row");
        for (const QString &change : {QStringLiteral("replace"), QStringLiteral("erase"),
                                      QStringLiteral("leave out from"), QStringLiteral("shorten to")}) {
            QTest::addRow("%s the only row", qPrintable(change)) << 1 << change << 0;
            QTest::addRow("%s the first of three pages", qPrintable(change)) << 3000 << change << 0;
            QTest::addRow("%s the last of a page", qPrintable(change)) << 3000 << change << int(kPage - 1);
            QTest::addRow("%s the first of a page", qPrintable(change)) << 3000 << change << int(kPage);
            QTest::addRow("%s the last row", qPrintable(change)) << 3000 << change << 2999;
            QTest::addRow("%s the last of full pages", qPrintable(change))
                << int(2 * kPage) << change << int(2 * kPage - 1);
            QTest::addRow("%s the one row of the last page", qPrintable(change))
                << int(kPage + 1) << change << int(kPage);
        }
    }
    void indexChangesLeaveItsCopiesAlone()
    {
        QFETCH(int, rows);
        QFETCH(QString, change);
        QFETCH(int, row);
        RecordIndex index;
        for (int r = 0; r < rows; ++r)
            index.push_back(record(size_t(r)));
        const std::vector<const char *> original = entries(index);

        RecordIndex copy = index;
        std::vector<const char *> expected = original;
        const quint64 before = RecordIndex::entriesCopied();
        if (change == QLatin1String("replace")) {
            copy[size_t(row)] = record(4 * kPage);
            expected[size_t(row)] = record(4 * kPage);
            QVERIFY(RecordIndex::entriesCopied() - before <= kPage);
        } else if (change == QLatin1String("erase")) {
            copy.erase(copy.begin() + row);
            expected.erase(expected.begin() + row);
            QVERIFY(RecordIndex::entriesCopied() - before <= size_t(rows - row) + kPage);
        } else if (change == QLatin1String("leave out from")) {
            std::vector<size_t> out;
            for (int r = row; r < rows; r += 3)
                out.push_back(size_t(r));
            if (out.back() != size_t(rows - 1))
                out.push_back(size_t(rows - 1));
            copy.leaveOut(out);
            for (auto r = out.rbegin(); r != out.rend(); ++r)
                expected.erase(expected.begin() + qsizetype(*r));
            QVERIFY(RecordIndex::entriesCopied() - before <= size_t(rows - row) + kPage);
        } else {
            copy.resize(size_t(row));
            expected.resize(size_t(row));
            QVERIFY(RecordIndex::entriesCopied() - before <= kPage);
        }
        QVERIFY(entries(copy) == expected);
        QVERIFY(entries(index) == original);

        // A row added to either lands in its own last page, not in the one they shared.
        copy.push_back(record(4 * kPage + 1));
        expected.push_back(record(4 * kPage + 1));
        index.push_back(record(4 * kPage + 2));
        QVERIFY(entries(copy) == expected);
        std::vector<const char *> grown = original;
        grown.push_back(record(4 * kPage + 2));
        QVERIFY(entries(index) == grown);
    }

    // The writes of a set whose rows the set shown shares: an answer's guarded write, a
    // plain one, and a move onto a row another program changed. Each copies one page of
    // the set's rows, whatever its length; the copy still shows what it read.
    void aWriteIntoASharedSetCopiesOnePage_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<int>("row");
        for (const QString &write : {QStringLiteral("guarded"), QStringLiteral("plain"),
                                     QStringLiteral("changed by another program")}) {
            QTest::addRow("%s, the first row", qPrintable(write)) << write << 0;
            QTest::addRow("%s, the first of the second page", qPrintable(write)) << write << int(kPage);
            QTest::addRow("%s, the last row", qPrintable(write)) << write << 2999;
        }
    }
    void aWriteIntoASharedSetCopiesOnePage()
    {
        QFETCH(QString, write);
        QFETCH(int, row);
        const QString path = newBank();
        Database db;
        Database other;
        QVERIFY(db.open(path));
        QVERIFY(other.open(path));
        readTextsOnDemand(db);
        RecordSet set = db.select(st::wholeBank());
        QCOMPARE(set.recordCount(), 3000);
        const RecordSet shown = set;
        const QStringList read = testing::columnValues(shown, QStringLiteral("Snoop"));
        QCOMPARE(set.moveToStored(row), RecordSet::Stored::Read);
        const QString id = set.field(QStringLiteral("ID"));

        const quint64 before = RecordIndex::entriesCopied();
        if (write == QLatin1String("changed by another program")) {
            sqlite3 *raw = nullptr;
            QCOMPARE(sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr),
                     SQLITE_OK);
            const QByteArray sql = "update Questions set Snoop = 'C' where ID = " + id.toUtf8();
            QCOMPARE(sqlite3_exec(raw, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(raw);
            QCOMPARE(set.moveToStored(row), RecordSet::Stored::Read);
        } else {
            QVERIFY(set.setField(QStringLiteral("Snoop"), QStringLiteral("C")));
            QVERIFY(set.setField(QStringLiteral("X"), QStringLiteral("X")));
            const bool guarded = write == QLatin1String("guarded");
            QVERIFY2(testing::writeNow(db,
                                       [&](data::Transaction &t) {
                                           return set.update(t, guarded ? RecordSet::Guard::IfUnchanged
                                                                        : RecordSet::Guard::None);
                                       }),
                     qPrintable(set.lastError()));
        }
        QVERIFY2(RecordIndex::entriesCopied() - before <= kPage,
                 qPrintable(QStringLiteral("%1 rows copied").arg(RecordIndex::entriesCopied() - before)));

        QStringList written = read;
        written[row] = QStringLiteral("C");
        QCOMPARE(testing::columnValues(set, QStringLiteral("Snoop")), written);
        QCOMPARE(testing::columnValues(shown, QStringLiteral("Snoop")), read);
        QCOMPARE(testing::columnValues(other.select(st::wholeBank()), QStringLiteral("Snoop")), written);
    }

    // A copy that left rows out and the set it was copied from both keep the texts they
    // read when a connection of this program then rewrites or deletes rows they hold.
    void copiesKeepWhatTheyReadAfterOneLeftRowsOut_data()
    {
        QTest::addColumn<QString>("write");
        QTest::newRow("rewritten") << QStringLiteral(
            "update Questions set Question = 'New' where ID in (%1, %2)");
        QTest::newRow("deleted") << QStringLiteral("delete from Questions where ID in (%1, %2)");
    }
    void copiesKeepWhatTheyReadAfterOneLeftRowsOut()
    {
        QFETCH(QString, write);
        const QString path = newBank();
        Database db;
        Database writer;
        QVERIFY(db.open(path));
        QVERIFY(writer.open(path));
        readTextsOnDemand(db);
        RecordSet set = db.select(st::wholeBank());
        const QStringList texts = testing::columnValues(set, QStringLiteral("Question"));
        RecordSet copy = set;
        QCOMPARE(copy.moveToStored(int(kPage)), RecordSet::Stored::Read);
        const QString left = copy.field(QStringLiteral("ID"));
        const QString leftText = copy.field(QStringLiteral("Question"));
        QCOMPARE(copy.moveToStored(2000), RecordSet::Stored::Read);
        const QString kept = copy.field(QStringLiteral("ID"));
        copy.leaveOut({int(kPage), 2999});
        copy.moveFirst();

        QVERIFY2(writer.executeWithoutPremise(write.arg(left, kept)), qPrintable(writer.lastError()));
        QCOMPARE(testing::columnValues(set, QStringLiteral("Question")), texts);
        QStringList shortened = texts;
        shortened.removeLast();
        shortened.removeAt(int(kPage));
        QCOMPARE(testing::columnValues(copy, QStringLiteral("Question")), shortened);
        set.moveToFirst(QStringLiteral("ID"), left);
        QCOMPARE(set.field(QStringLiteral("Question")), leftText);
    }
};

STUDIARY_CORE_TEST_MAIN(TestRowSharing)
#include "test_row_sharing.moc"

/*
 * Tests of the data layer against real SQLite files: the text and number conversions, the Database
 * connection (refused opens, errors, nested changes, locks), RecordSet moves, edits and deletes,
 * the exact texts and results of the statement builders, rows shared between identical selects,
 * columns read on demand, counts kept between connections, and the schema. One statement bank is
 * built in initTestCase at m_path for the tests that only read; each test that writes takes a
 * fresh copy from newBank. The helpers in the anonymous namespace read tables back as strings,
 * write through a bare SQLite connection, and watch SQLite's sleeps and counts.
 */
#include "bank/bank.h"
#include "bank/schema.h"
#include "data/database.h"
#include "data/premise.h"
#include "data/settings_row.h"
#include "data/statements.h"
#include "data/transaction.h"
#include "data/values.h"
#include "support/core_test_main.h"
#include "support/cpu_clock.h"
#include "support/record_values.h"
#include "support/write_now.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

using namespace data;
namespace st = data::statements;

// Registers Query with Qt's meta-type system, which QTest::addColumn<Query> and QFETCH(Query, ...)
// in the data-driven tests need.
Q_DECLARE_METATYPE(data::Query)

namespace {

// Every row of a table as "col=value|col=value", in ID order, to prove what a write touched.
QStringList dump(Database &db, const QString &table)
{
    QStringList rows;
    // ORDER BY ID gives dumps taken on different connections or at different times the same row
    // order, so two dumps can be compared element by element; the table name is spliced in, so
    // only fixed names are passed here.
    RecordSet rs = db.select(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(table));
    for (; !rs.atEnd(); rs.moveNext()) {
        QStringList cells;
        for (int c = 0; c < rs.columnCount(); ++c) {
            // value() rather than field() keeps NULL apart from the empty text: NULL is written as
            // <null>, so a write that turns NULL into "" shows in the dump, which rows() below
            // would not show.
            const QVariant v = rs.value(c);
            cells.append(rs.columnNames()[c] + QLatin1Char('=') +
                         (v.isNull() ? QStringLiteral("<null>") : v.toString()));
        }
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows;
}

// Runs sql on a connection of its own, as another program would; the error, or "".
QString rawExecute(const QString &path, const char *sql)
{
    // A bare sqlite3 handle, opened without any of Database's setup, so the write is made as
    // another program would make it and with SQLite's default of no busy handler.
    sqlite3 *db = nullptr;
    QString error;
    // If the open fails, the exec is skipped by the short-circuit; in both cases the message comes
    // from the same handle, so the caller gets SQLite's own reason.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        error = QString::fromUtf8(sqlite3_errmsg(db));
    // Closing is needed even after a failed open, which still hands back a handle; sqlite3_close
    // on a null handle does nothing.
    sqlite3_close(db);
    return error;
}

// Every row of a set as "col=value|...", in the set's order.
QStringList rows(RecordSet rs)
{
    // The set is taken by value and rewound with moveFirst, so every row of the set is listed
    // whatever row it stood on; field() is used, so NULL and the empty text both give an empty
    // cell.
    QStringList all;
    for (rs.moveFirst(); !rs.atEnd(); rs.moveNext()) {
        QStringList cells;
        for (int c = 0; c < rs.columnCount(); ++c)
            cells.append(rs.columnNames()[c] + QLatin1Char('=') + rs.field(c));
        all.append(cells.join(QLatin1Char('|')));
    }
    return all;
}

// Shows when a connection of this process starts waiting for a lock: SQLite's
// busy handler sleeps through the VFS, so a default VFS that counts each sleep
// before taking it tells that a writer really waits. Connections opened while
// it lives use it; it must outlive them.
class LockWaitWatch
{
public:
    // Copies the default VFS and swaps in a counting xSleep, then registers the copy as the new
    // default, so every connection opened after this without naming a VFS sleeps through
    // countSleep.
    LockWaitWatch()
    {
        // A null name asks SQLite for its current default VFS.
        sqlite3_vfs *base = sqlite3_vfs_find(nullptr);
        // The whole struct is copied so that every method but xSleep still goes to the real VFS;
        // only the name and xSleep differ.
        m_vfs = *base;
        m_vfs.zName = "lockwaitwatch";
        // countSleep is a static function with no object, so the real sleep is kept in a static to
        // be called after counting.
        s_baseSleep = base->xSleep;
        m_vfs.xSleep = &countSleep;
        // Both counters start from zero for each watch, so sleeps() and awaitWaiting() tell about
        // this watch's connections only.
        s_sleeps = 0;
        s_news = 0;
        // The second argument 1 makes this VFS the default; that is why the watch must be made
        // before the connections it is to see and outlive them.
        sqlite3_vfs_register(&m_vfs, 1);
    }
    // Unregistering removes the copy as default; a connection still open on it would be left with
    // a VFS that is gone.
    ~LockWaitWatch() { sqlite3_vfs_unregister(&m_vfs); }
    LockWaitWatch(const LockWaitWatch &) = delete;
    LockWaitWatch &operator=(const LockWaitWatch &) = delete;

    // Blocks until some connection has begun to wait, or giveUp() was called.
    static void awaitWaiting() { s_news.wait(0); }
    static void giveUp()
    {
        // The value is raised before notify_all so a waiter that wakes sees a nonzero value and
        // does not block again; giveUp is also what the test calls when no connection slept, so
        // the waiting thread cannot hang.
        ++s_news;
        s_news.notify_all();
    }
    static int sleeps() { return s_sleeps.load(); }

private:
    // The count is taken and the waiting thread woken before the real sleep, so the lock holder
    // can commit while this connection sleeps and the busy handler's next try succeeds.
    static int countSleep(sqlite3_vfs *vfs, int microseconds)
    {
        ++s_sleeps;
        giveUp();
        return s_baseSleep(vfs, microseconds);
    }
    sqlite3_vfs m_vfs;
    static inline std::atomic<int> s_sleeps{0};
    static inline std::atomic<int> s_news{0}; // sleeps and give-ups
    static inline int (*s_baseSleep)(sqlite3_vfs *, int) = nullptr;
};

// Counts the counts SQLite runs ("SELECT count(*) FROM (" ...) on every connection
// opened after the first counter is made.
class CountWatch
{
public:
    // The auto extension is installed once for the whole process by a function-local static,
    // however many watches are made; s_counts is never reset, so callers compare the count before
    // and after what they measure.
    CountWatch()
    {
        static const bool installed = [] {
            // sqlite3_auto_extension runs watch on each connection opened from now on; connections
            // opened before the first watch are not traced.
            sqlite3_auto_extension(reinterpret_cast<void (*)()>(&watch));
            return true;
        }();
        Q_UNUSED(installed);
    }
    static int counts() { return s_counts.load(); }

private:
    // For SQLITE_TRACE_STMT the last argument is the statement's unexpanded SQL text; only texts
    // that begin with the exact, case-sensitive 22 characters of "SELECT count(*) FROM (" are
    // counted, so a count written any other way is not seen.
    static int traced(unsigned kind, void *, void *, void *sql)
    {
        if (kind == SQLITE_TRACE_STMT &&
            qstrncmp(static_cast<const char *>(sql), "SELECT count(*) FROM (", 22) == 0)
            ++s_counts;
        return 0;
    }
    static int watch(sqlite3 *db, char **, const sqlite3_api_routines *)
    {
        // Asks SQLite to call traced as each statement of this connection starts to run.
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &traced, nullptr);
        return SQLITE_OK;
    }
    static inline std::atomic<int> s_counts{0};
};

// How SQLite runs a statement, one line a step of its plan.
QString queryPlan(Database &db, const Query &query)
{
    // The statement's own bound values are passed with the EXPLAIN QUERY PLAN text, so the plan is
    // the one for the statement as it really runs; the detail column holds each step's
    // description.
    RecordSet plan = db.select({QStringLiteral("EXPLAIN QUERY PLAN ") + query.text, query.values});
    QStringList steps;
    for (; !plan.atEnd(); plan.moveNext())
        steps << plan.field(QStringLiteral("detail"));
    return steps.join(QLatin1Char('\n'));
}

} // namespace

class TestData : public QObject
{
    Q_OBJECT

private:
    // Holds every bank of the run and is removed when the test object is destroyed.
    QTemporaryDir m_dir;
    // The shared statement bank; tests that use it must not change the file, or the counts other
    // tests expect from it no longer hold.
    QString m_path;
    // Raised for each fixture so every fresh bank gets a folder of its own and no test sees
    // another's writes.
    int m_fixture = 0;

    // A fresh copy of the sample bank for each test that writes.
    QString newBank(const bankgen::Bank &bank = bankgen::sampleBank())
    {
        // For example the third fixture goes into "bank3" under the temporary folder.
        const QString folder = m_dir.filePath(QStringLiteral("bank%1").arg(++m_fixture));
        QString error;
        // createProgramFolder returns the path of the bank it made in the folder, or an empty path
        // with the reason in error.
        const QString path = bankgen::createProgramFolder(folder, bank, &error);
        // qFatal ends the whole run: without its bank no later step of the test could mean
        // anything.
        if (path.isEmpty())
            qFatal("fixture: %s", qPrintable(error));
        return path;
    }

    // The bank the statement tests run on: markers in mixed case, a NULL level, a
    // chapter name stored in another letter case, an apostrophe in a chapter name.
    static bankgen::Bank statementBank()
    {
        // Question index i holds Call number i + 1, so the marks set below decide the Call lists
        // statementResults expects.
        bankgen::Bank bank = bankgen::sampleBank(); // 0-3 Safety Rules, 4-6 Ohm's Law, 7-8 Road Signs
        // Questions 0 and 4 carry the mark in upper and lower case, so a statement that compares
        // through UPPER finds both: Calls 1 and 5.
        bank.questions[0].x = QStringLiteral("X");
        bank.questions[4].x = QStringLiteral("x");
        // Questions 5 and 8 give Calls 6 and 9 for the Elephant statements, again in mixed case.
        bank.questions[5].elephant = QStringLiteral("X");
        bank.questions[8].elephant = QStringLiteral("x");
        // Question 1 is no longer "R" and question 6 is NULL, so the unanswered statements leave
        // out Calls 2 and 7.
        bank.questions[1].remember = QStringLiteral("X");
        bank.questions[6].remember = QString(); // copied into the chapter: neither answered nor unanswered
        // Questions 2 and 5 are at level 2 (Calls 3 and 6); question 7 has a NULL level and so is
        // at neither level 1 nor level 2.
        bank.questions[2].ff = QStringLiteral("2");
        bank.questions[5].ff = QStringLiteral("2");
        bank.questions[7].ff = QString();
        // The chapter text of question 6 is stored in another letter case, yet the chapter reads
        // must still find Calls 5, 6 and 7 for Ohm's Law.
        bank.questions[6].chapter = QStringLiteral("OHM'S law");
        // The only memo with "fuse" in it, so a search for "FUSE" finds Call 4 alone.
        bank.questions[3].memo = QStringLiteral("remember the fuse");
        return bank;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Built once for the run; every read-only test opens its own connection on it.
        m_path = newBank(statementBank());
    }

    // ---- values ----

    // Text goes into and out of SQLite byte for byte: what another program stored
    // (a NUL, bytes that are no UTF-8) reads as a QString that, bound as a value,
    // finds the same row and writes back the same bytes.
    void textTravelsByteForByte_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("plain") << QByteArray("Road Signs");
        QTest::newRow("quotes") << QByteArray("Ohm's \"Law\"");
        QTest::newRow("a NUL") << QByteArray("Bad\0Chapter", 11);
        QTest::newRow("UTF-8, four bytes too") << QByteArray("caf\xc3\xa9 \xf0\x9f\x94\xa5");
        QTest::newRow("Latin-1 byte") << QByteArray("Caf\xe9");
        QTest::newRow("stray continuation") << QByteArray("a\x80z");
        QTest::newRow("cut sequence at the end") << QByteArray("cut \xe4\xb8");
        QTest::newRow("overlong slash") << QByteArray("\xc0\xaf");
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80x");
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80");
        QTest::newRow("0xFF then valid") << QByteArray("\xff\xc3\xa9");
    }
    void textTravelsByteForByte()
    {
        QFETCH(QByteArray, bytes);
        // Pointer and size, not a C string, so the "a NUL" row keeps all 11 bytes instead of
        // ending at the NUL.
        const QString text = textFromBank(bytes.constData(), bytes.size());
        // Every row, valid UTF-8 or not, must give back exactly the bytes it came from.
        QCOMPARE(textForBank(text), bytes);
        // Only for valid UTF-8 is the QString pinned to the ordinary decode; for other bytes any
        // text that round-trips is accepted.
        if (QUtf8StringView(bytes).isValidUtf8())
            QCOMPARE(text, QString::fromUtf8(bytes));

        Database db;
        QVERIFY(db.open(m_path));
        // Upper case because SQLite's hex() writes upper-case digits, which the comparisons below
        // rely on.
        const QString hex = QString::fromLatin1(bytes.toHex().toUpper());
        // A TEMP table lives only in this connection and is not written to the file, so the shared
        // bank is left as it was.
        QVERIFY(db.executeWithoutPremise(QStringLiteral("CREATE TEMP TABLE Odd (Name TEXT)")));
        // CAST of a blob literal stores the raw bytes as text without any binding of this program,
        // the way another program's bytes would arrive.
        QVERIFY(db.executeWithoutPremise(QStringLiteral("INSERT INTO Odd VALUES (CAST(X'") + hex +
                                         "' AS TEXT))"));
        const RecordSet read = db.select(QStringLiteral("SELECT Name FROM Odd"));
        // Reading the stored bytes must give the same QString that textFromBank made from them.
        QCOMPARE(read.field(QStringLiteral("Name")), text);
        QCOMPARE(
            db.select(QStringLiteral("SELECT count(*) FROM Odd WHERE Name = ?"), {text}).value(0).toInt(), 1);
        // hex of the bound value shows the exact bytes the binding produced, which must be the
        // original ones.
        QCOMPARE(db.select(QStringLiteral("SELECT hex(?)"), {text}).field(0), hex);
        // A row inserted through Database with the same text must store the same bytes, so two
        // rows now have that hex.
        QVERIFY(db.insertWithoutPremise(QStringLiteral("Odd"), {{QStringLiteral("Name"), text}}));
        QCOMPARE(
            db.select(QStringLiteral("SELECT count(*) FROM Odd WHERE hex(Name) = ?"), {hex}).value(0).toInt(),
            2);
    }

    void upperAgreesWithSqlite_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << "ohm's law 12 abc xyz";
        QTest::newRow("mixed") << "Road Signs";
        QTest::newRow("accents") << QStringLiteral("caf\u00e9 \u00e0 la cr\u00e8me");
        QTest::newRow("sharp s") << QStringLiteral("stra\u00dfe");
        QTest::newRow("dotless i") << QStringLiteral("\u0131stanbul");
        QTest::newRow("greek") << QStringLiteral("\u03b1\u03b2\u03b3 omega");
        QTest::newRow("ligature") << QStringLiteral("\ufb01le");
    }
    void upperAgreesWithSqlite()
    {
        QFETCH(QString, text);
        Database db;
        QVERIFY(db.open(m_path));
        // The expected value is whatever this SQLite build's UPPER returns, so upperAscii is held
        // to SQLite's own folding; the statement builders upper-case chapter names in C++ and
        // compare them with UPPER(Chapter), so both sides must fold alike.
        RecordSet rs = db.select(QStringLiteral("SELECT UPPER(?) AS u"), {text});
        QVERIFY(!rs.atEnd());
        QCOMPARE(upperAscii(text), rs.field(QStringLiteral("u")));
    }

    void numeric_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<double>("value");
        // isNumeric wants the whole text to be one number, blanks allowed around it; val reads the
        // number at the start.
        QTest::newRow("integer") << "12" << true << 12.0;
        QTest::newRow("blanks") << "  7 " << true << 7.0;
        QTest::newRow("sign") << "-3" << true << -3.0;
        QTest::newRow("plus") << "+4" << true << 4.0;
        QTest::newRow("fraction") << "2.5" << true << 2.5;
        QTest::newRow("leading point") << ".5" << true << 0.5;
        QTest::newRow("trailing point") << "5." << true << 5.0;
        QTest::newRow("exponent") << "1e3" << true << 1000.0;
        QTest::newRow("signed exponent") << "2.5E-1" << true << 0.25;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blank") << "   " << false << 0.0;
        QTest::newRow("word") << "twelve" << false << 0.0;
        // Not numeric, yet val still reads the leading number: "12abc" gives 12, "1 2" gives 1,
        // "1e" gives 1 and "1,5" gives 1.
        QTest::newRow("prefix") << "12abc" << false << 12.0;
        QTest::newRow("inner blank") << "1 2" << false << 1.0;
        QTest::newRow("bare exponent") << "1e" << false << 1.0;
        // Words that some parsers take as numbers (nan, inf, Infinity) and hex are neither numeric
        // nor read as a value: val gives 0.
        QTest::newRow("nan") << "nan" << false << 0.0;
        QTest::newRow("inf") << "inf" << false << 0.0;
        QTest::newRow("Infinity") << "Infinity" << false << 0.0;
        QTest::newRow("hex") << "0x10" << false << 0.0;
        QTest::newRow("point only") << "." << false << 0.0;
        QTest::newRow("sign only") << "-" << false << 0.0;
        QTest::newRow("comma") << "1,5" << false << 1.0;
    }
    void numeric()
    {
        QFETCH(QString, text);
        QFETCH(bool, numeric);
        QFETCH(double, value);
        QCOMPARE(isNumeric(text), numeric);
        QCOMPARE(val(text), value);
    }

    void int32_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");
        // toInt32 drops the fraction toward zero and clamps to the int range: 99.99 gives 99, -2.7
        // gives -2, 1e12 gives INT_MAX, and NaN gives 0.
        QTest::newRow("whole") << 42.0 << 42;
        QTest::newRow("fraction dropped") << 99.99 << 99;
        QTest::newRow("negative fraction toward zero") << -2.7 << -2;
        QTest::newRow("huge") << 1e12 << std::numeric_limits<int>::max();
        QTest::newRow("huge negative") << -1e12 << std::numeric_limits<int>::min();
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity()
                                  << std::numeric_limits<int>::max();
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 0;
    }
    void int32()
    {
        QFETCH(double, value);
        QFETCH(int, expected);
        QCOMPARE(toInt32(value), expected);
    }

    void wholeNumbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // format0 rounds to a whole number with no exponent and no sign on zero: 66.6 gives "67",
        // 20000000.0 gives "20000000", -0.0 and NaN give "0".
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("whole") << 75.0 << "75";
        QTest::newRow("negative") << -3.0 << "-3";
        QTest::newRow("large, no exponent") << 20000000.0 << "20000000";
        QTest::newRow("rounded") << 66.6 << "67";
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << "0";
    }
    void wholeNumbers()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(format0(value), expected);
    }

    void all_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("all");
        // isAll matches "all" in any letter case and nothing else: a longer word or a leading
        // blank is a chapter name.
        QTest::newRow("All") << "All" << true;
        QTest::newRow("all") << "all" << true;
        QTest::newRow("ALL") << "ALL" << true;
        QTest::newRow("chapter") << "Allowed" << false;
        QTest::newRow("blank") << " All" << false;
        QTest::newRow("empty") << "" << false;
    }
    void all()
    {
        QFETCH(QString, text);
        QFETCH(bool, all);
        QCOMPARE(isAll(text), all);
    }

    // ---- connection ----

    void refusesWhatIsNoBank_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("text file") << "text";
        QTest::newRow("empty file") << "empty";
        QTest::newRow("folder") << "folder";
    }
    void refusesWhatIsNoBank()
    {
        QFETCH(QString, kind);
        const QString path = m_dir.filePath(QStringLiteral("not-a-bank-") + kind);
        QByteArray before;
        // The text and empty files are written with known bytes, kept in before, so the test can
        // prove afterwards that the failed open left them alone.
        if (kind == QLatin1String("text") || kind == QLatin1String("empty")) {
            before = kind == QLatin1String("text") ? QByteArray("Chapter;Question\nOne;Two\n") : QByteArray();
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(before);
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        }

        Database db;
        // Each kind is refused: not open, with a reason, and a select on the unopened connection
        // yields an empty set rather than rows.
        QVERIFY(!db.open(path));
        QVERIFY(!db.isOpen());
        QVERIFY(!db.lastError().isEmpty());
        QVERIFY(!db.select(st::chapters()).recordCount());

        // A missing file must not have been created by the open, and an existing file must still
        // hold exactly its old bytes; a folder has no bytes to compare.
        if (kind == QLatin1String("missing")) {
            QVERIFY(!QFileInfo::exists(path));
        } else if (kind != QLatin1String("folder")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), before);
        }
    }

    void executeCommitAndErrors()
    {
        const QString path = newBank();
        Database db;
        QVERIFY(db.open(path));
        QVERIFY(db.commitWithoutPremise()); // autocommit: nothing open, nothing to do

        // The error must name the table SQLite complained about.
        QVERIFY(!db.executeWithoutPremise(QStringLiteral("update NoSuchTable set X=''")));
        QVERIFY(db.lastError().contains(QLatin1String("NoSuchTable")));
        // A select that fails gives a set that is at its end with no rows, and the reason is in
        // lastError.
        RecordSet bad = db.select(QStringLiteral("select Nothing from Questions"));
        QVERIFY(bad.atEnd());
        QCOMPARE(bad.recordCount(), 0);
        QVERIFY(!db.lastError().isEmpty());

        // A transaction is visible to another connection only after commit().
        QVERIFY(db.executeWithoutPremise(QStringLiteral("BEGIN")));
        // The first statement of the memory clear, run inside the open transaction with the Snoop
        // update.
        QVERIFY(db.executeWithoutPremise(st::clearQuestionMemory().at(0)));
        QVERIFY(db.executeWithoutPremise(QStringLiteral("update Questions set Snoop='B'")));
        QVERIFY(db.commitWithoutPremise());
        Database other;
        QVERIFY(other.open(path));
        // The sample bank's 9 questions must all show B on the other connection once commit has
        // run.
        QCOMPARE(testing::columnValues(other.select(st::wholeBank()), QStringLiteral("Snoop")),
                 QStringList(9, QStringLiteral("B")));

        // Moving the connection keeps it open and usable.
        Database moved = std::move(db);
        QVERIFY(moved.isOpen());
        // The write through the moved connection runs in autocommit, so the other connection sees
        // it at once.
        QVERIFY(moved.executeWithoutPremise(st::clearSnoop()));
        QCOMPARE(testing::columnValues(other.select(st::wholeBank()), QStringLiteral("Snoop")),
                 QStringList(9, QString()));
    }

    // A change begun inside an open one is refused and leaves the open one as it was:
    // neither committed (another connection sees none of it) nor ended.
    void aChangeNeverBeginsInsideAnOpenOne_data()
    {
        QTest::addColumn<bool>("asHelper"); // the inner change through inOneTransaction
        QTest::addColumn<bool>("outerCommits");
        QTest::newRow("Transaction, outer commits") << false << true;
        QTest::newRow("Transaction, outer rolls back") << false << false;
        QTest::newRow("inOneTransaction, outer commits") << true << true;
        QTest::newRow("inOneTransaction, outer rolls back") << true << false;
    }
    void aChangeNeverBeginsInsideAnOpenOne()
    {
        QFETCH(bool, asHelper);
        QFETCH(bool, outerCommits);
        const QString path = newBank();
        Database db;
        Database other;
        QVERIFY(db.open(path));
        QVERIFY(other.open(path));
        auto snoops = [&] {
            return testing::columnValues(other.select(st::wholeBank()), QStringLiteral("Snoop"));
        };
        const QStringList before = snoops();
        {
            // The outer change that the inner attempts must leave untouched.
            Transaction outer(db, Premise::notNeeded());
            QVERIFY(outer.begun());
            QVERIFY(db.executeWithoutPremise(QStringLiteral("update Questions set Snoop='A'")));

            // QTest fails the test if this warning is not emitted, so the refusal must be logged,
            // not only returned.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("inside another one")));
            if (asHelper) {
                QString error;
                bool ran = false;
                // The helper must refuse before running its function: the lambda must not run and
                // the error is the nested-change text.
                QVERIFY(!inOneTransaction(
                    db, Premise::notNeeded(),
                    [&](Transaction &, QString *) {
                        ran = true;
                        return db.executeWithoutPremise(QStringLiteral("update Questions set Snoop='B'"));
                    },
                    &error));
                QVERIFY(!ran);
                QCOMPARE(error, QString::fromLatin1(kNestedChange));
            } else {
                // Made directly, the inner Transaction reports it did not begin, gives the same
                // error, and refuses to commit.
                Transaction inner(db, Premise::notNeeded());
                QVERIFY(!inner.begun());
                QCOMPARE(inner.lastError(), QString::fromLatin1(kNestedChange));
                QVERIFY(!inner.commit());
            }
            // The refused change ended nothing: the outer one is open and unseen.
            QVERIFY(db.inTransaction());
            QCOMPARE(snoops(), before);
            // Without commit the outer Transaction is ended by its destructor at the closing
            // brace, and the other connection must then see the old values.
            if (outerCommits)
                QVERIFY(outer.commit());
        }
        QVERIFY(!db.inTransaction());
        QCOMPARE(snoops(), outerCommits ? QStringList(before.size(), QStringLiteral("A")) : before);
    }

    void selectHoldsNoLock()
    {
        const QString path = newBank();
        Database writer;
        Database reader;
        QVERIFY(writer.open(path));
        QVERIFY(reader.open(path));
        // The set is filled by the select, so the writer can change the table while it lives and
        // the set still holds its 9 rows.
        RecordSet rs = reader.select(st::wholeBank());
        QVERIFY(writer.executeWithoutPremise(st::clearElephant()));
        QCOMPARE(rs.recordCount(), 9);
    }

    void busyConnectionWaitsForTheLock()
    {
        const QString path = newBank();
        // Made before the two connections, so both open through the counting VFS and the waiter's
        // busy sleeps are seen.
        const LockWaitWatch watch;
        Database holder;
        Database waiter;
        QVERIFY(holder.open(path));
        QVERIFY(waiter.open(path));
        // BEGIN IMMEDIATE takes the write lock at once, so the waiter's update cannot start until
        // the holder commits.
        QVERIFY(holder.executeWithoutPremise(QStringLiteral("BEGIN IMMEDIATE")));
        QVERIFY(holder.executeWithoutPremise(st::clearSnoop()));
        // Without a busy timeout the second writer would fail at once with "database is locked".
        // The lock is given up once the second writer waits for it.
        bool released = false;
        // Another thread commits for the holder once the waiter has begun to sleep, so the lock is
        // freed only while the waiter is really waiting.
        std::thread release([&holder, &released] {
            LockWaitWatch::awaitWaiting();
            released = holder.commitWithoutPremise();
        });
        // Blocks in SQLite's busy handler until the holder's commit frees the lock.
        const bool written = waiter.executeWithoutPremise(QStringLiteral("update Questions set Snoop='D'"));
        LockWaitWatch::giveUp(); // in case it never waited
        release.join();
        QVERIFY(released);
        // At least one sleep proves the write waited for the lock and did not simply run after the
        // commit.
        QVERIFY(LockWaitWatch::sleeps() > 0);
        QVERIFY2(written, qPrintable(waiter.lastError()));
        // D in every row shows the waiter's update ran after the holder's clear, not before it.
        QCOMPARE(testing::columnValues(holder.select(st::wholeBank()), QStringLiteral("Snoop")),
                 QStringList(9, QStringLiteral("D")));
    }

    // ---- record sets ----

    // Back is the study window's: the row before the current one, as stored now.
    void movesAndEnds()
    {
        Database db;
        QVERIFY(db.open(m_path));
        // Safety Rules holds the first four questions, QNUM 1 to 4.
        RecordSet rs = db.select(st::chapterSet(QStringLiteral("Safety Rules")));
        QCOMPARE(rs.recordCount(), 4);
        QVERIFY(!rs.atEnd());
        QCOMPARE(rs.field(QStringLiteral("QNUM")), QStringLiteral("1"));

        for (int i = 0; i < 3; ++i)
            rs.moveNext();
        QCOMPARE(rs.field(QStringLiteral("QNUM")), QStringLiteral("4"));
        rs.moveNext();
        QVERIFY(rs.atEnd());
        // Past the end there is no row, and every field reads as the empty text.
        QCOMPARE(rs.field(QStringLiteral("Question")), QString());
        rs.moveNext(); // past the end stays past the end
        QVERIFY(rs.atEnd());
        // Back from past the end lands on the last row, QNUM 4.
        rs.moveToStored(rs.position() - 1);
        QCOMPARE(rs.field(QStringLiteral("QNUM")), QStringLiteral("4"));

        rs.moveFirst();
        // Back from the first row leaves no current row; another step back then moveNext lands on
        // the first row again.
        rs.moveToStored(rs.position() - 1);
        QVERIFY(rs.atEnd());
        QCOMPARE(rs.field(QStringLiteral("Chapter")), QString());
        rs.moveToStored(rs.position() - 1);
        rs.moveNext();
        QCOMPARE(rs.field(QStringLiteral("QNUM")), QStringLiteral("1"));
        rs.moveLast();
        QCOMPARE(rs.field(QStringLiteral("QNUM")), QStringLiteral("4"));

        // An empty set stays at its end whatever move is made, and reads empty fields.
        RecordSet empty = db.select(st::chapterSet(QStringLiteral("No Such Chapter")));
        QCOMPARE(empty.recordCount(), 0);
        QVERIFY(empty.atEnd());
        QCOMPARE(empty.field(QStringLiteral("Chapter")), QString());
        empty.moveFirst();
        QVERIFY(empty.atEnd());
        empty.moveLast();
        QVERIFY(empty.atEnd());
        empty.moveToStored(empty.position() - 1);
        QVERIFY(empty.atEnd());
    }

    void nullsAndNames()
    {
        Database db;
        QVERIFY(db.open(m_path));
        RecordSet rs = db.select(st::wholeBank());
        // Six steps from the first row reach the seventh question, index 6 of statementBank, whose
        // Remember is NULL and whose chapter is stored in mixed case.
        for (int i = 0; i < 6; ++i)
            rs.moveNext();
        // Remember of the 7th question is NULL.
        QVERIFY(rs.value(QStringLiteral("Remember")).isNull());
        QCOMPARE(rs.field(QStringLiteral("Remember")), QString());
        QVERIFY(rs.field(QStringLiteral("picbox")).isEmpty());
        // Column names are matched in any letter case.
        QCOMPARE(rs.field(QStringLiteral("question")), rs.field(QStringLiteral("QUESTION")));
        QCOMPARE(rs.field(QStringLiteral("chapter")), QStringLiteral("OHM'S law"));
        // An unknown column reads as the empty text rather than failing.
        QCOMPARE(rs.field(QStringLiteral("no such column")), QString());
        // NULL and the empty text are different values but read the same.
        QVERIFY(!rs.value(QStringLiteral("Snoop")).isNull());
        QCOMPARE(rs.field(QStringLiteral("Snoop")), QString());
    }

    void updateWritesOnlyTheCurrentRow()
    {
        const QString path = newBank();
        Database db;
        Database other;
        QVERIFY(db.open(path));
        QVERIFY(other.open(path));
        QStringList before = dump(other, QStringLiteral("Questions"));

        // A lower-case chapter name still finds Ohm's Law, Calls 5 to 7.
        RecordSet rs = db.select(st::chapterSet(QStringLiteral("ohm's law")));
        rs.moveNext(); // second question of the chapter, row 6 of the bank
        // The other connection changes Memo of the very row the set stands on after the set read
        // it.
        QVERIFY(other.executeWithoutPremise(
            QStringLiteral("update Questions set Memo='changed elsewhere' where ID=6")));
        QVERIFY(rs.edit());
        // Column names in a different case than the table's.
        QVERIFY(rs.setField(QStringLiteral("x"), QStringLiteral("X")));
        QVERIFY(rs.setField(QStringLiteral("SNOOP"), QStringLiteral("C")));
        // testing::writeNow supplies the Transaction that update needs.
        QVERIFY(testing::writeNow(db, [&](data::Transaction &t) { return rs.update(t); }));
        QVERIFY(db.commitWithoutPremise());

        // The cached row is read back from the file, including the other connection's change.
        QCOMPARE(rs.field(QStringLiteral("X")), QStringLiteral("X"));
        QCOMPARE(rs.field(QStringLiteral("Memo")), QStringLiteral("changed elsewhere"));
        QCOMPARE(rs.field(QStringLiteral("QNUM")), QStringLiteral("2"));

        const QStringList after = dump(other, QStringLiteral("Questions"));
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < after.size(); ++i) {
            // Index 5 of the ID-ordered dump is ID 6, the edited row; every other row must equal
            // its dump from before, so the update touched one row only.
            if (i == 5) {
                QVERIFY(after[i].contains(QLatin1String("|X=X|")));
                QVERIFY(after[i].contains(QLatin1String("|Snoop=C|")));
            } else {
                QCOMPARE(after[i], before[i]);
            }
        }
    }

    void writesWithoutCurrentRowChangeNothing()
    {
        const QString path = newBank();
        Database db;
        QVERIFY(db.open(path));
        const QStringList before = dump(db, QStringLiteral("Questions"));

        RecordSet rs = db.select(st::chapterSet(QStringLiteral("Road Signs")));
        // moveLast then moveNext leaves the set past its end, with no row to edit.
        rs.moveLast();
        rs.moveNext();
        QVERIFY(rs.atEnd());
        QVERIFY(!rs.edit());
        QVERIFY(!rs.setField(QStringLiteral("X"), QStringLiteral("X")));
        QVERIFY(!testing::writeNow(db, [&](data::Transaction &t) { return rs.update(t); }));
        QVERIFY(!rs.lastError().isEmpty());
        // Deleting with no current row must fail too.
        QVERIFY(!testing::writeNow(db, [&](data::Transaction &t) { return rs.deleteRecord(t); }));

        // An edit begun on one row is dropped by a move, never written into the next row.
        rs.moveFirst();
        QVERIFY(rs.edit());
        QVERIFY(rs.setField(QStringLiteral("X"), QStringLiteral("X")));
        rs.moveNext();
        QVERIFY(!testing::writeNow(db, [&](data::Transaction &t) { return rs.update(t); }));

        // A set with no rows refuses edit, update and delete alike.
        RecordSet empty = db.select(st::chapterSet(QStringLiteral("No Such Chapter")));
        QVERIFY(!empty.edit());
        QVERIFY(!testing::writeNow(db, [&](data::Transaction &t) { return empty.update(t); }));
        QVERIFY(!testing::writeNow(db, [&](data::Transaction &t) { return empty.deleteRecord(t); }));

        // None of the refused writes may have changed any row.
        QCOMPARE(dump(db, QStringLiteral("Questions")), before);
    }

    void setsThatCannotBeWrittenBack_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("no ID column") << "select Question, X from Questions";
        QTest::newRow("join") << "select q.ID, q.X, c.Line from Questions q join Chapters c on "
                                 "UPPER(c.Chapter) = UPPER(q.Chapter)";
        // Each set lacks what a write-back needs: no ID, rows of two tables, or an X that is an
        // expression and not the column.
        QTest::newRow("expression") << "select ID, UPPER(X) as X from Questions";
    }
    void setsThatCannotBeWrittenBack()
    {
        QFETCH(QString, sql);
        const QString path = newBank();
        Database db;
        QVERIFY(db.open(path));
        const QStringList before = dump(db, QStringLiteral("Questions"));
        RecordSet rs = db.select(sql);
        QVERIFY(rs.recordCount() > 0);
        // The results of edit and setField are not checked; only update and deleteRecord are
        // required to fail, with a reason, and the table must be unchanged.
        rs.edit();
        rs.setField(QStringLiteral("X"), QStringLiteral("X"));
        QVERIFY(!testing::writeNow(db, [&](data::Transaction &t) { return rs.update(t); }));
        QVERIFY(!rs.lastError().isEmpty());
        QVERIFY(!testing::writeNow(db, [&](data::Transaction &t) { return rs.deleteRecord(t); }));
        QCOMPARE(dump(db, QStringLiteral("Questions")), before);
    }

    void deleteLeavesNoCurrentRowUntilTheNextMove()
    {
        const QString path = newBank();
        Database db;
        QVERIFY(db.open(path));
        const QStringList before = dump(db, QStringLiteral("Questions"));
        RecordSet rs = db.select(st::chapterSet(QStringLiteral("Safety Rules")));
        // The second row, QNUM 2, is deleted.
        rs.moveNext();
        QVERIFY(testing::writeNow(db, [&](data::Transaction &t) { return rs.deleteRecord(t); }));
        // The set's count drops with the delete, from 4 to 3.
        QCOMPARE(rs.recordCount(), 3);
        // The deleted row is gone and no other row took its place: nothing to read or write.
        QVERIFY(!rs.hasCurrentRow());
        QCOMPARE(rs.field(QStringLiteral("QNUM")), QString());
        QVERIFY(!rs.edit());
        QVERIFY(!rs.setField(QStringLiteral("X"), QStringLiteral("X")));
        QVERIFY(!testing::writeNow(db, [&](data::Transaction &t) { return rs.update(t); }));
        QVERIFY(!testing::writeNow(db, [&](data::Transaction &t) { return rs.deleteRecord(t); }));
        QCOMPARE(dump(db, QStringLiteral("Questions")).size(), before.size() - 1);
        // The next move after a delete lands on the row that followed the deleted one, QNUM 3.
        rs.moveNext();
        QCOMPARE(rs.field(QStringLiteral("QNUM")), QStringLiteral("3"));

        // Back from a deleted row is the row before it.
        QVERIFY(testing::writeNow(db, [&](data::Transaction &t) { return rs.deleteRecord(t); }));
        rs.moveToStored(rs.position() - 1);
        QCOMPARE(rs.field(QStringLiteral("QNUM")), QStringLiteral("1"));
        // Deleting the last row, QNUM 4, leaves the next move at the end.
        rs.moveLast();
        QVERIFY(testing::writeNow(db, [&](data::Transaction &t) { return rs.deleteRecord(t); }));
        rs.moveNext();
        QVERIFY(rs.atEnd());
        QCOMPARE(testing::columnValues(db.select(st::chapterSet(QStringLiteral("Safety Rules"))),
                                       QStringLiteral("QNUM")),
                 (QStringList{"1"}));
        // 9 questions less the three deleted leave 6.
        QCOMPARE(db.select(st::wholeBank()).recordCount(), 6);

        // A row deleted through another set is reported, not silently "deleted" again.
        RecordSet stale = db.select(st::chapterSet(QStringLiteral("Road Signs")));
        RecordSet same = db.select(st::chapterSet(QStringLiteral("Road Signs")));
        QVERIFY(testing::writeNow(db, [&](data::Transaction &t) { return same.deleteRecord(t); }));
        // The first Road Signs row was deleted through same; stale still holds it, so edit and
        // setField succeed on its copy but the writes to the file must fail.
        QVERIFY(!testing::writeNow(db, [&](data::Transaction &t) { return stale.deleteRecord(t); }));
        QVERIFY(stale.edit());
        QVERIFY(stale.setField(QStringLiteral("X"), QStringLiteral("X")));
        QVERIFY(!testing::writeNow(db, [&](data::Transaction &t) { return stale.update(t); }));
    }

    // Chapter, session and vocabulary deletes walk their set: delete, commit, move next,
    // until the end. Every row of the set must go, and nothing else.
    void deleteLoopRemovesEveryRow_data()
    {
        QTest::addColumn<Query>("sql");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("left");
        QTest::newRow("chapter questions")
            << st::chapterSet(QStringLiteral("Safety Rules")) << QStringLiteral("Questions") << 6;
        QTest::newRow("one-row chapter")
            << st::chapterSet(QStringLiteral("Lone Chapter")) << QStringLiteral("Questions") << 9;
        QTest::newRow("whole bank") << Query(st::wholeBank()) << QStringLiteral("Questions") << 0;
        QTest::newRow("vocabulary test") << Query(QStringLiteral("select ID, Terms, Def, Extra from Vocab"))
                                         << QStringLiteral("Vocab") << 0;
        QTest::newRow("saved sessions")
            << Query(QStringLiteral(
                   "select Date, Time, ID, Question, Answer, QNUM, A, B, C, D, Chapter, Picture, "
                   "Call, E, picbox, X, Memo, Page, FF, Elephant, Snoop, Clone, Right, Wrong, "
                   "Bookmark, Total,  Score, D_Strip1, Video, Teach, Remember, XX from Clone"))
            << QStringLiteral("Clone") << 0;
    }
    void deleteLoopRemovesEveryRow()
    {
        QFETCH(Query, sql);
        QFETCH(QString, table);
        QFETCH(int, left);
        bankgen::Bank bank = bankgen::sampleBank();
        // One more chapter with a single question makes 10 questions: deleting Safety Rules leaves
        // 6, deleting Lone Chapter leaves 9.
        bank.addChapter(QStringLiteral("Lone Chapter"), 1);
        for (const char *word : {"Ohm", "Watt", "Volt", "Ampere"})
            bank.vocab.append({QString::fromLatin1(word), QStringLiteral("a unit"), QString()});
        // Five saved-session rows whose bookmarks run 1, 1, 2, 2, 3, since (k + 1) / 2 drops the
        // fraction.
        for (int k = 1; k <= 5; ++k) {
            bankgen::CloneRow row;
            row.question = QStringLiteral("Q%1").arg(k);
            row.bookmark = QString::number((k + 1) / 2);
            bank.clones.append(row);
        }
        const QString path = newBank(bank);
        Database db;
        QVERIFY(db.open(path));

        RecordSet rs = db.select(sql);
        const int rows = rs.recordCount();
        QVERIFY(rows > 0);
        int deleted = 0;
        // After each delete the set has no current row, so moveNext steps to the row after the
        // deleted one and every row is visited once; a loop that skipped rows would leave some
        // behind.
        for (rs.moveFirst(); !rs.atEnd(); rs.moveNext()) {
            QVERIFY(testing::writeNow(db, [&](data::Transaction &t) { return rs.deleteRecord(t); }));
            // Committed after each delete, as the delete commands of the program do.
            QVERIFY(db.commitWithoutPremise());
            ++deleted;
        }
        QCOMPARE(deleted, rows);
        // The set must be empty and the table must keep only the rows outside the set.
        QCOMPARE(rs.recordCount(), 0);
        QCOMPARE(db.select(QStringLiteral("SELECT * FROM ") + table).recordCount(), left);
    }

    void insertAppendsInTableOrder()
    {
        const QString path = newBank();
        Database db;
        QVERIFY(db.open(path));
        // The new chapter must come last in the chapters' order, and its Line, not given, stays
        // NULL.
        QVERIFY(db.insertWithoutPremise(QStringLiteral("Chapters"),
                                        {{QStringLiteral("Chapter"), QStringLiteral("Kirchhoff's Laws")}}));
        QVERIFY(db.commitWithoutPremise());
        RecordSet chapters = db.select(st::chapters());
        QCOMPARE(testing::columnValues(chapters, QStringLiteral("Chapter")),
                 (QStringList{"Safety Rules", "Ohm's Law", "Road Signs", "Kirchhoff's Laws"}));
        chapters.moveLast();
        QVERIFY(chapters.value(QStringLiteral("Line")).isNull());

        // An inserted question joins its chapter last, and lastInsertId gives the ID the row
        // received.
        QVERIFY(db.insertWithoutPremise(QStringLiteral("Questions"),
                                        {{QStringLiteral("Question"), QStringLiteral("New?")},
                                         {QStringLiteral("Chapter"), QStringLiteral("Road Signs")},
                                         {QStringLiteral("Remember"), QStringLiteral("R")}}));
        RecordSet rs = db.select(st::chapterSet(QStringLiteral("Road Signs")));
        rs.moveLast();
        QCOMPARE(rs.field(QStringLiteral("Question")), QStringLiteral("New?"));
        QCOMPARE(rs.field(QStringLiteral("ID")), QString::number(db.lastInsertId()));

        // An unknown table or column is refused with a reason and adds no chapter: the count stays
        // 4.
        QVERIFY(!db.insertWithoutPremise(QStringLiteral("NoSuchTable"),
                                         {{QStringLiteral("Chapter"), QStringLiteral("x")}}));
        QVERIFY(!db.lastError().isEmpty());
        QVERIFY(!db.insertWithoutPremise(QStringLiteral("Chapters"),
                                         {{QStringLiteral("NoSuchColumn"), QStringLiteral("x")}}));
        QCOMPARE(db.select(st::chapters()).recordCount(), 4);
    }

    void largeSelectIsQuick()
    {
        bankgen::Bank bank;
        // 20000 questions in one chapter, numbered by Call 1 to 20000.
        bank.addChapter(QStringLiteral("Big"), 20000);
        const QString path = newBank(bank);
        Database db;
        QVERIFY(db.open(path));
        // testing::threadCpuMs measures this thread's CPU time, as the comment below says.
        const qint64 start = testing::threadCpuMs();
        RecordSet rs = db.select(st::wholeBank());
        const qint64 ms = testing::threadCpuMs() - start;
        QCOMPARE(rs.recordCount(), 20000);
        rs.moveLast();
        QCOMPARE(rs.field(QStringLiteral("Call")), QStringLiteral("20000"));
        // Generous bound: it guards against per-row statements or copies, not against a slow or
        // busy machine (the time this thread computed, not the time that passed).
        QVERIFY2(ms < 1000, qPrintable(QStringLiteral("%1 ms").arg(ms)));
    }

    // ---- statements ----

    void statementTexts_data()
    {
        QTest::addColumn<Query>("actual");
        QTest::addColumn<Query>("expected");
        // The exact text of the whole-bank select; the statement rows below compare texts letter
        // for letter, blanks included, so a changed space fails here.
        const QString bank =
            QStringLiteral("select ID, Question, Answer, QNUM, A, B, C, D, Chapter, Picture, Call, E, "
                           "picbox, X, Memo, FF, Elephant, "
                           "Snoop, Photo, D_Strip1, Video, Teach, Remember, XX from Questions");
        QTest::newRow("marks") << Query(st::marks()) << Query("select ID, Key, XX from Mark");
        QTest::newRow("chapters") << Query(st::chapters()) << Query("select ID, Chapter, Line from Chapters");
        QTest::newRow("whole bank") << Query(st::wholeBank()) << Query(bank);
        // For "all", in any case, the chapter drops out and only a trailing blank is added; a
        // chapter name makes a WHERE with the name bound as a value.
        QTest::newRow("order all") << st::orderSet(QStringLiteral("all")) << Query(bank + QLatin1Char(' '));
        QTest::newRow("shuffle all") << st::shuffleSet(QStringLiteral("ALL"))
                                     << Query(bank + " order by random() ");
        // The chapter is upper-cased in C++ and bound as a value, so the apostrophe in it needs no
        // quoting in the text.
        QTest::newRow("chapter") << st::chapterSet(QStringLiteral("Ohm's Law"))
                                 << Query("SELECT * FROM Questions WHERE UPPER(Chapter) = ?", {"OHM'S LAW"});
        QTest::newRow("order chapter")
            << st::orderSet(QStringLiteral("Ohm's Law"))
            << Query("select * from Questions WHERE UPPER(Chapter) = ?", {"OHM'S LAW"});
        QTest::newRow("shuffle chapter")
            << st::shuffleSet(QStringLiteral("Road Signs"))
            << Query("select * from Questions WHERE UPPER(Chapter) = ? order by random()", {"ROAD SIGNS"});
        QTest::newRow("random chapter")
            << st::randomChapter(QStringLiteral("Safety Rules"), 20)
            << Query("select * from Questions WHERE UPPER(Chapter) = ? order by random() limit 20",
                     {"SAFETY RULES"});
        QTest::newRow("random all") << Query(st::randomAll(5))
                                    << Query("select * from Questions order by random() limit 5");
        // One placeholder for each chapter, in the order given, with the limit written into the
        // text.
        QTest::newRow("random chapters")
            << st::randomChapters({QStringLiteral("Safety Rules"), QStringLiteral("Road Signs")}, 25)
            << Query("select * from questions where UPPER(chapter) in (?,?)order by random() limit 25",
                     {"SAFETY RULES", "ROAD SIGNS"});
        // "All" keeps the two blanks where the chapter condition would go; the menu form has none.
        QTest::newRow("memory all") << st::questionMemory(QStringLiteral("All"))
                                    << Query("SELECT * FROM Questions WHERE UPPER(X) = 'X'  ");
        QTest::newRow("memory menu") << Query(st::questionMemoryWholeBank())
                                     << Query("SELECT * FROM Questions WHERE UPPER(X) = 'X'");
        QTest::newRow("memory chapter")
            << st::questionMemory(QStringLiteral("Ohm's Law"))
            << Query("SELECT * FROM Questions WHERE UPPER(X) = 'X'  And UPPER(Chapter) = ?", {"OHM'S LAW"});
        QTest::newRow("unanswered all") << st::unanswered(QStringLiteral("all"))
                                        << Query("SELECT * FROM Questions WHERE UPPER(Remember) = 'R'  ");
        QTest::newRow("unanswered chapter")
            << st::unanswered(QStringLiteral("Road Signs"))
            << Query("SELECT * FROM Questions WHERE UPPER(Remember) = 'R'  And UPPER(Chapter) = ?",
                     {"ROAD SIGNS"});
        QTest::newRow("elephant all") << st::elephant(QStringLiteral("ALL"))
                                      << Query("SELECT * FROM Questions WHERE UPPER(Elephant) = 'X'  ");
        QTest::newRow("elephant menu")
            << Query(st::elephantWholeBank()) << Query("SELECT * FROM Questions WHERE UPPER(Elephant) = 'X'");
        QTest::newRow("elephant chapter")
            << st::elephant(QStringLiteral("Road Signs"))
            << Query("SELECT * FROM Questions WHERE UPPER(Elephant) = 'X'  And UPPER(Chapter) = ?",
                     {"ROAD SIGNS"});
        QTest::newRow("level all") << st::level(1, QStringLiteral("All"))
                                   << Query("SELECT * FROM Questions WHERE UPPER(FF) = '1'");
        QTest::newRow("level chapter")
            << st::level(2, QStringLiteral("Ohm's Law"))
            << Query("SELECT * FROM Questions WHERE UPPER(FF) = '2'  And UPPER(Chapter) = ?", {"OHM'S LAW"});
        // The same %text% value is bound six times, once for each column searched, so an
        // apostrophe travels as a value too.
        QTest::newRow("search") << st::search(QStringLiteral("o'clock"))
                                << Query("SELECT * FROM Questions WHERE (Question) Like ?  Or  (A) Like ? Or "
                                         " (B) Like ? Or  (C) Like ? "
                                         "Or  (D) Like ? Or (Memo) Like ?",
                                         QVariantList(6, QStringLiteral("%o'clock%")));
        QTest::newRow("every question") << Query(st::everyQuestion()) << Query("SELECT * FROM Questions");
        QTest::newRow("clear snoop") << Query(st::clearSnoop()) << Query("update Questions set Snoop=''");
        // The memory clear is two statements; joined with ';' here only to compare them as one
        // text.
        QTest::newRow("clear memory") << Query(st::clearQuestionMemory().join(QLatin1Char(';')))
                                      << Query("update Questions set X='';update Questions set Remember='R'");
        QTest::newRow("clear elephant")
            << Query(st::clearElephant()) << Query("update Questions set Elephant=''");
        QTest::newRow("settings")
            << Query(settingsStatement())
            << Query("select ID, fontmain, fontbold, fontItal, fontColor, backcolor, balloon, skin, "
                     "Images, state, Call, Correct, Incorrect, Score, Count, Total, Chapter, Date1, "
                     "Time1, User, First from Settings1");
    }
    void statementTexts()
    {
        QFETCH(Query, actual);
        QFETCH(Query, expected);
        // Text and bound values are both compared, so a value moved into the text, or the other
        // way round, fails.
        QCOMPARE(actual.text, expected.text);
        QCOMPARE(actual.values, expected.values);
    }

    void statementResults_data()
    {
        QTest::addColumn<Query>("sql");
        QTest::addColumn<QStringList>("calls"); // the Call numbers selected, in order
        const QStringList bank = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
        QTest::newRow("whole bank") << Query(st::wholeBank()) << bank;
        QTest::newRow("All") << st::chapterOrAll(QStringLiteral("All")) << bank;
        QTest::newRow("all") << st::chapterOrAll(QStringLiteral("all")) << bank;
        QTest::newRow("ALL ordered") << st::orderSet(QStringLiteral("ALL")) << bank;
        // The chapter name in odd case still finds Calls 5, 6 and 7, including question 6 whose
        // stored chapter is "OHM'S law".
        QTest::newRow("apostrophe, any case")
            << st::chapterSet(QStringLiteral("ohm's LAW")) << QStringList{"5", "6", "7"};
        QTest::newRow("apostrophe ordered")
            << st::orderSet(QStringLiteral("Ohm's Law")) << QStringList{"5", "6", "7"};
        // From statementBank: questions 0 and 4 carry the mark as "X" and "x", so Calls 1 and 5.
        QTest::newRow("memory all") << st::questionMemory(QStringLiteral("All")) << QStringList{"1", "5"};
        QTest::newRow("memory menu") << Query(st::questionMemoryWholeBank()) << QStringList{"1", "5"};
        QTest::newRow("memory chapter")
            << st::questionMemory(QStringLiteral("Ohm's Law")) << QStringList{"5"};
        // Question 1 is marked otherwise and question 6 is NULL, so Calls 2 and 7 drop out of the
        // nine.
        QTest::newRow("unanswered all")
            << st::unanswered(QStringLiteral("all")) << QStringList{"1", "3", "4", "5", "6", "8", "9"};
        QTest::newRow("unanswered chapter")
            << st::unanswered(QStringLiteral("Ohm's Law")) << QStringList{"5", "6"};
        QTest::newRow("elephant all") << st::elephant(QStringLiteral("All")) << QStringList{"6", "9"};
        QTest::newRow("elephant menu") << Query(st::elephantWholeBank()) << QStringList{"6", "9"};
        QTest::newRow("elephant chapter") << st::elephant(QStringLiteral("Road Signs")) << QStringList{"9"};
        // Questions 2 and 5 are level 2 and question 7 is NULL, so Calls 3, 6 and 8 are not at
        // level 1.
        QTest::newRow("level 1 all") << st::level(1, QStringLiteral("ALL"))
                                     << QStringList{"1", "2", "4", "5", "7", "9"};
        QTest::newRow("level 2 all") << st::level(2, QStringLiteral("all")) << QStringList{"3", "6"};
        QTest::newRow("level 2 chapter") << st::level(2, QStringLiteral("Ohm's Law")) << QStringList{"6"};
        QTest::newRow("level 1 chapter, NULL level")
            << st::level(1, QStringLiteral("Road Signs")) << QStringList{"9"};
        // The sample question texts read "Question N of Chapter", so the second question of each
        // chapter matches: Calls 2, 6 and 9.
        QTest::newRow("search question")
            << st::search(QStringLiteral("question 2 of")) << QStringList{"2", "6", "9"};
        QTest::newRow("search apostrophe")
            << st::search(QStringLiteral("of Ohm's")) << QStringList{"5", "6", "7"};
        // LIKE ignores ASCII letter case, so "FUSE" finds the memo of question 3, Call 4.
        QTest::newRow("search notes") << st::search(QStringLiteral("FUSE")) << QStringList{"4"};
        QTest::newRow("every question") << Query(st::everyQuestion()) << bank;
    }
    void statementResults()
    {
        QFETCH(Query, sql);
        QFETCH(QStringList, calls);
        Database db;
        QVERIFY(db.open(m_path));
        RecordSet rs = db.select(sql);
        QVERIFY2(db.lastError().isEmpty(), qPrintable(db.lastError()));
        QCOMPARE(testing::columnValues(rs, QStringLiteral("Call")), calls);
    }

    // A statement that does not prepare is refused with SQLite's own reason, never
    // as an empty one: the notice tells the student what went wrong.
    void aStatementThatDoesNotPrepareSaysWhy_data()
    {
        QTest::addColumn<bool>("select");
        QTest::addColumn<Query>("sql");
        QTest::addColumn<QString>("reason");
        QTest::newRow("select, no such table")
            << true << Query(QStringLiteral("SELECT * FROM Nowhere")) << "no such table: Nowhere";
        QTest::newRow("select with a value, no such column")
            << true << Query(QStringLiteral("SELECT Nowhat FROM Questions WHERE ID = ?"), {1})
            << "no such column: Nowhat";
        QTest::newRow("write with a value, no such table")
            << false << Query(QStringLiteral("UPDATE Nowhere SET X = ?"), {1}) << "no such table: Nowhere";
        // A blank statement is refused with this program's own reason rather than an empty one.
        QTest::newRow("empty select") << true << Query(QStringLiteral("  ")) << "Empty statement.";
    }
    void aStatementThatDoesNotPrepareSaysWhy()
    {
        QFETCH(bool, select);
        QFETCH(Query, sql);
        QFETCH(QString, reason);
        Database db;
        QVERIFY(db.open(m_path));
        // A failed select gives an empty set, a failed write returns false; in both cases
        // lastError must be SQLite's message word for word.
        if (select)
            QCOMPARE(db.select(sql).recordCount(), 0);
        else
            QVERIFY(!db.executeWithoutPremise(sql));
        QCOMPARE(db.lastError(), reason);
    }

    void randomStatements_data()
    {
        QTest::addColumn<Query>("sql");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("allowed");
        const QStringList ohm = {"5", "6", "7"};
        QTest::newRow("shuffle all") << st::shuffleSet(QStringLiteral("All")) << 9
                                     << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"};
        QTest::newRow("shuffle chapter") << st::shuffleSet(QStringLiteral("ohm's law")) << 3 << ohm;
        QTest::newRow("random chapter") << st::randomChapter(QStringLiteral("Ohm's Law"), 2) << 2 << ohm;
        // A limit of 50 on a chapter of 3 gives its 3 questions.
        QTest::newRow("random chapter, more than it has")
            << st::randomChapter(QStringLiteral("Ohm's Law"), 50) << 3 << ohm;
        QTest::newRow("random all") << Query(st::randomAll(4)) << 4
                                    << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"};
        QTest::newRow("random chapters")
            << st::randomChapters({QStringLiteral("Ohm's Law"), QStringLiteral("road signs")}, 4) << 4
            << QStringList{"5", "6", "7", "8", "9"};
    }
    void randomStatements()
    {
        QFETCH(Query, sql);
        QFETCH(int, count);
        QFETCH(QStringList, allowed);
        Database db;
        QVERIFY(db.open(m_path));
        const QStringList calls = testing::columnValues(db.select(sql), QStringLiteral("Call"));
        QVERIFY2(db.lastError().isEmpty(), qPrintable(db.lastError()));
        QCOMPARE(calls.size(), count);
        // As many distinct Calls as rows: no question comes twice.
        QCOMPARE(QSet<QString>(calls.begin(), calls.end()).size(), count);
        // Every Call must come from the chapters asked for.
        for (const QString &call : calls)
            QVERIFY(allowed.contains(call));
    }

    void clears()
    {
        const QString path = newBank(statementBank());
        Database db;
        QVERIFY(db.open(path));
        // Snoop is first set so that the clear has something to clear.
        QVERIFY(db.executeWithoutPremise(QStringLiteral("update Questions set Snoop='A'")));
        QVERIFY(db.executeWithoutPremise(st::clearSnoop()));
        for (const QString &sql : st::clearQuestionMemory())
            QVERIFY(db.executeWithoutPremise(sql));
        QCOMPARE(db.select(st::questionMemory(QStringLiteral("All"))).recordCount(), 0);
        // After the memory clear every question is unanswered again, all 9.
        QCOMPARE(db.select(st::unanswered(QStringLiteral("All"))).recordCount(), 9);
        QCOMPARE(db.select(st::elephant(QStringLiteral("All"))).recordCount(), 2); // left by the memory clear
        QVERIFY(db.executeWithoutPremise(st::clearElephant()));
        QCOMPARE(db.select(st::elephant(QStringLiteral("All"))).recordCount(), 0);
        QCOMPARE(testing::columnValues(db.select(st::wholeBank()), QStringLiteral("Snoop")),
                 QStringList(9, QString()));
    }

    void positionMarks()
    {
        Database db;
        QVERIFY(db.open(m_path));
        RecordSet wq = db.select(st::marks());
        // The sample bank holds 200 marks with IDs 1 to 200, none set.
        QCOMPARE(wq.recordCount(), 200);
        QCOMPARE(wq.field(QStringLiteral("ID")), QStringLiteral("1"));
        wq.moveLast();
        QCOMPARE(wq.field(QStringLiteral("id")), QStringLiteral("200"));
        QCOMPARE(wq.field(QStringLiteral("XX")), QString());
    }

    // ---- shared rows, counts and the current marks ----

    // A select or count repeated after a write must show the write, whatever made it.
    void repeatedSelectShowsEveryWrite_data()
    {
        QTest::addColumn<QString>("write");
        QTest::newRow("update through a record set") << "set update";
        QTest::newRow("delete through a record set") << "set delete";
        QTest::newRow("execute") << "execute";
        QTest::newRow("insert") << "insert";
        QTest::newRow("another connection's commit") << "other";
        QTest::newRow("a column added") << "alter";
        QTest::newRow("a rolled-back transaction") << "rollback";
    }

    void repeatedSelectShowsEveryWrite()
    {
        QFETCH(QString, write);
        const QString path = newBank();
        const QString statement = QStringLiteral("SELECT * FROM Questions");
        Database db;
        QVERIFY(db.open(path));
        // For the rollback case the insert is made before the held select and count, so held holds
        // a row that the rollback then takes away.
        if (write == QLatin1String("rollback")) {
            QVERIFY(db.executeWithoutPremise(QStringLiteral("BEGIN")));
            QVERIFY(db.executeWithoutPremise(
                QStringLiteral("insert into Questions (Question) values ('rolled back')")));
        }
        const RecordSet held = db.select(statement); // keeps the rows an identical select could share
        const int counted = db.count(statement).recordCount(); // and the count that could be kept
        QCOMPARE(counted, held.recordCount());
        if (write == QLatin1String("set update") || write == QLatin1String("set delete")) {
            // A second set from the same statement, which may share its rows with held; it writes
            // the second row.
            RecordSet writer = db.select(statement);
            writer.moveNext();
            if (write == QLatin1String("set update")) {
                QVERIFY(writer.setField(QStringLiteral("Snoop"), QStringLiteral("Z")));
                QVERIFY(testing::writeNow(db, [&](data::Transaction &t) { return writer.update(t); }));
            } else {
                QVERIFY(testing::writeNow(db, [&](data::Transaction &t) { return writer.deleteRecord(t); }));
            }
        } else if (write == QLatin1String("execute")) {
            QVERIFY(db.executeWithoutPremise(QStringLiteral("update Questions set Snoop='Z' where ID=3")));
        } else if (write == QLatin1String("insert")) {
            QVERIFY(db.insertWithoutPremise(QStringLiteral("Questions"),
                                            {{QStringLiteral("Question"), QStringLiteral("new")}}));
        } else if (write == QLatin1String("other")) {
            Database other;
            QVERIFY(other.open(path));
            QVERIFY(other.executeWithoutPremise(
                QStringLiteral("insert into Questions (Question) values ('other')")));
        } else if (write == QLatin1String("alter")) {
            QVERIFY(db.executeWithoutPremise(
                QStringLiteral("ALTER TABLE Questions ADD COLUMN Extra TEXT DEFAULT 'e'")));
        } else {
            QVERIFY(db.executeWithoutPremise(QStringLiteral("ROLLBACK")));
        }
        // A connection opened after the write shares nothing with db and gives the rows as stored.
        Database fresh;
        QVERIFY(fresh.open(path));
        QCOMPARE(rows(db.select(statement)), rows(fresh.select(statement)));
        // Each write changes what the statement returns, so a select that handed back held's rows
        // unchanged would fail here.
        QVERIFY(rows(db.select(statement)) != rows(held));
        // The count must follow the write as the select does.
        QCOMPARE(db.count(statement).recordCount(), fresh.count(statement).recordCount());
    }

    // Identical selects share their rows until one of them writes: the others keep what they read.
    void setsSharingRowsStayApart()
    {
        const QString path = newBank();
        Database db;
        QVERIFY(db.open(path));
        RecordSet first = db.select(st::wholeBank());
        RecordSet second = db.select(st::wholeBank());
        const QStringList before = rows(first);
        QCOMPARE(rows(second), before);
        // Made before the write, copy must keep the rows as read.
        RecordSet copy = second;
        // second stands on its first row; setField before edit is accepted here.
        QVERIFY(second.setField(QStringLiteral("Snoop"), QStringLiteral("Z")));
        QVERIFY(testing::writeNow(db, [&](data::Transaction &t) { return second.update(t); }));
        QCOMPARE(second.field(QStringLiteral("Snoop")), QStringLiteral("Z"));
        // first and copy must still give what they read, while second shows its write.
        QCOMPARE(rows(first), before);
        QCOMPARE(rows(copy), before);
        QVERIFY(testing::writeNow(db, [&](data::Transaction &t) { return second.deleteRecord(t); }));
        // The delete through second leaves first with all 9 rows and second with 8.
        QCOMPARE(first.recordCount(), 9);
        QCOMPARE(second.recordCount(), 8);
        // second's Snoop values must match the bank as now stored.
        QCOMPARE(testing::columnValues(db.select(st::wholeBank()), QStringLiteral("Snoop")),
                 testing::columnValues(second, QStringLiteral("Snoop")));
    }

    // A set whose connection reads some columns on demand gives, row by row and
    // column by column, what a set holding every column gives; a row gone from the
    // bank since is told, not read as empty, while the columns held still read.
    void columnsReadOnDemandGiveWhatIsHeld_data()
    {
        QTest::addColumn<Query>("statement");
        QTest::newRow("the whole bank") << Query(st::wholeBank());
        QTest::newRow("a chapter, every column") << st::chapterSet(QStringLiteral("Ohm's Law"));
        QTest::newRow("texts before the ID")
            << Query(QStringLiteral("select Memo, Question, ID, Chapter from Questions"));
        QTest::newRow("no ID: nothing on demand")
            << Query(QStringLiteral("select Question, Memo from Questions"));
    }
    void columnsReadOnDemandGiveWhatIsHeld()
    {
        QFETCH(Query, statement);
        Database held;
        Database onDemand;
        QVERIFY(held.open(m_path));
        QVERIFY(onDemand.open(m_path));
        // These columns of Questions are read when a row needs them, not with the select.
        onDemand.readOnDemand(QStringLiteral("Questions"),
                              {QStringLiteral("Question"), QStringLiteral("a"), QStringLiteral("Memo")});
        const RecordSet all = held.select(statement);
        RecordSet some = onDemand.select(statement);
        // Row for row and column for column the on-demand set gives what the set holding every
        // column gives.
        QCOMPARE(rows(some), rows(all));
        // Walks back from the last row with moveToStored, which reads each row as now stored; each
        // must be read.
        for (some.moveLast(); !some.atEnd(); some.moveToStored(some.position() - 1)) {
            QVERIFY(some.currentRowRead());
            QCOMPARE(some.value(QStringLiteral("Memo")).isNull(), all.value(QStringLiteral("Memo")).isNull());
        }
        RecordSet walked = all;
        while (!walked.atEnd() && walked.field(QStringLiteral("Memo")) != QLatin1String("remember the fuse"))
            walked.moveNext();
        // Finding by an on-demand column must land where a walk over the held set stops.
        some.moveToFirst(QStringLiteral("Memo"), QStringLiteral("remember the fuse"));
        QCOMPARE(some.position(), walked.position());
    }

    // Another program (its own connection, none of this program's) deletes a row the set
    // has not read yet: the set tells so rather than reading its texts as empty.
    void aRowGoneSinceIsToldNotReadAsEmpty()
    {
        const QString path = newBank();
        Database db;
        QVERIFY(db.open(path));
        // Only Question is read on demand; Chapter comes with the select.
        db.readOnDemand(QStringLiteral("Questions"), {QStringLiteral("Question")});
        RecordSet set = db.select(st::wholeBank());
        // Now on the second row; the third, ID 3, has not been read yet.
        set.moveNext();
        // Deleted by another program's connection, so this program's connections get no word of
        // it.
        QVERIFY(rawExecute(path, "delete from Questions where ID = 3").isEmpty());
        set.moveNext();
        // The third row is told as gone: not read, with a reason, its on-demand Question empty,
        // while its Chapter, held from the select, still reads.
        QVERIFY(!set.currentRowRead());
        QCOMPARE(set.lastError(), QStringLiteral("The row no longer exists."));
        QCOMPARE(set.field(QStringLiteral("Question")), QString());
        QCOMPARE(set.field(QStringLiteral("Chapter")), QStringLiteral("Safety Rules"));
        // The row after it reads normally.
        set.moveNext();
        QVERIFY(set.currentRowRead());
        QCOMPARE(set.field(QStringLiteral("Question")), QStringLiteral("Question 4 of Safety Rules"));
    }

    // A row read as it is stored now: the set stands on it only when it could be read
    // and is still the record the set held; its key and numbers come from the same read.
    void moveToStoredReadsOneStoredVersion_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("found");
        QTest::addColumn<QString>("answer");
        QTest::newRow("unchanged") << "" << int(RecordSet::Stored::Read) << "C";
        QTest::newRow("key and options changed")
            << "update Questions set A = C, C = A, Answer = 'A' where ID = 3" << int(RecordSet::Stored::Read)
            << "A";
        QTest::newRow("deleted") << "delete from Questions where ID = 3" << int(RecordSet::Stored::Gone)
                                 << "B";
        QTest::newRow("ID taken by another chapter's question")
            << "update Questions set Chapter = 'Road Signs', Question = 'Intruder' where ID = 3"
            << int(RecordSet::Stored::Gone) << "B";
        QTest::newRow("ID taken by another call number")
            << "update Questions set Call = '99' where ID = 3" << int(RecordSet::Stored::Gone) << "B";
    }
    void moveToStoredReadsOneStoredVersion()
    {
        QFETCH(QString, change);
        QFETCH(int, found);
        QFETCH(QString, answer);
        const QString path = newBank();
        Database db;
        QVERIFY(db.open(path));
        // The third list names columns the test expects to tell whether the stored row is still
        // the same record: a changed Chapter or Call counts as Gone.
        db.readOnDemand(QStringLiteral("Questions"),
                        {QStringLiteral("Question"), QStringLiteral("A"), QStringLiteral("C")},
                        {QStringLiteral("Chapter"), QStringLiteral("Call")});
        RecordSet set = db.select(st::chapterSet(QStringLiteral("Safety Rules")));
        // Stands on position 1, the second question, ID 2.
        QCOMPARE(set.moveToStored(1), RecordSet::Stored::Read);
        if (!change.isEmpty())
            QVERIFY(rawExecute(path, qPrintable(change)).isEmpty());
        // Moves to position 2, ID 3, whose stored answer is C unless the change rewrote it to A.
        QCOMPARE(int(set.moveToStored(2)), found);
        QCOMPARE(set.field(QStringLiteral("Answer")), answer);
        // When the row is gone or no longer the same record, the set stays on ID 2, whose answer
        // is B.
        if (RecordSet::Stored(found) != RecordSet::Stored::Read) {
            QCOMPARE(set.position(), 1); // stays on the row it stood on
            QCOMPARE(set.field(QStringLiteral("Question")), QStringLiteral("Question 2 of Safety Rules"));
            return;
        }
        // Texts and key of one version: a guarded write finds the row as the set shows it.
        QVERIFY(set.edit());
        QVERIFY(set.setField(QStringLiteral("Snoop"), QStringLiteral("A")));
        QVERIFY(testing::writeNow(
            db, [&](data::Transaction &t) { return set.update(t, RecordSet::Guard::IfUnchanged); }));
    }

    void moveToStoredRefusedByAHeldBankStays()
    {
        const QString path = newBank();
        Database db;
        QVERIFY(db.open(path));
        db.readOnDemand(QStringLiteral("Questions"), {QStringLiteral("Question")});
        RecordSet set = db.select(st::chapterSet(QStringLiteral("Safety Rules")));
        QCOMPARE(set.moveToStored(0), RecordSet::Stored::Read);
        Database holder;
        QVERIFY(holder.open(path));
        // BEGIN EXCLUSIVE stops this connection from reading the file at all.
        QVERIFY(holder.executeWithoutPremise(QStringLiteral("BEGIN EXCLUSIVE")));
        // 20 ms lets the read give up quickly instead of waiting out a longer busy timeout.
        db.setBusyTimeout(20);
        // Refused, with SQLite's locked reason, and the set stays on position 0 with its text.
        QCOMPARE(set.moveToStored(1), RecordSet::Stored::Refused);
        QVERIFY(set.lastError().contains(QLatin1String("locked")));
        QCOMPARE(set.position(), 0);
        QCOMPARE(set.field(QStringLiteral("Question")), QStringLiteral("Question 1 of Safety Rules"));
        // With the lock gone the same move reads the row.
        holder.rollback();
        QCOMPARE(set.moveToStored(1), RecordSet::Stored::Read);
        QCOMPARE(set.field(QStringLiteral("Question")), QStringLiteral("Question 2 of Safety Rules"));
        // Left out: the rows after it move up one, the set stays on its row.
        set.leaveOut({0});
        QCOMPARE(set.recordCount(), 3);
        QCOMPARE(set.position(), 0);
        // After position 0 is left out, the row that was at position 1, QNUM 2, is now at position
        // 0 and the set still stands on it.
        QCOMPARE(set.field(QStringLiteral("QNUM")), QStringLiteral("2"));
    }

    // A guarded write lands only on the version the set shows; a failed write of any
    // kind leaves the set's row as it is stored, so the same write can be made again.
    void guardedUpdateMeetsAnotherWritersChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("changedByOthers");
        QTest::newRow("a long text") << "update Questions set Question = 'Theirs' where ID = 2" << true;
        QTest::newRow("the key") << "update Questions set Answer = 'D' where ID = 2" << true;
        QTest::newRow("deleted") << "delete from Questions where ID = 2" << false;
    }
    void guardedUpdateMeetsAnotherWritersChange()
    {
        QFETCH(QString, change);
        QFETCH(bool, changedByOthers);
        const QString path = newBank();
        Database db;
        QVERIFY(db.open(path));
        db.readOnDemand(QStringLiteral("Questions"), {QStringLiteral("Question")});
        RecordSet set = db.select(st::chapterSet(QStringLiteral("Safety Rules")));
        // Stands on ID 2 with its row read, before the other program changes it.
        QCOMPARE(set.moveToStored(1), RecordSet::Stored::Read);
        QVERIFY(rawExecute(path, qPrintable(change)).isEmpty());
        const QStringList before = dump(db, QStringLiteral("Questions"));
        QVERIFY(set.edit());
        QVERIFY(set.setField(QStringLiteral("Snoop"), QStringLiteral("A")));
        // The guarded write must fail; changedByOthers is true for a changed row and false for a
        // deleted one.
        QVERIFY(!testing::writeNow(
            db, [&](data::Transaction &t) { return set.update(t, RecordSet::Guard::IfUnchanged); }));
        QCOMPARE(set.changedByOthers(), changedByOthers);
        // Nothing is written, and the set's Snoop shows the stored empty value, not the edit that
        // failed.
        QCOMPARE(dump(db, QStringLiteral("Questions")), before);
        QCOMPARE(set.field(QStringLiteral("Snoop")), QString());
        if (!changedByOthers)
            return;
        // Replaced on purpose: the unguarded write goes through.
        QVERIFY(set.edit());
        QVERIFY(set.setField(QStringLiteral("Snoop"), QStringLiteral("A")));
        QVERIFY(testing::writeNow(db, [&](data::Transaction &t) { return set.update(t); }));
        QCOMPARE(set.field(QStringLiteral("Snoop")), QStringLiteral("A"));
    }

    void aRefusedUpdateLeavesNothingBehind()
    {
        const QString path = newBank();
        Database db;
        QVERIFY(db.open(path));
        RecordSet set = db.select(st::chapterSet(QStringLiteral("Safety Rules")));
        Database holder;
        QVERIFY(holder.open(path));
        // BEGIN IMMEDIATE takes the write lock, so this connection's update cannot get it.
        QVERIFY(holder.executeWithoutPremise(QStringLiteral("BEGIN IMMEDIATE")));
        db.setBusyTimeout(20);
        QVERIFY(set.edit());
        QVERIFY(set.setField(QStringLiteral("X"), QStringLiteral("X")));
        QVERIFY(!testing::writeNow(
            db, [&](data::Transaction &t) { return set.update(t, RecordSet::Guard::IfUnchanged); }));
        // A lock is not another writer's change: changedByOthers stays false and the edit is
        // dropped.
        QVERIFY(!set.changedByOthers());
        QCOMPARE(set.field(QStringLiteral("X")), QString());
        holder.rollback();
        // Once the lock is gone the same guarded write goes through.
        QVERIFY(set.edit());
        QVERIFY(set.setField(QStringLiteral("X"), QStringLiteral("X")));
        QVERIFY(testing::writeNow(
            db, [&](data::Transaction &t) { return set.update(t, RecordSet::Guard::IfUnchanged); }));
        QCOMPARE(set.field(QStringLiteral("X")), QStringLiteral("X"));
        // Row 0 of the ID-ordered dump is ID 1, the row the set stood on.
        QCOMPARE(dump(db, QStringLiteral("Questions"))[0].contains(QLatin1String("|X=X|")), true);
    }

    // A row another writer of this program rewrites or deletes after the set was read:
    // the set goes on giving what it read, for the question shown, one it reaches later
    // and a walk holding the texts, as a set holding every column does; a select made
    // after gives the new, and the set's own write of the row shows the row as stored.
    void otherWritersLeaveTheSetAsItWasRead_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("write");
        QTest::addColumn<bool>("shown");
        const QString rewrite =
            QStringLiteral("update Questions set Question = 'New question', Memo = 'New memo' where ID = 3");
        const QString remove = QStringLiteral("delete from Questions where ID = 3");
        // Four writers or writes, each with the row shown before the write or not yet read: eight
        // rows, and one more for a column held in memory.
        for (const bool shown : {true, false}) {
            const char *place = shown ? ", the row shown" : ", a row not read yet";
            QTest::addRow("another connection rewrites%s", place) << "other" << rewrite << shown;
            QTest::addRow("the set's own connection rewrites%s", place) << "same" << rewrite << shown;
            QTest::addRow("another set of the connection rewrites%s", place) << "set" << rewrite << shown;
            QTest::addRow("another connection deletes%s", place) << "other" << remove << shown;
        }
        QTest::newRow("a column held in memory is rewritten")
            << "other" << QStringLiteral("update Questions set Call = '7' where ID = 3") << true;
    }
    void otherWritersLeaveTheSetAsItWasRead()
    {
        QFETCH(QString, writer);
        QFETCH(QString, write);
        QFETCH(bool, shown);
        const QString path = newBank();
        Database db;
        Database other;
        Database holding; // reads every column, as the set did before reading on demand
        QVERIFY(db.open(path));
        QVERIFY(other.open(path));
        QVERIFY(holding.open(path));
        // Question and Memo come on demand, so what the set shows of ID 3 depends on when it is
        // read.
        db.readOnDemand(QStringLiteral("Questions"), {QStringLiteral("Question"), QStringLiteral("Memo")});
        const QStringList before = rows(holding.select(st::wholeBank()));
        RecordSet set = db.select(st::wholeBank());
        // Copied before any move or write; it must keep the rows as read too.
        RecordSet copy = set;
        // Stands on ID 3; when shown, reading Question makes the set read the row before the
        // write.
        set.moveToFirst(QStringLiteral("ID"), QStringLiteral("3"));
        if (shown)
            QCOMPARE(set.field(QStringLiteral("Question")), QStringLiteral("Question 3 of Safety Rules"));
        if (writer == QLatin1String("set")) {
            // A set of its own on the same connection, writing ID 3 through update.
            RecordSet row = db.select(QStringLiteral("select * from Questions where ID = 3"));
            QVERIFY(row.setField(QStringLiteral("Question"), QStringLiteral("New question")));
            QVERIFY(row.setField(QStringLiteral("Memo"), QStringLiteral("New memo")));
            QVERIFY2(testing::writeNow(db, [&](data::Transaction &t) { return row.update(t); }),
                     qPrintable(row.lastError()));
        } else {
            Database &by = writer == QLatin1String("same") ? db : other;
            QVERIFY2(by.executeWithoutPremise(write), qPrintable(by.lastError()));
        }
        // After the write the set still gives the old Question, whether it read the row before or
        // after.
        QVERIFY(set.currentRowRead());
        QCOMPARE(set.field(QStringLiteral("Question")), QStringLiteral("Question 3 of Safety Rules"));
        QCOMPARE(rows(set), before);
        QCOMPARE(rows(copy), before);
        RecordSet held = copy;
        // Holding the on-demand columns from a copy made before the write must give the old texts
        // as well.
        QVERIFY2(held.holdOnDemandColumns(), qPrintable(held.lastError()));
        QCOMPARE(rows(held), before);

        // A select made after the write gives the new rows, as a connection holding every column
        // does.
        const RecordSet after = db.select(st::wholeBank());
        QCOMPARE(rows(after), rows(holding.select(st::wholeBank())));
        if (write.startsWith(QLatin1String("delete"))) {
            // A deleted row leaves the new select one row shorter than the set.
            QCOMPARE(after.recordCount(), set.recordCount() - 1);
            return;
        }
        // The set still stands on ID 3; its own write of the row must then show the row as stored,
        // new texts included, while copy keeps what it read.
        QVERIFY(set.setField(QStringLiteral("Snoop"), QStringLiteral("B")));
        QVERIFY2(testing::writeNow(db, [&](data::Transaction &t) { return set.update(t); }),
                 qPrintable(set.lastError()));
        QCOMPARE(rows(set), rows(holding.select(st::wholeBank())));
        QCOMPARE(rows(copy), before);
    }

    // The texts of the rows from the current one on, read in one go, are held: a walk
    // over them reads nothing more, so a bank another program then holds cannot end it
    // half way. A bank that refuses that read leaves the set as it was.
    void heldColumnsNeedNoFurtherRead()
    {
        const QString path = newBank();
        Database db;
        Database holding;
        QVERIFY(db.open(path));
        QVERIFY(holding.open(path));
        db.readOnDemand(QStringLiteral("Questions"), {QStringLiteral("Question"), QStringLiteral("Memo")});
        const QStringList all = rows(holding.select(st::wholeBank()));
        RecordSet set = db.select(st::wholeBank());
        // Two moves leave the set on position 2, the third row.
        set.moveNext();
        set.moveNext();
        db.setBusyTimeout(20);

        // A bare connection used only to take and free an exclusive lock.
        sqlite3 *locker = nullptr;
        QCOMPARE(sqlite3_open_v2(path.toUtf8().constData(), &locker, SQLITE_OPEN_READWRITE, nullptr),
                 SQLITE_OK);
        const auto lock = [&](bool on) {
            return sqlite3_exec(locker, on ? "BEGIN EXCLUSIVE" : "ROLLBACK", nullptr, nullptr, nullptr) ==
                   SQLITE_OK;
        };
        QVERIFY(lock(true));
        // Tried on a copy while the bank is locked: it fails with SQLite's locked reason and the
        // copy stays on position 2.
        RecordSet refused = set;
        QVERIFY(!refused.holdOnDemandColumns());
        QVERIFY2(refused.lastError().startsWith(QLatin1String("database is locked")),
                 qPrintable(refused.lastError()));
        QCOMPARE(refused.position(), 2);
        QVERIFY(lock(false));
        // Once the lock is gone the refused copy still reads every row fully.
        QCOMPARE(rows(refused), all);

        // Held from position 2 while the bank is free.
        QVERIFY2(set.holdOnDemandColumns(), qPrintable(set.lastError()));
        QCOMPARE(set.position(), 2);
        RecordSet expected = holding.select(st::wholeBank());
        expected.moveNext();
        expected.moveNext();
        // With the bank locked again, the walk from position 2 to the end must read nothing more:
        // each row must be read and equal to the fully held set.
        QVERIFY(lock(true));
        for (; !set.atEnd(); set.moveNext(), expected.moveNext()) {
            QVERIFY2(set.currentRowRead(), qPrintable(set.lastError()));
            for (int c = 0; c < set.columnCount(); ++c)
                QCOMPARE(set.field(c), expected.field(c));
        }
        QVERIFY(expected.atEnd());
        set.moveFirst(); // before the rows held: read on demand, refused
        QVERIFY(!set.currentRowRead());
        QVERIFY(lock(false));
        sqlite3_close(locker);
    }

    void countsAgreeWithSelects_data()
    {
        QTest::addColumn<Query>("statement");
        QTest::newRow("whole bank") << Query(st::wholeBank());
        QTest::newRow("a chapter with an apostrophe") << st::chapterSet(QStringLiteral("Ohm's Law"));
        QTest::newRow("question memory, two blanks at the end") << st::questionMemory(QStringLiteral("All"));
        QTest::newRow("search") << st::search(QStringLiteral("fuse"));
        QTest::newRow("random with a limit") << Query(st::randomAll(4));
        QTest::newRow("empty") << st::elephant(QStringLiteral("All"));
    }

    void countsAgreeWithSelects()
    {
        QFETCH(Query, statement);
        Database db;
        QVERIFY(db.open(m_path));
        // The count must give the number of rows the select gives, and without error.
        QCOMPARE(db.count(statement).recordCount(), db.select(statement).recordCount());
        QVERIFY(db.lastError().isEmpty());
        // And counted after the read, which may keep the number it read.
        Database other;
        QVERIFY(other.open(m_path));
        const int read = other.select(statement).recordCount();
        QCOMPARE(other.count(statement).recordCount(), read);
        QVERIFY(other.lastError().isEmpty());
    }

    void countsFollowWritesAndReportFailures()
    {
        const QString path = newBank();
        Database db;
        QVERIFY(db.open(path));
        // 9, then 10 after this connection's insert.
        QCOMPARE(db.count(st::wholeBank()).recordCount(), 9);
        QVERIFY(db.insertWithoutPremise(QStringLiteral("Questions"),
                                        {{QStringLiteral("Question"), QStringLiteral("new")}}));
        QCOMPARE(db.count(st::wholeBank()).recordCount(), 10);
        // A number kept from a read follows another connection's commit too.
        QCOMPARE(db.select(st::wholeBank()).recordCount(), 10);
        Database other;
        QVERIFY(other.open(path));
        QVERIFY(
            other.executeWithoutPremise(QStringLiteral("insert into Questions (Question) values ('other')")));
        // The other connection's commit makes 11.
        QCOMPARE(db.count(st::wholeBank()).recordCount(), 11);
        // A count that fails gives 0 and a reason.
        QCOMPARE(db.count(QStringLiteral("select nothing from Nowhere")).recordCount(), 0);
        QVERIFY(!db.lastError().isEmpty());
    }

    // A count is kept for the run while the bank has not changed: a window opened later
    // (a connection of its own) takes it without counting again, as long as some
    // connection that lived on saw no commit and made no change since.
    void aCountIsKeptWhileTheBankIsUnchanged_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("keeper"); // a connection that lives on, as the table of contents'
        QTest::addColumn<bool>("kept");
        QTest::newRow("nothing changed") << "" << true << true;
        QTest::newRow("no connection lived on") << "" << false << false;
        QTest::newRow("the counting connection wrote") << "counter" << true << false;
        QTest::newRow("the connection that lived on wrote") << "keeper" << true << false;
        QTest::newRow("another program wrote") << "other" << true << false;
        QTest::newRow("a change begun and rolled back") << "rollback" << true << false;
    }
    void aCountIsKeptWhileTheBankIsUnchanged()
    {
        QFETCH(QString, change);
        QFETCH(bool, keeper);
        QFETCH(bool, kept);
        // Made before the bank and any connection, so every connection of this test is traced.
        const CountWatch watch;
        const QString path = newBank();
        Database lives;
        // Opened before the counting so it lives through the count and the change that follows.
        if (keeper)
            QVERIFY(lives.open(path));
        // Every question, by a statement of its own: the whole bank's count is the bank's
        // own (test_question_count) and runs no count at all.
        const Query whole(QStringLiteral("select ID, Question from Questions"));
        {
            // Closed at the brace, so the later connection cannot take the count from it.
            Database counter;
            QVERIFY(counter.open(path));
            QCOMPARE(counter.count(whole).recordCount(), 9);
            if (change == QLatin1String("counter"))
                QVERIFY(counter.executeWithoutPremise(
                    QStringLiteral("insert into Questions (Question) values ('new')")));
        }
        if (change == QLatin1String("keeper"))
            QVERIFY(lives.executeWithoutPremise(
                QStringLiteral("insert into Questions (Question) values ('new')")));
        if (change == QLatin1String("other"))
            QCOMPARE(rawExecute(path, "insert into Questions (Question) values ('new')"), QString());
        if (change == QLatin1String("rollback")) {
            QVERIFY(lives.executeWithoutPremise(QStringLiteral("BEGIN")));
            QVERIFY(lives.executeWithoutPremise(
                QStringLiteral("insert into Questions (Question) values ('new')")));
            // Begun and rolled back: the rows are as they were, yet the kept count is not to be
            // trusted.
            lives.rollback();
        }

        Database later;
        QVERIFY(later.open(path));
        // The count of SQL counts before: kept means the later connection's count ran none.
        const int before = CountWatch::counts();
        const int counted = later.count(whole).recordCount();
        QVERIFY(later.lastError().isEmpty());
        // Whether taken from a kept count or counted, the number must equal the rows the select
        // gives.
        QCOMPARE(counted, later.select(whole).recordCount());
        QCOMPARE(CountWatch::counts() == before, kept);
    }

    // A bank made now finds a chapter's questions by the chapter index, and every read
    // of a chapter still gives its questions in ID order, the order of the table: the
    // index keeps equal keys in rowid order. Here the chapters' questions are
    // interleaved and their numbers run against their IDs.
    void chapterReadsUseTheIndexInIdOrder_data()
    {
        QTest::addColumn<Query>("statement");
        QTest::newRow("the chapter") << st::chapterSet(QStringLiteral("ohm's law"));
        QTest::newRow("order") << st::orderSet(QStringLiteral("Ohm's Law"));
        QTest::newRow("question memory") << st::questionMemory(QStringLiteral("Ohm's Law"));
        QTest::newRow("unanswered") << st::unanswered(QStringLiteral("Ohm's Law"));
        QTest::newRow("level") << st::level(2, QStringLiteral("Ohm's Law"));
    }
    void chapterReadsUseTheIndexInIdOrder()
    {
        QFETCH(Query, statement);
        bankgen::Bank bank;
        // Two chapters, their questions interleaved.
        bank.chapters = {QStringLiteral("Safety Rules"), QStringLiteral("Ohm's Law")};
        // Odd i goes to Ohm's Law, so its questions get IDs 2, 4, up to 12; QNUM runs from 20
        // down, against the IDs, and every question carries the marks each statement looks for, so
        // each statement selects all six.
        for (int i = 0; i < 12; ++i) {
            bankgen::Question q;
            q.question = QStringLiteral("Question %1").arg(i);
            q.answer = QStringLiteral("A");
            q.chapter = i % 2 ? QStringLiteral("Ohm's Law") : QStringLiteral("Safety Rules");
            q.qnum = QString::number(20 - i);
            q.x = QStringLiteral("X");
            q.remember = QStringLiteral("R");
            q.ff = QStringLiteral("2");
            bank.questions.append(q);
        }
        const QString path = newBank(bank);
        Database db;
        QVERIFY(db.open(path));
        // The plan must use the chapter index by name.
        QVERIFY2(queryPlan(db, statement).contains(QLatin1String("USING INDEX QuestionsByChapter")),
                 qPrintable(queryPlan(db, statement)));
        QStringList ids;
        for (RecordSet set = db.select(statement); !set.atEnd(); set.moveNext())
            ids << set.field(QStringLiteral("ID"));
        // IDs ascending, not QNUM order, even though the rows come by the index.
        QCOMPARE(ids, (QStringList{"2", "4", "6", "8", "10", "12"}));
    }

    // Inside its own change a connection counts what it reads, its uncommitted rows too.
    void aCountInsideAChangeCountsItsOwnRows()
    {
        const QString path = newBank();
        Database lives, db;
        QVERIFY(lives.open(path));
        QVERIFY(db.open(path));
        QCOMPARE(lives.count(st::wholeBank()).recordCount(), 9);
        QVERIFY(db.executeWithoutPremise(QStringLiteral("BEGIN")));
        QVERIFY(db.executeWithoutPremise(QStringLiteral("insert into Questions (Question) values ('new')")));
        // Inside its change db counts its uncommitted row, 10; lives still counts 9.
        QCOMPARE(db.count(st::wholeBank()).recordCount(), 10);
        QCOMPARE(lives.count(st::wholeBank()).recordCount(), 9);
        db.rollback();
        // After the rollback db counts 9 again.
        QCOMPARE(db.count(st::wholeBank()).recordCount(), 9);
    }

    // The marks need reading again only when something besides their own writes changed them.
    void marksKnowWhetherTheyAreCurrent_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<bool>("current");
        QTest::newRow("nothing") << QString() << true;
        QTest::newRow("its own update") << "own" << true;
        QTest::newRow("another table") << "update Questions set Snoop='A'" << true;
        QTest::newRow("a mark by statement") << "update Mark set XX='X' where ID=7" << false;
        QTest::newRow("another connection") << "other" << false;
        QTest::newRow("a rolled-back change elsewhere") << "rollback" << false;
    }

    void marksKnowWhetherTheyAreCurrent()
    {
        QFETCH(QString, write);
        QFETCH(bool, current);
        const QString path = newBank();
        Database db;
        QVERIFY(db.open(path));
        RecordSet wq = db.select(st::marks());
        // Stands on the second mark.
        wq.moveNext();
        if (write == QLatin1String("own")) {
            QVERIFY(wq.setField(QStringLiteral("XX"), QStringLiteral("X")));
            QVERIFY(testing::writeNow(db, [&](data::Transaction &t) { return wq.update(t); }));
        } else if (write == QLatin1String("other")) {
            Database other;
            QVERIFY(other.open(path));
            QVERIFY(other.executeWithoutPremise(QStringLiteral("update Mark set XX='X' where ID=7")));
        } else if (write == QLatin1String("rollback")) {
            QVERIFY(db.executeWithoutPremise(QStringLiteral("BEGIN")));
            QVERIFY(db.executeWithoutPremise(st::clearSnoop()));
            QVERIFY(db.executeWithoutPremise(QStringLiteral("ROLLBACK")));
        } else if (!write.isEmpty()) {
            QVERIFY(db.executeWithoutPremise(write));
        }
        // Only a write through the set itself or to another table leaves the marks current; a
        // statement on Mark, another connection's write, and a rolled-back change all call for a
        // fresh read.
        QCOMPARE(wq.unchangedSinceRead(), current);
        // When current, the held marks must equal a fresh read.
        if (current)
            QCOMPARE(rows(wq), rows(db.select(st::marks())));
    }

    void moveToFirstFindsWhatTheWalkFinds_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::newRow("an ID") << st::marks() << "ID"
                               << "5";
        // The walk compares texts, so "05" matches no "5": moveToFirst must find nothing too and
        // not match by number.
        QTest::newRow("an ID written with a zero") << st::marks() << "ID"
                                                   << "05";
        QTest::newRow("an ID beyond the last") << st::marks() << "ID"
                                               << "201";
        QTest::newRow("IDs backwards") << QStringLiteral("select * from Mark order by ID desc") << "ID"
                                       << "5";
        QTest::newRow("IDs with a gap") << QStringLiteral("select * from Mark where ID <> 3") << "ID"
                                        << "5";
        QTest::newRow("a text") << st::wholeBank() << "Chapter"
                                << "Road Signs";
        QTest::newRow("an empty text") << st::wholeBank() << "Snoop"
                                       << "";
        QTest::newRow("no such column") << st::marks() << "Nothing"
                                        << "5";
    }

    void moveToFirstFindsWhatTheWalkFinds()
    {
        QFETCH(QString, statement);
        QFETCH(QString, column);
        QFETCH(QString, text);
        Database db;
        QVERIFY(db.open(m_path));
        RecordSet walked = db.select(statement);
        while (!walked.atEnd() && walked.field(column) != text)
            walked.moveNext();
        RecordSet found = db.select(statement);
        // Starting from the last row proves moveToFirst searches from the first row, not from
        // where it stands.
        found.moveLast();
        found.moveToFirst(column, text);
        QCOMPARE(found.position(), walked.position());
        QCOMPARE(found.atEnd(), walked.atEnd());
    }

    void anyFieldNotEmptyFindsWhatTheWalkFinds_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("found");
        // Builds a one-column set, named v, from a VALUES list.
        const auto rows = [](const char *values) {
            return QStringLiteral("select column1 as v from (values %1)").arg(QLatin1String(values));
        };
        QTest::newRow("NULLs and empty texts") << rows("(NULL), (''), (NULL)") << "v" << false;
        QTest::newRow("a text after empty ones") << rows("(''), (NULL), ('X')") << "v" << true;
        QTest::newRow("a blank") << rows("(''), (' ')") << "v" << true;
        // A numeric zero reads as "0", which is not empty.
        QTest::newRow("a zero reads as 0") << rows("(''), (0)") << "v" << true;
        QTest::newRow("a real") << rows("(NULL), (0.5)") << "v" << true;
        // An empty blob reads as empty; a one-byte blob does not.
        QTest::newRow("an empty blob") << rows("(x''), (NULL)") << "v" << false;
        QTest::newRow("a blob") << rows("(x''), (x'00')") << "v" << true;
        QTest::newRow("no rows") << QStringLiteral("select XX from Mark where 0") << "XX" << false;
        QTest::newRow("marks of the bank, none set") << st::marks() << "xx" << false;
        QTest::newRow("marks, the last one set")
            << QStringLiteral("select ID, XX from Mark union all select 999, 'X' order by 1") << "XX" << true;
        QTest::newRow("no such column") << st::marks() << "Nothing" << false;
        QTest::newRow("a column read on demand, set in a row")
            << QStringLiteral("select ID, Memo from Questions") << "Memo" << true;
        QTest::newRow("a column read on demand, set in none")
            << QStringLiteral("select ID, Memo from Questions where coalesce(Memo, '') = ''") << "memo"
            << false;
    }

    void anyFieldNotEmptyFindsWhatTheWalkFinds()
    {
        QFETCH(QString, statement);
        QFETCH(QString, column);
        QFETCH(bool, found);
        Database db;
        QVERIFY(db.open(m_path));
        // Memo is read on demand, so the last rows cover a column the set does not hold.
        db.readOnDemand(QStringLiteral("Questions"), {QStringLiteral("Memo")});
        RecordSet set = db.select(statement);
        QVERIFY2(db.lastError().isEmpty(), qPrintable(db.lastError()));
        bool walked = false;
        // The walk runs on a copy so set keeps its place.
        for (RecordSet walk = set; !walk.atEnd(); walk.moveNext())
            walked = walked || !walk.field(column).isEmpty();
        QCOMPARE(walked, found);
        // Standing on the last row, anyFieldNotEmpty must look at rows before it too, and leave
        // the set where it is.
        set.moveLast();
        const int position = set.position();
        QCOMPARE(set.anyFieldNotEmpty(column), found);
        QCOMPARE(set.position(), position); // it does not move
    }

    // ---- the settings row and the schema ----

    void settingsRow()
    {
        const QString path = newBank();
        Database db;
        QVERIFY(db.open(path));
        // The one settings row, with exactly the settings columns in order.
        RecordSet rs = selectSettings(db);
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.columnNames(), settingsColumns());
        QCOMPARE(rs.field(QStringLiteral("state")), QStringLiteral("Use Answer Button"));
        QCOMPARE(rs.value(QStringLiteral("fontmain")).toString(), QStringLiteral("System"));
        QCOMPARE(rs.value(QStringLiteral("fontbold")).toString(), QStringLiteral("0"));
        QCOMPARE(rs.field(QStringLiteral("fontItal")), QStringLiteral("10"));
        // backcolor is read back through colorFromValue and gives black.
        QCOMPARE(colorFromValue(rs.value(QStringLiteral("backcolor"))), QColor(Qt::black));
        QCOMPARE(rs.field(QStringLiteral("balloon")), QStringLiteral("00:00"));
        QCOMPARE(rs.field(QStringLiteral("Chapter")), QStringLiteral("Safety Rules"));
        QCOMPARE(rs.field(QStringLiteral("First")) + QLatin1Char(' ') + rs.field(QStringLiteral("User")),
                 QStringLiteral("Student Studiary"));

        // A colour written through the record set comes back as the same colour.
        const QColor teal(0x00, 0x80, 0x80);
        QVERIFY(rs.edit());
        // colorValue gives the stored form of the colour; written and committed, then read back by
        // a new select, it must be the same colour.
        QVERIFY(rs.setField(QStringLiteral("backcolor"), colorValue(teal)));
        QVERIFY(testing::writeNow(db, [&](data::Transaction &t) { return rs.update(t); }));
        QVERIFY(db.commitWithoutPremise());
        QCOMPARE(colorFromValue(selectSettings(db).value(QStringLiteral("backcolor"))), teal);
    }

    // Written out here, not taken from the generator: the explicit column lists of the
    // selects depend on every column being there, in this order.
    void schemaColumns_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("columns");
        QTest::newRow("Questions")
            << "Questions"
            << "ID Question Answer QNUM A B C D Chapter Picture Call E picbox X Memo FF "
               "Elephant Snoop Photo D_Strip1 Video Teach Remember XX";
        QTest::newRow("Settings1")
            << "Settings1"
            << "ID fontmain fontbold fontItal fontColor backcolor balloon skin Images "
               "state Call Correct Incorrect Score Count Total Chapter Date1 Time1 User "
               "First";
        QTest::newRow("Mark") << "Mark"
                              << "ID Key XX";
        QTest::newRow("Chapters") << "Chapters"
                                  << "ID Chapter Line";
        QTest::newRow("Clone")
            << "Clone"
            << "Date Time ID Question Answer QNUM A B C D Chapter Picture Call E picbox X "
               "Memo Page FF Elephant Snoop Clone Right Wrong Bookmark Total Score D_Strip1 "
               "Video Teach Remember XX MarkLast";
        QTest::newRow("Recall") << "Recall"
                                << "ID Correct Incorrect Score Count Chapter Call QNUM";
        QTest::newRow("Terms") << "Terms"
                               << "ID terms def chapter";
        QTest::newRow("Vocab") << "Vocab"
                               << "ID Terms Def Extra";
    }
    void schemaColumns()
    {
        QFETCH(QString, table);
        QFETCH(QString, columns);
        Database db;
        QVERIFY(db.open(m_path));
        // The table name is spliced in quoted; names come from the data rows.
        RecordSet info = db.select(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table));
        QCOMPARE(testing::columnValues(info, QStringLiteral("name")).join(QLatin1Char(' ')), columns);
        // ID is the row key, whatever its place.
        for (info.moveFirst(); !info.atEnd(); info.moveNext()) {
            if (info.field(QStringLiteral("name")) == QLatin1String("ID"))
                QCOMPARE(info.field(QStringLiteral("pk")), QStringLiteral("1"));
        }
        // The tables whose rows the windows hold by ID give each ID once; Mark's are positions.
        const bool givenOnce =
            table == "Questions" || table == "Chapters" || table == "Clone" || table == "Terms";
        // AUTOINCREMENT makes SQLite never hand out an ID again once its row is deleted;
        // Questions, Chapters, Clone and Terms must have it and the others must not.
        QCOMPARE(db.select(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {table})
                     .field(0)
                     .contains(QLatin1String("\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT")),
                 givenOnce);
    }

    void fixtureNeverOverwrites()
    {
        QString error;
        // The bank exists already, so creating one at the same path must fail with a reason.
        QVERIFY(!bankgen::createBank(m_path, bankgen::sampleBank(), &error));
        QVERIFY(!error.isEmpty());
        Database db;
        QVERIFY(db.open(m_path));
        // The file is still the statement bank, with its two memory marks.
        QCOMPARE(db.select(st::questionMemory(QStringLiteral("All"))).recordCount(), 2);
    }

    void shippedBank()
    {
        const QString path = QStringLiteral(STUDIARY_SHIPPED_BANK);
        // Skipped, not failed, when the shipped bank was not built.
        if (!QFileInfo::exists(path))
            QSKIP("the shipped bank has not been built");
        Database db;
        QVERIFY(db.open(path));

        // Every table has the generator's columns in order.
        for (const QString &table : bankgen::tableNames()) {
            RecordSet info = db.select(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table));
            QCOMPARE(testing::columnValues(info, QStringLiteral("name")), bankgen::columns(table));
        }
        // Exactly these two indexes, in this order.
        QCOMPARE(testing::columnValues(
                     db.select(QStringLiteral("select name from sqlite_master where type = 'index'")),
                     QStringLiteral("name")),
                 (QStringList{QStringLiteral("QuestionsByChapter"), QStringLiteral("MarkCounted")}));
        QCOMPARE(db.select(settingsStatement()).recordCount(), 1);

        RecordSet chapters = db.select(st::chapters());
        QCOMPARE(chapters.recordCount(), 30);
        QCOMPARE(chapters.field(QStringLiteral("Chapter")), QStringLiteral("Technician T0 - Safety"));
        RecordSet bank = db.select(st::wholeBank());
        QVERIFY(bank.recordCount() > 1000);
        // At least 20000 marks, and at least one for each question.
        QVERIFY(db.select(st::marks()).recordCount() >= std::max(20000, bank.recordCount()));

        // Every question is in a listed chapter, with a letter answer, numbered through.
        QSet<QString> names;
        for (; !chapters.atEnd(); chapters.moveNext())
            names.insert(upperAscii(chapters.field(QStringLiteral("Chapter"))));
        // Call must run 1, 2, 3 in table order.
        int call = 0;
        for (bank.moveFirst(); !bank.atEnd(); bank.moveNext()) {
            ++call;
            QVERIFY(names.contains(upperAscii(bank.field(QStringLiteral("Chapter")))));
            // QString::contains of an empty text is true, so the size check below rules out an
            // empty answer.
            QVERIFY(QStringLiteral("ABCD").contains(bank.field(QStringLiteral("Answer"))));
            QCOMPARE(bank.field(QStringLiteral("Answer")).size(), 1);
            QCOMPARE(bank.field(QStringLiteral("Call")), QString::number(call));
            const QString picture = bank.field(QStringLiteral("Picture"));
            // A named picture must exist in the shipped pictures folder.
            if (!picture.isEmpty())
                QVERIFY(QFileInfo::exists(QDir(QStringLiteral(STUDIARY_SHIPPED_PICTURES)).filePath(picture)));
        }
        // At least one question has a picture.
        QVERIFY(db.select(QStringLiteral("select ID from Questions where Picture <> ''")).recordCount() > 0);
        QCOMPARE(db.select(st::chapterSet(QStringLiteral("Extra E9 - Antennas and Transmission Lines")))
                     .field(QStringLiteral("FF")),
                 QStringLiteral("2"));
    }
};

STUDIARY_CORE_TEST_MAIN(TestData)
#include "test_data.moc"

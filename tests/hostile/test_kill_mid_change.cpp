// A chapter change of many rows killed half-way (kill -9 of the program, as a
// power cut would end it) is, at the next opening, wholly absent; finished, it
// is wholly there.
//
// The cut is exact: in the child every SQLite connection gets an update hook
// and a commit hook, which stop the change at the chosen row or inside the
// commit and say so; the parent reads where the child stands, then kills it.

#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "support/program_fixture.h"
#include "support/test_main.h"
#include "support/window_test.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>

using namespace platform;

namespace {

constexpr int kBig = 2000;
// A bound for failing when the child never gets where it is sent, never a wait that passes.
constexpr int kPatienceMs = 120000;

const char *kFolderVariable = "STUDIARY_KILL_FOLDER";
const char *kOperationVariable = "STUDIARY_KILL_OPERATION";
// The row after which the child stops (counted from the change's first), or
// "commit" to stop inside the commit; none: the change runs to its end.
const char *kCutVariable = "STUDIARY_KILL_CUT";

// ---- The child's hooks ----

bool g_armed = false; // counting: the change is under way
int g_rows = 0;       // rows the change has written so far
int g_cutRow = 0;
bool g_cutInCommit = false;

[[noreturn]] void standStill(const QByteArray &where)
{
    std::printf("cut %s\n", where.constData());
    std::fflush(stdout);
    for (;;)
        pause(); // until the parent's SIGKILL
}

void rowWritten(void *, int, const char *, const char *table, sqlite3_int64)
{
    // The change's own rows; the bank's change log adds an entry of its own to each,
    // and its count a change of its one row to each question added or removed.
    if (!g_armed || qstrcmp(table, "Changes") == 0 || qstrcmp(table, "QuestionCount") == 0)
        return;
    if (++g_rows == g_cutRow)
        standStill(QByteArray("after row ") + QByteArray::number(g_rows) + " (" + table + ")");
}

int committing(void *)
{
    if (g_armed && g_rows > 0) {
        if (g_cutInCommit)
            standStill("in the commit after " + QByteArray::number(g_rows) + " rows");
        std::printf("commit after %d rows\n", g_rows);
        std::fflush(stdout);
    }
    return 0; // go on committing
}

int hookConnection(sqlite3 *db, const char **, const sqlite3_api_routines *)
{
    // A small page cache: the change spills into the bank file before its
    // commit, so the next opening really has something to roll back.
    if (sqlite3_exec(db, "PRAGMA cache_size = 20", nullptr, nullptr, nullptr) != SQLITE_OK)
        return SQLITE_ERROR;
    sqlite3_update_hook(db, &rowWritten, nullptr);
    sqlite3_commit_hook(db, &committing, nullptr);
    return SQLITE_OK;
}

// Every table's rows with their rowids, in rowid order: the bank's whole content.
QStringList content(const testing::ProgramFixture &program)
{
    QStringList out;
    for (const QString &table :
         program.rows(QStringLiteral("select name from sqlite_master where type = 'table' and name not like "
                                     "'sqlite_%' order by name"))) {
        out << QStringLiteral("table ") + table;
        out += program.rows(QStringLiteral("select rowid, * from \"%1\" order by rowid").arg(table),
                            QStringLiteral("<null>"));
    }
    return out;
}

QByteArray bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads what the child says until a whole line starts with start; that line,
// or nothing when the child ends (or runs out of time) without saying it.
QByteArray lineStarting(QProcess &child, const QByteArray &start, QByteArray *said)
{
    const QDeadlineTimer deadline(kPatienceMs);
    qsizetype from = 0; // where the first line not yet read starts
    for (;;) {
        for (qsizetype end; (end = said->indexOf('\n', from)) >= 0; from = end + 1)
            if (said->mid(from, end - from).startsWith(start))
                return said->mid(from, end - from);
        if (!child.waitForReadyRead(int(deadline.remainingTime())))
            return {};
        *said += child.readAllStandardOutput();
    }
}

} // namespace

class TestKillMidChange : public testing::WindowTest
{
    Q_OBJECT

private slots:
    // The child's part: runs one change on the parent's bank, stopping where it is told.
    void childRunsTheChange()
    {
        const QString folder = qEnvironmentVariable(kFolderVariable);
        if (folder.isEmpty())
            QSKIP("run by killedMidChangeIsWholeOrAbsent");
        const QString cut = qEnvironmentVariable(kCutVariable);
        g_cutInCommit = cut == QLatin1String("commit");
        g_cutRow = g_cutInCommit ? 0 : cut.toInt();
        QVERIFY(sqlite3_auto_extension(reinterpret_cast<void (*)()>(&hookConnection)) == SQLITE_OK);
        Paths::setProgramFolder(folder);
        const QString operation = qEnvironmentVariable(kOperationVariable);
        frmContents &w = form<frmContents>();
        testing::chooseChapter(w, QStringLiteral("Big"));
        m_doubles.dialogs->answers.enqueue(true);
        m_doubles.dialogs->answers.enqueue(true);
        if (operation == QLatin1String("delete")) {
            g_armed = true;
            w.press(u"cmdDelete");
        } else {
            w.press(operation == QLatin1String("merge") ? u"cmdMerge" : u"cmdCopy");
            // A Copy into a chapter the bank lacks makes it with the copies.
            w.setText(u"txtRename", operation == QLatin1String("copy into new") ? QStringLiteral("Fresh")
                                                                                : QStringLiteral("Small"));
            g_armed = true;
            w.press(u"cmdRename");
        }
        g_armed = false;
        QCOMPARE(m_doubles.dialogs->notices.filter(QStringLiteral("not stored")), QStringList());
        std::puts("finished");
        std::fflush(stdout);
    }

    void killedMidChangeIsWholeOrAbsent_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("rows");      // rows the whole change writes
        QTest::addColumn<QString>("after"); // questions of Big and of the destination once the change is done
        QTest::addColumn<QString>("destination");
        QTest::addColumn<int>("numbered"); // the destination's questions, numbered 1..N
        QTest::addColumn<QString>("cut");  // where the child is killed
        const struct
        {
            const char *name, *operation;
            int rows;
            const char *after, *destination;
            int numbered;
        } changes[] = {
            {"delete chapter", "delete", kBig + 1, "0 3", "Small", 3}, // its questions, then its row
            {"merge", "merge", kBig, "0 2003", "Small", kBig + 3},
            {"copy", "copy", kBig, "2000 2003", "Small", kBig + 3},
            // The chapter's row first, then the copies: cut after the first row,
            // the chapter is made and holds nothing.
            {"copy into a new chapter", "copy into new", kBig + 1, "2000 2000", "Fresh", kBig},
        };
        for (const auto &c : changes) {
            const QString first = QStringLiteral("1"), half = QString::number(c.rows / 2),
                          last = QString::number(c.rows);
            auto row = [&](const char *where, const QString &cut) {
                QTest::addRow("%s, %s", c.name, where)
                    << c.operation << c.rows << c.after << QString::fromLatin1(c.destination) << c.numbered
                    << cut;
            };
            row("not cut", QString());
            row("after the first row", first);
            row("after half the rows", half);
            row("after the last row", last);
            row("inside the commit", QStringLiteral("commit"));
        }
    }
    void killedMidChangeIsWholeOrAbsent()
    {
        QFETCH(QString, operation);
        QFETCH(int, rows);
        QFETCH(QString, after);
        QFETCH(QString, destination);
        QFETCH(int, numbered);
        QFETCH(QString, cut);
        bankgen::Bank bank;
        bank.addChapter(QStringLiteral("Small"), 3);
        bank.addChapter(QStringLiteral("Big"), kBig);
        bank.markRows = kBig + 3;
        const QString file = m_program.makeProgramFolder(bank);
        const QStringList before = content(m_program);
        const QByteArray bytesBefore = bytes(file);
        QCOMPARE(m_program.cell(QStringLiteral("select count(*) from Questions")), QString::number(kBig + 3));

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kFolderVariable), m_program.folder());
        env.insert(QString::fromLatin1(kOperationVariable), operation);
        env.insert(QString::fromLatin1(kCutVariable), cut);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childRunsTheChange")});
        QVERIFY(child.waitForStarted(kPatienceMs));
        QByteArray said;
        const QByteArray where = lineStarting(child, cut.isEmpty() ? "finished" : "cut ", &said);
        QVERIFY2(!where.isEmpty(), said.right(2000).constData());

        if (cut.isEmpty()) {
            QVERIFY(child.waitForFinished(kPatienceMs));
            QCOMPARE(child.exitStatus(), QProcess::NormalExit);
            QCOMPARE(child.exitCode(), 0);
            // The hooks saw the whole change: one commit after all its rows.
            QVERIFY2(said.contains("commit after " + QByteArray::number(rows) + " rows\n"),
                     said.right(2000).constData());
            QCOMPARE(said.count("commit after"), 1);
        } else {
            const QByteArray expected = cut == QLatin1String("commit")
                                            ? "cut in the commit after " + QByteArray::number(rows) + " rows"
                                            : "cut after row " + cut.toLatin1() + " (";
            QVERIFY2(where.startsWith(expected), where.constData());
            child.kill(); // SIGKILL: no handler, no destructor runs
            QVERIFY(child.waitForFinished(kPatienceMs));
            QVERIFY(!said.contains("finished"));
            if (cut != QLatin1String("1"))
                QVERIFY2(bytes(file) != bytesBefore, "the change had not reached the bank file");
        }

        // The next opening rolls a cut change back, wholly.
        QCOMPARE(m_program.cell("pragma integrity_check"), QStringLiteral("ok"));
        if (!cut.isEmpty()) {
            QVERIFY2(content(m_program) == before, where.constData());
            return;
        }
        const QString counts =
            QStringLiteral("select (select count(*) from Questions where Chapter = 'Big') || ' ' || "
                           "(select count(*) from Questions where Chapter = '%1')")
                .arg(destination);
        QCOMPARE(m_program.cell(counts), after);
        QCOMPARE(m_program.cell(
                     QStringLiteral("select count(*) from Chapters where Chapter = '%1'").arg(destination)),
                 QStringLiteral("1"));
        if (operation != QLatin1String("delete"))
            QCOMPARE(m_program.cell(QStringLiteral("select count(distinct QNUM) || ' ' || max(cast(QNUM as "
                                                   "integer)) from Questions where Chapter = '%1'")
                                        .arg(destination)),
                     QStringLiteral("%1 %1").arg(numbered));
    }
};

STUDIARY_TEST_MAIN(TestKillMidChange)
#include "test_kill_mid_change.moc"

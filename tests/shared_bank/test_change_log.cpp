// The bank's change log: every writer's change of a question is recorded by the
// bank's triggers, and the study window's look after another connection's commit
// reads again only the questions it names; when the log cannot say (its triggers
// dropped or made again, entries trimmed past the window's mark, another file put in
// place of the bank), the whole set is read again, and the window ends the same.

#include "app/bank_repair.h"
#include "app/bank_schema.h"
#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "data/change_log.h"
#include "data/database.h"
#include "platform/registry.h"
#include "study/frm_main.h"
#include "support/other_writer.h"
#include "support/program_fixture.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/window_test.h"

#include <QDir>
#include <QFile>

#include <cstdio>

using namespace platform;

namespace {

// The log's entries, oldest first, as "ID:Op".
const QString kEntries = QStringLiteral("select group_concat(ID || ':' || Op, ' ') from "
                                        "(select ID, Op from Changes order by Seq)");

// Makes the log's trimming trigger again: the schema changes, so a reader's mark,
// taken under the schema before, cannot vouch that no change went unrecorded.
QString schemaChanged()
{
    return QStringLiteral("DROP TRIGGER ChangesTrimmed; ") +
           app::changeLogStatements().join(QStringLiteral("; "));
}

// What the study window shows of its set and its question, and the notices told.
QStringList windowState(frmMain &w, const QStringList &notices)
{
    QStringList state;
    for (auto field : {u"txtK", u"txtQuestion", u"txtChapter", u"txtQNUM", u"txtCall", u"txtSet", u"txtCount",
                       u"txtSqlCall", u"txtRemember"})
        state << w.text(field);
    return state + notices;
}

} // namespace

class TestChangeLog : public testing::WindowTest
{
    Q_OBJECT

    // The study window on chapter, then another connection's statements, then Next:
    // the rows of Questions the look read, and the window as it ends.
    QPair<quint64, QStringList> nextAfter(const QString &chapter, const QString &writer, const QString &sql)
    {
        frmContents &contents = m_program.showContents(testing::fixtureBank());
        frmMain *study = testing::studyChapter(contents, chapter);
        if (!study)
            return {};
        frmMain &w = *study;
        testing::verifyOtherWrites(writer, m_program.bankFile(), sql);
        const quint64 before = data::Database::rowsReadFrom(QStringLiteral("Questions"));
        testing::nextQuestion(w);
        const quint64 read = data::Database::rowsReadFrom(QStringLiteral("Questions")) - before;
        const QStringList state = windowState(w, m_doubles.dialogs->notices);
        m_program.end();
        m_doubles = m_program.begin();
        return {read, state};
    }

    // The study window on "All" of the sample bank.
    frmMain *studyAll()
    {
        return testing::studyChapter(m_program.showContents(testing::fixtureBank()), QStringLiteral("All"));
    }

private slots:
    // Every writer's change of a question is an entry, this program's connection
    // ("copy") and a plain one ("foreign") alike; a write of another table is none.
    void theLogRecordsEveryChangeOfAQuestion_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("entries");
        for (const QString &writer : {QStringLiteral("foreign"), QStringLiteral("copy")}) {
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s, %s", name, qPrintable(writer));
            };
            row("insert") << writer
                          << "INSERT INTO Questions (Question, Chapter) VALUES ('New', 'Road Signs')"
                          << "10:I";
            row("update") << writer << "UPDATE Questions SET Remember = 'X' WHERE ID = 6"
                          << "6:U";
            row("delete") << writer << "DELETE FROM Questions WHERE ID = 3"
                          << "3:D";
            row("a chapter renamed, its questions moved")
                << writer
                << "UPDATE Chapters SET Chapter = 'Electricity' WHERE Chapter = 'Ohm''s Law'; UPDATE "
                   "Questions "
                   "SET Chapter = 'Electricity' WHERE Chapter = 'Ohm''s Law'"
                << "5:U 6:U 7:U";
            row("an update that leaves the row as it was")
                << writer << "UPDATE Questions SET Remember = Remember, Chapter = Chapter"
                << "";
            row("an ID changed") << writer << "UPDATE Questions SET ID = 20 WHERE ID = 9"
                                 << "9:D 20:I";
            row("another table") << writer << "UPDATE Settings1 SET skin = 'Tessarine11'"
                                 << "";
            // The kept range is the log's own: removed or rewritten by nobody.
            row("the log cleared or rewritten after a change")
                << writer
                << "DELETE FROM Questions WHERE ID = 3; DELETE FROM Changes; UPDATE Changes SET ID = 4"
                << "3:D";
        }
    }
    void theLogRecordsEveryChangeOfAQuestion()
    {
        QFETCH(QString, writer);
        QFETCH(QString, sql);
        QFETCH(QString, entries);
        m_program.makeProgramFolder(testing::fixtureBank());
        QCOMPARE(cell(kEntries), QString()); // a new bank's rows are no changes
        testing::verifyOtherWrites(writer, m_program.bankFile(), sql);
        QCOMPARE(cell(kEntries), entries);
    }

    // A bank made before the log gets it from the start, and keeps no more than its
    // bound: the oldest entries go as new ones come.
    void theStartMakesTheLogAndItStaysBounded()
    {
        bankgen::Bank old = testing::fixtureBank();
        old.idsGivenOnce = false;
        m_program.makeProgramFolder(old);
        QCOMPARE(cell("select count(*) from sqlite_master where name = 'Changes'"), QStringLiteral("0"));
        {
            data::Database db;
            QVERIFY(db.open(m_program.bankFile()));
            QStringList repairs;
            QCOMPARE(app::openAndRepair(db, m_program.bankFile(), data::Database::BusyTimeoutMs, &repairs),
                     app::StartBank::Ready);
        }
        QCOMPARE(
            cell("select count(*) from sqlite_master where name in ('Changes', 'QuestionInserted', "
                 "'QuestionUpdated', 'QuestionDeleted', 'ChangesTrimmed', 'ChangesKept', 'ChangesFixed')"),
            QStringLiteral("7"));
        testing::verifyOtherWrites("foreign", m_program.bankFile(),
                                   "UPDATE Questions SET Remember = 'X' WHERE ID = 2");
        QCOMPARE(cell(kEntries), QStringLiteral("2:U"));

        const int kept = app::changeLogKept();
        testing::verifyOtherWrites(
            "foreign", m_program.bankFile(),
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < %1) INSERT INTO Questions (Question) SELECT 'q' || i "
                           "FROM n")
                .arg(kept + 1500));
        QVERIFY(cell("select count(*) from Changes").toInt() <= kept + 1000);
        QVERIFY(cell("select count(*) from Changes").toInt() >= kept);
        QCOMPARE(cell("select max(Seq) - min(Seq) + 1 = count(*) from Changes"), QStringLiteral("1"));
    }

    // After another connection's change the look reads again only the questions the
    // log names that the set holds, and the window ends as when the whole set is read
    // again (the log's schema changed with the same change, so it cannot say).
    void aLookReadsOnlyTheChangedQuestions_data()
    {
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("read");
        QTest::addColumn<int>("whole");
        QTest::newRow("one answered elsewhere")
            << "All"
            << "UPDATE Questions SET Remember = 'X' WHERE ID = 2" << 1 << 9;
        QTest::newRow("the question shown next changed")
            << "All"
            << "UPDATE Questions SET Question = 'Changed elsewhere' WHERE ID = 2" << 1 << 9;
        QTest::newRow("one deleted") << "All"
                                     << "DELETE FROM Questions WHERE ID = 6" << 0 << 8;
        QTest::newRow("several deleted") << "All"
                                         << "DELETE FROM Questions WHERE ID IN (3, 6, 8)" << 0 << 6;
        QTest::newRow("one added, not in the set")
            << "Ohm's Law"
            << "INSERT INTO Questions (Question, Chapter, QNUM) VALUES ('New', 'Ohm''s Law', '4')" << 0 << 3;
        QTest::newRow("questions of another chapter")
            << "Ohm's Law"
            << "UPDATE Questions SET Remember = 'X' WHERE ID IN (1, 2, 8)" << 0 << 3;
        QTest::newRow("the visit's chapter renamed") << "Ohm's Law"
                                                     << "UPDATE Chapters SET Chapter = 'Electricity' WHERE "
                                                        "Chapter = 'Ohm''s Law'; UPDATE Questions SET "
                                                        "Chapter = 'Electricity' WHERE Chapter = 'Ohm''s Law'"
                                                     << 3 << 3;
        QTest::newRow("another table") << "All"
                                       << "UPDATE Settings1 SET skin = 'Tessarine11'" << 0 << 9;
        // Text and chapter both changed: another record took the ID, unless its old
        // chapter became the new one, which the chapter's questions that stay tell.
        const QString another =
            QStringLiteral("UPDATE Questions SET Chapter = 'Road Signs', Question = 'Another' WHERE ID = 6");
        QTest::newRow("another record in an ID, All") << "All" << another << 1 << 9;
        QTest::newRow("another record in an ID, its chapter") << "Ohm's Law" << another << 1 << 3;
        QTest::newRow("a chapter merged into another")
            << "Ohm's Law"
            << "DELETE FROM Chapters WHERE Chapter = 'Ohm''s Law'; UPDATE Questions SET Chapter = 'Road "
               "Signs', "
               "QNUM = QNUM + 2 WHERE Chapter = 'Ohm''s Law'"
            << 3 << 3;
    }
    void aLookReadsOnlyTheChangedQuestions()
    {
        QFETCH(QString, chapter);
        QFETCH(QString, sql);
        QFETCH(int, read);
        QFETCH(int, whole);
        const auto [logRead, byLog] = nextAfter(chapter, QStringLiteral("foreign"), sql);
        QCOMPARE(logRead, quint64(read));
        const auto [wholeRead, byWhole] =
            nextAfter(chapter, QStringLiteral("foreign"), sql + QStringLiteral("; ") + schemaChanged());
        QCOMPARE(wholeRead, quint64(whole));
        QCOMPARE(byLog, byWhole);
    }

    // When the log cannot say what changed, the whole set is read again: its triggers
    // dropped (the change unrecorded), dropped and made again, the log dropped with
    // them, its entries trimmed past the window's mark, or another file put in place
    // of the bank (whose log is another's). The question deleted leaves the set as
    // when the log names it.
    void theWholeSetIsReadAgainWhenTheLogCannotSay_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("replaced");
        const QString remove = QStringLiteral("DELETE FROM Questions WHERE ID = 6");
        QTest::newRow("triggers dropped") << "DROP TRIGGER QuestionDeleted; " + remove << false;
        QTest::newRow("triggers made again after an unrecorded change")
            << "DROP TRIGGER QuestionDeleted; " + remove + "; " + app::changeLogStatements().join("; ")
            << false;
        QTest::newRow("the log dropped") << "DROP TRIGGER QuestionInserted; DROP TRIGGER QuestionUpdated; "
                                            "DROP TRIGGER QuestionDeleted; DROP "
                                            "TABLE Changes; " +
                                                remove
                                         << false;
        QTest::newRow("entries trimmed past the window's mark")
            << remove + QStringLiteral(
                            "; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                            "%1) INSERT INTO Questions (Question, Chapter) SELECT 'q' || i, 'Elsewhere' "
                            "FROM n")
                            .arg(app::changeLogKept() + 1000)
            << false;
        QTest::newRow("another file in place of the bank") << remove << true;
    }
    void theWholeSetIsReadAgainWhenTheLogCannotSay()
    {
        QFETCH(QString, sql);
        QFETCH(bool, replaced);
        frmMain *study = studyAll();
        QVERIFY(study);
        frmMain &w = *study;
        if (replaced) {
            // A sync tool's copy with the change, its own log naming it, renamed over the bank.
            const QString beside = QDir(m_program.folder()).filePath(QStringLiteral("QVR1D.rsd.part"));
            QVERIFY(QFile::copy(m_program.bankFile(), beside));
            testing::verifyOtherWrites("foreign", beside, sql);
            QCOMPARE(std::rename(QFile::encodeName(beside).constData(),
                                 QFile::encodeName(m_program.bankFile()).constData()),
                     0);
        } else {
            testing::verifyOtherWrites("foreign", m_program.bankFile(), sql);
        }
        const quint64 before = data::Database::rowsReadFrom(QStringLiteral("Questions"));
        testing::nextQuestion(w);
        QCOMPARE(data::Database::rowsReadFrom(QStringLiteral("Questions")) - before, quint64(8));
        QCOMPARE(w.text(u"txtCount"), QStringLiteral("8"));
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 2 of Safety Rules"));
        QVERIFY(m_doubles.dialogs->notices.join(' ').contains(QStringLiteral(
            "Question 2 of chapter Ohm's Law was deleted by another program; it is left out of this set.")));
    }

    // Another program drops the log's table and leaves triggers that write into it:
    // the next look makes it again (the set is read whole, as the log cannot say), so
    // the window's answer is stored and recorded as every change is.
    void aDroppedLogTableIsMadeAgain_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("sql");
        QTest::newRow("the table, by a plain connection") << "foreign"
                                                          << "DROP TABLE Changes";
        QTest::newRow("the table, by another copy") << "copy"
                                                    << "DROP TABLE Changes";
        QTest::newRow("the table and one trigger") << "foreign"
                                                   << "DROP TRIGGER QuestionDeleted; DROP TABLE Changes";
    }
    void aDroppedLogTableIsMadeAgain()
    {
        QFETCH(QString, writer);
        QFETCH(QString, sql);
        frmMain *study = studyAll();
        QVERIFY(study);
        frmMain &w = *study;
        testing::verifyOtherWrites(writer, m_program.bankFile(), sql);
        const quint64 before = data::Database::rowsReadFrom(QStringLiteral("Questions"));
        testing::nextQuestion(w);
        QCOMPARE(data::Database::rowsReadFrom(QStringLiteral("Questions")) - before, quint64(9));
        QCOMPARE(cell("select count(*) from sqlite_master where type = 'table' and name = 'Changes'"),
                 QStringLiteral("1"));

        const QString id = w.rs.field(QStringLiteral("ID"));
        testing::clickRadio(w, testing::wrongLetter(w.text(u"txtAnswer")));
        QVERIFY(testing::settle());
        for (const QString &told : std::as_const(m_doubles.dialogs->notices))
            QVERIFY2(!told.contains(QLatin1String("not stored")), qPrintable(told));
        QCOMPARE(cell("select Remember || '|' || X from Questions where ID = " + id), QStringLiteral("X|X"));
        QCOMPARE(cell(kEntries), id + QStringLiteral(":U"));
    }
};

STUDIARY_TEST_MAIN(TestChangeLog)
#include "test_change_log.moc"

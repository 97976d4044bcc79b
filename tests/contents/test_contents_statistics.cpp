#include "bank/bank.h"
#include "contents/last_session.h"
#include "contents/statistics.h"
#include "data/database.h"
#include "data/values.h"
#include "support/core_test_main.h"
#include "support/other_writer.h"

#include <QTemporaryDir>

using contents::Statistics;
Q_DECLARE_METATYPE(contents::Statistics)

namespace {
const QString CR(QChar(13));

Statistics stats(bool all, qint64 bank, qint64 chapter, qint64 wrong, qint64 unanswered, qint64 answered)
{
    Statistics s;
    s.all = all;
    s.counts = {bank, chapter, wrong, unanswered, answered};
    return s;
}
} // namespace

class TestContentsStatistics : public QObject
{
    Q_OBJECT

private slots:
    void statisticsText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Statistics>("statistics");
        QTest::addColumn<QString>("expected");
        const QString rule = QString(36, '-') + CR;
        const QString bank300 =
            "There are 300 Questions in Quorvane Veldrin Rostage Studiary Version 1.0." + CR + CR;
        QTest::newRow("chapter example")
            << "Basics" << stats(false, 300, 12, 3, 2, 9)
            << "Basics has 12 questions." + CR + CR + "3  Incorrectly Answered Questions." + CR +
                   "6  Correctly Answered Questions." + CR + rule + "9  Total Questions Answered." + CR + CR +
                   "2 Unanswered Questions." + CR + CR + "67%  From All Questions Answered" + CR + CR +
                   bank300;
        QTest::newRow("whole bank keeps its own wording")
            << "All" << stats(true, 300, 0, 3, 2, 9)
            << "All has 300 questions." + CR + CR + "3  Incorectly Answered Questions." + CR +
                   "6  Correctly Answered Questions." + CR + CR + rule + "9  Total Questions Answered." + CR +
                   CR + "2 Unanswered Questions." + CR + CR + "67%  From All Questions Answered" + CR + CR +
                   bank300;
        QTest::newRow("nothing answered, no percentage")
            << "Basics" << stats(false, 300, 1, 0, 1, 0)
            << "Basics has 1 question." + CR + CR +
                   "You have not answered any question incorrectly in chapter Basics." + CR + CR + rule +
                   "0  Total Questions Answered." + CR + CR + "1 Unanswered Questions." + CR + CR + bank300;
        QTest::newRow("more wrong than answered shows no figure below zero")
            << "Basics" << stats(false, 300, 5, 3, 0, 2)
            << "Basics has 5 questions." + CR + CR + "3  Incorrectly Answered Questions." + CR +
                   "0  Correctly Answered Questions." + CR + rule + "2  Total Questions Answered." + CR + CR +
                   "0 Unanswered Questions." + CR + CR + "0%  From All Questions Answered" + CR + CR +
                   bank300;
        QTest::newRow("empty bank")
            << "All" << stats(true, 0, 0, 0, 0, 0)
            << "All has 0 questions." + CR + CR +
                   "You have not answered any question incorrectly in chapter All." + CR + CR + rule +
                   "0  Total Questions Answered." + CR + CR + "0 Unanswered Questions." + CR + CR +
                   "There are 0 Questions in Quorvane Veldrin Rostage Studiary Version 1.0." + CR + CR;
    }
    void statisticsText()
    {
        QFETCH(QString, name);
        QFETCH(Statistics, statistics);
        QFETCH(QString, expected);
        QCOMPARE(contents::statisticsText(name, statistics), expected);
    }

    void percentRight_data()
    {
        QTest::addColumn<int>("wrong");
        QTest::addColumn<int>("answered");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none wrong") << 0 << 4 << "100";
        QTest::newRow("rounds") << 1 << 3 << "67";
        QTest::newRow("half away from zero") << 1 << 8 << "88";
        QTest::newRow("more wrong than answered, never below 0") << 3 << 2 << "0";
        QTest::newRow("nothing answered") << 0 << 0 << "0";
        QTest::newRow("wrong but nothing answered") << 2 << 0 << "0";
    }
    void percentRight()
    {
        QFETCH(int, wrong);
        QFETCH(int, answered);
        QFETCH(QString, expected);
        QCOMPARE(contents::percentRightText(wrong, answered), expected);
    }

    void wrongStatement_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all, any case") << "aLL"
                                       << "SELECT * FROM Questions WHERE UPPER(X) = 'X'  ";
        QTest::newRow("chapter with apostrophe")
            << "Ohm's law"
            << "SELECT * FROM Questions WHERE UPPER(X) = 'X'  And UPPER(Chapter) = ? [OHM'S LAW]";
    }
    void wrongStatement()
    {
        QFETCH(QString, choice);
        QFETCH(QString, expected);
        const data::Query statement = contents::wrongStatement(choice);
        QCOMPARE(statement.values.isEmpty()
                     ? statement.text
                     : statement.text + " [" + statement.values.value(0).toString() + ']',
                 expected);
    }

    void readStatisticsCountsMarkers()
    {
        QTemporaryDir dir;
        bankgen::Bank bank = bankgen::sampleBank();
        bank.addQuestions(QStringLiteral("ohm's law"), 1); // other letter case, same chapter
        bank.questions[4].x = "X";
        bank.questions[4].remember = "X";
        bank.questions[9].remember = ""; // marked wrong: answered, whatever its marker says
        bank.questions[9].x = "x";
        const QString file = bankgen::createProgramFolder(dir.path(), bank);
        data::Database db;
        QVERIFY(db.open(file));
        const Statistics s = contents::readStatistics(db, QStringLiteral("OHM'S LAW"));
        QCOMPARE(s.counts.bank, 10);
        QCOMPARE(s.counts.chapter, 4);
        QCOMPARE(s.counts.wrong, 2);
        QCOMPARE(s.counts.answered, 2);
        QCOMPARE(s.counts.unanswered, 2);
        QCOMPARE(s.wrongQuestions, QStringList({"Question 1 of Ohm's Law", "Question 1 of ohm's law"}));
        QCOMPARE(s.choiceCount(), 4);
        QCOMPARE(contents::readStatistics(db, QStringLiteral("All")).choiceCount(), 10);
    }

    // The bank's number beside a chapter's statistics is the one the bank keeps (row by row
    // in a bank made before it kept one), "All" counts it in its own pass: either way
    // another program's inserts and deletes between two reads on the same connection show.
    void theBanksNumberFollowsOtherWriters_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("keepsCount");
        for (const bool keeps : {true, false}) {
            const char *bank = keeps ? "the bank keeps its count" : "a bank without its count";
            QTest::addRow("a chapter, %s", bank) << QStringLiteral("Ohm's Law") << keeps;
            QTest::addRow("All, %s", bank) << QStringLiteral("All") << keeps;
        }
    }
    void theBanksNumberFollowsOtherWriters()
    {
        QFETCH(QString, choice);
        QFETCH(bool, keepsCount);
        QTemporaryDir dir;
        const QString file = bankgen::createProgramFolder(dir.path(), bankgen::sampleBank());
        if (!keepsCount)
            testing::verifyOtherWrites(QStringLiteral("foreign"), file,
                                       QStringLiteral("DROP TRIGGER QuestionCountAdded; DROP TRIGGER "
                                                      "QuestionCountRemoved; DROP TABLE QuestionCount"));
        data::Database db;
        QVERIFY(db.open(file));
        const auto rowByRow = [&db] {
            return db.select(QStringLiteral("SELECT count(*) FROM Questions NOT INDEXED"))
                .value(0)
                .toLongLong();
        };
        const Statistics before = contents::readStatistics(db, choice);
        QVERIFY2(before.error.isEmpty(), qPrintable(before.error));
        QCOMPARE(before.counts.bank, rowByRow());

        testing::verifyOtherWrites(
            QStringLiteral("foreign"), file,
            QStringLiteral(
                "INSERT INTO Questions (Question, Chapter) VALUES ('a', 'Elsewhere'), ('b', 'Elsewhere'); "
                "DELETE FROM Questions WHERE ID = (SELECT min(ID) FROM Questions WHERE Chapter = "
                "'Ohm''s Law')"));
        const Statistics after = contents::readStatistics(db, choice);
        QVERIFY2(after.error.isEmpty(), qPrintable(after.error));
        QCOMPARE(after.counts.bank, before.counts.bank + 1);
        QCOMPARE(after.counts.bank, rowByRow());
        QCOMPARE(after.choiceCount(), before.choiceCount() + (data::isAll(choice) ? 1 : -1));
    }

    void lastSessionTexts()
    {
        contents::LastSession s;
        s.chapter = "All";
        s.count = "4";
        // No score: no percent sign standing alone.
        QCOMPARE(contents::lastSessionValues(s), "All" + CR + CR + CR + CR + CR + CR + CR + "4" + CR);
        // A stored score where nothing was answered (a bank as shipped holds "0") is none.
        s.score = "0";
        s.correct = "0";
        s.incorrect = "0";
        QCOMPARE(contents::lastSessionValues(s),
                 "All" + CR + CR + CR + CR + "0" + CR + "0" + CR + CR + "4" + CR);
        s.score = "75";
        s.correct = "3";
        s.incorrect = "1";
        QCOMPARE(contents::lastSessionValues(s),
                 "All" + CR + CR + CR + CR + "3" + CR + "1" + CR + "75%" + CR + "4" + CR);
        QCOMPARE(contents::lastSessionCaptions().count(CR), 8);
        QVERIFY(contents::lastSessionCaptions().endsWith("Last Question Answered -" + CR));
    }

    void resumeRow_data()
    {
        QTest::addColumn<bool>("wholeBank");
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("expected");
        QTest::newRow("chapter number") << false << "2" << 1;
        QTest::newRow("bank number") << true << "5" << 2;
        QTest::newRow("bank number of another chapter") << true << "2" << 0;
        QTest::newRow("number not found") << false << "9" << 0;
        QTest::newRow("empty number") << false << "" << 0;
    }
    void resumeRow()
    {
        QFETCH(bool, wholeBank);
        QFETCH(QString, total);
        QFETCH(int, expected);
        QTemporaryDir dir;
        bankgen::Bank bank;
        bank.addChapter("First", 2);
        bank.addChapter("Only", 3); // numbers 1..3 in the chapter, 3..5 in the bank

        data::Database db;
        QVERIFY(db.open(bankgen::createProgramFolder(dir.path(), bank)));
        const data::RecordSet set = db.select("select * from Questions where Chapter = 'Only'");
        QCOMPARE(contents::resumeRow(set, wholeBank, total), expected);
        QCOMPARE(contents::resumeRow(db.select("select * from Questions where 0"), wholeBank, total), -1);
    }
};

STUDIARY_CORE_TEST_MAIN(TestContentsStatistics)
#include "test_contents_statistics.moc"

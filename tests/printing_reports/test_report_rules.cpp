/*
 * Builds a bank file with a known layout in a temporary folder, opens it once through
 * data::Database, and checks the printing and terminology helpers against it: per-chapter question
 * and wrong-answer counts, the wrong-answers statement and its bound values, the results summary
 * text, correct-option lookup and wrong-answer block lines, parsing of typed random counts, the
 * bound limit of the random-test statement, per-printout item lines and the answer rule line.
 * initTestCase must run before any slot that reads m_db. Each data-driven slot pairs a _data table
 * with a slot that fetches the row and compares.
 */
#include "bank/bank.h"
#include "data/database.h"
#include "printing/question_walk.h"
#include "printing/report_figures.h"
#include "support/test_main.h"
#include "terminology/printout_rules.h"

#include <QTemporaryDir>

using namespace printing;
using terminology::Printout;

namespace {

// Carriage return that separates the expected summary lines; two in a row leave a blank line.
const QString CR(QChar(13));

// "Ohm's Law" with 50 questions, 3 of them wrong, one marked in lower case;
// "Road Signs" with 2, one wrong; 25 terms.
bankgen::Bank countingBank()
{
    bankgen::Bank bank;
    const int ohm = bank.addChapter(QStringLiteral("Ohm's Law"), 50);
    const int road = bank.addChapter(QStringLiteral("Road Signs"), 2);
    // addChapter's result is the index of the chapter's first question, so ohm + 49 is its last.
    // An X in the x field marks a wrong answer; the lower-case one at ohm + 7 is counted too,
    // which is why the counts expect 3 for Ohm's Law and 4 for the whole bank.
    bank.questions[ohm].x = QStringLiteral("X");
    bank.questions[ohm + 7].x = QStringLiteral("x");
    bank.questions[ohm + 49].x = QStringLiteral("X");
    bank.questions[road + 1].x = QStringLiteral("X");
    // Exactly 25 terms, so randomCountIsBound expects any count above 25 to return 25 rows.
    for (int i = 1; i <= 25; ++i)
        bank.terms.append(
            {QStringLiteral("Term %1").arg(i), QStringLiteral("Definition %1").arg(i), QString()});
    return bank;
}

// Only the correct and incorrect counts vary between summary rows; the stored score "60" and count
// "20" stay fixed, so summaryLines can check when the score is shown or left out.
LastTest lastTest(const QString &correct, const QString &incorrect)
{
    LastTest t;
    t.chapter = QStringLiteral("Ohm's Law");
    t.date = QStringLiteral("Saturday, December 12, 2026");
    t.time = QStringLiteral("8:30:00 AM");
    t.duration = QStringLiteral("03:15");
    t.correct = correct;
    t.incorrect = incorrect;
    t.score = QStringLiteral("60");
    t.count = QStringLiteral("20");
    return t;
}

} // namespace

class TestReportRules : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Opened once in initTestCase on the file inside m_dir and shared by every slot; m_dir keeps
    // the file for as long as the test object exists.
    data::Database m_db;

private slots:
    void initTestCase()
    {
        const QString path = m_dir.filePath(QStringLiteral("QVR1D.rsd"));
        QString error;
        // When createBank fails, its error text becomes the failure message.
        QVERIFY2(bankgen::createBank(path, countingBank(), &error), qPrintable(error));
        QVERIFY(m_db.open(path));
    }

    // The chapter's total comes from the bank, whatever set a window holds.
    void countsComeFromTheBank_data()
    {
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<qint64>("questions");
        QTest::addColumn<qint64>("wrong");
        QTest::newRow("chapter with an apostrophe") << "Ohm's Law" << qint64(50) << qint64(3);
        // Chapter names match regardless of letter case.
        QTest::newRow("other letter case") << "OHM'S LAW" << qint64(50) << qint64(3);
        QTest::newRow("second chapter") << "Road Signs" << qint64(2) << qint64(1);
        // "all" covers both chapters: 50 + 2 = 52 questions and 3 + 1 = 4 wrong answers.
        QTest::newRow("whole bank") << "all" << qint64(52) << qint64(4);
        // The quotes and OR clause in this name match no chapter, so both counts are 0 rather than
        // the whole bank's 52 and 4.
        QTest::newRow("no such chapter") << "Nowhere' OR '1'='1" << qint64(0) << qint64(0);
    }
    void countsComeFromTheBank()
    {
        QFETCH(QString, chapter);
        QFETCH(qint64, questions);
        QFETCH(qint64, wrong);
        QCOMPARE(questionCount(m_db, chapter), questions);
        QCOMPARE(wrongAnswerCount(m_db, chapter), wrong);
    }

    void reportSetStatement()
    {
        // The trailing space and the double space before "And" are part of the expected text, so
        // any change in spacing fails this comparison; "ALL" adds no chapter filter and binds no
        // values.
        QCOMPARE(wrongAnswersStatement(QStringLiteral("ALL")).text,
                 QStringLiteral("SELECT * FROM Questions WHERE UPPER(X) = 'X' "));
        QCOMPARE(wrongAnswersStatement(QStringLiteral("ALL")).values, QVariantList());
        const data::Query chapter = wrongAnswersStatement(QStringLiteral("Ohm's Law"));
        QCOMPARE(chapter.text,
                 QStringLiteral("SELECT * FROM Questions WHERE UPPER(X) = 'X'  And UPPER(Chapter) = ?"));
        // The chapter is upper-cased and bound as a value, so its apostrophe never appears in the
        // statement text.
        QCOMPARE(chapter.values, QVariantList{QStringLiteral("OHM'S LAW")});
        // Running the statement yields 3 rows, the lower-case x included.
        QCOMPARE(m_db.select(wrongAnswersStatement(QStringLiteral("Ohm's Law"))).recordCount(), 3);
    }

    void summaryLines_data()
    {
        QTest::addColumn<QString>("correct");
        QTest::addColumn<QString>("incorrect");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("answered");
        QTest::addColumn<QString>("notAnswered");
        QTest::addColumn<QString>("score"); // of a stored "60"
        // Answered is correct + incorrect (12 + 8 = 20) and not answered is total minus that (50 -
        // 20 = 30).
        QTest::newRow("12 right, 8 wrong of 50") << "12"
                                                 << "8" << qint64(50) << "20"
                                                 << "30"
                                                 << "60";
        // Nothing answered gives no score, whatever the row holds (a bank as shipped holds "0").
        QTest::newRow("empty fields count as 0") << ""
                                                 << "" << qint64(50) << "0"
                                                 << "50"
                                                 << "";
        // With nothing answered the score is left empty even though the stored score is "60".
        QTest::newRow("nothing answered") << "0"
                                          << "0" << qint64(50) << "0"
                                          << "50"
                                          << "";
        // 40 + 20 = 60 answered of 50; not answered shows 0 rather than -10.
        QTest::newRow("more answers than questions") << "40"
                                                     << "20" << qint64(50) << "60"
                                                     << "0"
                                                     << "60";
    }
    void summaryLines()
    {
        QFETCH(QString, correct);
        QFETCH(QString, incorrect);
        QFETCH(qint64, total);
        QFETCH(QString, answered);
        QFETCH(QString, notAnswered);
        QFETCH(QString, score);
        // Spacing after the colons differs from line to line (one, two or none after
        // "Application:"), and the whole text is compared exactly.
        const QString expected =
            "Chapter Name: Ohm's Law" + CR + CR + "Date Of Access:  Saturday, December 12, 2026" + CR +
            "Time Of Access: 8:30:00 AM" + CR + "Time Duration:  03:15" + CR + CR +
            "Number Of Questions Answered Correctly: " + correct + CR +
            "Number Of Questions Answered Incorrectly:  " + incorrect + CR + CR +
            "Total Number Of Questions Answered:  " + answered + CR +
            "Total Number Of Questions Not Answered:  " + notAnswered + CR + CR + "Score:  " + score + CR +
            "Last Question Answered:  20" + CR + CR + "Ohm's Law Has A Total Of " + QString::number(total) +
            " Questions." + CR + "Total Number Of Incorrectly Answered Questions Since Last Reset: 3" + CR +
            CR + "Total Number Of Questions In Application:52" + CR;
        // The total, wrong-since-reset count and application total are passed in; only the total
        // varies by row.
        QCOMPARE(
            resultsSummary(lastTest(correct, incorrect), total, QStringLiteral("3"), QStringLiteral("52")),
            expected);
    }

    // Letters A to D in either case pick that option's text; E, an empty answer or two letters
    // pick none.
    void correctOption_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("text");
        QTest::newRow("A") << "A"
                           << "alpha";
        QTest::newRow("lower-case b") << "b"
                                      << "bravo";
        QTest::newRow("C") << "C"
                           << "charlie";
        QTest::newRow("d") << "d"
                           << "delta";
        QTest::newRow("E names none") << "E"
                                      << "";
        QTest::newRow("empty names none") << ""
                                          << "";
        QTest::newRow("two letters name none") << "AB"
                                               << "";
    }
    void correctOption()
    {
        QFETCH(QString, answer);
        QFETCH(QString, text);
        PrintedQuestion printed;
        printed.a = "alpha";
        printed.b = "bravo";
        printed.c = "charlie";
        printed.d = "delta";
        printed.answer = answer;
        QCOMPARE(answerText(printed), text);
        // answerText's result goes into the WrongAnswer, so lines[6] must show the answer as typed
        // followed by the text, even when the text is empty.
        WrongAnswer q{"4", "Q?", "alpha", "bravo", "charlie", "delta", "", answer, answerText(printed), ""};
        const QList<BlockLine> lines = wrongAnswerLines(q);
        QCOMPARE(lines.size(), 8);
        // With nothing selected and no notes, the label lines are still printed, each ending in a
        // space.
        QCOMPARE(lines[5].text, QStringLiteral("You Selected--> "));
        QCOMPARE(lines[6].text, "The Correct Answer--> " + answer + "  -  " + text);
        QCOMPARE(lines[7].text, QStringLiteral("Notes: "));
    }

    // Accepted input is plain digits, optionally surrounded by blanks, with a value from 1 to
    // 2147483647; signs, inner blanks, fractions, exponents, digits from other scripts, trailing
    // text and values past 32 bits are all refused.
    void randomCounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("count"); // 0: refused
        QTest::newRow("plain") << "12" << 12;
        QTest::newRow("blanks around") << "  7 " << 7;
        QTest::newRow("leading zeros") << "007" << 7;
        QTest::newRow("one") << "1" << 1;
        QTest::newRow("largest 32-bit") << "2147483647" << 2147483647;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("blanks only") << "   " << 0;
        QTest::newRow("letters") << "ten" << 0;
        QTest::newRow("trailing letters") << "12abc" << 0;
        QTest::newRow("negative") << "-3" << 0;
        QTest::newRow("plus sign") << "+3" << 0;
        QTest::newRow("fraction") << "2.5" << 0;
        QTest::newRow("exponent") << "1e3" << 0;
        QTest::newRow("past 32 bits") << "2147483648" << 0;
        QTest::newRow("far past 64 bits") << "99999999999999999999999" << 0;
        QTest::newRow("statement text") << "5; DROP TABLE Terms" << 0;
        QTest::newRow("inner blank") << "1 2" << 0;
        QTest::newRow("other digits") << QString::fromUtf8("\u0663") << 0;
    }
    void randomCounts()
    {
        QFETCH(QString, typed);
        QFETCH(int, count);
        const std::optional<qint32> n = terminology::randomCount(typed);
        // value_or(0) folds a refusal into 0, which is why the count column uses 0 for refused
        // input and zero itself is refused.
        QCOMPARE(n.value_or(0), count);
    }

    // The count is bound to the statement; more than the library gives every term once.
    void randomCountIsBound_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rows");
        QTest::newRow("fewer") << 3 << 3;
        QTest::newRow("exactly all") << 25 << 25;
        QTest::newRow("more than the library") << 1000 << 25;
        QTest::newRow("largest") << 2147483647 << 25;
    }
    void randomCountIsBound()
    {
        QFETCH(int, count);
        QFETCH(int, rows);
        const QString statement = terminology::printoutStatement(Printout::RandomTest);
        // The count is bound to the trailing placeholder rather than written into the text.
        QVERIFY(statement.endsWith(QStringLiteral("limit ?")));
        data::RecordSet set = m_db.select(statement, {count});
        QCOMPARE(set.recordCount(), rows);
        // Collecting the Terms field into a set checks that no term repeats: with 1000 requested,
        // 25 distinct rows come back.
        QSet<QString> terms;
        for (set.moveFirst(); !set.atEnd(); set.moveNext())
            terms.insert(set.field(QStringLiteral("Terms")));
        QCOMPARE(terms.size(), rows);
    }

    void itemLines_data()
    {
        QTest::addColumn<int>("printout");
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<QString>("line");
        // Printout values travel through an int column and are cast back in itemLines.
        const int test = int(Printout::CustomTest), jeopardy = int(Printout::CustomJeopardy),
                  glossary = int(Printout::Glossary), random = int(Printout::RandomTest),
                  randomJeopardy = int(Printout::RandomJeopardy);
        // Test and jeopardy lines always carry the number; only the glossary adds it when numbered
        // is true.
        QTest::newRow("custom test") << test << false << "3) Ohm";
        QTest::newRow("custom jeopardy") << jeopardy << false << "3)  The Answer Is -->  Unit of resistance.";
        QTest::newRow("glossary") << glossary << false << "Ohm  -  Unit of resistance.";
        QTest::newRow("glossary numbered") << glossary << true << "3) Ohm  -  Unit of resistance.";
        QTest::newRow("random test") << random << false << "3) Ohm";
        QTest::newRow("random jeopardy")
            << randomJeopardy << false << "3)  The Answer Is -->  Unit of resistance.";
    }
    void itemLines()
    {
        QFETCH(int, printout);
        QFETCH(bool, numbered);
        QFETCH(QString, line);
        QCOMPARE(terminology::itemLine(Printout(printout), "3", "Ohm", "Unit of resistance.", numbered),
                 line);
    }

    // 75 underscores and a trailing space, the answer line drawn after each test item.
    void answerLines() { QCOMPARE(terminology::answerLine(), QString(75, '_') + ' '); }
};

// The class declares Q_OBJECT inside this .cpp, so the moc output included after it is needed for
// the slots to run.
STUDIARY_TEST_MAIN(TestReportRules)
#include "test_report_rules.moc"

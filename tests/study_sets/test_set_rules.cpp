/*
 * Checks the statement and text builders behind the study sets without opening a bank: counts
 * typed for random tests, the statements behind the memory, unanswered and elephant buttons and
 * menus, the multi-chapter draw, the row lookup by id, and the confirmation and notice texts.
 * Statements that carry bound values are turned into one comparable string by shown(), so each
 * row's expectation holds the text and its values together.
 */
#include "study/set_rules.h"
#include "support/core_test_main.h"

#include <limits>

using namespace study::sets;

namespace {

// A statement as text, its bound values after it in brackets.
QString shown(const data::Query &query)
{
    // Values are printed with QVariant::toString, so an expectation without a bracket part means
    // the statement binds nothing, as in the "none chosen" row.
    QStringList values;
    for (const QVariant &value : query.values)
        values << value.toString();
    return values.isEmpty() ? query.text : query.text + " [" + values.join(", ") + ']';
}

} // namespace

class TestSetRules : public QObject
{
    Q_OBJECT

private slots:
    void countFromText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("count");
        QTest::newRow("plain") << "25" << 25;
        QTest::newRow("leading blank") << " 7" << 7;
        // Fractions are cut toward zero, not rounded: 2.9 gives 2 and -3.5 gives -3.
        QTest::newRow("fraction is cut") << "2.9" << 2;
        QTest::newRow("negative fraction") << "-3.5" << -3;
        // Values beyond int, written with an exponent or as plain digits such as 2^32+1, clamp to
        // the int limits instead of wrapping.
        QTest::newRow("huge clamps to max") << "1e12" << std::numeric_limits<int>::max();
        QTest::newRow("past 32 bits") << "4294967297" << std::numeric_limits<int>::max();
        QTest::newRow("huge negative clamps") << "-1e12" << std::numeric_limits<int>::min();
        // Text that is not a number yields 0, the same as an empty field.
        QTest::newRow("letters") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void countFromText()
    {
        QFETCH(QString, typed);
        QFETCH(int, count);
        QCOMPARE(study::sets::countFromText(typed), count);
    }

    void reviewButtons_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("contents");
        QTest::addColumn<QString>("study");
        QTest::addColumn<QString>("statement");
        // When the contents window shows All, in any letter case, the statement covers the whole
        // bank and binds no chapter; the two trailing blanks are where a chapter condition would
        // otherwise follow.
        QTest::newRow("memory, whole bank") << int(Review::QuestionMemory) << "All"
                                            << "Ohm's Law"
                                            << "SELECT * FROM Questions WHERE UPPER(X) = 'X'  ";
        QTest::newRow("unanswered, 'all' in lower case")
            << int(Review::Unanswered) << "all"
            << "Road Signs"
            << "SELECT * FROM Questions WHERE UPPER(Remember) = 'R'  ";
        // Otherwise the chapter comes from the study window, upper-cased and bound as a value, so
        // the quote in Ohm's Law never enters the statement text.
        QTest::newRow("elephant, chapter comes from the study window")
            << int(Review::Elephant) << "Road Signs"
            << "Ohm's Law"
            << "SELECT * FROM Questions WHERE UPPER(Elephant) = 'X'  And UPPER(Chapter) = ? [OHM'S LAW]";
        // Only the contents choice is tested for All: a study window showing All is bound like any
        // other chapter name.
        QTest::newRow("memory, study window on All is a chapter name")
            << int(Review::QuestionMemory) << "Road Signs"
            << "All"
            << "SELECT * FROM Questions WHERE UPPER(X) = 'X'  And UPPER(Chapter) = ? [ALL]";
    }
    void reviewButtons()
    {
        QFETCH(int, kind);
        QFETCH(QString, contents);
        QFETCH(QString, study);
        QFETCH(QString, statement);
        QCOMPARE(shown(reviewButtonStatement(Review(kind), contents, study)), statement);
    }

    void menuStatementsHaveNoTrailingBlanks()
    {
        // The menu forms of the whole-bank statements end at the condition, unlike the button
        // forms above.
        QCOMPARE(reviewWholeBankStatement(Review::QuestionMemory),
                 QStringLiteral("SELECT * FROM Questions WHERE UPPER(X) = 'X'"));
        QCOMPARE(reviewWholeBankStatement(Review::Elephant),
                 QStringLiteral("SELECT * FROM Questions WHERE UPPER(Elephant) = 'X'"));
    }

    void multiChapter_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("statement");
        // Each chosen chapter gets one placeholder, bound trimmed and upper-cased, while the count
        // is written into the statement after limit.
        QTest::newRow("two chapters") << QStringList{"Safety Rules", "Road Signs"} << 25
                                      << "select * from questions where UPPER(chapter) in (?,?)order by "
                                         "random() limit 25 [SAFETY RULES, ROAD SIGNS]";
        QTest::newRow("blanks trimmed, quote doubled") << QStringList{"  Owner's Duties "} << 3
                                                       << "select * from questions where UPPER(chapter) in "
                                                          "(?)order by random() limit 3 [OWNER'S DUTIES]";
        // With no chapter chosen the list is empty, giving in () and no bound values.
        QTest::newRow("none chosen")
            << QStringList{} << 5
            << "select * from questions where UPPER(chapter) in ()order by random() limit 5";
    }
    void multiChapter()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, count);
        QFETCH(QString, statement);
        QCOMPARE(shown(multiChapterStatement(rows, count)), statement);
    }

    void rowById_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("statement");
        QTest::newRow("number") << "17"
                                << "SELECT * FROM Clone WHERE ID = 17";
        // Only the leading number of the id is used, so the rest of the text never reaches the
        // statement.
        QTest::newRow("no number cannot inject") << "1; drop table Clone"
                                                 << "SELECT * FROM Clone WHERE ID = 1";
    }
    void rowById()
    {
        QFETCH(QString, id);
        QFETCH(QString, statement);
        QCOMPARE(study::sets::rowById(QStringLiteral("Clone"), id), statement);
    }

    void confirmations()
    {
        // The texts use \r\r as their paragraph break.
        QCOMPARE(clearConfirmation(Memory::Snoop),
                 QStringLiteral("Are you sure you want to reset the Snoop Memory? \r\rThe Snoop Memory keeps "
                                "track of your answer choices for each question."));
        QVERIFY(
            clearConfirmation(Memory::QuestionChapter)
                .startsWith("Are you sure you want to delete the Question Memory For This Chapter? \r\rThe "
                            "Question Memory remembers"));
        QVERIFY(clearConfirmation(Memory::ElephantBank).endsWith("reset the Standard Question Memory."));
        QCOMPARE(elephantFallbackNotice(), QStringLiteral("You have no Elephant Memory questions currently "
                                                          "stored.\r\rQuestion Database Resetting."));
        // The level number is written into an upper-case notice.
        QCOMPARE(noLevelNotice(2), QStringLiteral("THERE ARE NO LEVEL 2 QUESTIONS."));
    }
};

STUDIARY_CORE_TEST_MAIN(TestSetRules)
#include "test_set_rules.moc"

/*
 * Checks the pure study helpers against tables of rows: the score from right and wrong counts, a
 * text counter raised by one, the mapping between answer modes and their stored texts, and the
 * stopwatch text. Each _data slot feeds rows that the slot of the same name fetches and compares
 * with the helper's result; no window or bank is involved.
 */
#include "study/scoring.h"
#include "support/core_test_main.h"

#include <limits>

using study::AnswerMode;

class TestStudyScoring : public QObject
{
    Q_OBJECT

private slots:
    void score_data()
    {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("wrong");
        QTest::addColumn<int>("expected");
        // The score is right times 100 over all judged, cut to a whole number: 2 of 3 gives 66.67,
        // kept as 66. The 97 row expects 99, so, as its name says, dividing first can leave 97 of
        // 97 just under 100, while 7 of 7 still reaches 100.
        QTest::newRow("2 right 1 wrong drops the fraction") << 2 << 1 << 66;
        QTest::newRow("97 right: the division first stays below 100") << 97 << 0 << 99;
        QTest::newRow("7 right") << 7 << 0 << 100;
        QTest::newRow("only wrong") << 0 << 5 << 0;
        QTest::newRow("nothing judged") << 0 << 0 << 0;
        // Two int maxima would overflow an int sum, so the expected 50 shows the helper totals
        // them without wrapping.
        QTest::newRow("counters at the 32-bit limit")
            << std::numeric_limits<int>::max() << std::numeric_limits<int>::max() << 50;
    }
    void score()
    {
        QFETCH(int, right);
        QFETCH(int, wrong);
        QFETCH(int, expected);
        QCOMPARE(study::score(right, wrong), expected);
    }

    void counters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("next");
        // The counter reads the leading digits of the text, 0 when there are none, and adds one:
        // "12abc" gives 13, while "abc" and "" give 1.
        QTest::newRow("empty") << ""
                               << "1";
        QTest::newRow("zero") << "0"
                              << "1";
        QTest::newRow("not a number") << "abc"
                                      << "1";
        QTest::newRow("leading number") << "12abc"
                                        << "13";
        // At and past the 32-bit limit the result stays at 2147483647 instead of wrapping to a
        // negative.
        QTest::newRow("largest") << "2147483647"
                                 << "2147483647";
        QTest::newRow("beyond 32 bits") << "99999999999"
                                        << "2147483647";
    }
    void counters()
    {
        QFETCH(QString, text);
        QFETCH(QString, next);
        QCOMPARE(study::incremented(text), next);
    }

    // A stored mode is read back whatever its letter case. What each mode
    // shows and whether it moves on after a choice is told by the window itself
    // (test_study_engine: opensInStoredMode, radioChainInEachMode).
    void modeTextsReadBack()
    {
        // Walks every index of kModeTexts as an AnswerMode, so each stored text must map back to
        // its own mode in any letter case.
        for (std::size_t i = 0; i < study::kModeTexts.size(); ++i) {
            const auto mode = AnswerMode(i);
            const QString text = study::modeText(mode);
            QCOMPARE(study::answerMode(text), mode);
            QCOMPARE(study::answerMode(text.toUpper()), mode);
            QCOMPARE(study::answerMode(text.toLower()), mode);
        }
    }

    void unknownModeChangesNothing()
    {
        // A trailing blank is enough to make a text unknown, and the Unknown mode has no look and
        // does not move on.
        for (const char *text : {"", "Turbo", "Use Answer Button "}) {
            QCOMPARE(study::answerMode(QString::fromLatin1(text)), AnswerMode::Unknown);
            QVERIFY(!study::modeLook(AnswerMode::Unknown));
            QVERIFY(!study::movesOn(AnswerMode::Unknown));
        }
    }

    void stopwatchText_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << qint64(0) << "00:00";
        QTest::newRow("59 s") << qint64(59) << "00:59";
        QTest::newRow("a minute") << qint64(60) << "01:00";
        QTest::newRow("12:07") << qint64(727) << "12:07";
        // Minutes are neither capped at two digits nor carried into hours: 6000 s gives 100:00.
        QTest::newRow("100 minutes keep their digits") << qint64(6000) << "100:00";
    }
    void stopwatchText()
    {
        QFETCH(qint64, seconds);
        QTEST(study::stopwatchText(seconds), "text");
    }
};

STUDIARY_CORE_TEST_MAIN(TestStudyScoring)
#include "test_study_scoring.moc"

// The answers of a visit without a window: what a choice, the Answer button and the
// copy panel's Answer count in each answer mode, and the counters a resumed test or
// a loaded session brings, as the last test and the sessions store them.

#include "study/visit_answers.h"
#include "support/core_test_main.h"

using study::AnsweredQuestion;
using study::AnswerMode;
using study::Answers;

namespace {

const QString kUse = QStringLiteral("Use Answer Button");
const QString kBypass = QStringLiteral("Bypass Answer Button");
const QString kTurbo = QStringLiteral("Turbo-Answer");
const QString kDontTell = QStringLiteral("Don't Tell Me How I'm Doing");

// Every question of the scripts has the key "c": the key is compared ignoring case.
const QString kKey = QStringLiteral("c");

QString shown(const Answers &answers)
{
    const study::Counters &c = answers.counters();
    return c.right + '|' + c.wrong + '|' + c.answered + '|' + c.score;
}

// Plays the student's inputs as the study window passes them on, step by step:
//   "1B"     option B chosen on question 1 of the set (its Answer follows when the mode presses it)
//   "A1"     the Answer button on question 1 with an option chosen; "A1-" with none chosen
//   "nB"     option B chosen on a new question not saved yet
//   "PB"     the copy panel's Answer with B chosen; "P-" with none
//   "clone"  the set is a saved session's from here on (its rows are in table Clone)
//   "refused" the option chosen counted nothing (its answer was not stored)
//   "shown"  another question is shown
void play(Answers &answers, const QString &script)
{
    QString table = QStringLiteral("Questions");
    for (const QString &step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("clone")) {
            table = QStringLiteral("Clone");
            continue;
        }
        if (step == QLatin1String("refused")) {
            answers.refuseChoice();
            continue;
        }
        if (step == QLatin1String("shown")) {
            answers.questionShown();
            continue;
        }
        const QChar first = step.front();
        const QChar last = step.back();
        if (first == u'P') {
            answers.panelAnswer(last == u'-' ? std::nullopt : std::optional<QChar>(last), kKey);
            continue;
        }
        if (first == u'A') {
            const qint64 id = step.mid(1, 1).toLongLong();
            answers.answer(AnsweredQuestion::row(table, id), last != u'-');
            continue;
        }
        const AnsweredQuestion question = first == u'n'
                                              ? AnsweredQuestion::unsaved()
                                              : AnsweredQuestion::row(table, step.left(1).toLongLong());
        if (answers.judge(last, kKey, question).pressAnswer)
            answers.answer(question, true);
    }
}

} // namespace

class TestVisitAnswers : public QObject
{
    Q_OBJECT

private slots:
    // The counters after the student's inputs: right|wrong|answered|score.
    void countersAfterInputs_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("counters");
        QTest::newRow("use: a choice counts, no score before Answer") << kUse << "1C"
                                                                      << "1|0|0|";
        QTest::newRow("use: Answer counts the question and scores") << kUse << "1C A1"
                                                                    << "1|0|1|100";
        QTest::newRow("use: two choices before Answer both count") << kUse << "1B 1C A1"
                                                                   << "1|1|1|50";
        QTest::newRow("use: a choice after Answer counts nothing") << kUse << "1B 1C A1 1D"
                                                                   << "1|1|1|50";
        QTest::newRow("use: Answer twice counts once") << kUse << "1C A1 A1"
                                                       << "1|0|1|100";
        QTest::newRow("use: Answer before any choice, no score of nothing") << kUse << "A1- 1C"
                                                                            << "0|0|1|";
        QTest::newRow("bypass: a second choice counts nothing") << kBypass << "1B 1C"
                                                                << "0|1|1|0";
        QTest::newRow("bypass: the fraction dropped") << kBypass << "1C 2B 3C"
                                                      << "2|1|3|66";
        QTest::newRow("turbo: back on a counted question") << kTurbo << "1C 2C 3B 1B"
                                                           << "2|1|3|66";
        QTest::newRow("don't tell: counted as the others") << kDontTell << "1B 2B 2C"
                                                           << "0|2|2|0";
        QTest::newRow("a mode the row names no more answers at once") << "Turbo"
                                                                      << "1C"
                                                                      << "1|0|1|100";
        QTest::newRow("use: a new question counts nothing") << kUse << "nB nC"
                                                            << "0|0|0|";
        QTest::newRow("bypass: a new question counts nothing") << kBypass << "nC 1B"
                                                               << "0|1|1|0";
        QTest::newRow("turbo: a new question counts nothing") << kTurbo << "nC nC 1C"
                                                              << "1|0|1|100";
        QTest::newRow("panel: every press judges and counts") << kUse << "PC PC"
                                                              << "2|0|2|100";
        QTest::newRow("panel: nothing chosen counts an answer only") << kBypass << "PB P-"
                                                                     << "0|1|2|0";
        QTest::newRow("panel: counts no question of the visit") << kBypass << "PC 1C 1B"
                                                                << "2|0|2|100";
        QTest::newRow("a saved session's row is another question") << kBypass << "1C clone 1C 1B"
                                                                   << "2|0|2|100";
        QTest::newRow("use: Answer after a refused choice counts nothing") << kUse << "refused A1"
                                                                           << "0|0|0|";
        QTest::newRow("use: another question shown forgets the refusal") << kUse << "refused shown A1"
                                                                         << "0|0|1|";
        QTest::newRow("use: a choice counted after the refusal") << kUse << "refused 1B A1"
                                                                 << "0|1|1|0";
    }
    void countersAfterInputs()
    {
        QFETCH(QString, mode);
        QFETCH(QString, script);
        Answers answers;
        answers.startCounting();
        answers.takeStoredMode(mode);
        play(answers, script);
        QTEST(shown(answers), "counters");
    }

    // What a choice and the Answer button make the window do in each mode.
    void modeDecidesTheAnswer_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("pressAnswer");
        QTest::addColumn<bool>("reveal");
        QTest::addColumn<bool>("showVerdict");
        QTest::addColumn<bool>("moveOn");
        QTest::newRow("use") << kUse << false << true << false << false;
        QTest::newRow("bypass") << kBypass << true << true << false << false;
        QTest::newRow("turbo") << kTurbo << true << false << true << true;
        QTest::newRow("don't tell") << kDontTell << true << false << false << true;
        QTest::newRow("named in other letters") << kTurbo.toUpper() << true << false << true << true;
        QTest::newRow("none") << "" << true << false << false << false;
    }
    void modeDecidesTheAnswer()
    {
        QFETCH(QString, mode);
        QFETCH(bool, reveal);
        QFETCH(bool, showVerdict);
        QFETCH(bool, moveOn);
        const AnsweredQuestion question = AnsweredQuestion::row(QStringLiteral("Questions"), 7);
        for (const AnsweredQuestion &asked : {question, AnsweredQuestion::unsaved()}) {
            Answers answers;
            answers.takeStoredMode(mode);
            const Answers::Judged judged = answers.judge(u'B', kKey, asked);
            QCOMPARE(judged.verdict, QStringLiteral("Incorrect"));
            QTEST(judged.pressAnswer, "pressAnswer");
            const Answers::Pressed pressed = answers.answer(asked, true);
            QCOMPARE(pressed.reveal, reveal);
            QVERIFY(!pressed.clearVerdict);
            // A new question is answered on screen only: no mark, no move, nothing read aloud.
            QCOMPARE(pressed.marks, asked.stored);
            QCOMPARE(pressed.answeredCounted, asked.stored);
            QCOMPARE(pressed.showVerdict, showVerdict && asked.stored);
            QCOMPARE(pressed.moveOn, moveOn && asked.stored);
            QCOMPARE(pressed.speak, asked.stored);
            QCOMPARE(answers.isCounted(question), asked.stored);
        }
        // The panel moves and reveals as the mode asks, and clears an earlier verdict
        // when nothing is chosen.
        Answers answers;
        answers.takeStoredMode(mode);
        const Answers::PanelPressed panel = answers.panelAnswer(std::nullopt, kKey);
        QVERIFY(!panel.judged);
        QVERIFY(panel.pressed.clearVerdict);
        QVERIFY(!panel.pressed.marks);
        QCOMPARE(panel.pressed.reveal, reveal);
        QCOMPARE(panel.pressed.moveOn, moveOn);
        QVERIFY(!answers.isCounted(question));
    }

    // A change of mode changes neither the counters nor what was counted.
    void modeChangeKeepsTheCount()
    {
        Answers answers;
        answers.startCounting();
        answers.takeStoredMode(kTurbo);
        play(answers, QStringLiteral("1C"));
        answers.setMode(AnswerMode::UseAnswerButton);
        QCOMPARE(answers.modeText(), kUse);
        play(answers, QStringLiteral("1B A1"));
        QCOMPARE(shown(answers), QStringLiteral("1|0|1|100"));
    }

    // The counters brought back by Resume Test (the settings row) or by a loaded
    // session, then one answer: right|wrong|answered|score.
    void restoredFromStoredTexts_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("stored"); // right, wrong, score, answered
        QTest::addColumn<QString>("restored");
        QTest::addColumn<bool>("hasResult");
        QTest::addColumn<QString>("afterAnswer");
        QTest::newRow("last test") << "last test" << QStringList{"3", "1", "75", "4"} << "3|1|4|75" << true
                                   << "4|1|5|80";
        QTest::newRow("last test left before an answer: no score")
            << "last test" << QStringList{"0", "0", "0", "0"} << "0|0|0|" << false << "1|0|1|100";
        QTest::newRow("a bank as shipped")
            << "last test" << QStringList{"", "", "", ""} << "|||" << false << "1||1|100";
        QTest::newRow("texts kept as stored")
            << "last test" << QStringList{" 3", "abc", "75", "4 "} << " 3|abc|4 |75" << true << "4|abc|5|100";
        QTest::newRow("at the 32-bit limit")
            << "last test" << QStringList{"2147483647", "2147483647", "50", "2147483647"}
            << "2147483647|2147483647|2147483647|50" << true << "2147483647|2147483647|2147483647|50";
        QTest::newRow("beyond 32 bits") << "last test" << QStringList{"99999999999", "0", "100", "1"}
                                        << "99999999999|0|1|100" << true << "2147483647|0|2|100";
        QTest::newRow("session: the answered count goes on")
            << "session" << QStringList{"5", "5", "50", "ignored"} << "5|5|2|50" << true << "6|5|3|54";
        QTest::newRow("session of no answer: no score")
            << "session" << QStringList{"0", "0", "0", "ignored"} << "0|0|2|" << true << "1|0|3|100";
    }
    void restoredFromStoredTexts()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, stored);
        Answers answers;
        answers.takeStoredMode(kBypass);
        if (source == QLatin1String("session")) {
            // The visit answered two questions before it loaded the session.
            answers.startCounting();
            play(answers, QStringLiteral("1C 2B"));
            answers.takeSession(stored[0], stored[1], stored[2]);
        } else {
            answers.takeLastTest(stored[0], stored[1], stored[2], stored[3]);
        }
        QTEST(shown(answers), "restored");
        QTEST(answers.hasResult(), "hasResult");
        play(answers, QStringLiteral("9C"));
        QTEST(shown(answers), "afterAnswer");
    }

    // What the last test and a saved session store: the texts trimmed, an empty one
    // as an empty text (never NULL), and nothing for a column that is no counter.
    void storedTexts()
    {
        Answers answers;
        answers.takeLastTest(QStringLiteral(" 7"), QStringLiteral("2 "), QStringLiteral(" 77 "),
                             QStringLiteral("9"));
        const study::Counters &counters = answers.counters();
        const QList<std::pair<const char *, const char *>> stored = {{"Correct", "7"},   {"Right", "7"},
                                                                     {"Incorrect", "2"}, {"Wrong", "2"},
                                                                     {"Score", "77"},    {"Count", "9"}};
        for (const auto &[column, text] : stored)
            QCOMPARE(counters.stored(QLatin1String(column)),
                     std::optional<QString>(QString::fromLatin1(text)));
        for (const char *column : {"Total", "Chapter", "balloon", "MarkLast"})
            QVERIFY(!counters.stored(QLatin1String(column)));

        answers.startCounting();
        QCOMPARE(shown(answers), QStringLiteral("0|0|0|"));
        QVERIFY(!answers.hasResult());
        const std::optional<QString> noScore = answers.counters().stored(QLatin1String("Score"));
        QVERIFY(noScore && noScore->isEmpty() && !noScore->isNull());
    }

    // The status bar shows the settings row's text; the mode is read from it.
    void storedMode_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("mode");
        QTest::newRow("as stored") << kDontTell << int(AnswerMode::DontTell);
        QTest::newRow("other letter case") << "turbo-answer" << int(AnswerMode::TurboAnswer);
        QTest::newRow("a trailing blank names none") << "Use Answer Button " << int(AnswerMode::Unknown);
        QTest::newRow("none") << "" << int(AnswerMode::Unknown);
    }
    void storedMode()
    {
        QFETCH(QString, stored);
        Answers answers;
        answers.takeStoredMode(stored);
        QCOMPARE(answers.modeText(), stored);
        QTEST(int(answers.mode()), "mode");
        answers.setMode(AnswerMode::BypassAnswerButton);
        QCOMPARE(answers.modeText(), kBypass);
        QCOMPARE(Answers::storedText(AnswerMode::BypassAnswerButton), kBypass);
    }
};

STUDIARY_CORE_TEST_MAIN(TestVisitAnswers)
#include "test_visit_answers.moc"

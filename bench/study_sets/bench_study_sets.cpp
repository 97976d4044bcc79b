// Speed of the study window's sets on a large bank: each review set, a search
// for a common word, a 50-question random test of the bank and a random test
// of five chapters.
//   bench_study_sets [questions]   (default 20000)

#include "contents/frm_contents.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "study/frm_main.h"
#include "support/bench_support.h"
#include "support/doubles.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>

namespace {

constexpr int kChapters = 40;
constexpr int kRuns = 5;
constexpr double kTargetMs = 200.0;

// The answered bank, with every fifth question in the Elephant Memory and a
// note on every question for the search.
bankgen::Bank setsBank(int questions)
{
    bankgen::Bank bank = bench::largeBank(questions, kChapters);
    bench::markAnswers(bank);
    for (int i = 0; i < bank.questions.size(); ++i) {
        auto &q = bank.questions[i];
        q.elephant = i % 5 == 0 ? QStringLiteral("X") : QString();
        q.memo = QStringLiteral("Notes on the circuit %1").arg(i);
    }
    return bank;
}

} // namespace

int main(int argc, char *argv[])
{
    bench::preferOffscreen();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int questions = bench::questionCount(argc, argv);

    QTemporaryDir dir;
    bench::useProgramFolder(dir.path(), setsBank(questions));
    testing::installDoubles();

    frmContents &contents = platform::form<frmContents>();
    contents.setText(u"txtK", QStringLiteral("Chapter 3"));
    frmMain &w = platform::form<frmMain>();

    const auto inBank = [&](std::function<void()> step) {
        return [&contents, step] {
            contents.setText(u"txtK", QStringLiteral("All"));
            step();
        };
    };
    const auto inChapter = [&](std::function<void()> step) {
        return [&contents, step] {
            contents.setText(u"txtK", QStringLiteral("Chapter 3"));
            step();
        };
    };
    const QList<std::pair<QString, std::function<void()>>> cases{
        {"Question Memory button, bank", inBank([&w] { w.press(u"cmdResume3"); })},
        {"Question Memory button, chapter", inChapter([&w] { w.press(u"cmdResume3"); })},
        {"Unanswered button, bank", inBank([&w] { w.press(u"cmdUnanswered"); })},
        {"Unanswered button, chapter", inChapter([&w] { w.press(u"cmdUnanswered"); })},
        {"Elephant button, bank", inBank([&w] { w.press(u"cmdElephant"); })},
        {"Elephant button, chapter", inChapter([&w] { w.press(u"cmdElephant"); })},
        {"Incorrect, this chapter (menu)",
         [&w] { w._QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter_Action(); }},
        {"Incorrect, whole bank (menu)",
         [&w] { w._QuestionsDisplayAllIncorrectlyAnsweredQuestionsEntireDatabase_Action(); }},
        {"Elephant, this chapter (menu)",
         [&w] { w._QuestionsDrillQuestionsSavedInElephantModeCurrentChapter_Action(); }},
        {"Elephant, whole bank (menu)", [&w] { w._QuestionsAllElephant_Action(); }},
        {"Search for a common word (\"circuit\")",
         [&w] {
             w.setText(u"txtInput", QStringLiteral("circuit"));
             w.txtInput_KeyDown(QString(QChar(13)));
             w.press(u"cmdFirst"); // what the deferred First does
         }},
        {"Random test of the bank, 50",
         [&w] {
             w.setText(u"txtInput", QStringLiteral("50"));
             w.CallRandomAll();
         }},
        {"Random test of 5 chapters, 50",
         [&w] {
             auto *chosen = w.ctl<platform::ListBox>(u"List12");
             chosen->deleteAllRows();
             for (int c = 1; c <= 5; ++c)
                 chosen->addRow(QStringLiteral("Chapter %1").arg(c * 7));
             w.setText(u"txtNum", QStringLiteral("50"));
             w.press(u"cmdCreate");
         }},
    };

    QTextStream out(stdout);
    out << "Study window sets on " << questions << " questions (median of " << kRuns << " runs)\n";
    bool allFast = true;
    for (const auto &[name, step] : cases) {
        QList<double> times;
        int rows = 0;
        for (int run = 0; run < kRuns; ++run) {
            w.setText(u"txtK", QStringLiteral("Chapter 3"));
            QElapsedTimer t;
            t.start();
            step();
            times << bench::msSince(t);
            rows = w.rs.recordCount();
        }
        const double ms = bench::median(times);
        allFast = allFast && ms < kTargetMs;
        out << QStringLiteral("  %1 %2 ms  (%3 rows)%4\n")
                   .arg(name, -42)
                   .arg(ms, 7, 'f', 1)
                   .arg(rows)
                   .arg(ms < kTargetMs ? QString() : QStringLiteral("  over target"));
    }
    out << (allFast ? "all under " : "NOT all under ") << kTargetMs << " ms\n";
    out.flush();
    platform::Registry::closeAll();
    return allFast ? 0 : 1;
}

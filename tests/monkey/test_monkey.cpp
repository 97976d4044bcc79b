// The random-action test: walks of random clicks, keys and typing through the
// real windows, the bank's rules checked after every step.
//
// MONKEY_STEPS    steps of each walk (default 3000)
// MONKEY_SEEDS    seeds to walk instead of the fixed ones, e.g. "7,8,9"
// MONKEY_WEIGHTS  weights of actions, controls and answers, e.g. "Load Elephant=40;escape=8"
// MONKEY_TRACE    1: print every step
// MONKEY_STRICT   1: known faults fail the walk too

#include "monkey/walk.h"
#include "support/program_fixture.h"
#include "support/test_main.h"

#include <QElapsedTimer>

namespace {

// Rules that a fault mended on another branch still breaks here: the walk
// reports the breach and goes on with a fresh bank. Remove a line once its mend
// is in; MONKEY_STRICT=1 treats every breach as a failure.
const QHash<QString, QString> kKnownFaults{
    // "Add New Chapter" -> Save stores a blank name (and "All", case duplicates).
    {"chapter", "chapter name rules, issue 16 item 4"},
    // Save, Merge and Copy leave duplicate question numbers in a chapter.
    {"qnum", "numbering on Save/Merge/Copy, issue 16 item 5 and issue 13"},
    // The browser's Cancel or the vocabulary test's Print closes the last shown
    // window (the table of contents closed by its close box): the program
    // lingers without a window. Only the close box asks whether one is left.
    {"window", "last window closed by a button, not yet assigned"},
};

// What the offscreen platform says whenever a menu opens or a window is raised.
QtMessageHandler g_previousHandler = nullptr;

void quieter(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    g_previousHandler(type, context, message);
}

} // namespace

class TestMonkey : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        testing::ProgramFixture::installPictures(testing::ProgramFixture::OtherPictures::OnePerName);
        g_previousHandler = qInstallMessageHandler(quieter);
    }

    void walk_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<QString>("weights");
        // Quitting is one road among many, not the one taken every few steps.
        const QString extra = "Quit=1;" + qEnvironmentVariable("MONKEY_WEIGHTS");
        const QString seeds = qEnvironmentVariable("MONKEY_SEEDS");
        if (!seeds.isEmpty()) {
            for (const QString &s : seeds.split(QLatin1Char(','), Qt::SkipEmptyParts))
                QTest::newRow(qPrintable("seed" + s.trimmed())) << s.trimmed().toUInt() << extra;
            return;
        }
        QTest::newRow("seed1") << 1u << extra;
        QTest::newRow("seed2") << 2u << extra;
        QTest::newRow("seed3") << 3u << extra;
        // The road of a crash seen once: Load Elephant with its boxes answered by Escape.
        QTest::newRow("elephant") << 4u << "Load Elephant=60;escape=10;" + extra;
    }

    void walk()
    {
        QFETCH(quint32, seed);
        QFETCH(QString, weights);
        monkey::WalkConfig config;
        config.seed = seed;
        config.steps =
            qEnvironmentVariableIsSet("MONKEY_STEPS") ? qEnvironmentVariableIntValue("MONKEY_STEPS") : 3000;
        config.weights = monkey::parseWeights(weights);
        if (qEnvironmentVariableIntValue("MONKEY_STRICT") != 1)
            config.knownFaults = kKnownFaults;
        config.trace = qEnvironmentVariableIntValue("MONKEY_TRACE") == 1;

        QElapsedTimer clock;
        clock.start();
        monkey::Walk walk(config);
        const monkey::WalkResult r = walk.run();
        for (const QString &report : r.knownFaultReports)
            qWarning("%s", qPrintable(report));
        qInfo("seed %u: %d steps in %.1f s, %d quits, %d restarts after known faults, %d questions answered",
              seed, r.steps, clock.elapsed() / 1000.0, r.quits, r.knownFaultsSeen, r.confirms);
        if (!r.ok)
            QFAIL(qPrintable(r.failure));
    }
};

STUDIARY_TEST_MAIN(TestMonkey)
#include "test_monkey.moc"

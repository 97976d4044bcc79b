// The random-action test: walks of random clicks, keys and typing through the
// real windows, the bank's rules checked after every step.
//
// MONKEY_STEPS    steps of each walk (default 1500)
// MONKEY_SEEDS    seeds to walk instead of the fixed ones, e.g. "7,8,9"
// MONKEY_WEIGHTS  weights of actions, controls and answers, e.g. "Load Elephant=40;escape=8"
// MONKEY_TRACE    1: print every step

#include "monkey/walk.h"
#include "support/program_fixture.h"
#include "support/test_main.h"

#include <QElapsedTimer>

namespace {

// Rules that a fault mended on another branch still breaks here; remove a line
// once its mend is in.
const QHash<QString, QString> kKnownFaults{};

} // namespace

class TestMonkey : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testing::ProgramFixture::installPictures(testing::ProgramFixture::OtherPictures::OnePerName); }

    void walk_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<QString>("weights");
        const QString extra = qEnvironmentVariable("MONKEY_WEIGHTS");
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
        config.steps = qEnvironmentVariableIsSet("MONKEY_STEPS") ? qEnvironmentVariableIntValue("MONKEY_STEPS") : 1500;
        config.weights = monkey::parseWeights(weights);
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

// The random-action test: walks of random clicks, keys and typing through the
// real windows, the bank's rules checked after every step.
//
// MONKEY_STEPS    steps of each walk (default 3000)
// MONKEY_SEEDS    seeds to walk instead of the fixed ones, e.g. "7,8,9"
// MONKEY_WEIGHTS  weights of actions, controls and answers, e.g. "Load Elephant=40;escape=8"
// MONKEY_TRACE    1: print every step
// MONKEY_STRICT   1: known faults fail the walk too; or the rules that do, e.g. "qnum,answer"
// MONKEY_SHRINK   seconds to spend cutting a failing walk down to the steps that matter
// MONKEY_SLOW_SECONDS  a step (a key, of typed text) that keeps the program busy longer breaks the rule
// "slow" (10) MONKEY_TRAILS   the folder each walk writes its trail to, seed<N>.trail (trails/ beside this
// program) MONKEY_REPLAY   a trail to play again exactly, instead of the seeds' walks

#include "bank/bank.h"
#include "data/database.h"
#include "monkey/bank_invariants.h"
#include "monkey/walk.h"
#include "support/program_fixture.h"
#include "support/test_main.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

namespace {

// Rules that a fault mended on another branch still breaks here, by rule name,
// with the fault: the walk reports the breach and goes on with a fresh bank.
// Remove a line once its mend is in; MONKEY_STRICT=1 treats every breach as a failure.
const QHash<QString, QString> kKnownFaults{};

// What the offscreen platform says whenever a menu opens or a window is raised.
QtMessageHandler g_previousHandler = nullptr;

void quieter(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    g_previousHandler(type, context, message);
}

// A widget whose painting asks for more painting.
class RepaintingWidget : public QWidget
{
public:
    bool loop = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), Qt::white);
        if (loop)
            update();
    }
};

} // namespace

class TestMonkey : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Repaints come due at once instead of after a few milliseconds, so every
        // step paints what it changed, and painting that causes painting shows
        // within a few rounds of the event loop.
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
        testing::ProgramFixture::installPictures(testing::ProgramFixture::OtherPictures::OnePerName);
        g_previousHandler = qInstallMessageHandler(quieter);
    }

    // The checks the walk relies on: each damage of a bank is reported under its rule.
    void invariantsReportBrokenBanks_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QStringList>("rules");
        QTest::newRow("sound bank") << "" << QStringList{};
        QTest::newRow("answer E") << "update Questions set Answer = 'E' where ID = 2"
                                  << QStringList{"answer"};
        QTest::newRow("answer blank")
            << "update Questions set Answer = ' b' where ID = 2" << QStringList{"answer"};
        QTest::newRow("answer null") << "update Questions set Answer = null where ID = 2"
                                     << QStringList{"answer"};
        QTest::newRow("lower-case answer")
            << "update Questions set Answer = 'c' where ID = 2" << QStringList{};
        QTest::newRow("no settings row") << "delete from Settings1" << QStringList{"settings"};
        QTest::newRow("two settings rows")
            << "insert into Settings1 (skin) values ('Tessarine 2')" << QStringList{"settings"};
        QTest::newRow("blank chapter")
            << "insert into Chapters (Chapter) values ('  ')" << QStringList{"chapter"};
        QTest::newRow("chapter All") << "insert into Chapters (Chapter) values ('all')"
                                     << QStringList{"chapter"};
        QTest::newRow("chapter by case")
            << "insert into Chapters (Chapter) values (' ohm''s LAW')" << QStringList{"chapter"};
        QTest::newRow("questions in All")
            << "update Questions set Chapter = 'All' where ID = 9" << QStringList{"chapter", "qnum"};
        QTest::newRow("question under a missing chapter")
            << "insert into Questions (Question, Answer, QNUM, Chapter, Call) values ('q', 'A', '1', 'Gone', "
               "'999')"
            << QStringList{"orphan"};
        QTest::newRow("one Call twice")
            << "update Questions set Call = ' 1' where ID = 2" << QStringList{"call"};
        QTest::newRow("duplicate number")
            << "update Questions set QNUM = '1' where ID = 2" << QStringList{"qnum"};
        QTest::newRow("gap") << "update Questions set QNUM = '5' where ID = 4" << QStringList{"qnum"};
        QTest::newRow("not a number")
            << "update Questions set QNUM = '4x' where ID = 4" << QStringList{"qnum"};
        QTest::newRow("renumbered soundly")
            << "update Questions set QNUM = case QNUM when '1' then '2' else '1' end where ID in (1, 2)"
            << QStringList{};
        QTest::newRow("damaged file") << "garbage" << QStringList{"integrity"};
    }

    void invariantsReportBrokenBanks()
    {
        QFETCH(QString, damage);
        QFETCH(QStringList, rules);
        QTemporaryDir dir;
        const QString path = dir.filePath("bank.rsd");
        QVERIFY(bankgen::createBank(path, bankgen::sampleBank()));
        monkey::BankInvariants invariants;
        QVERIFY(invariants.open(path));
        QCOMPARE(invariants.check().size(), 0); // the first check looks at every chapter
        if (damage == QLatin1String("garbage")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.size() > 3 * 4096);
            file.seek(2 * 4096);
            file.write(QByteArray(4096, '\xff'));
            file.close();
            invariants.close(); // a connection may trust its cached pages
            QVERIFY(invariants.open(path));
        } else if (!damage.isEmpty()) {
            data::Database db;
            QVERIFY(db.open(path));
            for (const QString &sql : damage.split("; "))
                QVERIFY2(db.executeWithoutPremise(sql), qPrintable(db.lastError()));
        }
        QStringList found;
        for (const monkey::Breach &b : invariants.check())
            found << b.rule;
        found.removeDuplicates();
        QCOMPARE(found, rules);
    }

    // Questions the other program filed without a chapter row are no breach until the
    // name gets a row; questions left outside Chapters after that are.
    void looseQuestionsAreToleratedUntilAdopted()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("bank.rsd");
        QVERIFY(bankgen::createBank(path, bankgen::sampleBank()));
        monkey::BankInvariants invariants;
        QVERIFY(invariants.open(path));
        invariants.tolerateOrphans("Loose");
        data::Database db;
        QVERIFY(db.open(path));
        const auto rules = [&invariants] {
            QStringList found;
            for (const monkey::Breach &b : invariants.check())
                found << b.rule;
            return found;
        };
        QVERIFY(db.executeWithoutPremise(QStringLiteral(
            "insert into Questions (Question, Answer, QNUM, Chapter, Call) values ('q', 'A', '1', "
            "'loose', '900')")));
        QCOMPARE(rules(), QStringList{});
        QVERIFY(db.executeWithoutPremise(QStringLiteral(
            "insert into Questions (Question, Answer, QNUM, Chapter, Call) values ('q', 'A', '1', "
            "'Other', '901')")));
        QCOMPARE(rules(), QStringList{"orphan"});
        QVERIFY(db.executeWithoutPremise(QStringLiteral("delete from Questions where Chapter = 'Other'")));
        QVERIFY(db.executeWithoutPremise(QStringLiteral("insert into Chapters (Chapter) values ('Loose')")));
        QCOMPARE(rules(), QStringList{});
        QVERIFY(db.executeWithoutPremise(QStringLiteral("delete from Chapters where Chapter = 'Loose'")));
        QCOMPARE(rules(), QStringList{"orphan"});
    }

    void paintingThatCausesPaintingIsCaught()
    {
        monkey::PaintCounter paints;
        qApp->installEventFilter(&paints);
        RepaintingWidget w;
        w.resize(40, 30);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(!paints.keepsPainting());
        w.loop = true;
        w.update();
        QVERIFY(paints.keepsPainting());
        w.loop = false;
        QTRY_VERIFY(!paints.keepsPainting());
        qApp->removeEventFilter(&paints);
    }

    // A seed repeats its walk: the same actions, the same answers.
    void sameSeedSameWalk()
    {
        monkey::WalkConfig config;
        config.seed = 99;
        config.steps = 300;
        config.knownFaults = kKnownFaults;
        QStringList trails;
        for (int i = 0; i < 2; ++i) {
            monkey::Walk walk(config);
            const monkey::WalkResult r = walk.run();
            trails << r.trail + QString::number(r.steps) + "/" + QString::number(r.confirms);
        }
        QVERIFY(trails[0].count(QLatin1Char('\n')) > 30);
        QCOMPARE(trails[1], trails[0]);
    }

    // A walk's trail file plays the same steps with the same answers, whatever the dice,
    // and the other program's acts between the program's decisions and their writes.
    void trailPlaysTheWalkAgain()
    {
        QTemporaryDir dir;
        monkey::WalkConfig config;
        config.seed = 97;
        config.steps = 300;
        config.knownFaults = kKnownFaults;
        config.weights = monkey::parseWeights("other=12;Quit=1;between=100");
        config.trailPath = dir.filePath("seed97.trail");
        monkey::WalkResult walked;
        {
            monkey::Walk walk(config);
            walked = walk.run();
        }
        QVERIFY(QFileInfo(config.trailPath).size() > 0);
        monkey::WalkConfig again;
        again.seed = 12345; // the trail's own seed is used
        again.knownFaults = kKnownFaults;
        again.replayPath = config.trailPath;
        monkey::Walk replay(again);
        const monkey::WalkResult played = replay.run();
        QVERIFY2(played.ok || !walked.ok, qPrintable(played.failure));
        const auto steps = [](const QString &trail) { return trail.section(QLatin1Char('\n'), 1); };
        QVERIFY(steps(walked.trail).contains("other program"));
        QCOMPARE(steps(played.trail), steps(walked.trail));
        QCOMPARE(played.steps, walked.steps);
        QCOMPARE(played.confirms, walked.confirms);
        QVERIFY(walked.betweenActs > 0);
        QCOMPARE(played.betweenActs, walked.betweenActs);
    }

    void walk_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<QString>("weights");
        // Quitting is one road among many, not the one taken every few steps.
        const QString extra = "Quit=1;" + qEnvironmentVariable("MONKEY_WEIGHTS");
        const QString seeds = qEnvironmentVariable("MONKEY_SEEDS");
        if (qEnvironmentVariableIsSet("MONKEY_REPLAY")) {
            QTest::newRow("replay") << 0u << QString();
            return;
        }
        if (!seeds.isEmpty()) {
            for (const QString &s : seeds.split(QLatin1Char(','), Qt::SkipEmptyParts))
                QTest::newRow(qPrintable("seed" + s.trimmed())) << s.trimmed().toUInt() << extra;
            return;
        }
        QTest::newRow("seed1") << 1u << extra;
        QTest::newRow("seed2") << 2u << extra;
        QTest::newRow("seed3") << 3u << extra;
        // The road of a crash seen once: a chapter picked, Load Elephant, boxes answered by Escape.
        QTest::newRow("elephant") << 4u << "Load Elephant=60;List1=30;escape=10;" + extra;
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
        const QString strict = qEnvironmentVariable("MONKEY_STRICT");
        if (strict != QLatin1String("1")) {
            config.knownFaults = kKnownFaults;
            for (const QString &rule : strict.split(QLatin1Char(','), Qt::SkipEmptyParts))
                config.knownFaults.remove(rule.trimmed());
        }
        config.trace = qEnvironmentVariableIntValue("MONKEY_TRACE") == 1;
        config.shrinkSeconds = qEnvironmentVariableIntValue("MONKEY_SHRINK");
        config.replayPath = qEnvironmentVariable("MONKEY_REPLAY");
        const QString trails = qEnvironmentVariableIsSet("MONKEY_TRAILS")
                                   ? qEnvironmentVariable("MONKEY_TRAILS")
                                   : QCoreApplication::applicationDirPath() + QStringLiteral("/trails");
        if (config.replayPath.isEmpty())
            config.trailPath = trails + QStringLiteral("/seed%1.trail").arg(seed);

        QElapsedTimer clock;
        clock.start();
        monkey::Walk walk(config);
        const monkey::WalkResult r = walk.run();
        for (const QString &report : r.knownFaultReports)
            qWarning("%s", qPrintable(report));
        qInfo("seed %u: %d steps in %.1f s, %d quits, %d restarts after known faults, %d questions answered",
              config.replayPath.isEmpty() ? seed : 0u, r.steps, clock.elapsed() / 1000.0, r.quits,
              r.knownFaultsSeen, r.confirms);
        if (!r.ok)
            QFAIL(qPrintable(r.failure +
                             (config.shrinkSeconds > 0
                                  ? r.shrunk
                                  : QStringLiteral("(MONKEY_SHRINK=120 finds the steps that matter)\n"))));
    }
};

STUDIARY_TEST_MAIN(TestMonkey)
#include "test_monkey.moc"

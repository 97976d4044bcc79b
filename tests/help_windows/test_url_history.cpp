/*
 * Runs scripted sequences of loads and steps through a fresh HistoryClass and checks, after every
 * op, what a step returned and whether back and forward steps are still valid. Together the data
 * rows establish several rules. The first load after a back or forward step is taken as that
 * step's own load and is not recorded, whatever its address. A new load is appended after the
 * newest entry and moves to it, so later entries stay. A step at either end returns the current
 * entry unchanged. The second test shows that only the newest 101 entries are kept.
 */
#include "app/history_class.h"
#include "support/core_test_main.h"

// The web-page window's history of addresses.
class TestUrlHistory : public QObject
{
    Q_OBJECT

private slots:
    // ops: "+X" records a load of X, "<" steps back, ">" steps forward.
    // expected, one per op: what a step returned ("-" for a record), "/",
    // then validBack and validFwd as 0/1.
    void historySteps_data()
    {
        QTest::addColumn<QString>("ops");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two loads") << "+A +B"
                                   << "-/00 -/10";
        QTest::newRow("back; its load is not recorded") << "+A +B < +A"
                                                        << "-/00 -/10 A/01 -/01";
        QTest::newRow("forward; back valid again only with its load") << "+A +B < +A > +B <"
                                                                      << "-/00 -/10 A/01 -/01 B/00 -/10 A/01";
        QTest::newRow("new load after two backs keeps the later entries")
            << "+A +B +C < +B < +A +D < > < < <"
            << "-/00 -/10 -/10 B/11 -/11 A/01 -/01 -/10 C/11 D/10 C/11 B/11 A/01";
        QTest::newRow("back at the first entry changes nothing") << "+A < +A <"
                                                                 << "-/00 A/00 -/10 A/01";
        QTest::newRow("forward at the newest entry changes nothing") << "+A +B > +B <"
                                                                     << "-/00 -/10 B/10 -/10 B/11";
        QTest::newRow("a step covers one record only") << "+A +B < +X +Y <"
                                                       << "-/00 -/10 A/01 -/01 -/10 B/11";
        QTest::newRow("same address twice is recorded twice") << "+A +A <"
                                                              << "-/00 -/10 A/01";
        QTest::newRow("steps on an empty history") << "< > +A <"
                                                   << "/00 /00 -/00 A/00";
        QTest::newRow("addresses kept as given") << "+HTTP://Www.Example/Page +x <"
                                                 << "-/00 -/10 HTTP://Www.Example/Page/01";
    }
    void historySteps()
    {
        QFETCH(QString, ops);
        QFETCH(QString, expected);
        // Each row starts from an empty history, so both flags must begin false.
        HistoryClass h;
        QVERIFY(!h.validBack() && !h.validFwd());
        const QStringList steps = ops.split(QLatin1Char(' '));
        const QStringList wants = expected.split(QLatin1Char(' '));
        // Ops and expectations are split on spaces, so an address in these rows cannot contain a
        // space, and a miscounted row fails before any op runs.
        QCOMPARE(steps.size(), wants.size());
        for (int i = 0; i < steps.size(); ++i) {
            // A record keeps "-". A step overwrites it with what Back or Fwd returned, so a step
            // on an empty history shows nothing before the slash, as in "/00".
            QString got = QStringLiteral("-");
            if (steps[i] == QLatin1String("<"))
                got = h.Back();
            else if (steps[i] == QLatin1String(">"))
                got = h.Fwd();
            else
                h.Add(steps[i].mid(1));
            // Appends the two flags as digits. For example, after "+A +B" there is an entry before
            // the current one and none after it, giving "-/10".
            got += QStringLiteral("/%1%2").arg(int(h.validBack())).arg(int(h.validFwd()));
            QVERIFY2(got == wants[i],
                     qPrintable(QStringLiteral("step %1 (%2): %3").arg(i).arg(steps[i], got)));
        }
    }

    void historyKeepsTheNewest101()
    {
        HistoryClass h;
        // 102 loads, u0 to u101; with 101 kept, u0 is the only one to fall out.
        for (int i = 0; i < 102; ++i)
            h.Add(QStringLiteral("u%1").arg(i));
        // u0 is gone: 100 steps back reach u1, and there is nothing before it.
        QString first;
        for (int i = 0; i < 100; ++i)
            first = h.Back();
        QCOMPARE(first, QStringLiteral("u1"));
        QVERIFY(!h.validBack());
        // Back at the oldest entry returns that entry again without moving.
        QCOMPARE(h.Back(), QStringLiteral("u1"));
        // Forward to the end, then one more load drops u1 as well.
        QString last;
        for (int i = 0; i < 100; ++i)
            last = h.Fwd();
        QCOMPARE(last, QStringLiteral("u101"));
        QVERIFY(!h.validFwd());
        // Without this Add, u102 would be consumed as the forward step's load and not recorded,
        // and the back walk below would end elsewhere.
        h.Add(QStringLiteral("u101")); // the forward step's own load
        h.Add(QStringLiteral("u102"));
        // u102 is appended after u101, so 102 entries exceed the 101 kept; u1 is dropped and 100
        // backs from u102 land on u2.
        for (int i = 0; i < 100; ++i)
            first = h.Back();
        QCOMPARE(first, QStringLiteral("u2"));
        QVERIFY(!h.validBack());
    }
};

STUDIARY_CORE_TEST_MAIN(TestUrlHistory)
#include "test_url_history.moc"

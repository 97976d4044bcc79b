// The multi-chapter builder's chapters and the copy panel's target without a
// window: which chapter moves where and what the count says, which counts draw a
// test, the lists followed through renames and deletes, and where a copy goes.

#include "data/statements.h"
#include "study/chapter_picks.h"
#include "study/copy_target.h"
#include "support/core_test_main.h"

#include <QHash>
#include <QStringList>

using study::ChapterPicks;
using study::CopyTarget;
using Pick = ChapterPicks::Pick;
using Side = ChapterPicks::Side;

namespace {

QList<Pick> bank()
{
    return {{1, QStringLiteral("Safety Rules")},
            {2, QStringLiteral("Road Signs")},
            {3, QStringLiteral("Ohm's Law")}};
}

QStringList names(const QList<Pick> &picks)
{
    QStringList out;
    for (const Pick &pick : picks)
        out.append(pick.name);
    return out;
}

// A step of the student's in the builder: "+r" moves available row r into the
// chosen list, "-r" chosen row r back, "fill" opens the builder again, "clear"
// presses Clear Box.
void step(ChapterPicks &picks, const QString &what)
{
    if (what == QLatin1String("fill"))
        picks.fill(bank());
    else if (what == QLatin1String("clear"))
        picks.clear(bank());
    else
        picks.move(what.startsWith(QLatin1Char('+')) ? Side::Available : Side::Chosen, what.mid(1).toInt());
}

} // namespace

class TestVisitPicks : public QObject
{
    Q_OBJECT

private slots:
    // Each double click moves its row to the end of the other list and counts plus
    // one into the chosen list, minus one out; opening the builder again lists every
    // chapter and restarts the count while the chosen stay; Clear Box empties both.
    void theBuilderMovesAndCounts_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("available");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("selected");
        const QString safety = QStringLiteral("Safety Rules"), signs = QStringLiteral("Road Signs"),
                      ohm = QStringLiteral("Ohm's Law");
        QTest::newRow("opened") << QStringList{"fill"} << QStringList{safety, signs, ohm} << QStringList{}
                                << "0"
                                << "";
        QTest::newRow("one chosen") << QStringList{"fill", "+1"} << QStringList{safety, ohm}
                                    << QStringList{signs} << "1" << signs;
        QTest::newRow("two chosen, in the order clicked")
            << QStringList{"fill", "+2", "+0"} << QStringList{signs} << QStringList{ohm, safety} << "2"
            << safety;
        QTest::newRow("moved back goes to the end")
            << QStringList{"fill", "+0", "-0"} << QStringList{signs, ohm, safety} << QStringList{} << "0"
            << safety;
        QTest::newRow("no row selected moves nothing")
            << QStringList{"fill", "+-1", "-0", "+3"} << QStringList{safety, signs, ohm} << QStringList{}
            << "0"
            << "";
        QTest::newRow("opened again: chosen stay, listed twice, count from 0")
            << QStringList{"fill", "+0", "fill"} << QStringList{safety, signs, ohm} << QStringList{safety}
            << "0" << safety;
        QTest::newRow("opened again, moved back: the count goes below 0")
            << QStringList{"fill", "+0", "fill", "-0"} << QStringList{safety, signs, ohm, safety}
            << QStringList{} << "-1" << safety;
        QTest::newRow("Clear Box") << QStringList{"fill", "+0", "+0", "clear"}
                                   << QStringList{safety, signs, ohm} << QStringList{} << "0" << signs;
    }
    void theBuilderMovesAndCounts()
    {
        QFETCH(QStringList, steps);
        ChapterPicks picks;
        for (const QString &what : steps)
            step(picks, what);
        QTEST(names(picks.available()), "available");
        QTEST(names(picks.chosen()), "chosen");
        QTEST(picks.countText(), "count");
        QTEST(picks.selected(), "selected");
    }

    // A row that names nothing is not moved.
    void aRowWithoutANameStays()
    {
        ChapterPicks picks;
        picks.fill({{4, QString()}});
        QVERIFY(!picks.move(Side::Available, 0));
        QCOMPARE(picks.available().size(), 1);
        QCOMPARE(picks.count(), 0);
    }

    // The count typed draws that many questions; text without a number is emptied,
    // a count below one is refused, each with its notice.
    void theCountTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint32>("number");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<bool>("emptied");
        const QString numeric = QStringLiteral("You must enter a numeric value.");
        const QString belowOne =
            QStringLiteral("A test needs at least one question.  Please enter a number of 1 or more.");
        QTest::newRow("whole") << "25" << 25 << "" << false;
        QTest::newRow("blanks around") << " 7 " << 7 << "" << false;
        QTest::newRow("fraction") << "2.9" << 2 << "" << false;
        QTest::newRow("huge") << "1e12" << std::numeric_limits<qint32>::max() << "" << false;
        QTest::newRow("words") << "ten" << 0 << numeric << true;
        QTest::newRow("empty") << "" << 0 << numeric << true;
        QTest::newRow("zero") << "0" << 0 << belowOne << false;
        QTest::newRow("below one") << "0.5" << 0 << belowOne << false;
        QTest::newRow("negative") << "-3" << -3 << belowOne << false;
    }
    void theCountTyped()
    {
        QFETCH(QString, typed);
        const ChapterPicks::Count count = ChapterPicks::countOf(typed);
        QTEST(count.refusal, "refusal");
        QTEST(count.emptyTyped, "emptied");
        if (count.refusal.isEmpty())
            QTEST(count.number, "number");
    }

    // Before a draw the lists take the bank's names by row: a rename shows the new
    // name and draws under it; a chosen chapter gone leaves its list, lowers the
    // count and stops the draw with a notice naming it; an available one gone just
    // leaves.
    void theListsFollowTheBank_data()
    {
        QTest::addColumn<QList<qint64>>("rows");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("available");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("notice");
        QTest::newRow("unchanged") << QList<qint64>{1, 2, 3}
                                   << QStringList{"Safety Rules", "Road Signs", "Ohm's Law"}
                                   << QStringList{"Safety Rules", "Ohm's Law"} << QStringList{"Road Signs"}
                                   << "2"
                                   << "";
        QTest::newRow("chosen renamed")
            << QList<qint64>{1, 2, 3} << QStringList{"Safety", "Road Signs", "Ohm's Law"}
            << QStringList{"Safety", "Ohm's Law"} << QStringList{"Road Signs"} << "2"
            << "";
        QTest::newRow("available deleted") << QList<qint64>{1, 3} << QStringList{"Safety Rules", "Ohm's Law"}
                                           << QStringList{"Safety Rules", "Ohm's Law"} << QStringList{} << "2"
                                           << "";
        QTest::newRow("one chosen deleted")
            << QList<qint64>{2, 3} << QStringList{"Road Signs", "Ohm's Law"} << QStringList{"Ohm's Law"}
            << QStringList{"Road Signs"} << "1"
            << "The random test was not drawn: the chapter Safety Rules is no longer in the question bank.  "
               "Please check the chapters to include and create the test again.";
        QTest::newRow("both chosen deleted, in list order")
            << QList<qint64>{2} << QStringList{"Road Signs"} << QStringList{} << QStringList{"Road Signs"}
            << "0"
            << "The random test was not drawn: the chapters Safety Rules, Ohm's Law are no longer in the "
               "question bank.  Please check the chapters to include and create the test again.";
    }
    void theListsFollowTheBank()
    {
        QFETCH(QList<qint64>, rows);
        QFETCH(QStringList, names);
        ChapterPicks picks;
        picks.fill(bank());
        picks.move(Side::Available, 0);
        picks.move(Side::Available, 1);
        QHash<qint64, QString> now;
        for (int i = 0; i < rows.size(); ++i)
            now.insert(rows.at(i), names.at(i));
        const QStringList gone = picks.follow(now);
        QTEST(::names(picks.chosen()), "chosen");
        QTEST(::names(picks.available()), "available");
        QTEST(picks.countText(), "count");
        QTEST(gone.isEmpty() ? QString() : ChapterPicks::goneNotice(gone), "notice");
        QCOMPARE(picks.drawStatement(5), data::statements::randomChapters(::names(picks.chosen()), 5));
    }

    // What may be copied where: a blank target or "All" is refused; a name is
    // checked against the bank by the window, and a refusal names it trimmed.
    void theCopyTarget_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        const QString choose =
            QStringLiteral("The question was not copied: please choose the chapter to copy it into.");
        QTest::newRow("nothing") << "" << choose;
        QTest::newRow("blanks") << "   " << choose;
        QTest::newRow("All") << "All" << choose;
        QTest::newRow("all, other case, blanks") << " aLL " << choose;
        QTest::newRow("a chapter") << " Ohm's Law "
                                   << "";
    }
    void theCopyTarget()
    {
        QFETCH(QString, typed);
        CopyTarget target;
        target.type(typed);
        QTEST(target.refusal(), "refusal");
        QCOMPARE(target.noChapterNotice(),
                 QStringLiteral("The question was not copied: there is no chapter ") + typed.trimmed() +
                     QStringLiteral(".  Please choose a chapter in the list."));
        QCOMPARE(target.notStored(), QStringLiteral("The copy of the question into ") + typed.trimmed());
    }

    // The panel's list read again after another program's change: the row chosen
    // stays chosen on its Chapters row through a rename, is dropped when gone; the
    // target typed or picked follows its row's rename and stays as typed otherwise.
    void theCopyListFollowsItsRows_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("now");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("target");
        QTest::newRow("unchanged") << "Road Signs"
                                   << "Road Signs" << QStringList{"Safety Rules", "Road Signs"} << 1
                                   << "Road Signs";
        QTest::newRow("chosen row renamed")
            << "Road Signs"
            << "Road Signs" << QStringList{"Safety Rules", "Signs"} << 1 << "Signs";
        QTest::newRow("typed in other case, renamed")
            << "road signs"
            << "" << QStringList{"Safety Rules", "Signs"} << -1 << "Signs";
        QTest::newRow("chosen row gone") << "Road Signs"
                                         << "Road Signs" << QStringList{"Safety Rules"} << -1 << "Road Signs";
        QTest::newRow("typed name no row bears")
            << "Loose"
            << "" << QStringList{"Safety Rules", "Road Signs"} << -1 << "Loose";
    }
    void theCopyListFollowsItsRows()
    {
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        QFETCH(QStringList, now);
        CopyTarget target;
        QCOMPARE(target.list({{1, "Safety Rules"}, {2, "Road Signs"}}, 5, false, QString()), -1);
        QVERIFY(!target.stale(5));
        QVERIFY(target.stale(6));
        QVERIFY(!target.stale(-1));
        target.type(typed);
        QList<contents::ListedChapter> rows;
        for (int i = 0; i < now.size(); ++i)
            rows.append({i + 1, now.at(i)});
        QTEST(target.list(rows, 6, true, chosen), "row");
        QTEST(target.target(), "target");
        QCOMPARE(target.listed(), rows);
        QVERIFY(!target.stale(6));
    }

    // A stored copy names the chapter as the bank spells it, with its numbers.
    void aCopyNamesItsChapterAsStored()
    {
        CopyTarget target;
        QVERIFY(CopyTarget().stale(0));
        target.type(QStringLiteral(" ohm's law "));
        target.fileUnder(QStringLiteral("Ohm's Law"), data::Premise::notNeeded());
        QCOMPARE(target.filedUnder(), QStringLiteral("Ohm's Law"));
        target.copied(QStringLiteral("12"), QStringLiteral("340"));
        QCOMPARE(target.target(), QStringLiteral("Ohm's Law"));
        QCOMPARE(target.copyNumber(), QStringLiteral("12"));
        QCOMPARE(target.copyCall(), QStringLiteral("340"));
    }
};

STUDIARY_CORE_TEST_MAIN(TestVisitPicks)
#include "test_visit_picks.moc"

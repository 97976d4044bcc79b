// The visit's scope without a window: the chapter chosen and followed, what a saved
// session brings, the last test Exit stores and Resume Test lands on, the count
// the prompt hands over.

#include "study/visit_scope.h"
#include "support/core_test_main.h"

#include <QStringList>

using study::ChapterRow;
using study::VisitScope;

using OptionalRow = std::optional<qint64>;
Q_DECLARE_METATYPE(OptionalRow)
Q_DECLARE_METATYPE(study::ChapterRow)

class TestVisitScope : public QObject
{
    Q_OBJECT

private slots:
    // A choice keeps the name byte for byte and its row as the bank gave it; "All"
    // (any letter case) and no name need no row; a refused look-up is made again.
    void aChoiceKeepsItsNameAndRow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<OptionalRow>("row");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<bool>("known");
        QTest::addColumn<bool>("wholeBank");
        QTest::addColumn<bool>("chapter");
        const OptionalRow refused;
        QTest::newRow("listed chapter")
            << "Ohm's Law" << OptionalRow(7) << qint64(7) << true << false << true;
        QTest::newRow("look-up refused") << "Ohm's Law" << refused << qint64(0) << false << false << true;
        QTest::newRow("chapter without a row")
            << "Loose" << OptionalRow(0) << qint64(0) << true << false << true;
        QTest::newRow("blanks kept") << " Ohm's Law " << OptionalRow(7) << qint64(7) << true << false << true;
        QTest::newRow("All") << "All" << refused << qint64(0) << true << true << false;
        QTest::newRow("all in other case") << "aLL" << OptionalRow(3) << qint64(0) << true << true << false;
        QTest::newRow("no name") << "" << refused << qint64(0) << true << false << false;
        QTest::newRow("blanks only") << "   " << OptionalRow(5) << qint64(0) << true << false << false;
    }
    void aChoiceKeepsItsNameAndRow()
    {
        QFETCH(QString, name);
        QFETCH(OptionalRow, row);
        VisitScope scope;
        scope.choose(QStringLiteral("Earlier"), 99);
        scope.choose(name, row);
        QCOMPARE(scope.chapter(), name);
        QTEST(scope.chapterId(), "id");
        QTEST(scope.chapterRowKnown(), "known");
        QTEST(scope.wholeBank(), "wholeBank");
        QTEST(scope.isChapter(), "chapter");
        if (!scope.chapterRowKnown()) {
            scope.takeRow(11);
            QVERIFY(scope.chapterRowKnown());
            QCOMPARE(scope.chapterId(), qint64(11));
            QCOMPARE(scope.chapter(), name);
        }
    }

    // The visit follows its chapter row as the bank names it now: renamed (this
    // program's Rename or another's), merged into another row, or gone.
    void theChapterRowIsFollowed_data()
    {
        QTest::addColumn<ChapterRow>("now");
        QTest::addColumn<bool>("renamed");
        QTest::newRow("same") << ChapterRow{10, QStringLiteral("T1")} << false;
        QTest::newRow("renamed") << ChapterRow{10, QStringLiteral("Road Signs")} << true;
        QTest::newRow("renamed in letter case only") << ChapterRow{10, QStringLiteral("t1")} << true;
        QTest::newRow("merged into another row") << ChapterRow{20, QStringLiteral("T2")} << true;
        QTest::newRow("gone") << ChapterRow{} << true;
    }
    void theChapterRowIsFollowed()
    {
        QFETCH(ChapterRow, now);
        for (const OptionalRow &row : {OptionalRow(10), OptionalRow()}) {
            VisitScope scope;
            scope.choose(QStringLiteral("T1"), row);
            QTEST(scope.follow(now), "renamed");
            QCOMPARE(scope.chapter(), now.name);
            QCOMPARE(scope.chapterId(), now.id);
            // A followed row is known, also after a look-up the bank refused.
            QVERIFY(scope.chapterRowKnown());
        }
    }

    // Typing over the visit's chapter in the box while the bank renamed it edits the
    // name it has now; any other text is the choice as typed.
    void theBoxChoosesWhatWasTyped_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("another chapter") << "T1"
                                         << "T1"
                                         << "T2"
                                         << "T2";
        QTest::newRow("the same chapter, no rename") << "T1"
                                                     << "T1"
                                                     << "t1"
                                                     << "t1";
        QTest::newRow("old name after a rename") << "T1"
                                                 << "Road Signs"
                                                 << "T1"
                                                 << "Road Signs";
        QTest::newRow("old name, other case and blanks") << "T1"
                                                         << "Road Signs"
                                                         << " t1 "
                                                         << "Road Signs";
        QTest::newRow("another chapter after a rename") << "T1"
                                                        << "Road Signs"
                                                        << "T2"
                                                        << "T2";
        QTest::newRow("the chapter went") << "T1"
                                          << ""
                                          << "T1"
                                          << "T1";
        QTest::newRow("All") << "All"
                             << "All"
                             << "all"
                             << "all";
    }
    void theBoxChoosesWhatWasTyped()
    {
        QFETCH(QString, now);
        QFETCH(QString, before);
        QFETCH(QString, typed);
        VisitScope scope;
        scope.choose(now, 1);
        QTEST(scope.choiceOf(typed, before), "chosen");
    }

    // A session opened brings the place where Load resumes from the first question
    // shown, once; a save starts from the question on screen and keeps its number.
    void aSessionBringsItsResumePlaceOnce()
    {
        VisitScope scope;
        QVERIFY(!scope.resumeCall());
        QVERIFY(!scope.savedSession());

        // Questions shown outside a session opening bring nothing.
        scope.showSessionRow(QStringLiteral("5"));
        QVERIFY(!scope.resumeCall());

        scope.openSession();
        QVERIFY(scope.sessionOpening());
        scope.showSessionRow(QStringLiteral(" 12"));
        QCOMPARE(scope.resumeCall(), std::optional<QString>(QStringLiteral(" 12")));
        QVERIFY(!scope.sessionOpening());
        scope.showSessionRow(QStringLiteral("99"));
        scope.questionShown();
        QCOMPARE(scope.resumeCall(), std::optional<QString>(QStringLiteral(" 12")));

        // An opening that showed no session row (an empty session) ends with the next question.
        scope.openSession();
        scope.questionShown();
        scope.showSessionRow(QStringLiteral("77"));
        QCOMPARE(scope.resumeCall(), std::optional<QString>(QStringLiteral(" 12")));

        // An empty MarkLast is a place too: Load then starts at the first question.
        scope.openSession();
        scope.showSessionRow(QString());
        QCOMPARE(scope.resumeCall(), std::optional<QString>(QString()));

        scope.saveSessionAt(QStringLiteral("31"));
        scope.sessionSaved(QStringLiteral("4"));
        QCOMPARE(scope.resumeCall(), std::optional<QString>(QStringLiteral("31")));
        QCOMPARE(scope.savedSession(), std::optional<QString>(QStringLiteral("4")));
        // The chapter is no part of a session's place.
        QCOMPARE(scope.chapter(), QString());
    }

    // Exit stores the visit under its chapter (the shown question's, when the set
    // holds others; "All" by bank number when the chapter is no longer listed but
    // the question is), or nothing when chapter and question are gone; Resume Test
    // reads it back to the same chapter and number.
    void exitStoresWhereResumeLands_data()
    {
        QTest::addColumn<QString>("visit");
        QTest::addColumn<QString>("shownChapter");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("resumedIn");
        const QStringList both{QStringLiteral("T1"), QStringLiteral("T2")};
        QTest::newRow("chapter") << "T1"
                                 << "T1" << true << both << true << "T1"
                                 << "3"
                                 << "T1";
        QTest::newRow("chapter with blanks") << " T1 "
                                             << "T1" << true << both << true << "T1"
                                             << "3"
                                             << "T1";
        QTest::newRow("shown in other letter case") << "T1"
                                                    << "t1" << true << both << true << "T1"
                                                    << "3"
                                                    << "T1";
        QTest::newRow("whole bank by bank number") << "All"
                                                   << "T2" << true << both << true << "All"
                                                   << "42"
                                                   << "All";
        QTest::newRow("whole bank in other case") << "aLL"
                                                  << "T2" << true << both << true << "aLL"
                                                  << "42"
                                                  << "All";
        QTest::newRow("multi-chapter set") << "T1"
                                           << "T2" << true << both << true << "T2"
                                           << "3"
                                           << "T2";
        QTest::newRow("question gone") << "T1"
                                       << "" << false << both << true << "T1"
                                       << ""
                                       << "T1";
        QTest::newRow("chapter gone, question filed elsewhere")
            << "T1"
            << "Loose" << true << QStringList{QStringLiteral("T2")} << true << "All"
            << "42"
            << "All";
        QTest::newRow("chapter and question gone")
            << "T1"
            << "" << false << QStringList{QStringLiteral("T2")} << false << ""
            << ""
            << "";
        QTest::newRow("visit's chapter went before") << ""
                                                     << "T2" << true << both << true << "T2"
                                                     << "3"
                                                     << "T2";
        QTest::newRow("nothing at all") << ""
                                        << "" << false << both << false << ""
                                        << ""
                                        << "";
    }
    void exitStoresWhereResumeLands()
    {
        QFETCH(QString, visit);
        QFETCH(QString, shownChapter);
        QFETCH(bool, found);
        QFETCH(QStringList, listed);
        QFETCH(bool, stored);
        QFETCH(QString, chapter);
        QFETCH(QString, number);
        VisitScope scope;
        scope.choose(visit, 1);
        scope.takeLastTest(QStringLiteral("Before"), QStringLiteral("9"));
        // The window asks the bank whether the chapter is still listed.
        QString toStore = scope.chapterToStore(shownChapter, found);
        if (toStore.compare(QLatin1String("All"), Qt::CaseInsensitive) != 0 &&
            !listed.contains(toStore, Qt::CaseInsensitive))
            toStore.clear();
        const std::optional<VisitScope::LastTest> last =
            scope.leave(toStore, {found, QStringLiteral("3"), QStringLiteral("42")});
        QCOMPARE(last.has_value(), stored);
        if (!last) {
            // Nothing stored leaves the last test read before as it was.
            QCOMPARE(scope.lastTestChapter(), QStringLiteral("Before"));
            QCOMPARE(scope.lastTestNumber(), QStringLiteral("9"));
            return;
        }
        QCOMPARE(last->chapter, chapter);
        QCOMPARE(last->number, number);
        QCOMPARE(scope.lastTestChapter(), chapter);
        QCOMPARE(scope.lastTestNumber(), number);

        VisitScope resumed;
        resumed.resume(last->chapter, last->number, 5);
        QTEST(resumed.chapter(), "resumedIn");
        QCOMPARE(resumed.lastTestChapter(), chapter);
        QCOMPARE(resumed.lastTestNumber(), number);
        QCOMPARE(resumed.chapterId(), resumed.wholeBank() ? qint64(0) : qint64(5));
    }

    // Resume Test takes the stored test byte for byte; only "All" is shown as "All".
    void resumeTakesTheStoredTest_data()
    {
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<QString>("total");
        QTest::addColumn<OptionalRow>("row");
        QTest::addColumn<QString>("visit");
        QTest::addColumn<qint64>("id");
        QTest::newRow("chapter") << "Ohm's Law"
                                 << "3" << OptionalRow(7) << "Ohm's Law" << qint64(7);
        QTest::newRow("chapter, row refused") << "Ohm's Law"
                                              << "3" << OptionalRow() << "Ohm's Law" << qint64(0);
        QTest::newRow("whole bank") << "all"
                                    << "42" << OptionalRow() << "All" << qint64(0);
        QTest::newRow("no test stored") << ""
                                        << "" << OptionalRow(0) << "" << qint64(0);
    }
    void resumeTakesTheStoredTest()
    {
        QFETCH(QString, chapter);
        QFETCH(QString, total);
        QFETCH(OptionalRow, row);
        VisitScope scope;
        scope.choose(QStringLiteral("Chosen"), 2);
        scope.resume(chapter, total, row);
        QTEST(scope.chapter(), "visit");
        QTEST(scope.chapterId(), "id");
        QCOMPARE(scope.chapterRowKnown(), !scope.isChapter() || row.has_value());
        QCOMPARE(scope.lastTestChapter(), chapter);
        QCOMPARE(scope.lastTestNumber(), total);
    }

    // The count prompt's count is handed over each time, also the same count again
    // (the search field may have taken the field meanwhile); a whole-bank test leaves
    // the visit in "All".
    void randomTestsHandOverTheirCount()
    {
        VisitScope scope;
        scope.choose(QStringLiteral("T1"), 10);
        QCOMPARE(scope.randomCountsAsked(), quint64(0));
        scope.askRandomCount(QStringLiteral("20"));
        scope.askRandomCount(QStringLiteral("20"));
        QCOMPARE(scope.randomCount(), QStringLiteral("20"));
        QCOMPARE(scope.randomCountsAsked(), quint64(2));
        QCOMPARE(scope.chapter(), QStringLiteral("T1"));
        scope.chooseWholeBank();
        QCOMPARE(scope.chapter(), QStringLiteral("All"));
        QCOMPARE(scope.chapterId(), qint64(0));
        QVERIFY(scope.wholeBank());
    }

    // The saved-session panel's choice: Load and Delete take the number chosen, and are
    // offered only for a row that names a chapter.
    void theSessionChosenIsTheListsRow_data()
    {
        QTest::addColumn<QStringList>("rows"); // number and chapter of each choice in turn
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("offered");
        QTest::newRow("a session") << QStringList{"3", "Ohm's Law"} << "3" << true;
        QTest::newRow("another one after it") << QStringList{"3", "Ohm's Law", "7", "All"} << "7" << true;
        QTest::newRow("a row without a chapter") << QStringList{"3", ""} << "3" << false;
        QTest::newRow("none left in the list") << QStringList{"3", "Ohm's Law", "", ""} << "" << false;
    }

    void theSessionChosenIsTheListsRow()
    {
        QFETCH(QStringList, rows);
        VisitScope scope;
        QVERIFY(!scope.sessionChosen());
        for (qsizetype i = 0; i + 1 < rows.size(); i += 2)
            scope.chooseSession(rows[i], rows[i + 1]);
        QTEST(scope.chosenSession(), "chosen");
        QTEST(scope.sessionChosen(), "offered");
    }

    // "Total Count" shows nothing before the bank gave a count, then the count, also 0.
    void theBankCountIsShownOnceCounted()
    {
        VisitScope scope;
        QVERIFY(!scope.bankCount());
        QCOMPARE(scope.bankCountText(), QString());
        scope.countBank(0);
        QCOMPARE(scope.bankCountText(), QStringLiteral("0"));
        scope.countBank(1234);
        QCOMPARE(scope.bankCountText(), QStringLiteral("1234"));
    }
};

STUDIARY_CORE_TEST_MAIN(TestVisitScope)
#include "test_visit_scope.moc"

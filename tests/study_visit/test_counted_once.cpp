// Each question counts once per visit, whatever reads the visit's set again:
// renumbering, Update and Delete with their reloads, questions another program
// deleted, this program's chapter changes and another copy's writes into Mark. The
// table Mark marks the places where the counted questions stand. What counts, where
// the set stands and whether the questions are locked is the window's own, whatever
// another window writes into the labels that show it.

#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "platform/registry.h"
#include "study/frm_main.h"
#include "support/other_writer.h"
#include "support/program_fixture.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/visit_probe.h"
#include "support/window_test.h"

#include <QAction>

using namespace platform;

namespace {

// testing::fixtureBank(): Safety Rules ID 1-4 (answers A B C D), Ohm's Law ID 5-7,
// Road Signs ID 8-9. Here question 1 is of level 2, the rest of level 1.
bankgen::Bank levelBank()
{
    bankgen::Bank bank = testing::fixtureBank();
    bank.questions[0].ff = QStringLiteral("2");
    return bank;
}

void click(frmMain &w, QStringView button)
{
    QWidget *control = w.control(button);
    QVERIFY2(control && control->isVisible() && control->isEnabled(), qPrintable(button.toString()));
    QTest::mouseClick(control, Qt::LeftButton);
}

} // namespace

class TestCountedOnce : public testing::WindowTest
{
    Q_OBJECT

    // To the question with id, from the first, by clicks.
    static void goTo(frmMain &w, const QString &id)
    {
        click(w, u"cmdFirst");
        for (int moves = 0; moves < w.rs.recordCount() && w.rs.field(QStringLiteral("ID")) != id; ++moves)
            click(w, u"cmdNext");
        QTRY_VERIFY(!w.timer(u"Timer4")->isArmed());
        QCOMPARE(w.rs.field(QStringLiteral("ID")), id);
    }
    // An option chosen and the Answer button pressed, as the student answers.
    static void answer(frmMain &w, bool right)
    {
        const QString key = w.text(u"txtAnswer");
        testing::clickRadio(w, right ? key : testing::wrongLetter(key));
        click(w, u"cmdAnswer2");
    }
    // A chapter operation of the table of contents: rename (cmdInput) or merge
    // (cmdMerge) of source into destination, confirmed.
    void changeChapter(QStringView mode, const QString &source, const QString &destination)
    {
        frmContents &contents = form<frmContents>();
        contents.show();
        testing::chooseChapter(contents, source);
        contents.press(mode);
        contents.setText(u"txtRename", destination);
        m_doubles.dialogs->answers.enqueue(true);
        contents.press(u"cmdRename");
        QVERIFY(testing::settle());
    }
    // The road that reads the visit's set again, standing on the second question answered.
    void takeRoad(frmMain &w, const QString &road)
    {
        if (road == QLatin1String("renumber questions")) {
            w.menuItem(u"RenumberQuestions")->trigger();
        } else if (road == QLatin1String("renumber bank")) {
            w.menuItem(u"RenumberDatabase")->trigger();
        } else if (road == QLatin1String("update")) {
            w.menuItem(u"QuestionsUnlockQuestions")->trigger();
            QTest::keyClicks(w.control(u"txtQuestion"), QStringLiteral("Noted "));
            click(w, u"cmdSave2");
        } else if (road == QLatin1String("delete another")) {
            goTo(w, QStringLiteral("1"));
            w.menuItem(u"QuestionsUnlockQuestions")->trigger();
            m_doubles.dialogs->answers.enqueue(true);
            click(w, u"cmdDelete");
        } else if (road == QLatin1String("foreign delete")) {
            testing::verifyOtherWrites(QStringLiteral("foreign"), m_program.bankFile(),
                                       QStringLiteral("delete from Questions where ID = 1"));
            click(w, u"cmdFirst");
        } else if (road == QLatin1String("rename")) {
            changeChapter(u"cmdInput", QStringLiteral("Safety Rules"), QStringLiteral("Safety"));
        } else if (road == QLatin1String("merge")) {
            changeChapter(u"cmdMerge", QStringLiteral("Safety Rules"), QStringLiteral("Road Signs"));
        } else if (road == QLatin1String("copy clears marks")) {
            testing::verifyOtherWrites(QStringLiteral("copy"), m_program.bankFile(),
                                       QStringLiteral("update Mark set XX = ''"));
        } else {
            QFAIL(qPrintable("no road " + road));
        }
        QVERIFY(testing::settle());
    }

private slots:
    void initTestCase() { testing::ProgramFixture::installPictures(); }

    // ---- Each question counts once, whatever reads the set again ----

    void eachQuestionCountsOnce_data()
    {
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<bool>("levelOne"); // the set is the level 1 questions first
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("before"); // Mark once questions 2 and 3 are answered
        QTest::addColumn<QString>("after");  // Mark after the road
        QTest::addColumn<QString>("last");   // Mark once question 4 is answered too
        QTest::addColumn<int>("notices");    // told by the road
        const QString safety = QStringLiteral("Safety Rules");
        QTest::newRow("Renumber Question Numbers") << safety << false << "renumber questions"
                                                   << "2,3"
                                                   << "2,3"
                                                   << "2,3,4" << 0;
        QTest::newRow("Renumber Question Numbers of a level set") << safety << true << "renumber questions"
                                                                  << "1,2"
                                                                  << "2,3"
                                                                  << "2,3,4" << 0;
        QTest::newRow("Renumber Database") << "All" << false << "renumber bank"
                                           << "2,3"
                                           << "2,3"
                                           << "2,3,4" << 0;
        QTest::newRow("Renumber Database of a level set") << "All" << true << "renumber bank"
                                                          << "1,2"
                                                          << "2,3"
                                                          << "2,3,4" << 0;
        QTest::newRow("Update's reload of a level set") << safety << true << "update"
                                                        << "1,2"
                                                        << "2,3"
                                                        << "2,3,4" << 0;
        QTest::newRow("Delete of another question") << safety << false << "delete another"
                                                    << "2,3"
                                                    << "1,2"
                                                    << "1,2,3" << 0;
        QTest::newRow("another program's delete met by a move") << safety << false << "foreign delete"
                                                                << "2,3"
                                                                << "1,2"
                                                                << "1,2,3" << 1;
        QTest::newRow("Rename in the table of contents") << safety << false << "rename"
                                                         << "2,3"
                                                         << "2,3"
                                                         << "2,3,4" << 0;
        // The table of contents tells that the chapters were merged.
        QTest::newRow("Merge in the table of contents") << safety << false << "merge"
                                                        << "2,3"
                                                        << "2,3"
                                                        << "2,3,4" << 1;
        // Another copy's opening clears every mark; this one's are written again as
        // its questions are answered again.
        QTest::newRow("another copy clears Mark") << safety << false << "copy clears marks"
                                                  << "2,3"
                                                  << ""
                                                  << "2,3,4" << 0;
    }
    void eachQuestionCountsOnce()
    {
        QFETCH(QString, chapter);
        QFETCH(bool, levelOne);
        QFETCH(QString, road);
        m_program.makeProgramFolder(levelBank());
        frmMain &w = testing::openActiveStudyWindow(chapter);
        if (levelOne)
            w.menuItem(u"QuestionsDisplayLevel1QuestionsOnly")->trigger();
        goTo(w, "2");
        answer(w, true);
        goTo(w, "3");
        answer(w, false);
        QCOMPARE(testing::visitCounters(w), QStringLiteral("1|1|2"));
        QTEST(testing::countedMarks(m_program), "before");

        takeRoad(w, road);
        QTEST(int(m_doubles.dialogs->notices.size()), "notices");
        QTEST(testing::countedMarks(m_program), "after");
        QCOMPARE(testing::visitCounters(w), QStringLiteral("1|1|2"));
        // Answered again after the road: shown as counted, and not counted again.
        for (const char *id : {"2", "3"}) {
            goTo(w, id);
            QCOMPARE(w.text(u"lblX"), QStringLiteral("X"));
            answer(w, true);
            QCOMPARE(testing::visitCounters(w), QStringLiteral("1|1|2"));
        }
        // A question not answered yet counts.
        goTo(w, "4");
        QCOMPARE(w.text(u"lblX"), QString());
        answer(w, true);
        QCOMPARE(testing::visitCounters(w), QStringLiteral("2|1|3"));
        QTEST(testing::countedMarks(m_program), "last");
        QCOMPARE(w.text(u"txtSet"), QString::number(w.rs.position() + 1));
        for (const QString &told : std::as_const(m_doubles.dialogs->notices))
            QVERIFY2(!told.contains(QLatin1String("not stored")), qPrintable(told));
        QCOMPARE(testing::exitAndStored(w, m_program), QStringLiteral("2|1|3"));
        QCOMPARE(testing::countedMarks(m_program), QString());
    }

    // A new set of the visit starts uncounted, as ever.
    void aNewSetStartsUncounted()
    {
        m_program.makeProgramFolder(levelBank());
        frmMain &w = testing::openActiveStudyWindow("Safety Rules");
        goTo(w, "2");
        answer(w, true);
        w.menuItem(u"QuestionsDisplayLevel1QuestionsOnly")->trigger();
        QCOMPARE(testing::countedMarks(m_program), QString());
        goTo(w, "2");
        QCOMPARE(w.text(u"lblX"), QString());
        answer(w, true);
        QCOMPARE(testing::visitCounters(w), QStringLiteral("2|0|2"));
        QCOMPARE(testing::countedMarks(m_program), QStringLiteral("1"));
    }

    // ---- The table Mark, as long as the bank: the window reads the mark of its place ----

    // Marks left in the table by another connection (counted, NULL, past the set) are
    // cleared by the opening; the marks of this visit are stored at their positions,
    // whatever another connection writes into the table meanwhile, and a new set
    // clears every one of them, the other connection's too.
    void marksOfTheSetsPositions_data()
    {
        QTest::addColumn<QString>("left");      // written by another connection before the opening
        QTest::addColumn<QString>("meanwhile"); // written by it once positions 1 and 2 are counted
        QTest::addColumn<QString>("counted");   // Mark once position 3 is answered too
        QTest::addColumn<QString>("key3");      // txtKey at position 3
        const QString none;
        QTest::newRow("nothing left, nothing written") << none << none << "1,2,3"
                                                       << "3";
        QTest::newRow("counted marks left, in the set and past it")
            << "update Mark set XX = 'X' where ID in (2, 5, 15)" << none << "1,2,3"
            << "3";
        QTest::newRow("a NULL mark left") << "update Mark set XX = NULL where ID = 3" << none << "1,2,3"
                                          << "3";
        QTest::newRow("another copy marks other positions")
            << none << "update Mark set XX = 'X' where ID in (4, 9)"
            << "1,2,3,4,9"
            << "3";
        QTest::newRow("another copy clears every mark") << none << "update Mark set XX = ''"
                                                        << "3"
                                                        << "3";
        QTest::newRow("another copy deletes the rows from position 3")
            << none << "delete from Mark where ID >= 3"
            << "1,2"
            << "";
    }
    void marksOfTheSetsPositions()
    {
        QFETCH(QString, left);
        QFETCH(QString, meanwhile);
        m_program.makeProgramFolder(levelBank());
        if (!left.isEmpty())
            testing::verifyOtherWrites(QStringLiteral("foreign"), m_program.bankFile(), left);
        frmMain &w = testing::openActiveStudyWindow("Safety Rules");
        QCOMPARE(cell("select count(*) from Mark where XX is not ''"), QStringLiteral("0"));
        QCOMPARE(w.text(u"txtKey"), QStringLiteral("1"));
        for (const char *id : {"1", "2"}) {
            goTo(w, id);
            QCOMPARE(w.text(u"txtKey"), QString::fromLatin1(id));
            answer(w, true);
        }
        QCOMPARE(testing::countedMarks(m_program), QStringLiteral("1,2"));

        if (!meanwhile.isEmpty())
            testing::verifyOtherWrites(QStringLiteral("copy"), m_program.bankFile(), meanwhile);
        goTo(w, "3");
        QTEST(w.text(u"txtKey"), "key3");
        answer(w, false);
        QCOMPARE(testing::visitCounters(w), QStringLiteral("2|1|3"));
        QTEST(testing::countedMarks(m_program), "counted");
        for (const QString &told : std::as_const(m_doubles.dialogs->notices))
            QVERIFY2(!told.contains(QLatin1String("not stored")), qPrintable(told));

        // A new set is counted anew: no mark is left, whoever wrote it.
        w.menuItem(u"QuestionsDisplayLevel1QuestionsOnly")->trigger();
        QVERIFY(testing::settle());
        QCOMPARE(cell("select count(*) from Mark where XX is not ''"), QStringLiteral("0"));
        QCOMPARE(w.text(u"txtKey"), QStringLiteral("1"));
        answer(w, true);
        QCOMPARE(testing::countedMarks(m_program), QStringLiteral("1"));
    }

    // ---- Decisions follow the window, not the labels that show it ----

    void decisionsFollowTheWindowNotItsLabels()
    {
        m_program.makeProgramFolder(testing::fixtureBank());
        frmMain &w = testing::openActiveStudyWindow("Safety Rules");
        answer(w, true);
        QCOMPARE(testing::visitCounters(w), QStringLiteral("1|0|1"));

        // Another window writes the labels: the first question looks uncounted, the
        // place looks like the seventh.
        w.setText(u"lblX", QString());
        w.setText(u"txtSet", QStringLiteral("7"));
        answer(w, true);
        QCOMPARE(testing::visitCounters(w), QStringLiteral("1|0|1"));
        QCOMPARE(w.text(u"lblX"), QStringLiteral("X"));
        QCOMPARE(testing::countedMarks(m_program), QStringLiteral("1"));

        // The second looks counted: it counts all the same, at its own place.
        click(w, u"cmdNext");
        QTRY_VERIFY(!w.timer(u"Timer4")->isArmed());
        w.setText(u"lblX", QStringLiteral("X"));
        w.setText(u"txtSet", QStringLiteral("1"));
        answer(w, false);
        QCOMPARE(testing::visitCounters(w), QStringLiteral("1|1|2"));
        QCOMPARE(testing::countedMarks(m_program), QStringLiteral("1,2"));

        // Update stores the mark the window keeps, not the label's.
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        click(w, u"cmdNext");
        QTRY_VERIFY(!w.timer(u"Timer4")->isArmed());
        w.setText(u"lblX", QStringLiteral("X"));
        QTest::keyClicks(w.control(u"txtQuestion"), QStringLiteral("Noted "));
        click(w, u"cmdSave2");
        QCOMPARE(cell("select Question || '|' || XX from Questions where ID = 3"),
                 QStringLiteral("Noted Question 3 of Safety Rules|"));

        // The edit state: a label that reads "Locked" over unlocked questions lets no
        // right-click move on, and a click on it locks them.
        w.setText(u"lblState", QStringLiteral("Locked"));
        QWidget *content = w.content();
        const QPoint spot(3, content->height() - 3);
        QTest::mouseClick(content, Qt::RightButton, {}, spot);
        QCOMPARE(w.rs.field(QStringLiteral("ID")), QStringLiteral("3"));
        QTest::mouseClick(w.control(u"lblState"), Qt::LeftButton);
        QCOMPARE(w.text(u"lblState"), QStringLiteral("Locked"));
        QVERIFY(w.control(u"txtQuestion")->property("readOnly").toBool());
        w.setText(u"lblState", QStringLiteral("Unlocked"));
        QTest::mouseClick(content, Qt::RightButton, {}, spot);
        QCOMPARE(w.rs.field(QStringLiteral("ID")), QStringLiteral("4"));
        QCOMPARE(testing::exitAndStored(w, m_program), QStringLiteral("1|1|2"));
    }

    // The panel's Answer stores its question as counted, however lblX reads.
    void thePanelsAnswerStoresItsQuestionCounted()
    {
        m_program.makeProgramFolder(testing::fixtureBank());
        frmMain &w = testing::openActiveStudyWindow("Safety Rules");
        click(w, u"cmdTransfer");
        testing::clickRadio(w, w.text(u"txtAnswer"));
        click(w, u"cmdAnswer");
        QVERIFY(testing::settle());
        QCOMPARE(cell("select XX from Questions where ID = 1"), QStringLiteral("X"));
        QCOMPARE(w.text(u"txtCount1"), QStringLiteral("1"));
        // Not counted by the Answer button: it still counts once there.
        QCOMPARE(w.text(u"lblX"), QString());
        click(w, u"cmdAnswer2");
        QCOMPARE(w.text(u"txtCount1"), QStringLiteral("2"));
        QCOMPARE(w.text(u"lblX"), QStringLiteral("X"));
    }
};

STUDIARY_TEST_MAIN(TestCountedOnce)
#include "test_counted_once.moc"

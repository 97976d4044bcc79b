// A question whose Yes reads and acts (Resume Test, Load of a saved session, Quit while
// typing waits) acts on what it asked about. Another program's commit while the question
// waits is met after the Yes: what still is what was asked about is acted on as the bank
// holds it now; otherwise one notice says what changed, and the question is asked again
// where something is left to ask about. Nothing is read into the window or stored on
// what the question no longer describes.

#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "study/frm_main.h"
#include "support/other_writer.h"
#include "support/program_fixture.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/window_test.h"

#include <QAction>
#include <QTextEdit>

using namespace platform;

namespace {

const QString kResume = QStringLiteral("Are you sure you would like to resume the last saved test? ");
const QString kLoad = QStringLiteral("Are you sure you would like to resume Saved Session 1? ");
const QString kQuit = QStringLiteral("The question on screen is not stored yet.  Quit without storing it?");

// The last test Resume Test offers: question 2 of Road Signs, 3 right of 4.
void lastTest(bankgen::Bank &bank)
{
    bank.settings.lastChapter = QStringLiteral("Road Signs");
    bank.settings.total = QStringLiteral("2");
    bank.settings.correct = QStringLiteral("3");
    bank.settings.incorrect = QStringLiteral("1");
    bank.settings.score = QStringLiteral("75");
    bank.settings.count = QStringLiteral("4");
    bank.settings.date1 = QStringLiteral("Monday, March 2, 2026");
    bank.settings.time1 = QStringLiteral("9:15:00 AM");
}

// Saved Session 1: three questions of Ohm's Law, resumed at the second.
void savedSession(bankgen::Bank &bank)
{
    testing::addSession(
        bank, {"1", "Ohm's Law", "6", {{"Saved 5", "5", "1"}, {"Saved 6", "6", "2"}, {"Saved 7", "7", "3"}}});
}

} // namespace

class TestConfirmsMeanwhile : public testing::WindowTest
{
    Q_OBJECT

private slots:
    void aConfirmActsOnWhatItAsked_data()
    {
        QTest::addColumn<QString>("road"); // "resume", "load", "quit"
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("meanwhile"); // committed while the question waits
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QString>("shown"); // the study window's question after; empty: no window
        QTest::addColumn<bool>("quit");

        const QString roadRules =
            QStringLiteral("update Questions set Chapter = 'Road Rules' where Chapter = 'Road Signs';"
                           "update Chapters set Chapter = 'Road Rules' where Chapter = 'Road Signs';");
        QTest::newRow("resume, nothing changed")
            << "resume"
            << "copy" << QString() << QList<bool>{true} << QStringList{kResume} << QStringList{}
            << "Question 2 of Road Signs" << false;
        QTest::newRow("resume, another last test stored")
            << "resume"
            << "copy"
            << "update Settings1 set Chapter = 'Ohm''s Law', Total = '3', Correct = '1', Incorrect = '0', "
               "Score = '100', Count = '1', Date1 = 'Tuesday, March 3, 2026', Time1 = '10:00:00 AM'"
            << QList<bool>{true, true} << QStringList{kResume, kResume}
            << QStringList{"Another program stored another last test meanwhile (chapter Ohm's Law, Tuesday, "
                           "March 3, 2026 10:00:00 AM); the test you were asked about was not resumed."}
            << "Question 3 of Ohm's Law" << false;
        QTest::newRow("resume, another last test stored, then No")
            << "resume"
            << "foreign"
            << "update Settings1 set Date1 = 'Tuesday, March 3, 2026'" << QList<bool>{true, false}
            << QStringList{kResume, kResume}
            << QStringList{"Another program stored another last test meanwhile (chapter Road Signs, Tuesday, "
                           "March 3, 2026 9:15:00 AM); the test you were asked about was not resumed."}
            << QString() << false;
        // A second copy's rename takes the last test along: the same test, under its new name.
        QTest::newRow("resume, its chapter renamed by a copy")
            << "resume"
            << "copy" << roadRules + "update Settings1 set Chapter = 'Road Rules'" << QList<bool>{true}
            << QStringList{kResume} << QStringList{} << "Question 2 of Road Signs" << false;
        QTest::newRow("resume, its chapter renamed by another program")
            << "resume"
            << "foreign" << roadRules << QList<bool>{true} << QStringList{kResume}
            << QStringList{"There are no questions in Chapter Road Signs any more, so the last test cannot "
                           "be "
                           "resumed."}
            << QString() << false;
        QTest::newRow("resume, its chapter deleted")
            << "resume"
            << "foreign"
            << "delete from Questions where Chapter = 'Road Signs'; delete from Chapters where Chapter = "
               "'Road "
               "Signs'"
            << QList<bool>{true} << QStringList{kResume}
            << QStringList{"There are no questions in Chapter Road Signs any more, so the last test cannot "
                           "be "
                           "resumed."}
            << QString() << false;

        // Another chapter's question deleted: the test is resumed, and "Total Count" is the bank's now.
        QTest::newRow("resume, a question of another chapter deleted")
            << "resume"
            << "foreign"
            << "delete from Questions where ID = (select max(ID) from Questions where Chapter = 'Safety "
               "Rules')"
            << QList<bool>{true} << QStringList{kResume} << QStringList{} << "Question 2 of Road Signs"
            << false;

        QTest::newRow("load, nothing changed") << "load"
                                               << "copy" << QString() << QList<bool>{true}
                                               << QStringList{kLoad} << QStringList{} << "Saved 6" << false;
        QTest::newRow("load, the session deleted")
            << "load"
            << "foreign"
            << "delete from Clone where Bookmark = '1'" << QList<bool>{true} << QStringList{kLoad}
            << QStringList{"Another program deleted Saved Session 1 meanwhile; it was not loaded."}
            << "Question 1 of Safety Rules" << false;
        QTest::newRow("load, another session saved under its number")
            << "load"
            << "copy"
            << "delete from Clone where Bookmark = '1';"
               "insert into Clone (Bookmark, Chapter, Question, Answer, Call, QNUM, MarkLast, Right, Wrong, "
               "Score) values ('1', 'Ohm''s Law', 'Saved anew', 'B', '5', '1', '5', '1', '0', '100')"
            << QList<bool>{true, true} << QStringList{kLoad, kLoad}
            << QStringList{"Another program changed Saved Session 1 meanwhile; it was not loaded."}
            << "Saved anew" << false;
        QTest::newRow("load, a row of it deleted, then No")
            << "load"
            << "foreign"
            << "delete from Clone where Call = '7'" << QList<bool>{true, false} << QStringList{kLoad, kLoad}
            << QStringList{"Another program changed Saved Session 1 meanwhile; it was not loaded."}
            << "Question 1 of Safety Rules" << false;
        // Another copy studying the session writes its answers into its rows: still the session asked about.
        QTest::newRow("load, its answers written")
            << "load"
            << "copy"
            << "update Clone set X = 'X', Remember = 'X' where Bookmark = '1'" << QList<bool>{true}
            << QStringList{kLoad} << QStringList{} << "Saved 6" << false;
        QTest::newRow("load, a question of another chapter deleted")
            << "load"
            << "foreign"
            << "delete from Questions where ID = (select max(ID) from Questions where Chapter = 'Road Signs')"
            << QList<bool>{true} << QStringList{kLoad} << QStringList{} << "Saved 6" << false;

        const QString edited = QStringLiteral("Edited Question 1 of Safety Rules");
        QTest::newRow("quit, nothing changed") << "quit"
                                               << "copy" << QString() << QList<bool>{true}
                                               << QStringList{kQuit} << QStringList{} << QString() << true;
        // The question the typing edits deleted meanwhile: the typing is all that is left of it.
        QTest::newRow("quit, the edited question deleted")
            << "quit"
            << "copy"
            << "delete from Questions where ID = 1" << QList<bool>{true, false} << QStringList{kQuit, kQuit}
            << QStringList{"Question 1 of chapter Safety Rules was deleted by another program; it is left "
                           "out "
                           "of this set."}
            << edited << false;
        QTest::newRow("quit, the edited question deleted, then Yes")
            << "quit"
            << "foreign"
            << "delete from Questions where ID = 1" << QList<bool>{true, true} << QStringList{kQuit, kQuit}
            << QStringList{"Question 1 of chapter Safety Rules was deleted by another program; it is left "
                           "out "
                           "of this set."}
            << QString() << true;
        // Changed meanwhile: the typing is dropped as the student said, the stored version stays.
        QTest::newRow("quit, the edited question changed")
            << "quit"
            << "copy"
            << "update Questions set Question = 'Corrected by a copy' where ID = 1" << QList<bool>{true}
            << QStringList{kQuit} << QStringList{} << QString() << true;
    }
    void aConfirmActsOnWhatItAsked()
    {
        QFETCH(QString, road);
        QFETCH(QString, writer);
        QFETCH(QString, meanwhile);
        QFETCH(QList<bool>, answers);
        QFETCH(QString, shown);
        QFETCH(bool, quit);
        bankgen::Bank bank = testing::fixtureBank();
        lastTest(bank);
        savedSession(bank);
        frmContents &contents = m_program.showContents(bank);
        QVERIFY(testing::settle());
        const QString bankFile = m_program.bankFile();
        const auto meanwhileAsked = [&] {
            if (!meanwhile.isEmpty())
                m_doubles.dialogs->whileAsked = [writer, bankFile, meanwhile](const QString &) {
                    testing::verifyOtherWrites(writer, bankFile, meanwhile);
                };
            answer(answers);
        };

        frmMain *w = nullptr;
        if (road == QLatin1String("resume")) {
            meanwhileAsked();
            QTest::mouseClick(contents.control(u"cmdReLoad"), Qt::LeftButton);
        } else {
            w = testing::studyChapter(contents, QStringLiteral("Safety Rules"));
            QVERIFY(w);
            QVERIFY(testing::settle());
            if (road == QLatin1String("load")) {
                QTest::mouseClick(w->control(u"cmdRecall"), Qt::LeftButton);
                testing::clickListRow(*w, u"List2", QStringLiteral("1"));
                meanwhileAsked();
                QTest::mouseClick(w->control(u"cmdLoad"), Qt::LeftButton);
            } else {
                w->menuItem(u"QuestionsUnlockQuestions")->trigger();
                auto *question = w->ctl<QTextEdit>(u"txtQuestion");
                QTest::mouseClick(question->viewport(), Qt::LeftButton, {}, QPoint(3, 3));
                QTest::keyClicks(question, QStringLiteral("Edited "));
                QVERIFY(w->storedEditPending());
                meanwhileAsked();
                w->menuItem(u"FileQuit")->trigger();
            }
        }
        QVERIFY(testing::settle());

        QTEST(m_doubles.dialogs->confirms, "asked");
        QTEST(m_doubles.dialogs->notices, "told");
        QCOMPARE(m_program.quits(), quit ? QList<int>{0} : QList<int>{});
        frmMain *study = existing<frmMain>();
        if (quit) {
            // The visit is stored as the bank holds it now.
            QCOMPARE(cell("select Chapter from Settings1"), QStringLiteral("Safety Rules"));
            return;
        }
        QCOMPARE(study && study->isVisible() ? study->text(u"txtQuestion") : QString(), shown);
        // "Total Count" is the bank's as it is now, whatever was committed while the question waited.
        if (study && study->isVisible())
            QCOMPARE(study->text(u"txtSqlCall"), cell("select count(*) from Questions"));
        // A test resumed brings the counters of the test the bank holds.
        if (road == QLatin1String("resume") && !shown.isEmpty()) {
            QCOMPARE(study->text(u"txtCorrect"), cell("select Correct from Settings1"));
            QCOMPARE(study->text(u"txtK"), cell("select Chapter from Settings1"));
        }
        if (road == QLatin1String("load") && !shown.startsWith(QLatin1String("Saved"))) {
            // Nothing of the session was loaded; a session gone leaves the panel's list.
            QCOMPARE(testing::listRows(*study, u"List2"),
                     meanwhile.contains(QLatin1String("Bookmark")) ? QStringList{} : QStringList{"1"});
            QVERIFY(study->ownVisible(u"CanRecall"));
        }
        if (road == QLatin1String("quit"))
            QVERIFY(study->newQuestionPending());
    }
};

STUDIARY_TEST_MAIN(TestConfirmsMeanwhile)
#include "test_confirms_meanwhile.moc"

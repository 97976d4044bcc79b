// One visit of the study window kept in step with a bank others change: a renamed
// chapter or a renumbered bank keeps its questions; questions really gone leave
// with one notice, the marks moving once and the counts following; another copy
// of the program clearing and writing the marks never makes this one count twice;
// every new set is read before it replaces the old one.

#include "bank/bank.h"
#include "data/database.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "study/editing/frm_image.h"
#include "study/frm_main.h"
#include "support/busy_bank.h"
#include "support/other_writer.h"
#include "support/program_fixture.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/visit_probe.h"
#include "support/window_test.h"

#include <QAction>
#include <QImage>

using namespace platform;

namespace {

// testing::fixtureBank(): Safety Rules ID 1-4 (answers A B C D), Ohm's Law ID 5-7,
// Road Signs ID 8-9.

// The place of the question on screen: number, chapter, position, "Total Count",
// counted mark and the progress bar's value of its maximum.
QString place(const frmMain &w)
{
    const auto *progress = w.ctl<platform::ProgressBar>(u"ProgressBar1");
    QStringList fields;
    for (auto field : {u"txtQNUM", u"txtChapter", u"txtSet", u"txtCount", u"lblX"})
        fields.append(w.text(field));
    fields.append(progress ? QStringLiteral("%1/%2").arg(progress->rawValue()).arg(progress->rawMaximum())
                           : QStringLiteral("-"));
    return fields.join('|');
}

} // namespace

class TestVisitInStep : public testing::WindowTest
{
    Q_OBJECT

    QString m_bank;
    testing::BusyBank m_busy;

    frmMain &open(const QString &chapter, const bankgen::Bank &bank = testing::fixtureBank())
    {
        m_bank = m_program.makeProgramFolder(bank);
        return testing::openActiveStudyWindow(chapter);
    }
    static void click(frmMain &w, QStringView button)
    {
        QTest::mouseClick(w.control(button), Qt::LeftButton);
    }
    // An option chosen and the Answer button pressed, as the student answers.
    static void answer(frmMain &w, const QString &letter)
    {
        testing::clickRadio(w, letter);
        click(w, u"cmdAnswer2");
    }
    static void addWriters() { QTest::addColumn<QString>("writer"); }

private slots:
    void initTestCase() { testing::ProgramFixture::installPictures(); }
    void cleanup()
    {
        m_busy.release();
        WindowTest::cleanup();
    }

    // ---- Renamed and renumbered questions are the same questions ----

    void renamedAndRenumberedQuestionsStay_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("second"); // the place after Next
        for (const char *writer : {"foreign", "copy"}) {
            QTest::addRow("%s renames the chapter", writer)
                << writer << "update Questions set Chapter = 'Safety' where Chapter = 'Safety Rules'"
                << "2|Safety|2|4||2/4";
            QTest::addRow("%s renumbers the bank", writer)
                << writer << "update Questions set Call = 10 - Call, QNUM = 5 - QNUM"
                << "3|Safety Rules|2|4||2/4";
            QTest::addRow("%s renames and renumbers", writer)
                << writer << "update Questions set Chapter = 'Safety', Call = Call + 50, QNUM = QNUM + 10"
                << "12|Safety|2|4||2/4";
        }
    }
    void renamedAndRenumberedQuestionsStay()
    {
        QFETCH(QString, writer);
        QFETCH(QString, change);
        QFETCH(QString, second);
        frmMain &w = open("Safety Rules");
        answer(w, "A");
        QCOMPARE(testing::visitCounters(w), QStringLiteral("1|0|1"));
        testing::verifyOtherWrites(writer, m_program.bankFile(), change);

        testing::nextQuestion(w);
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
        QCOMPARE(place(w), second);
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 2 of Safety Rules"));
        click(w, u"cmdLast");
        click(w, u"cmdFirst");
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
        QCOMPARE(w.text(u"lblX"), QStringLiteral("X"));
        answer(w, "A"); // counted already
        testing::nextQuestion(w);
        answer(w, "A"); // question 2's key is B
        QCOMPARE(testing::visitCounters(w), QStringLiteral("1|1|2"));
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
        QCOMPARE(testing::exitAndStored(w, m_program), QStringLiteral("1|1|2"));
    }

    // A whole bank renumbered and renamed under the window costs no notice; one
    // deleted in bulk costs one.
    void aBankChangedInBulkCostsAtMostOneNotice()
    {
        bankgen::Bank bank;
        bank.addChapter(QStringLiteral("Big"), 3000);
        bank.markRows = 3000;
        frmMain &w = open("All", bank);
        answer(w, "A");
        click(w, u"cmdLast");
        answer(w, "D"); // question 3000's key
        QCOMPARE(testing::visitCounters(w), QStringLiteral("2|0|2"));
        click(w, u"cmdFirst");
        testing::verifyOtherWrites("foreign", m_program.bankFile(),
                                   "update Questions set Chapter = 'Bigger', Call = 3001 - Call");
        testing::nextQuestion(w);
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
        QCOMPARE(place(w), QStringLiteral("2|Bigger|2|3000||2/3000"));

        // Every question from the third on but the last is gone: one notice names the
        // first under the chapter's name in the bank now.
        testing::verifyOtherWrites("foreign", m_program.bankFile(),
                                   "delete from Questions where ID between 3 and 2999");
        testing::nextQuestion(w);
        QCOMPARE(m_doubles.dialogs->notices,
                 QStringList{"Question 3 of chapter Bigger and 2996 more questions were deleted by another "
                             "program; they are left out of this set."});
        // The last question moved up to position 3, its counted mark with it.
        QCOMPARE(place(w), QStringLiteral("3000|Bigger|3|3|X|3/3"));
        QCOMPARE(testing::countedMarks(m_program), QStringLiteral("1,3"));
        answer(w, "D");
        QCOMPARE(testing::visitCounters(w), QStringLiteral("2|0|2"));
        QCOMPARE(testing::exitAndStored(w, m_program), QStringLiteral("2|0|2"));
    }

    // ---- Questions really gone: one notice, the marks moved once, the counts following ----

    void goneQuestionsLeaveTogether_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("notices");
        QTest::addColumn<QString>("shown"); // the place after the move
        const QString two = "Question 2 of chapter Safety Rules and 1 more question were deleted by another "
                            "program; they are left out of this set.";
        for (const char *writer : {"foreign", "copy"}) {
            QTest::addRow("%s, Next", writer)
                << writer << "cmdNext" << QStringList{two} << "4|Safety Rules|2|2|X|2/2";
            QTest::addRow("%s, Back from the last", writer)
                << writer << "cmdPrevious" << QStringList{two} << "1|Safety Rules|1|2|X|1/2";
        }
    }
    void goneQuestionsLeaveTogether()
    {
        QFETCH(QString, writer);
        QFETCH(QString, button);
        QFETCH(QStringList, notices);
        QFETCH(QString, shown);
        frmMain &w = open("Safety Rules");
        answer(w, "A");
        click(w, u"cmdLast");
        answer(w, "D");
        QCOMPARE(testing::countedMarks(m_program), QStringLiteral("1,4"));
        if (button != QLatin1String("cmdPrevious"))
            click(w, u"cmdFirst");
        testing::verifyOtherWrites(writer, m_program.bankFile(), "delete from Questions where ID in (2, 3)");

        click(w, button);
        QCOMPARE(m_doubles.dialogs->notices, notices);
        QCOMPARE(place(w), shown);
        QCOMPARE(w.rs.recordCount(), 2);
        QCOMPARE(w.text(u"txtSqlCall"), QStringLiteral("7")); // "Total Count", the whole bank
        // Question 4's mark moved to its new position, in the table too.
        QCOMPARE(testing::countedMarks(m_program), QStringLiteral("1,2"));
        // Nothing more is found gone, nothing more told.
        click(w, u"cmdFirst");
        click(w, u"cmdLast");
        QCOMPARE(m_doubles.dialogs->notices, notices);
        answer(w, "D");
        QCOMPARE(testing::visitCounters(w), QStringLiteral("2|0|2"));
        QCOMPARE(testing::exitAndStored(w, m_program), QStringLiteral("2|0|2"));
    }

    // An answer to a question another program deleted leaves it out as a move does.
    void anAnswerToADeletedQuestionLeavesItOut_data()
    {
        addWriters();
        QTest::newRow("foreign") << "foreign";
        QTest::newRow("copy") << "copy";
    }
    void anAnswerToADeletedQuestionLeavesItOut()
    {
        QFETCH(QString, writer);
        frmMain &w = open("Safety Rules");
        testing::nextQuestion(w);
        testing::verifyOtherWrites(writer, m_program.bankFile(), "delete from Questions where ID = 2");
        // The click stops at the look's notice: the radio is never drawn chosen.
        QTest::mouseClick(w.control(u"radB"), Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_COMPARE(
            m_doubles.dialogs->notices,
            QStringList{"Question 2 of chapter Safety Rules was deleted by another program; it is left "
                        "out of this set."});
        QCOMPARE(place(w), QStringLiteral("3|Safety Rules|2|3||2/3"));
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 3 of Safety Rules"));
        QCOMPARE(testing::visitCounters(w), QStringLiteral("0|0|0"));
        QVERIFY(!testing::radioOn(w, "B"));
        // The question now on screen takes its answer.
        answer(w, "C");
        QCOMPARE(testing::visitCounters(w), QStringLiteral("1|0|1"));
        QCOMPARE(cell("select Snoop from Questions where ID = 3"), QStringLiteral("C"));
    }

    // Typing that waits for Update is the student's: an answer that meets another
    // program's change counts nothing and leaves the typing on screen, as a new question
    // when the question it edits was deleted.
    void anAnswerThatMeetsAnotherChangeKeepsTheTyping_data()
    {
        addWriters();
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("notice");
        QTest::newRow("foreign text change")
            << "foreign"
            << "update Questions set Question = Question || ' (changed)' where ID = 1"
            << "Another program changed this question";
        QTest::newRow("copy rename")
            << "copy"
            << "update Questions set Chapter = 'Renamed' where Chapter = 'Safety Rules'"
            << "Another program changed this question";
        QTest::newRow("foreign delete")
            << "foreign"
            << "delete from Questions where ID = 1"
            << "Question 1 of chapter Safety Rules was deleted by another program";
    }
    void anAnswerThatMeetsAnotherChangeKeepsTheTyping()
    {
        QFETCH(QString, writer);
        QFETCH(QString, sql);
        QFETCH(QString, notice);
        frmMain &w = open("Safety Rules");
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        QTest::mouseClick(w.control(u"txtC"), Qt::LeftButton);
        QTest::keyClick(w.control(u"txtC"), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(w.control(u"txtC"), " corrected");
        QVERIFY(w.storedEditPending());
        const QString typed = w.text(u"txtC");
        QVERIFY(typed.endsWith(QLatin1String(" corrected")));

        testing::verifyOtherWrites(writer, m_program.bankFile(), sql);
        QTest::mouseClick(w.control(u"radA"), Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_COMPARE(m_doubles.dialogs->notices.size(), 1);
        QVERIFY2(m_doubles.dialogs->notices[0].startsWith(notice), qPrintable(m_doubles.dialogs->notices[0]));
        QCOMPARE(w.text(u"txtC"), typed);
        const bool deleted = sql.startsWith(QLatin1String("delete"));
        QCOMPARE(w.storedEditPending(), !deleted);
        QCOMPARE(w.newQuestionPending(), deleted);
        QCOMPARE(testing::visitCounters(w), QStringLiteral("0|0|0"));
        QVERIFY(!testing::radioOn(w, "A"));
    }

    // ---- A Replace keeps what the student did not change ----

    // The student changes one thing of the question on screen (a picture loaded, a
    // typed option stored by Update) after another program renamed, renumbered or
    // edited it, or merged its chapter into another (also after a rename the window
    // followed); Replace stores the student's change and keeps every other value as
    // the other program left it: never the chapter or numbers the screen showed.
    void aReplaceStoresOnlyTheStudentsChange_data()
    {
        addWriters();
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("sql"); // changes with the student's click between them, split by '|'
        const QString rename =
            "update Questions set Chapter = 'chapter 1 of the test' where Chapter = 'Safety Rules';"
            "update Chapters set Chapter = 'chapter 1 of the test' where Chapter = 'Safety Rules'";
        // Into Ohm's Law, numbered after its three; the merged chapter's row goes.
        const QString merge =
            "update Questions set QNUM = 3 + QNUM, Chapter = 'Ohm''s Law' where Chapter = %1;"
            "delete from Chapters where Chapter = %1";
        const std::pair<const char *, QString> changes[] = {
            {"rename", rename},
            {"renumber", "update Questions set Call = 10 - Call, QNUM = 5 - QNUM"},
            {"text edit",
             "update Questions set Question = 'Asked elsewhere', A = 'Edited elsewhere' where ID = 1"},
            {"merge", merge.arg("'Safety Rules'")},
            {"rename, then merge", rename + '|' + merge.arg("'chapter 1 of the test'")},
        };
        for (const char *writer : {"foreign", "copy"}) {
            for (const char *road : {"picture", "update"}) {
                for (const auto &[name, sql] : changes)
                    QTest::addRow("%s %s, %s", writer, name, road) << writer << road << sql;
            }
        }
    }
    void aReplaceStoresOnlyTheStudentsChange()
    {
        QFETCH(QString, writer);
        QFETCH(QString, road);
        QFETCH(QString, sql);
        const QString row =
            "select Chapter || '|' || QNUM || '|' || Call || '|' || Question || '|' || A || '|' || "
            "C || '|' || ifnull(Picture, '') from Questions where ID = 1";
        frmMain &w = open("Safety Rules");
        QCOMPARE(w.text(u"txtChapter"), QStringLiteral("Safety Rules"));
        QTest::mouseClick(w.control(u"lblState"), Qt::LeftButton);
        QCOMPARE(w.text(u"lblState"), QStringLiteral("Unlocked"));
        QString typed;
        if (road == QLatin1String("update")) {
            QTest::mouseClick(w.control(u"txtC"), Qt::LeftButton);
            QTest::keyClick(w.control(u"txtC"), Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(w.control(u"txtC"), " corrected");
            typed = w.text(u"txtC").trimmed();
            QVERIFY(typed.endsWith(QLatin1String(" corrected")));
        }

        const QStringList steps = sql.split('|');
        for (const QString &step : steps) {
            if (&step != &steps.first())
                QTest::mouseClick(w.control(u"txtQuestion"), Qt::LeftButton);
            testing::verifyOtherWrites(writer, m_program.bankFile(), step);
        }
        QStringList expected = cell(row).split('|');
        QCOMPARE(expected.size(), 7);
        m_doubles.dialogs->answers.enqueue(true); // Replace
        if (road == QLatin1String("picture")) {
            expected[6] = QStringLiteral("chosen.jpg");
            QImage image(QSize(8, 8), QImage::Format_RGB32);
            image.fill(Qt::red);
            QVERIFY(image.save(m_program.path("Pictures/chosen.jpg"), "JPG"));
            click(w, u"cmdImage");
            frmImage *images = existing<frmImage>();
            QVERIFY(images);
            QVERIFY(QTest::qWaitForWindowExposed(images));
            m_doubles.dialogs->files.enqueue(m_program.path("Pictures/chosen.jpg"));
            QTest::mouseClick(images->control(u"cmdLoad"), Qt::LeftButton);
        } else {
            expected[5] = typed;
            click(w, u"cmdSave2");
        }
        QVERIFY(testing::settle());

        // Typing that waits keeps the version it was begun on, so Update asks; the
        // picture button's look at the bank first shows the question as stored, so the
        // picture is chosen for what is on screen and stored without a question.
        if (road == QLatin1String("update"))
            QCOMPARE(m_doubles.dialogs->confirms,
                     QStringList{"Another program changed this question since it was shown.  "
                                 "Replace the stored question with what is on screen?"});
        else
            QCOMPARE(m_doubles.dialogs->confirms, QStringList());
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
        QCOMPARE(cell(row), expected.join('|'));
    }

    // ---- Another copy's marks never make this one count twice ----

    void aSecondCopyNeverMakesThisOneCountTwice_data()
    {
        addWriters();
        QTest::newRow("foreign") << "foreign";
        QTest::newRow("copy") << "copy";
    }
    void aSecondCopyNeverMakesThisOneCountTwice()
    {
        QFETCH(QString, writer);
        frmMain &w = open("Safety Rules");
        answer(w, "A");
        testing::nextQuestion(w);
        answer(w, "C"); // wrong
        QCOMPARE(testing::visitCounters(w), QStringLiteral("1|1|2"));
        // The other copy opens its study window (which clears every mark) and answers
        // its first and third positions.
        testing::verifyOtherWrites(writer, m_program.bankFile(), "update Mark set XX='' where XX is not ''");
        testing::verifyOtherWrites(writer, m_program.bankFile(), "update Mark set XX='X' where ID in (1, 3)");
        testing::verifyOtherWrites(writer, m_program.bankFile(),
                                   "update Questions set Remember = 'X', Snoop = 'A' where ID = 1");

        answer(w, "B"); // question 2 again, right now: counted already
        QCOMPARE(w.text(u"lblX"), QStringLiteral("X"));
        click(w, u"cmdFirst");
        QCOMPARE(w.text(u"lblX"), QStringLiteral("X"));
        answer(w, "A");
        QCOMPARE(testing::visitCounters(w), QStringLiteral("1|1|2"));
        // Position 3 was the other copy's, not this visit's: its answer counts here.
        testing::nextQuestion(w);
        testing::nextQuestion(w);
        QCOMPARE(w.text(u"lblX"), QString());
        answer(w, "C");
        QCOMPARE(testing::visitCounters(w), QStringLiteral("2|1|3"));
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
        // The table is written as ever: this visit's marks, then cleared by Exit.
        QCOMPARE(testing::countedMarks(m_program), QStringLiteral("1,2,3"));
        QCOMPARE(testing::exitAndStored(w, m_program), QStringLiteral("2|1|3"));
        QCOMPARE(testing::countedMarks(m_program), QString());
    }

    // ---- This program's Delete: the marks follow the questions ----

    void deleteMovesTheMarksWithTheQuestions()
    {
        frmMain &w = open("Safety Rules");
        answer(w, "A");
        testing::nextQuestion(w);
        answer(w, "A"); // wrong
        testing::nextQuestion(w);
        answer(w, "A"); // wrong
        QCOMPARE(testing::visitCounters(w), QStringLiteral("1|2|3"));
        click(w, u"cmdPrevious");
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        m_doubles.dialogs->answers.enqueue(true);
        click(w, u"cmdDelete");
        QCOMPARE(cell("select count(*) from Questions where Chapter = 'Safety Rules'"), QStringLiteral("3"));
        // Question 3 took position 2 with its mark; the counts follow.
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 3 of Safety Rules"));
        QCOMPARE(place(w), QStringLiteral("2|Safety Rules|2|3|X|2/3"));
        QCOMPARE(w.text(u"txtSqlCall"), QStringLiteral("8")); // "Total Count", the whole bank
        QCOMPARE(testing::countedMarks(m_program), QStringLiteral("1,2"));
        testing::nextQuestion(w);
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 4 of Safety Rules"));
        QCOMPARE(place(w), QStringLiteral("3|Safety Rules|3|3||3/3"));
        answer(w, "D");
        QCOMPARE(testing::visitCounters(w), QStringLiteral("2|2|4"));
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
        QCOMPARE(testing::exitAndStored(w, m_program), QStringLiteral("2|2|4"));
    }

    // ---- Every road that replaces the set reads it first ----

    // The renumberings read the set again once they stored; a held bank refuses the
    // renumbering itself, which is all they tell: nothing is read again.
    void aRefusedReadKeepsTheSet_data()
    {
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("told");
        QTest::newRow("Renumber Database")
            << "All"
            << "_RenumberDatabase_Action"
            << "The renumbering of the bank numbers was not stored: database is locked";
        QTest::newRow("Renumber Question Numbers")
            << "Safety Rules"
            << "_RenumberQuestions_Action"
            << "The renumbering of the question numbers was not stored: database is locked";
    }
    void aRefusedReadKeepsTheSet()
    {
        QFETCH(QString, chapter);
        QFETCH(QString, action);
        QFETCH(QString, told);
        frmMain &w = open(chapter);
        testing::nextQuestion(w);
        const QString before = place(w);
        const QString question = w.text(u"txtQuestion");
        const int count = w.rs.recordCount();
        QVERIFY(m_busy.hold(m_bank, w.QVR1D, testing::BusyBank::Lock::Exclusive));
        QVERIFY(w.run(action));
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QVERIFY2(m_doubles.dialogs->notices[0].startsWith(told), qPrintable(m_doubles.dialogs->notices[0]));
        // Never taken for an empty set: the set, its place and the question stay.
        QCOMPARE(w.rs.recordCount(), count);
        QCOMPARE(place(w), before);
        QCOMPARE(w.text(u"txtQuestion"), question);
        m_busy.release();
        testing::nextQuestion(w);
        QVERIFY(!w.text(u"txtQuestion").isEmpty());
    }

    // A saved session is a set too: a read the bank refused is told, not taken for
    // a session with no questions.
    void aRefusedSessionReadKeepsTheSet()
    {
        bankgen::Bank bank = testing::fixtureBank();
        bankgen::CloneRow row;
        row.bookmark = QStringLiteral("1");
        row.chapter = QStringLiteral("Ohm's Law");
        row.question = QStringLiteral("Saved 5");
        row.answer = QStringLiteral("A");
        row.call = row.qnum = row.markLast = QStringLiteral("5");
        bank.clones.append(row);
        frmMain &w = open("Safety Rules", bank);
        testing::nextQuestion(w);
        const QString before = place(w);
        w.press(u"cmdRecall");
        auto &sessions = *w.ctl<platform::ListBox>(u"List2");
        QCOMPARE(sessions.cell(0, 0), QStringLiteral("1"));
        sessions.setListIndex(0);
        QVERIFY(m_busy.hold(m_bank, w.QVR1D, testing::BusyBank::Lock::Exclusive));
        w.press(u"cmdLoad");
        // The session Load would ask about is read first: the refusal is told before any question.
        QCOMPARE(m_doubles.dialogs->confirms, QStringList{});
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QVERIFY2(m_doubles.dialogs->notices[0].startsWith(
                     "The saved session 1 could not be read: database is locked"),
                 qPrintable(m_doubles.dialogs->notices[0]));
        QCOMPARE(place(w), before);
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 2 of Safety Rules"));
        m_busy.release();
        m_doubles.dialogs->answers.enqueue(true);
        w.press(u"cmdLoad");
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Saved 5"));
    }

    // The opening clears marks left by a visit that never reached Exit as a new set
    // does; when the bank refuses that, it says so and the window does not open.
    void theOpeningClearsTheMarksOrDoesNotOpen()
    {
        m_bank = m_program.makeProgramFolder(testing::fixtureBank());
        testing::verifyOtherWrites("foreign", m_program.bankFile(),
                                   "update Mark set XX = 'X' where ID in (2, 5)");
        {
            frmMain &w = testing::openActiveStudyWindow("Safety Rules");
            QCOMPARE(testing::countedMarks(m_program), QString());
            testing::nextQuestion(w);
            QCOMPARE(w.text(u"lblX"), QString());
            answer(w, "B");
            QCOMPARE(testing::visitCounters(w), QStringLiteral("1|0|1"));
            QCOMPARE(testing::exitAndStored(w, m_program), QStringLiteral("1|0|1"));
        }
        testing::verifyOtherWrites("foreign", m_program.bankFile(),
                                   "update Mark set XX = 'X' where ID in (2, 5)");
        data::Database window; // only for the hold's shortened wait
        QVERIFY(window.open(m_bank));
        QVERIFY(m_busy.hold(m_bank, window, testing::BusyBank::Lock::Write));
        frmMain &w = testing::openStudyWindow("Safety Rules");
        Q_UNUSED(w);
        QTRY_COMPARE(existing<frmMain>(), nullptr);
        QVERIFY2(
            m_doubles.dialogs->notices.size() == 1 &&
                m_doubles.dialogs->notices[0].startsWith("The clearing of the counted marks was not stored"),
            qPrintable(m_doubles.dialogs->notices.join('/')));
        m_busy.release();
        QCOMPARE(testing::countedMarks(m_program), QStringLiteral("2,5"));
    }
};

STUDIARY_TEST_MAIN(TestVisitInStep)
#include "test_visit_in_step.moc"

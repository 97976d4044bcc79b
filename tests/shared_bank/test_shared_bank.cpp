// The study window on a bank it shares with another program (a second copy of
// this program, a sync tool, an editor): what it shows, judges and writes is one
// stored version of one question; a move never lands on a question it could not
// read; a refused answer counts nothing; a row deleted or taken over under the
// window is left out by name; an edit never silently replaces another's.

#include "app/bank_repair.h"
#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "data/database.h"
#include "data/premise.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "study/frm_main.h"
#include "support/busy_bank.h"
#include "support/other_writer.h"
#include "support/program_fixture.h"
#include "support/record_values.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/visit_probe.h"
#include "support/window_test.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

using namespace platform;

namespace {

// Safety Rules: ID 1-4 (answers A B C D), Ohm's Law: ID 5-7, Road Signs: ID 8-9.
using testing::fixtureBank;

// What the window shows of the question on screen, in one line.
QString shown(const frmMain &w)
{
    QStringList fields;
    for (auto field :
         {u"txtQuestion", u"txtA", u"txtC", u"txtAnswer", u"txtChapter", u"txtQNUM", u"txtSet", u"txtCount"})
        fields.append(w.text(field));
    return fields.join('|');
}

QString counters(const frmMain &w)
{
    QStringList values;
    for (auto counter : {u"txtCorrect", u"txtIncorrect", u"txtCount1", u"lblX"})
        values.append(w.text(counter));
    return values.join('|');
}

} // namespace

class TestSharedBank : public testing::WindowTest
{
    Q_OBJECT

    QString m_bank;
    testing::BusyBank m_busy;

    frmMain &open(const QString &chapter)
    {
        m_bank = m_program.makeProgramFolder(fixtureBank());
        return testing::openActiveStudyWindow(chapter);
    }
    QString cell(const QString &sql) const { return m_program.cell(sql); }

    // Another writer of the bank (testing::otherWrites): "foreign" or "copy".
    void otherWrites(const QString &writer, const QString &sql)
    {
        const QString error = testing::otherWrites(writer, m_bank, sql);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
    static void click(frmMain &w, QStringView button)
    {
        QTest::mouseClick(w.control(button), Qt::LeftButton);
    }
    // The other writers of otherWrites(), with the names of their rows.
    struct Writer
    {
        const char *row;
        const char *writer;
    };
    static constexpr Writer kWriters[] = {{"foreign program", "foreign"}, {"second copy", "copy"}};
    // A column "writer" and one row for each other writer.
    static void addWriters()
    {
        QTest::addColumn<QString>("writer");
        for (const Writer &w : kWriters)
            QTest::newRow(w.row) << QString::fromLatin1(w.writer);
    }

private slots:
    void initTestCase() { testing::ProgramFixture::installPictures(); }
    void cleanup()
    {
        m_busy.release();
        WindowTest::cleanup();
    }

    // ---- A held bank: no move lands on a question it could not read ----

    void aRefusedMoveStaysOnTheQuestionShown_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("what");
        QTest::newRow("Next") << "cmdNext"
                              << "The next question";
        QTest::newRow("Back") << "cmdPrevious"
                              << "The previous question";
        QTest::newRow("First") << "cmdFirst"
                               << "The first question";
        QTest::newRow("Last") << "cmdLast"
                              << "The last question";
    }
    void aRefusedMoveStaysOnTheQuestionShown()
    {
        QFETCH(QString, button);
        QFETCH(QString, what);
        frmMain &w = open("Safety Rules");
        testing::nextQuestion(w);
        testing::clickRadio(w, "A"); // question 2's key is B
        const QString before = shown(w);
        const QString counted = counters(w);
        QCOMPARE(w.text(u"txtQNUM"), QStringLiteral("2"));

        QVERIFY(m_busy.hold(m_bank, w.QVR1D, testing::BusyBank::Lock::Exclusive));
        click(w, button);
        QTRY_VERIFY(!m_doubles.dialogs->notices.isEmpty());
        QVERIFY2(
            m_doubles.dialogs->notices.last().startsWith(what + " could not be read: database is locked."),
            qPrintable(m_doubles.dialogs->notices.join('/')));
        QCOMPARE(shown(w), before);
        QCOMPARE(counters(w), counted);
        QVERIFY(w.standsOnShownQuestion());
        QCOMPARE(w.rs.field("QNUM"), QStringLiteral("2"));

        // Delete asks about this question, never for new ones; No leaves all as it is.
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        m_doubles.dialogs->answers.enqueue(false);
        click(w, u"cmdDelete");
        QCOMPARE(m_doubles.dialogs->confirms, QStringList{"Do you really want to delete this question? "});
        QVERIFY(existing<frmMain>() == &w);

        // Once the bank is free the same move goes.
        m_busy.release();
        QCOMPARE(cell("select count(*) from Questions where Chapter = 'Safety Rules'"), QStringLiteral("4"));
        click(w, button);
        QTRY_VERIFY(w.text(u"txtQNUM") != QLatin1String("2") || button == QLatin1String("cmdNext"));
        QVERIFY(!w.text(u"txtQuestion").isEmpty());
        QCOMPARE(w.text(u"txtQuestion"), w.rs.field("Question"));
    }

    // ---- A notice after Next stands over the question moved to ----

    // The notice of a question another program deleted is told as Next returns. While
    // it is up, the new question shows no option chosen and no verdict of the last one.
    void aNoticeAfterNextShowsTheNextQuestionUnanswered()
    {
        frmMain &w = open("Safety Rules");
        w.menuItem(u"mnuBipassAnswerButton")->trigger(); // the verdict shown at once
        testing::clickRadio(w, "A");
        QVERIFY(w.ownVisible(u"txtSA"));
        otherWrites(QStringLiteral("foreign"), QStringLiteral("delete from Questions where Chapter = "
                                                              "'Safety Rules' and QNUM = 2"));
        struct Seen
        {
            QString question;
            bool optionChosen = true;
            bool verdict = true;
        };
        std::optional<Seen> seen;
        m_doubles.dialogs->whileNoticed = [&](const QString &) {
            bool chosen = false;
            for (auto option : {u"optA", u"optB", u"optC", u"optD"})
                chosen = chosen || w.ctl<QAbstractButton>(option)->isChecked();
            seen = Seen{w.text(u"txtQNUM"), chosen, w.ownVisible(u"txtSA")};
        };
        click(w, u"cmdNext");
        QTRY_VERIFY(seen.has_value());
        QVERIFY2(m_doubles.dialogs->notices.last().endsWith(
                     QStringLiteral(" was deleted by another program; it is left out of this set.")),
                 qPrintable(m_doubles.dialogs->notices.join('/')));
        QCOMPARE(seen->question, QStringLiteral("3"));
        QVERIFY(!seen->optionChosen);
        QVERIFY(!seen->verdict);
    }

    // ---- Update over another program's change, declined ----

    // No to the Replace question stores nothing, says so in words that name the choice,
    // and leaves the typing on screen for another Update.
    void aDeclinedReplaceKeepsTheTyping()
    {
        frmMain &w = open("Safety Rules");
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        w.control(u"txtQuestion")->setFocus();
        QTest::keyClick(w.control(u"txtQuestion"), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(w.control(u"txtQuestion"), " Mine");
        const QString typed = w.text(u"txtQuestion");
        otherWrites(QStringLiteral("foreign"),
                    QStringLiteral("update Questions set Question = 'Theirs' where ID = 1"));

        m_doubles.dialogs->answers.enqueue(false);
        click(w, u"cmdSave2");
        QVERIFY(testing::settle());
        QCOMPARE(m_doubles.dialogs->confirms,
                 QStringList{"Another program changed this question since it was shown.  "
                             "Replace the stored question with what is on screen?"});
        QCOMPARE(m_doubles.dialogs->notices,
                 QStringList{"The question was not stored: you kept the version another program stored; "
                             "what you typed is still on screen."});
        QCOMPARE(w.text(u"txtQuestion"), typed);
        QVERIFY(w.storedEditPending());
        QCOMPARE(cell("select Question from Questions where ID = 1"), QStringLiteral("Theirs"));
    }

    // ---- Renumbering decided on the set, another program moving one of its questions ----

    // The other program moves a question of the set between the menu item and the
    // renumbering's change: nothing is renumbered, the notice says why, and the set
    // still holds its questions (read again by chapter, it would have lost one).
    void aRenumberingOverAMovedQuestionIsRefused()
    {
        frmMain &w = open("Safety Rules");
        const int count = w.rs.recordCount();
        const QString numbers =
            cell("select group_concat(QNUM) from Questions where Chapter = 'Safety Rules'");
        bool moved = false;
        data::setBeforeChangeHook([&](data::Database &) {
            if (std::exchange(moved, true))
                return;
            otherWrites(
                QStringLiteral("foreign"),
                QStringLiteral("update Questions set Chapter = 'Road Signs', QNUM = '9' where ID = 2"));
        });
        const auto unhook = qScopeGuard([] { data::setBeforeChangeHook(nullptr); });
        w.menuItem(u"RenumberQuestions")->trigger();
        QVERIFY(testing::settle());
        QVERIFY(moved);
        QCOMPARE(
            m_doubles.dialogs->notices,
            QStringList{"The renumbering of the question numbers was not stored: Another program moved or "
                        "deleted questions of this set meanwhile; nothing was renumbered."});
        QCOMPARE(cell("select group_concat(QNUM) from Questions where Chapter = 'Safety Rules'"),
                 numbers.section(',', 0, 0) + ',' + numbers.section(',', 2));
        QCOMPARE(w.rs.recordCount(), count);
    }

    // ---- An answer met by a rename of its chapter that also corrects its text ----

    // Between the choice of an option and its write, another program renames the
    // chapter and corrects the shown question's text with it: the answer is not
    // counted, the question is shown as stored now, and it stays in the set (its
    // chapter tells it from another record that took its ID).
    void anAnswerMetByARenameWithACorrectionKeepsTheQuestion_data() { addWriters(); }
    void anAnswerMetByARenameWithACorrectionKeepsTheQuestion()
    {
        QFETCH(QString, writer);
        frmMain &w = open("Safety Rules");
        const int count = w.rs.recordCount();
        const QString counted = counters(w);
        bool changed = false;
        data::setBeforeChangeHook([&](data::Database &) {
            if (std::exchange(changed, true))
                return;
            otherWrites(writer, "update Chapters set Chapter = 'Safe Work' where Chapter = 'Safety Rules'; "
                                "update Questions set Chapter = 'Safe Work' where Chapter = 'Safety Rules'; "
                                "update Questions set Question = 'Corrected' where ID = 1");
        });
        const auto unhook = qScopeGuard([] { data::setBeforeChangeHook(nullptr); });
        testing::clickRadio(w, "A");
        QTRY_VERIFY(changed);
        QVERIFY(testing::settle());
        QCOMPARE(
            m_doubles.dialogs->notices,
            QStringList{"Another program changed this question since it was shown, so the answer was not "
                        "counted.  It is shown now as it is stored; please answer it again."});
        QCOMPARE(w.rs.recordCount(), count);
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Corrected"));
        QCOMPARE(w.text(u"txtK"), QStringLiteral("Safe Work"));
        QCOMPARE(counters(w), counted);
        QCOMPARE(cell("select Snoop from Questions where ID = 1"), QString());
    }

    // ---- A refused answer counts nothing and can be given again ----

    void aRefusedAnswerIsNotCounted_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("x");
        QTest::newRow("wrong") << "C"
                               << "Incorrect"
                               << "X";
        QTest::newRow("right") << "A"
                               << "Correct"
                               << "";
    }
    void aRefusedAnswerIsNotCounted()
    {
        QFETCH(QString, letter);
        QFETCH(QString, verdict);
        QFETCH(QString, x);
        frmMain &w = open("Safety Rules");
        const QString counted = counters(w);
        QVERIFY(m_busy.hold(m_bank, w.QVR1D));
        testing::clickRadio(w, letter);
        QTRY_COMPARE(m_doubles.dialogs->notices.size(), 1);
        QVERIFY(m_doubles.dialogs->notices[0].startsWith("The answer was not stored: database is locked."));
        click(w, u"cmdAnswer2");
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QCOMPARE(counters(w), counted);
        QCOMPARE(w.rs.field("Snoop"), QString());
        QCOMPARE(w.text(u"txtSnoop"), QString());
        QCOMPARE(cell("select Snoop || '|' || X from Questions where ID = 1"), QStringLiteral("|"));

        // Given again once the bank is free, it counts once and is stored.
        m_busy.release();
        testing::clickRadio(w, letter);
        click(w, u"cmdAnswer2");
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QCOMPARE(w.text(u"txtSA"), verdict);
        QCOMPARE(counters(w), verdict == "Correct" ? QStringLiteral("1|0|1|X") : QStringLiteral("0|1|1|X"));
        QCOMPARE(cell("select Snoop || '|' || X from Questions where ID = 1"), letter + '|' + x);
    }

    // ---- Rows deleted or taken over by another writer are left out by name ----

    void aDeletedQuestionIsLeftOut_data() { addWriters(); }
    void aDeletedQuestionIsLeftOut()
    {
        QFETCH(QString, writer);
        frmMain &w = open("Safety Rules");
        // Question 4 answered: its position's mark must follow it when question 2 goes.
        click(w, u"cmdLast");
        testing::clickRadio(w, "D");
        click(w, u"cmdAnswer2");
        QCOMPARE(counters(w), QStringLiteral("1|0|1|X"));
        click(w, u"cmdFirst");
        otherWrites(writer, "delete from Questions where ID = 2");

        testing::nextQuestion(w);
        QCOMPARE(
            m_doubles.dialogs->notices,
            QStringList{"Question 2 of chapter Safety Rules was deleted by another program; it is left out "
                        "of this set."});
        QCOMPARE(shown(w), QStringLiteral("Question 3 of Safety Rules|A 3 of Safety Rules|C 3 of Safety "
                                          "Rules|C|Safety Rules|3|2|3"));
        QCOMPARE(w.text(u"lblX"), QString());
        testing::nextQuestion(w);
        QCOMPARE(w.text(u"txtQNUM"), QStringLiteral("4"));
        QCOMPARE(w.text(u"lblX"), QStringLiteral("X"));
        // Question 4 was counted already: answering it again counts nothing more.
        testing::clickRadio(w, "D");
        click(w, u"cmdAnswer2");
        QCOMPARE(counters(w), QStringLiteral("1|0|1|X"));
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
    }

    void aTakenOverIdCountsAsDeleted_data() { addWriters(); }
    void aTakenOverIdCountsAsDeleted()
    {
        QFETCH(QString, writer);
        // A bank made before its IDs were given once, not yet brought to it by a start.
        bankgen::Bank bank = fixtureBank();
        bank.idsGivenOnce = false;
        m_bank = m_program.makeProgramFolder(bank);
        frmMain &w = testing::openActiveStudyWindow("Road Signs"); // ID 8 and 9, 9 the bank's last
        // Another program deletes the last question and adds one to another chapter:
        // SQLite hands it ID 9, and it takes the next call number, 9 again.
        otherWrites(writer, "delete from Questions where ID = 9");
        otherWrites(writer,
                    "insert into Questions (Question, A, B, C, D, Answer, Chapter, QNUM, Call) values "
                    "('Intruder', 'a', 'b', 'c', 'd', 'A', 'Safety Rules', '5', '9')");
        QCOMPARE(cell("select Chapter from Questions where ID = 9"), QStringLiteral("Safety Rules"));

        // One input, one notice: what was found gone, then why the set did not move.
        testing::nextQuestion(w);
        QCOMPARE(
            m_doubles.dialogs->notices,
            QStringList{"Question 2 of chapter Road Signs was deleted by another program; it is left out "
                        "of this set.  This is the last question."});
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 1 of Road Signs"));
        QCOMPARE(w.text(u"txtCount"), QStringLiteral("1"));
        testing::clickRadio(w, "B");
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QCOMPARE(w.text(u"txtSA"), QStringLiteral("Incorrect"));
        QCOMPARE(cell("select X || Snoop from Questions where ID = 9"), QString());
        QCOMPARE(cell("select Snoop from Questions where ID = 8"), QStringLiteral("B"));
    }

    // ---- A changed row is shown, judged and written as it is stored now ----

    void aChangedQuestionIsShownAndJudgedAsStored_data() { addWriters(); }
    void aChangedQuestionIsShownAndJudgedAsStored()
    {
        QFETCH(QString, writer);
        frmMain &w = open("Safety Rules");
        // Question 3 (key C): A and C swapped, the key moved to A.
        const QString swap = "update Questions set A = C, C = A, Answer = 'A' where ID = 3";
        otherWrites(writer, swap);
        testing::nextQuestion(w);
        testing::nextQuestion(w);
        QCOMPARE(shown(w), QStringLiteral("Question 3 of Safety Rules|C 3 of Safety Rules|A 3 of Safety "
                                          "Rules|A|Safety Rules|3|3|4"));
        testing::clickRadio(w, "A");
        QCOMPARE(w.text(u"txtSA"), QStringLiteral("Correct"));
        QCOMPARE(counters(w), QStringLiteral("1|0|0|"));
        QCOMPARE(cell("select X || '|' || Snoop from Questions where ID = 3"), QStringLiteral("|A"));

        // Changed while on screen: the answer meets the change, counts nothing, and
        // the question is shown again as stored.
        testing::nextQuestion(w);
        otherWrites(writer, "update Questions set Answer = 'A', B = 'Moved' where ID = 4");
        // The click stops at the look's notice: the radio is never drawn chosen.
        QTest::mouseClick(w.control(u"radD"), Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(!m_doubles.dialogs->notices.isEmpty());
        QVERIFY(m_doubles.dialogs->notices.last().startsWith("Another program changed this question"));
        QCOMPARE(counters(w), QStringLiteral("1|0|0|"));
        QCOMPARE(w.text(u"txtAnswer"), QStringLiteral("A"));
        QCOMPARE(cell("select X || Snoop from Questions where ID = 4"), QString());
        testing::clickRadio(w, "D");
        QCOMPARE(w.text(u"txtSA"), QStringLiteral("Incorrect"));
        QCOMPARE(counters(w), QStringLiteral("1|1|0|"));
        QCOMPARE(cell("select X || Snoop || B from Questions where ID = 4"), QStringLiteral("XDMoved"));
    }

    // ---- A new question takes the numbers free when it is stored ----

    void aNewQuestionIsNumberedAsStored_data() { addWriters(); }
    void aNewQuestionIsNumberedAsStored()
    {
        QFETCH(QString, writer);
        frmMain &w = open("Safety Rules");
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        click(w, u"cmdNew");
        QCOMPARE(w.text(u"txtQNUM") + '/' + w.text(u"txtCall"), QStringLiteral("5/10"));
        QTest::keyClicks(w.control(u"txtQuestion"), "Mine");
        QTest::keyClicks(w.control(u"txtAnswer"), "B");
        // Another program adds a question to the chapter while this one is typed.
        otherWrites(writer,
                    "insert into Questions (Question, A, B, C, D, Answer, Chapter, QNUM, Call) values "
                    "('Theirs', 'a', 'b', 'c', 'd', 'A', 'Safety Rules', '5', '10')");
        click(w, u"cmdSave");
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
        QCOMPARE(cell("select QNUM || '/' || Call from Questions where Question = 'Mine'"),
                 QStringLiteral("6/11"));
        QCOMPARE(cell("select count(*) - count(distinct Call) from Questions"), QStringLiteral("0"));
    }

    // A question is stored only under a chapter of the bank: not under one typed
    // into the field, nor under one another program deleted meanwhile.
    void aNewQuestionNeedsAChapterOfTheBank_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("other");
        QTest::newRow("a chapter typed") << "Nowhere"
                                         << "";
        QTest::newRow("the chapter deleted by another program")
            << ""
            << "delete from Chapters where Chapter = 'Safety Rules'";
    }
    void aNewQuestionNeedsAChapterOfTheBank()
    {
        QFETCH(QString, typed);
        QFETCH(QString, other);
        frmMain &w = open("Safety Rules");
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        click(w, u"cmdNew");
        QTest::keyClicks(w.control(u"txtQuestion"), "Mine");
        QTest::keyClicks(w.control(u"txtAnswer"), "B");
        if (!typed.isEmpty())
            w.setText(u"txtChapter", typed);
        if (!other.isEmpty())
            otherWrites("foreign", other);
        const QString chapter = w.text(u"txtChapter");
        click(w, u"cmdSave");
        QCOMPARE(
            m_doubles.dialogs->notices,
            QStringList{"The question was not saved: there is no chapter " + chapter +
                        ".  Please choose a chapter in the table of contents and add the question there."});
        QCOMPARE(cell("select count(*) from Questions where Question = 'Mine'"), QStringLiteral("0"));
        QVERIFY(w.newQuestionPending());
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Mine"));
        QVERIFY(w.control(u"cmdExit")->isEnabled());
        // A chapter of the bank can be typed, and Save then stores it there.
        auto *field = w.ctl<QLineEdit>(u"txtChapter");
        QVERIFY(field && !field->isReadOnly());
        field->selectAll();
        QTest::keyClicks(field, "Road Signs");
        m_doubles.dialogs->notices.clear();
        click(w, u"cmdSave");
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
        QCOMPARE(cell("select Chapter from Questions where Question = 'Mine'"), QStringLiteral("Road Signs"));
    }

    // ---- The visit's chapter is the chapter row it opened ----

    // Another program moves the set's first question into another chapter and numbers
    // the chapter again: the visit stays in its chapter, and "this chapter" means it.
    void aQuestionLeavingTheChapterLeavesTheVisitInIt_data() { addWriters(); }
    void aQuestionLeavingTheChapterLeavesTheVisitInIt()
    {
        QFETCH(QString, writer);
        frmMain &w = open("Safety Rules");
        otherWrites(writer, "begin; update Questions set X = 'X', Remember = 'X';"
                            "update Questions set Chapter = 'Ohm''s Law', QNUM = 4 where ID = 1;"
                            "update Questions set QNUM = ID - 1 where ID in (2, 3, 4); commit;");
        testing::nextQuestion(w);
        QCOMPARE(w.text(u"txtK"), QStringLiteral("Safety Rules"));
        QCOMPARE(w.text(u"cmb1"), QStringLiteral("Safety Rules"));
        QCOMPARE(w.text(u"txtQNUM") + '|' + w.text(u"txtChapter"), QStringLiteral("1|Safety Rules"));
        QCOMPARE(m_doubles.dialogs->notices, QStringList());

        QAction *clear = w.menuItem(u"QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsThisChapter");
        QVERIFY(clear && clear->isEnabled());
        m_doubles.dialogs->answers.enqueue(true);
        clear->trigger();
        QVERIFY(testing::settle());
        QCOMPARE(m_program.rows("select ID || X from Questions order by ID"),
                 (QStringList{"1X", "2", "3", "4", "5X", "6X", "7X", "8X", "9X"}));
        QCOMPARE(w.text(u"txtK"), QStringLiteral("Safety Rules"));
        QCOMPARE(w.rs.recordCount(), 3);
        QCOMPARE(w.rs.field("Chapter"), QStringLiteral("Safety Rules"));
    }

    // ---- Typing is never trapped, whatever removed its question ----

    void typingOutlivesItsDeletedQuestion_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("typing"); // "edit" of the question shown, or "new" question
        QTest::addColumn<QString>("deleted");
        for (const Writer &w : kWriters) {
            QTest::addRow("%s, edit, the question", w.row) << w.writer << "edit"
                                                           << "delete from Questions where ID = 1";
            const char *chapter = "begin; delete from Questions where Chapter = 'Safety Rules';"
                                  "delete from Chapters where Chapter = 'Safety Rules'; commit;";
            QTest::addRow("%s, edit, its chapter", w.row) << w.writer << "edit" << chapter;
            QTest::addRow("%s, new, its chapter", w.row) << w.writer << "new" << chapter;
        }
    }
    void typingOutlivesItsDeletedQuestion()
    {
        QFETCH(QString, writer);
        QFETCH(QString, typing);
        QFETCH(QString, deleted);
        frmMain &w = open("Safety Rules");
        // Question 1 answered wrongly: its markers are its own, not a new question's.
        testing::clickRadio(w, "C");
        click(w, u"cmdAnswer2");
        QCOMPARE(cell("select X || E || Snoop || Remember from Questions where ID = 1"),
                 QStringLiteral("XXCX"));
        click(w, u"cmdFirst");
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        if (typing == "new") {
            click(w, u"cmdNew");
            QTest::keyClicks(w.control(u"txtQuestion"), "Typed here");
            QTest::keyClicks(w.control(u"txtAnswer"), "B");
        } else {
            w.control(u"txtQuestion")->setFocus();
            QTest::keyClick(w.control(u"txtQuestion"), Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(w.control(u"txtQuestion"), " Typed here");
        }
        const QString typed = w.text(u"txtQuestion");
        QVERIFY(w.setMayNotMove());
        otherWrites(writer, deleted);
        const bool chapterGone = deleted.contains("Chapters");

        // The next press (Update or Save) meets the bank: the typing stays as a new
        // question; with its chapter gone the visit ends unless the student stays.
        m_doubles.dialogs->answers.enqueue(false); // stay with the typing
        click(w, typing == "new" ? u"cmdSave" : u"cmdSave2");
        QVERIFY(testing::settle());
        QCOMPARE(existing<frmMain>(), &w);
        QVERIFY(w.isVisible());
        QCOMPARE(w.text(u"txtQuestion"), typed);
        QVERIFY(w.newQuestionPending());
        QVERIFY(!w.storedEditPending());
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QVERIFY2(m_doubles.dialogs->notices[0].contains("deleted"),
                 qPrintable(m_doubles.dialogs->notices[0]));
        QCOMPARE(m_doubles.dialogs->confirms.size(), chapterGone ? 1 : 0);
        QVERIFY(w.isControlEnabled(u"cmdSave") && w.ownVisible(u"cmdSave"));
        QVERIFY(!w.ownVisible(u"cmdSave2"));
        // More typing keeps the way out open.
        QTest::keyClicks(w.control(u"txtQuestion"), "!");
        QVERIFY(w.isControlEnabled(u"cmdExit"));

        auto *chapter = w.ctl<QLineEdit>(u"txtChapter");
        QVERIFY(chapter);
        QCOMPARE(!chapter->isReadOnly(), chapterGone);
        if (chapterGone) {
            chapter->selectAll();
            QTest::keyClicks(chapter, "Road Signs");
        }
        m_doubles.dialogs->notices.clear();
        click(w, u"cmdSave");
        QVERIFY(testing::settle());
        QVERIFY2(m_doubles.dialogs->notices.isEmpty(), qPrintable(m_doubles.dialogs->notices.join('/')));
        // Stored as New stores a question: unanswered, no memory markers of the deleted one.
        QCOMPARE(
            cell("select Chapter || '|' || ifnull(X, '') || ifnull(E, '') || ifnull(Snoop, '') || Remember "
                 "from Questions where Question = " +
                 testing::quotedText(typed + '!')),
            (chapterGone ? QStringLiteral("Road Signs") : QStringLiteral("Safety Rules")) + "|R");
        QVERIFY(!w.setMayNotMove());
        QVERIFY(w.isControlEnabled(u"cmdExit"));
    }

    // ---- Another copy's answer is no change of the question ----

    void anotherCopysAnswerChangesNoQuestion_data() { addWriters(); }
    void anotherCopysAnswerChangesNoQuestion()
    {
        QFETCH(QString, writer);
        frmMain &w = open("Safety Rules");
        // The other copy answers question 1 wrongly while this one shows it.
        otherWrites(writer,
                    "update Questions set X = 'X', E = 'X', Elephant = 'X', Snoop = 'C', Remember = 'X', "
                    "XX = 'X' where ID = 1");
        testing::clickRadio(w, "A");
        click(w, u"cmdAnswer2");
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
        QCOMPARE(w.text(u"txtSA"), QStringLiteral("Correct"));
        QCOMPARE(counters(w), QStringLiteral("1|0|1|X"));
        QCOMPARE(cell("select X || '|' || Snoop || '|' || Remember from Questions where ID = 1"),
                 QStringLiteral("|A|X"));

        // An edit stored after the other copy answered again asks nothing and keeps its markers.
        click(w, u"cmdFirst");
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        w.control(u"txtQuestion")->setFocus();
        QTest::keyClick(w.control(u"txtQuestion"), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(w.control(u"txtQuestion"), " (mine)");
        otherWrites(writer, "update Questions set X = 'X', Snoop = 'D' where ID = 1");
        click(w, u"cmdSave2");
        QCOMPARE(m_doubles.dialogs->confirms, QStringList());
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
        QCOMPARE(cell("select Question || '|' || X || '|' || Snoop from Questions where ID = 1"),
                 QStringLiteral("Question 1 of Safety Rules (mine)|X|D"));
    }

    // Another program deletes the position marks mid-visit: answers still count, once
    // each, and the score is the answers'.
    void answersCountWithTheMarksDeleted_data() { addWriters(); }
    void answersCountWithTheMarksDeleted()
    {
        QFETCH(QString, writer);
        frmMain &w = open("Safety Rules"); // keys A B C D
        testing::clickRadio(w, "A");
        click(w, u"cmdAnswer2");
        QCOMPARE(counters(w), QStringLiteral("1|0|1|X"));
        otherWrites(writer, "delete from Mark");
        testing::nextQuestion(w);
        testing::clickRadio(w, "A"); // wrong
        click(w, u"cmdAnswer2");
        testing::nextQuestion(w);
        testing::clickRadio(w, "C");
        click(w, u"cmdAnswer2");
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
        QCOMPARE(counters(w), QStringLiteral("2|1|3|X"));
        QCOMPARE(w.text(u"txtScore"), QStringLiteral("66"));
        // Answered again, the first question counts no more.
        click(w, u"cmdFirst");
        QCOMPARE(w.text(u"lblX"), QStringLiteral("X"));
        testing::clickRadio(w, "A");
        click(w, u"cmdAnswer2");
        QCOMPARE(counters(w), QStringLiteral("2|1|3|X"));
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
        QCOMPARE(cell("select count(*) from Mark"), QStringLiteral("0"));
    }

    // ---- A deleted saved session is told as one ----

    void aDeletedSessionIsStudiedOnFromTheBank_data() { addWriters(); }
    void aDeletedSessionIsStudiedOnFromTheBank()
    {
        QFETCH(QString, writer);
        frmMain &w = open("Safety Rules");
        click(w, u"cmdClone");
        QCOMPARE(m_doubles.dialogs->notices, QStringList{"Cloning Operation Completed"});
        click(w, u"cmdRecall");
        testing::clickListRow(w, u"List2", QStringLiteral("1"));
        m_doubles.dialogs->answers.enqueue(true);
        click(w, u"cmdLoad");
        QCOMPARE(w.rs.table(), QStringLiteral("Clone"));
        // The session's second question counted, its third on screen.
        testing::nextQuestion(w);
        testing::clickRadio(w, "B");
        click(w, u"cmdAnswer2");
        testing::nextQuestion(w);
        QCOMPARE(w.text(u"txtQNUM"), QStringLiteral("3"));
        const QString counted = counters(w);
        QCOMPARE(counted, QStringLiteral("1|0|1|"));
        m_doubles.dialogs->notices.clear();

        // A question of another chapter deleted in the same change: "Total Count" follows.
        otherWrites(writer, "delete from Clone where Bookmark = '1'; "
                            "delete from Questions where Chapter = 'Road Signs' and QNUM = '2'");
        testing::nextQuestion(w);
        QCOMPARE(
            m_doubles.dialogs->notices,
            QStringList{"Saved Session 1 was deleted by another program; its questions are studied on as "
                        "the question bank holds them."});
        QCOMPARE(w.text(u"txtSqlCall"), QStringLiteral("8"));
        QCOMPARE(w.rs.table(), QStringLiteral("Questions"));
        QCOMPARE(w.text(u"txtQNUM") + '|' + w.text(u"txtSet") + '|' + w.text(u"txtCount"),
                 QStringLiteral("4|4|4"));
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 4 of Safety Rules"));
        QCOMPARE(counters(w), counted);
        // The question the session counted still counts, once.
        click(w, u"cmdPrevious");
        click(w, u"cmdPrevious");
        QCOMPARE(w.text(u"txtQNUM") + '|' + w.text(u"lblX"), QStringLiteral("2|X"));
        testing::clickRadio(w, "B");
        click(w, u"cmdAnswer2");
        QCOMPARE(counters(w), QStringLiteral("1|0|1|X"));
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        click(w, u"cmdLast");
        QCOMPARE(testing::exitAndStored(w, m_program), QStringLiteral("1|0|1"));
        QCOMPARE(cell("select Chapter || '|' || Total from Settings1"), QStringLiteral("Safety Rules|4"));
    }

    // Renumber Database numbers the bank as it is stored, questions another program
    // added included: no two questions share a call number.
    void renumberingTheBankCountsOthersQuestions()
    {
        frmMain &w = open("All");
        otherWrites("foreign",
                    "insert into Questions (Question, A, B, C, D, Answer, Chapter, QNUM, Call) values "
                    "('Theirs', 'a', 'b', 'c', 'd', 'A', 'Road Signs', '3', '5')");
        QVERIFY(w.run(QStringLiteral("_RenumberDatabase_Action")));
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
        QCOMPARE(cell("select count(*) || '/' || count(distinct Call) || '/' || max(cast(Call as integer)) "
                      "from Questions"),
                 QStringLiteral("10/10/10"));
    }

    // ---- No silent lost update ----

    // Add stores the shown question through Update and keeps the set it was made in (here
    // a review set of one question): with the row written as the bank holds it now, so
    // another program's rename of its chapter, met by the Update's Replace, does not make
    // the next look take the question for another record and empty the set.
    void addKeepsItsSetWithTheWrittenRow()
    {
        frmMain &w = open("Safety Rules"); // keys A B C D
        testing::clickRadio(w, QStringLiteral("B"));
        QVERIFY(testing::settle());
        w.menuItem(u"QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter")->trigger();
        QVERIFY(testing::settle());
        QCOMPARE(w.rs.recordCount(), 1);
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        QTest::mouseClick(w.control(u"txtQuestion"), Qt::LeftButton);
        QTest::keyClick(w.control(u"txtQuestion"), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(w.control(u"txtQuestion"), QStringLiteral(" typed"));
        QTest::mouseClick(w.control(u"cmdTransfer"), Qt::LeftButton);
        testing::verifyOtherWrites(QStringLiteral("foreign"), m_program.bankFile(),
                                   "update Questions set Chapter = 'chapter 1 of the test' where Chapter = "
                                   "'Safety Rules';"
                                   "update Chapters set Chapter = 'chapter 1 of the test' where Chapter = "
                                   "'Safety Rules'");
        testing::clickListRow(w, u"List1", QStringLiteral("Road Signs"));
        m_doubles.dialogs->answers.enqueue(true); // Replace
        QTest::mouseClick(w.control(u"cmdAdd"), Qt::LeftButton);
        QVERIFY(testing::settle());
        QCOMPARE(m_program.cell("select Chapter || '|' || Question from Questions where ID = 1"),
                 QStringLiteral("chapter 1 of the test|Question 1 of Safety Rules typed"));
        QCOMPARE(m_program.cell("select count(*) from Questions where Chapter = 'Road Signs'"),
                 QStringLiteral("3"));
        QCOMPARE(w.rs.recordCount(), 1);

        m_doubles.dialogs->notices.clear();
        QTest::mouseClick(w.control(u"cmdRead"), Qt::LeftButton);
        QVERIFY(testing::settle());
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
        QCOMPARE(w.rs.recordCount(), 1);
        QCOMPARE(w.shownId(), QStringLiteral("1"));
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 1 of Safety Rules typed"));
    }

    // The visit drills the whole bank's Elephant questions (one, of Safety Rules) while
    // its chapter, Road Signs, loses its questions to another program (its row stays).
    // Each road of "this chapter" (the clears, both levels, order, shuffle) has nothing
    // there and keeps the set rather than the chapter's empty one, told once.
    void aRoadOfAnEmptiedChapterKeepsTheSet_data()
    {
        QTest::addColumn<QString>("clear");
        QTest::addColumn<QString>("told");
        const QString exit = QStringLiteral("Please exit out of chapter for changes to take effect.");
        const QString none =
            QStringLiteral("No other questions were loaded: chapter Road Signs holds no questions now.");
        QTest::newRow("clear memory")
            << "QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsThisChapter" << exit;
        QTest::newRow("clear Elephant memory") << "ClearElephantChapter" << exit;
        QTest::newRow("both levels") << "QuestionsResetToDisplayBothLevels" << none;
        QTest::newRow("in order") << "QuestionsOrderQuestions" << none;
        QTest::newRow("shuffled") << "QuestionsRamdomizeQuestions" << none;
    }
    void aRoadOfAnEmptiedChapterKeepsTheSet()
    {
        QFETCH(QString, clear);
        QFETCH(QString, told);
        frmMain &w = open("Road Signs");
        testing::verifyOtherWrites(QStringLiteral("foreign"), m_program.bankFile(),
                                   "update Questions set Elephant = 'X' where ID = 1");
        w.menuItem(u"QuestionsAllElephant")->trigger();
        QVERIFY(testing::settle());
        QCOMPARE(w.rs.recordCount(), 1);
        testing::verifyOtherWrites(QStringLiteral("foreign"), m_program.bankFile(),
                                   "delete from Questions where Chapter = 'Road Signs'");
        m_doubles.dialogs->notices.clear();
        m_doubles.dialogs->answers.enqueue(true);
        w.menuItem(clear)->trigger();
        QVERIFY(testing::settle());
        QCOMPARE(m_doubles.dialogs->notices, QStringList{told});
        QCOMPARE(w.text(u"txtK"), QStringLiteral("Road Signs"));
        QCOMPARE(w.rs.recordCount(), 1);
        QCOMPARE(w.shownId(), QStringLiteral("1"));
    }

    // The copy panel open while another program renames a chapter it lists: a click on
    // the stale row chooses the chapter as the bank names it now, counts its questions,
    // and Add copies into it.
    void theCopyPanelChoosesAChapterAsTheBankNamesIt()
    {
        frmMain &w = open("Safety Rules");
        QTest::mouseClick(w.control(u"cmdTransfer"), Qt::LeftButton);
        QVERIFY(testing::listRows(w, u"List1").contains(QStringLiteral("Road Signs")));
        testing::verifyOtherWrites(
            QStringLiteral("foreign"), m_program.bankFile(),
            "update Questions set Chapter = 'Signs Of The Road' where Chapter = 'Road Signs';"
            "update Chapters set Chapter = 'Signs Of The Road' where Chapter = 'Road Signs'");

        testing::clickListRow(w, u"List1", QStringLiteral("Road Signs"));
        QVERIFY(testing::settle());
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
        QVERIFY(!testing::listRows(w, u"List1").contains(QStringLiteral("Road Signs")));
        QCOMPARE(w.ctl<ListBox>(u"List1")->selectedText(), QStringLiteral("Signs Of The Road"));
        QCOMPARE(w.text(u"txtSelectChapter"), QStringLiteral("Signs Of The Road"));
        QCOMPARE(w.text(u"txtQuestionCount"), QStringLiteral("2"));

        QTest::mouseClick(w.control(u"cmdAdd"), Qt::LeftButton);
        QVERIFY(testing::settle());
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
        QCOMPARE(m_program.cell("select Chapter || '/' || QNUM from Questions order by ID desc limit 1"),
                 QStringLiteral("Signs Of The Road/3"));
    }

    // Copy A types over the bank's last question; copy B (or another program) deletes
    // it and saves a new one in the same chapter, under the same call number. The new
    // question has an ID of its own, so A's Update cannot take it for the question
    // A edits: nothing of B's is written over, and A's typing stays on screen.
    void anEditIsNeverWrittenOntoAnotherQuestion_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<bool>("madeBefore"); // a bank made before, brought to IDs given once by the start
        for (const Writer &w : kWriters)
            for (bool before : {false, true})
                QTest::addRow("%s, %s", w.row, before ? "bank made before" : "new bank")
                    << QString::fromLatin1(w.writer) << before;
    }
    void anEditIsNeverWrittenOntoAnotherQuestion()
    {
        QFETCH(QString, writer);
        QFETCH(bool, madeBefore);
        bankgen::Bank bank = fixtureBank();
        bank.idsGivenOnce = !madeBefore;
        m_bank = m_program.makeProgramFolder(bank);
        if (madeBefore) {
            data::Database start;
            QStringList repairs;
            QCOMPARE(app::openAndRepair(start, m_bank, 1000, &repairs), app::StartBank::Ready);
            // The one change the start makes in it, and tells.
            QCOMPARE(repairs,
                     QStringList{"The tables Questions, Chapters, Clone and Terms were made anew, so "
                                 "that the ID of a deleted row is never given again; every row was kept."});
            QVERIFY(cell("select sql from sqlite_master where name = 'Questions'").contains("AUTOINCREMENT"));
        }
        frmMain &w = testing::openActiveStudyWindow("Road Signs");
        testing::nextQuestion(w);
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 2 of Road Signs"));
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        QTest::keyClick(w.control(u"txtQuestion"), Qt::Key_End);
        QTest::keyClicks(w.control(u"txtQuestion"), " (mine)");

        otherWrites(
            writer,
            "delete from Questions where ID = 9; insert into Questions (Question, A, B, C, D, Answer, "
            "Chapter, QNUM, Call, Remember) values ('Theirs', 'Their A', 'Their B', 'Their C', 'Their D', "
            "'D', 'Road Signs', '2', '9', 'R')");
        QCOMPARE(cell("select ID from Questions where Question = 'Theirs'"), QStringLiteral("10"));

        click(w, u"cmdSave2");
        QCOMPARE(m_doubles.dialogs->confirms, QStringList{});
        QCOMPARE(
            cell("select Question || '|' || A || '|' || B || '|' || Answer || '|' || Call from Questions "
                 "where ID = 10"),
            QStringLiteral("Theirs|Their A|Their B|D|9"));
        QCOMPARE(cell("select count(*) from Questions where Question like '%(mine)%' and ID <= 10"),
                 QStringLiteral("0"));
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 2 of Road Signs (mine)"));
        // Told that the question it edits is gone.
        const QString told = m_doubles.dialogs->notices.join('\n');
        QVERIFY2(told.contains("no longer exists") || told.contains("deleted by another program"),
                 qPrintable(told));
    }

    void anUpdateOverAnotherEditAsksFirst_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<bool>("replace");
        for (const Writer &w : kWriters)
            for (bool replace : {false, true})
                QTest::addRow("%s, %s", w.row, replace ? "replaced" : "kept")
                    << QString::fromLatin1(w.writer) << replace;
    }
    void anUpdateOverAnotherEditAsksFirst()
    {
        QFETCH(QString, writer);
        QFETCH(bool, replace);
        frmMain &w = open("Safety Rules");
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        QTest::keyClick(w.control(u"txtQuestion"), Qt::Key_End);
        QTest::keyClicks(w.control(u"txtQuestion"), " (mine)");
        otherWrites(writer, "update Questions set Question = 'Theirs', B = 'Their B' where ID = 1");

        m_doubles.dialogs->answers.enqueue(replace);
        click(w, u"cmdSave2");
        QCOMPARE(m_doubles.dialogs->confirms.size(), 1);
        QVERIFY(m_doubles.dialogs->confirms[0].startsWith("Another program changed this question"));
        QCOMPARE(m_doubles.dialogs->confirmDefaults.last(), Dialogs::Default::No);
        if (replace) {
            // What the student changed replaces theirs; what was left as shown keeps theirs.
            QCOMPARE(cell("select Question || '|' || B from Questions where ID = 1"),
                     QStringLiteral("Question 1 of Safety Rules (mine)|Their B"));
            QVERIFY(!w.storedEditPending());
            return;
        }
        QCOMPARE(cell("select Question from Questions where ID = 1"), QStringLiteral("Theirs"));
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 1 of Safety Rules (mine)"));
        QVERIFY(w.storedEditPending());
        QVERIFY(w.control(u"cmdSave2")->isEnabled());
    }
};

STUDIARY_TEST_MAIN(TestSharedBank)
#include "test_shared_bank.moc"

/*
 * Drives the table of contents' chapter operations (rename, merge, copy, delete) and the study
 * window's Copy to Chapter on a small bank of known IDs. It then checks the bank through SQL, the
 * windows' fields and Settings1's last test. Each case builds its bank with roadsBank or
 * figuresBank, hands over the replies to the confirmations before acting, and inspects the notices
 * and confirmations the dialog doubles recorded. clearDialogs empties those between phases, so
 * each check counts only its own. verifyBankRules checks the numbering and spelling rules the bank
 * must keep after a change. Several cases open a study window first, change chapters with it still
 * open, and then check what it shows, what Exit stores and what Resume Test reopens.
 */
#include "bank/bank.h"
#include "contents/chapter_rules.h"
#include "contents/frm_contents.h"
#include "contents/last_session.h"
#include "contents/statistics.h"
#include "data/database.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "study/frm_main.h"
#include "support/busy_bank.h"
#include "support/other_writer.h"
#include "support/program_fixture.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/window_test.h"

#include <QCheckBox>

using platform::form;

namespace {

// Safety Rules (IDs 1-4), Ohm's Law (5-7), Road Signs (8-9), Empty (no
// questions); orphans, when named, two questions (10-11) under a name without
// a chapter row. The last test stands on question 2 of Ohm's Law (ID 6).
bankgen::Bank roadsBank(const QString &orphans = QString())
{
    // addChapter("Empty", 0) gives a chapter row without questions, used by the nothing-to-merge
    // and nothing-to-copy cases.
    bankgen::Bank bank = bankgen::sampleBank();
    bank.addChapter(QStringLiteral("Empty"), 0);
    // The orphans get IDs 10 and 11, numbered 1 and 2. Roads that move Ohm's Law onto them number
    // its three questions 3 to 5.
    if (!orphans.isEmpty())
        bank.addQuestions(orphans, 2);
    // Chapter and Total of the last test. Total "2" is the question's number in its chapter, so a
    // rename keeps it (Kirchhoff/2), and a merge behind Road Signs' two questions makes it 4 (Road
    // Signs/4).
    bank.settings.lastChapter = QStringLiteral("Ohm's Law");
    bank.settings.total = QStringLiteral("2");
    return bank;
}

// The roads bank with the figures of a last test on Ohm's Law.
bankgen::Bank figuresBank()
{
    bankgen::Bank bank = roadsBank();
    // These figures are read back word for word when a chapter other than Ohm's Law is deleted,
    // and emptied when Ohm's Law is deleted.
    bank.settings.correct = QStringLiteral("1");
    bank.settings.incorrect = QStringLiteral("1");
    bank.settings.score = QStringLiteral("50");
    bank.settings.count = QStringLiteral("2");
    bank.settings.balloon = QStringLiteral("03:15");
    bank.settings.date1 = QStringLiteral("Saturday, December 12, 2026");
    bank.settings.time1 = QStringLiteral("8:30:00 AM");
    return bank;
}

} // namespace

class TestChapterRoads : public testing::WindowTest
{
    Q_OBJECT

    void clearDialogs()
    {
        // Only the recorded notices and confirmations are emptied; replies already handed over for
        // later confirmations are left alone.
        m_doubles.dialogs->notices.clear();
        m_doubles.dialogs->confirms.clear();
    }

    // What every chapter operation must leave: no question outside Chapters (but
    // the orphans a case leaves alone), numbers 1..N without repeats in every
    // chapter, no Call held twice, and one spelling per chapter.
    void verifyBankRules(int orphansLeft)
    {
        // Questions whose chapter matches no Chapters row, compared in upper case. orphansLeft
        // counts the ones a case means to leave alone.
        QCOMPARE(cell("select count(*) from Questions q where not exists (select 1 from Chapters c where "
                      "upper(c.Chapter) = upper(q.Chapter))"),
                 QString::number(orphansLeft));
        // Groups questions by chapter in upper case, with N rows, D distinct numbers, lowest Lo
        // and highest Hi. A chapter is listed unless N = D, Lo = 1 and Hi = N. Example: numbers 1,
        // 2, 2 give N 3 and D 2, so the chapter is listed and the comparison with the empty string
        // fails.
        QCOMPARE(
            cell("select coalesce(group_concat(C, '|'), '') from (select upper(Chapter) as C, count(*) as N, "
                 "count(distinct cast(QNUM as integer)) as D, min(cast(QNUM as integer)) as Lo, "
                 "max(cast(QNUM as integer)) as Hi from Questions group by upper(Chapter)) where N != D "
                 "or Lo != 1 or Hi != N"),
            QString());
        // A Call that repeats after trimming counts as held twice.
        QCOMPARE(
            cell("select count(*) from (select Call from Questions group by trim(Call) having count(*) > 1)"),
            QStringLiteral("0"));
        // Counts chapters whose questions use two spellings, such as "My Set" and "my SET".
        QCOMPARE(cell("select count(*) from (select 1 from Questions group by upper(Chapter) having "
                      "count(distinct Chapter) > 1)"),
                 QStringLiteral("0"));
        // Each question must spell its chapter exactly as its Chapters row does.
        QCOMPARE(
            cell("select count(*) from Questions q join Chapters c on upper(q.Chapter) = upper(c.Chapter) "
                 "where q.Chapter != c.Chapter"),
            QStringLiteral("0"));
    }

    // The maintenance group as the window's opening leaves it: no mode, nothing
    // typed, the source the chapter chosen in the list, and the four buttons that
    // act on it offered alike while there is one.
    void verifyOpeningGroup(frmContents &w)
    {
        // With no mode chosen, the prompt label is empty and the source label reads plain
        // "Source".
        QCOMPARE(w.text(u"lblSelect"), QString());
        QCOMPARE(w.text(u"lblSource"), QStringLiteral("Source"));
        QCOMPARE(w.text(u"txtRename"), QString());
        // The destination field, its confirm button and lblDes are shown only inside a mode.
        for (const char16_t *hidden : {u"txtRename", u"cmdRename", u"lblDes"})
            QVERIFY2(!w.ownVisible(hidden), qPrintable(QString::fromUtf16(hidden)));
        QVERIFY(w.isControlEnabled(u"cmdNew"));
        QVERIFY(!w.isControlEnabled(u"cmdSave"));
        QVERIFY(!w.isControlEnabled(u"txtNewChapter"));
        const auto *list = w.ctl<platform::ListBox>(u"List1");
        // No highlighted row means no chosen chapter; txtNewChapter must then be empty and the
        // four buttons off.
        const QString chosen = list->listIndex() < 0 ? QString() : list->selectedText();
        QCOMPARE(w.text(u"txtNewChapter"), chosen);
        for (const char16_t *button : {u"cmdDelete", u"cmdInput", u"cmdMerge", u"cmdCopy"})
            QVERIFY2(w.isControlEnabled(button) == !chosen.isEmpty(), qPrintable(QString::fromUtf16(button)));
    }

    // Picks source in the list and opens the mode of button with destination typed.
    void enterMode(frmContents &w, const QString &source, QStringView button, const QString &destination)
    {
        // The chapter is chosen before the mode button, so the mode takes it as source. The
        // destination is typed after the press, once the mode has shown txtRename.
        testing::chooseChapter(w, source);
        w.press(button);
        w.setText(u"txtRename", destination);
    }

private slots:
    // ---- Every chapter operation, on the bank and on Resume Test ----

    void chapterOperations_data()
    {
        QTest::addColumn<QString>("operation"); // the mode button, or cmdDelete
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("orphans"); // the name two questions carry without a chapter row
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QString>("chapters"); // Chapters afterwards, in table order
        QTest::addColumn<QString>("moved");    // ID:Chapter:QNUM of Ohm's Law's questions afterwards
        QTest::addColumn<int>("orphansLeft");
        QTest::addColumn<QString>("lastTest"); // Settings1 Chapter/Total
        QTest::addColumn<QString>("resumed");  // the ID Resume Test shows; empty: none opens
        QTest::addColumn<int>("confirms");
        QTest::addColumn<QString>("notice"); // the first notice, or its start

        // kept is Ohm's Law's questions untouched, for cases that refuse, copy, or act on another
        // chapter.
        const QString ohm = QStringLiteral("Ohm's Law");
        const QString all = QStringLiteral("Safety Rules|Ohm's Law|Road Signs|Empty");
        const QString kept = QStringLiteral("5:Ohm's Law:1|6:Ohm's Law:2|7:Ohm's Law:3");
        // Renaming Ohm's Law relabels IDs 5 to 7 in place. The last test follows as Kirchhoff/2,
        // and Resume Test reopens ID 6.
        QTest::newRow("rename, new name")
            << "cmdInput" << ohm << "Kirchhoff"
            << "" << QList<bool>{true} << "Safety Rules|Kirchhoff|Road Signs|Empty"
            << "5:Kirchhoff:1|6:Kirchhoff:2|7:Kirchhoff:3" << 0 << "Kirchhoff/2"
            << "6" << 1 << "";
        // This renames onto the two questions named My Set that have no row. The row takes the new
        // name in Ohm's Law's place and the orphans are adopted. Ohm's three questions follow them
        // as 3 to 5, so the last test's question 2 becomes My Set/4.
        QTest::newRow("rename, onto questions without a chapter row")
            << "cmdInput" << ohm << "My Set"
            << "My Set" << QList<bool>{true} << "Safety Rules|My Set|Road Signs|Empty"
            << "5:My Set:3|6:My Set:4|7:My Set:5" << 0 << "My Set/4"
            << "6" << 1 << "";
        // The name is typed with blanks over orphans spelled "my SET". The bank ends with the
        // single spelling My Set for the row and for every question.
        QTest::newRow("rename, onto them in other letter case")
            << "cmdInput" << ohm << " My Set "
            << "my SET" << QList<bool>{true} << "Safety Rules|My Set|Road Signs|Empty"
            << "5:My Set:3|6:My Set:4|7:My Set:5" << 0 << "My Set/4"
            << "6" << 1 << "";
        // A rename onto an existing chapter, typed in lower case, is refused after its one
        // confirmation. Nothing changes, and the notice names Road Signs as the bank spells it.
        QTest::newRow("rename, onto a chapter")
            << "cmdInput" << ohm << "road signs"
            << "" << QList<bool>{true} << all << kept << 0 << "Ohm's Law/2"
            << "6" << 1 << contents::existingChapterNotice("Road Signs");
        // Merging moves Ohm's questions behind Road Signs' two, as 3 to 5. Ohm's Law's row stays
        // in Chapters, now empty, and the last test becomes Road Signs/4.
        QTest::newRow("merge, existing")
            << "cmdMerge" << ohm << "Road Signs"
            << "" << QList<bool>{true} << all << "5:Road Signs:3|6:Road Signs:4|7:Road Signs:5" << 0
            << "Road Signs/4"
            << "6" << 1 << contents::mergedNotice(ohm, "Road Signs");
        // "road SIGNS " with a trailing blank resolves to Road Signs, with the same result and
        // notice.
        QTest::newRow("merge, existing in other letter case")
            << "cmdMerge" << ohm << "road SIGNS "
            << "" << QList<bool>{true} << all << "5:Road Signs:3|6:Road Signs:4|7:Road Signs:5" << 0
            << "Road Signs/4"
            << "6" << 1 << contents::mergedNotice(ohm, "Road Signs");
        // A missing destination takes a second confirmation to create it. New Home is appended to
        // Chapters, and the questions keep their numbers 1 to 3.
        QTest::newRow("merge, missing, created")
            << "cmdMerge" << ohm << "New Home"
            << "" << QList<bool>{true, true} << all + "|New Home"
            << "5:New Home:1|6:New Home:2|7:New Home:3" << 0 << "New Home/2"
            << "6" << 2 << contents::mergedIntoNewNotice(ohm, "New Home");
        // Creating My Set over its orphans adopts them, so Ohm's questions are numbered after
        // them, 3 to 5.
        QTest::newRow("merge, onto questions without a chapter row, created")
            << "cmdMerge" << ohm << "My Set"
            << "My Set" << QList<bool>{true, true} << all + "|My Set"
            << "5:My Set:3|6:My Set:4|7:My Set:5" << 0 << "My Set/4"
            << "6" << 2 << contents::mergedIntoNewNotice(ohm, "My Set");
        // An empty source asks nothing, so no replies are handed over, and only a notice is given.
        QTest::newRow("merge, empty source") << "cmdMerge"
                                             << "Empty"
                                             << "Road Signs"
                                             << "" << QList<bool>{} << all << kept << 0 << "Ohm's Law/2"
                                             << "6" << 0 << contents::nothingToMergeNotice("Empty");
        // Copying leaves Ohm's questions and the last test as they were; the copies are checked
        // only through verifyBankRules.
        QTest::newRow("copy, existing") << "cmdCopy" << ohm << "Road Signs"
                                        << "" << QList<bool>{true} << all << kept << 0 << "Ohm's Law/2"
                                        << "6" << 1 << contents::copiedNotice(ohm, "Road Signs");
        // A copy into a missing chapter creates it with a single confirmation, where the merge
        // asks twice.
        QTest::newRow("copy, missing, created")
            << "cmdCopy" << ohm << "New Home"
            << "" << QList<bool>{true} << all + "|New Home" << kept << 0 << "Ohm's Law/2"
            << "6" << 1 << contents::copiedIntoNewNotice(ohm, "New Home");
        QTest::newRow("copy, empty source") << "cmdCopy"
                                            << "Empty"
                                            << "Road Signs"
                                            << "" << QList<bool>{} << all << kept << 0 << "Ohm's Law/2"
                                            << "6" << 0 << contents::nothingToCopyNotice("Empty");
        // Deleting removes Ohm's row and IDs 5 to 7. The last test is emptied to "/", and Resume
        // Test opens nothing.
        QTest::newRow("delete") << "cmdDelete" << ohm << ""
                                << "" << QList<bool>{true} << "Safety Rules|Road Signs|Empty"
                                << "" << 0 << "/"
                                << "" << 1 << "";
        // Deleting the empty chapter removes only its row.
        QTest::newRow("delete, empty chapter")
            << "cmdDelete"
            << "Empty"
            << ""
            << "" << QList<bool>{true} << "Safety Rules|Ohm's Law|Road Signs" << kept << 0 << "Ohm's Law/2"
            << "6" << 1 << "";
    }
    void chapterOperations()
    {
        QFETCH(QString, operation);
        QFETCH(QString, source);
        QFETCH(QString, destination);
        QFETCH(QString, orphans);
        QFETCH(QList<bool>, answers);
        QFETCH(QString, chapters);
        QFETCH(QString, moved);
        QFETCH(int, orphansLeft);
        QFETCH(QString, lastTest);
        QFETCH(QString, resumed);
        QFETCH(int, confirms);
        QFETCH(QString, notice);
        // The bank carries orphans only when the row names them.
        frmContents &w = m_program.showContents(roadsBank(orphans));

        // The replies are handed over before acting, since the confirmations are asked during the
        // press.
        answer(answers);
        if (operation == QLatin1String("cmdDelete")) {
            testing::chooseChapter(w, source);
            w.press(u"cmdDelete");
        } else {
            enterMode(w, source, operation, destination);
            // cmdRename confirms each of the three modes, not only a rename.
            w.press(u"cmdRename");
        }
        QCOMPARE(m_doubles.dialogs->confirms.size(), confirms);
        if (notice.isEmpty())
            QVERIFY2(m_doubles.dialogs->notices.isEmpty(), qPrintable(m_doubles.dialogs->notices.join('/')));
        else
            QCOMPARE(m_doubles.dialogs->notices, QStringList{notice});

        QCOMPARE(cell("select group_concat(Chapter, '|') from Chapters"), chapters);
        // Only Ohm's Law's IDs are listed; coalesce turns "none left" into an empty string.
        QCOMPARE(cell("select coalesce(group_concat(ID || ':' || Chapter || ':' || QNUM, '|'), '') from "
                      "Questions where ID between 5 and 7"),
                 moved);
        verifyBankRules(orphansLeft);
        // Settings1 holds one row, so this reads as the last test's Chapter/Total.
        QCOMPARE(cell("select Chapter || '/' || Total from Settings1"), lastTest);

        clearDialogs();
        answer({true}); // the resume question
        // Resume Test is clicked as a user would click it, and settle() lets the study window open
        // before it is looked for.
        QTest::mouseClick(w.control(u"cmdReLoad"), Qt::LeftButton);
        QVERIFY(testing::settle());
        frmMain *study = platform::existing<frmMain>();
        // No study window reads as an empty ID, matching the rows where nothing resumes.
        QCOMPARE(study ? study->rs.field(QStringLiteral("ID")) : QString(), resumed);
        // txtSet must equal rs.position() plus 1.
        if (study)
            QCOMPARE(study->text(u"txtSet"), QString::number(study->rs.position() + 1));
    }

    // ---- What the window shows after each operation ----

    // Every operation, on the last test's chapter, into it and on another, done
    // through the group's own buttons and fields: afterwards the last session,
    // the choice, the statistics and the list agree with the bank, and the group
    // stands as the opening leaves it, so the next mode starts from nothing.
    void windowAfterEachOperation_data()
    {
        QTest::addColumn<QString>("operation"); // the mode button, or cmdDelete
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("destination"); // typed into the destination field
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QString>("choice");   // txtK and txtChapter afterwards
        QTest::addColumn<QString>("lastTest"); // Settings1.Chapter afterwards
        QTest::addColumn<int>("confirms");
        QTest::addColumn<QString>("notice"); // all that was said; empty for nothing

        const QString ohm = QStringLiteral("Ohm's Law");
        const QString road = QStringLiteral("Road Signs");
        const QString all = QStringLiteral("All");
        // Renaming the chosen chapter, which is the last test's, makes the choice and Settings1
        // follow the new name.
        QTest::newRow("rename, the last test's chapter")
            << "cmdInput" << ohm << "Kirchhoff" << QList<bool>{true} << "Kirchhoff"
            << "Kirchhoff" << 1 << "";
        // Renaming another chapter moves the choice with it and leaves the last test on Ohm's Law.
        QTest::newRow("rename, another")
            << "cmdInput" << road << "Signals" << QList<bool>{true} << "Signals" << ohm << 1 << "";
        // A declined confirmation still counts as asked, and nothing changes.
        QTest::newRow("rename, declined")
            << "cmdInput" << ohm << "Kirchhoff" << QList<bool>{false} << ohm << ohm << 1 << "";
        // The merged-away source stays chosen, since its row remains, while the last test follows
        // its question into Road Signs.
        QTest::newRow("merge into an existing chapter, the last test's")
            << "cmdMerge" << ohm << "Road Signs" << QList<bool>{true} << ohm << road << 1
            << contents::mergedNotice(ohm, road);
        // The loose typing still finds Ohm's Law; Road Signs stays chosen and the last test is
        // untouched.
        QTest::newRow("merge into the last test's chapter, typed loosely")
            << "cmdMerge" << road << "  ohm's LAW  " << QList<bool>{true} << road << ohm << 1
            << contents::mergedNotice(road, ohm);
        // Two confirmations, the merge and then creating New Home, which the last test follows.
        QTest::newRow("merge into a new chapter, the last test's")
            << "cmdMerge" << ohm << "New Home" << QList<bool>{true, true} << ohm << "New Home" << 2
            << contents::mergedIntoNewNotice(ohm, "New Home");
        QTest::newRow("merge, declined")
            << "cmdMerge" << ohm << "Road Signs" << QList<bool>{false} << ohm << ohm << 1 << "";
        // Nothing to move: no confirmation, only the notice, and Empty stays chosen.
        QTest::newRow("merge, nothing to move") << "cmdMerge"
                                                << "Empty" << road << QList<bool>{} << "Empty" << ohm << 0
                                                << contents::nothingToMergeNotice("Empty");
        QTest::newRow("copy, nothing to copy") << "cmdCopy"
                                               << "Empty" << road << QList<bool>{} << "Empty" << ohm << 0
                                               << contents::nothingToCopyNotice("Empty");
        // A copy leaves its source in place, so the last test stays on Ohm's Law.
        QTest::newRow("copy into an existing chapter, the last test's")
            << "cmdCopy" << ohm << "Road Signs" << QList<bool>{true} << ohm << ohm << 1
            << contents::copiedNotice(ohm, road);
        QTest::newRow("copy into the last test's chapter, typed loosely")
            << "cmdCopy" << road << " OHM'S law " << QList<bool>{true} << road << ohm << 1
            << contents::copiedNotice(road, ohm);
        // " New Home " typed with blanks is expected in the notice as New Home.
        QTest::newRow("copy into a new chapter, another")
            << "cmdCopy" << road << " New Home " << QList<bool>{true} << road << ohm << 1
            << contents::copiedIntoNewNotice(road, "New Home");
        QTest::newRow("copy, declined")
            << "cmdCopy" << ohm << "Road Signs" << QList<bool>{false} << ohm << ohm << 1 << "";
        // Deleting the last test's chapter leaves All chosen and Settings1's Chapter empty.
        QTest::newRow("delete, the last test's chapter")
            << "cmdDelete" << ohm << "" << QList<bool>{true} << all << "" << 1 << "";
        // Deleting another chapter also falls back to All, while keeping the last test.
        QTest::newRow("delete, another")
            << "cmdDelete" << road << "" << QList<bool>{true} << all << ohm << 1 << "";
        QTest::newRow("delete, declined")
            << "cmdDelete" << ohm << "" << QList<bool>{false} << ohm << ohm << 1 << "";
    }
    void windowAfterEachOperation()
    {
        QFETCH(QString, operation);
        QFETCH(QString, source);
        QFETCH(QString, destination);
        QFETCH(QList<bool>, answers);
        QFETCH(QString, choice);
        QFETCH(QString, lastTest);
        QFETCH(int, confirms);
        QFETCH(QString, notice);
        // The figures of a last test give staScores2 values that must agree with the bank
        // afterwards.
        bankgen::Bank bank = roadsBank();
        bank.settings.correct = QStringLiteral("1");
        bank.settings.incorrect = QStringLiteral("1");
        bank.settings.score = QStringLiteral("50");
        bank.settings.count = QStringLiteral("2");
        frmContents &w = m_program.showContents(bank);
        // Waiting for exposure lets the mouse clicks below reach shown widgets.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Clicks only a button that is shown and enabled, so a case fails where a user could not
        // click. A failed check ends only this lambda, with the failure recorded.
        auto click = [&](QStringView button) {
            QVERIFY2(w.control(button)->isVisible() && w.control(button)->isEnabled(),
                     qPrintable(button.toString()));
            QTest::mouseClick(w.control(button), Qt::LeftButton);
        };

        // The source is chosen by clicking its row, and txtK must show it before the mode starts.
        testing::clickListRow(w, u"List1", source);
        QCOMPARE(w.text(u"txtK"), source);
        answer(answers);
        if (operation == QLatin1String("cmdDelete")) {
            click(operation);
        } else {
            click(operation);
            // The destination is typed key by key into the field a user sees.
            QTest::keyClicks(w.control(u"txtRename"), destination);
            click(u"cmdRename");
        }
        QVERIFY(testing::settle());
        QCOMPARE(m_doubles.dialogs->confirms.size(), confirms);
        QCOMPARE(m_doubles.dialogs->notices, notice.isEmpty() ? QStringList() : QStringList{notice});
        QCOMPARE(cell("select Chapter from Settings1"), lastTest);

        // A connection of the test's own reads the bank as the program left it.
        data::Database bankNow;
        QVERIFY(bankNow.open(m_program.bankFile()));
        // The last session as the bank holds it.
        const contents::LastSession last = contents::readLastSession(bankNow);
        // Both fields are compared with readLastSession, so they must agree with the bank, not
        // with what the window showed before.
        QCOMPARE(w.text(u"txtChapterLook"), last.chapter);
        QCOMPARE(w.text(u"staScores2"), contents::lastSessionValues(last));
        if (last.chapter.isEmpty()) // a test that cannot be resumed shows no figure of it
            for (const QString &figure : {last.correct, last.incorrect, last.score, last.count, last.total})
                QCOMPARE(figure, QString());
        // The choice is a chapter of the bank (or All), its statistics name it and add up.
        QCOMPARE(w.text(u"txtK"), choice);
        QCOMPARE(w.text(u"txtChapter"), choice);
        // The choice must still be a listed chapter or All.
        QVERIFY(contents::isListedChoice(bankNow, choice));
        const contents::Statistics figures = contents::readStatistics(bankNow, choice);
        QCOMPARE(w.text(u"staCount"), contents::statisticsText(choice, figures));
        // Answered plus unanswered must equal the choice's count, so no question drops out of the
        // figures.
        QCOMPARE(figures.counts.answered + figures.counts.unanswered, figures.choiceCount());
        // Loading a chapter is offered only when the choice is a chapter, not All.
        QCOMPARE(w.isControlEnabled(u"cmdLoadChapter"), !data::isAll(choice));
        // The list highlights the choice.
        const auto *list = w.ctl<platform::ListBox>(u"List1");
        // No highlighted row stands for All.
        QCOMPARE(list->listIndex() < 0 ? QStringLiteral("All") : list->selectedText(), choice);
        // The list holds the Chapters rows in table order.
        QCOMPARE(testing::listRows(w, u"List1").join('|'),
                 cell("select group_concat(Chapter, '|') from Chapters"));
        // The group as the opening leaves it, its source the chapter chosen.
        verifyOpeningGroup(w);

        // The next mode starts from an empty destination that takes what is typed.
        if (list->listIndex() < 0)
            testing::clickListRow(w, u"List1", QStringLiteral("Safety Rules"));
        // cmdMerge is offered only with a chapter chosen, which is why a row is clicked first when
        // a delete left All.
        click(u"cmdMerge");
        QVERIFY(w.control(u"txtRename")->isVisible());
        QCOMPARE(w.text(u"txtRename"), QString());
        QTest::keyClicks(w.control(u"txtRename"), QStringLiteral("Empty One"));
        QCOMPARE(w.text(u"txtRename"), QStringLiteral("Empty One"));
        // Cancel must return the group to its opening state.
        click(u"cmdCancel");
        verifyOpeningGroup(w);
    }

    // The Copy killed between making its destination and copying into it is
    // tested in the hostile folder; here the Copy into a new chapter asks once.

    // The source field under "Source Chapter" names the chapter the mode acts on,
    // not a new chapter's name typed there before.
    void sourceFieldShowsTheChapterActedOn_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("rename") << "cmdInput";
        QTest::newRow("merge") << "cmdMerge";
        QTest::newRow("copy") << "cmdCopy";
    }
    void sourceFieldShowsTheChapterActedOn()
    {
        QFETCH(QString, button);
        frmContents &w = m_program.showContents(roadsBank());
        testing::chooseChapter(w, QStringLiteral("Road Signs"));
        // cmdNew opens txtNewChapter, where a new name is half typed before the mode button is
        // pressed.
        QTest::mouseClick(w.control(u"cmdNew"), Qt::LeftButton);
        QTest::keyClicks(w.control(u"txtNewChapter"), QStringLiteral("Half typed"));
        QTest::mouseClick(w.control(button), Qt::LeftButton);
        // The mode relabels the field and puts the chosen chapter back over the half-typed name,
        // locking the field and Save.
        QCOMPARE(w.text(u"lblSource"), QStringLiteral("Source Chapter"));
        QCOMPARE(w.text(u"txtNewChapter"), QStringLiteral("Road Signs"));
        QVERIFY(!w.isControlEnabled(u"txtNewChapter"));
        QVERIFY(!w.isControlEnabled(u"cmdSave"));
    }

    // ---- This program's own chapter changes with the study window open ----

    void ownChangesReachTheStudyWindow_data()
    {
        // operation is rename, merge or delete through the contents window, or renumber through
        // the study window.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("set");        // Ohm's Law, or All
        QTest::addColumn<int>("setAfter");       // questions in the set after the change
        QTest::addColumn<QString>("shownAfter"); // ID on screen after the change
        QTest::addColumn<QString>("chapterAfter");
        QTest::addColumn<QString>("txtKAfter");
        QTest::addColumn<int>("notices");
        QTest::addColumn<QString>("exitStores"); // Settings1 Chapter/Total after >Next> and Exit
        QTest::addColumn<QString>("resumed");    // the ID Resume Test shows then

        // The set keeps its three questions, and the screen stays on ID 6 under the new name.
        // After >Next> the visit stands on ID 7, the third, so Exit stores Kirchhoff/3.
        QTest::newRow("rename, chapter set") << "rename"
                                             << "Ohm's Law" << 3 << "6"
                                             << "Kirchhoff"
                                             << "Kirchhoff" << 0 << "Kirchhoff/3"
                                             << "7";
        // The set follows Ohm's questions into Road Signs, where ID 7 becomes number 5, and one
        // notice is expected.
        QTest::newRow("merge, chapter set") << "merge"
                                            << "Ohm's Law" << 3 << "6"
                                            << "Road Signs"
                                            << "Road Signs" << 1 << "Road Signs/5"
                                            << "7";
        // The whole bank keeps nine questions and txtK stays All; only the chapter shown changes
        // to Kirchhoff.
        QTest::newRow("rename, whole bank") << "rename"
                                            << "All" << 9 << "6"
                                            << "Kirchhoff"
                                            << "All" << 0 << "All/7"
                                            << "7";
        // IDs 5 to 7 leave the nine, so six remain, and the screen moves to ID 8, the first Road
        // Signs question.
        QTest::newRow("delete, whole bank") << "delete"
                                            << "All" << 6 << "8"
                                            << "Road Signs"
                                            << "All" << 1 << "All/9"
                                            << "9";
        // Nothing is left to study: the visit ends, and no chapter that is gone is stored,
        // nor a number of it.
        QTest::newRow("delete, chapter set") << "delete"
                                             << "Ohm's Law" << 0 << ""
                                             << ""
                                             << "" << 1 << "/"
                                             << "";
        // Renumbering keeps all nine questions and leaves the screen on ID 1, in Safety Rules.
        QTest::newRow("renumber, whole bank") << "renumber"
                                              << "All" << 9 << "1"
                                              << "Safety Rules"
                                              << "All" << 0 << "All/2"
                                              << "2";
    }
    void ownChangesReachTheStudyWindow()
    {
        QFETCH(QString, operation);
        QFETCH(QString, set);
        QFETCH(int, setAfter);
        QFETCH(QString, shownAfter);
        QFETCH(QString, chapterAfter);
        QFETCH(QString, txtKAfter);
        QFETCH(int, notices);
        QFETCH(QString, exitStores);
        QFETCH(QString, resumed);
        frmContents &w = m_program.showContents(roadsBank());
        testing::chooseChapter(w, set);
        // Ohm's Law is loaded as a chapter, and All as the whole bank.
        QTest::mouseClick(w.control(data::isAll(set) ? u"cmdLoadAll" : u"cmdLoadChapter"), Qt::LeftButton);
        QVERIFY(testing::settle());
        frmMain *study = platform::existing<frmMain>();
        QVERIFY(study);
        // To the question with ID 6 (the second of Ohm's Law), answered.
        while (study->rs.field(QStringLiteral("ID")) != QLatin1String("6"))
            testing::nextQuestion(*study);
        // The radio of txtAnswer's letter is clicked, then cmdAnswer2 counts one answer in
        // txtCount1.
        testing::clickRadio(*study, study->text(u"txtAnswer"));
        study->press(u"cmdAnswer2");
        QVERIFY(testing::settle());
        QCOMPARE(study->text(u"txtCount1"), QStringLiteral("1"));
        clearDialogs();

        if (operation == QLatin1String("renumber")) {
            // The renumber runs from the study window. The other operations bring the contents
            // window back and act there.
            study->_RenumberDatabase_Action();
        } else {
            w.show();
            testing::chooseChapter(w, QStringLiteral("Ohm's Law"));
            if (operation == QLatin1String("delete")) {
                answer({true});
                w.press(u"cmdDelete");
            } else {
                enterMode(w, QStringLiteral("Ohm's Law"),
                          operation == QLatin1String("rename") ? u"cmdInput" : u"cmdMerge",
                          operation == QLatin1String("rename") ? QStringLiteral("Kirchhoff")
                                                               : QStringLiteral("Road Signs"));
                answer({true});
                w.press(u"cmdRename");
            }
        }
        QVERIFY(testing::settle());
        // The merge and the deletes each give one notice; the renames and the renumber give none.
        QCOMPARE(m_doubles.dialogs->notices.size(), notices);
        // No notice may report the change as made by another program.
        for (const QString &told : std::as_const(m_doubles.dialogs->notices))
            QVERIFY2(!told.contains(QLatin1String("another program")), qPrintable(told));
        // An emptied set closes the study window as Exit does. Settings1 then holds an empty
        // Chapter and Total, "/".
        if (setAfter == 0) {
            // Left as Exit leaves.
            QTRY_VERIFY(!platform::existing<frmMain>());
            QCOMPARE(cell("select Chapter || '/' || Total from Settings1"), exitStores);
            return;
        }
        study = platform::existing<frmMain>();
        QVERIFY(study);
        // The open window has its set reloaded: record count, count field, ID, chapter, choice and
        // number must agree with the bank.
        QCOMPARE(study->rs.recordCount(), setAfter);
        QCOMPARE(study->text(u"txtCount"), QString::number(setAfter));
        QCOMPARE(study->rs.field(QStringLiteral("ID")), shownAfter);
        QCOMPARE(study->text(u"txtChapter"), chapterAfter);
        QCOMPARE(study->text(u"txtK"), txtKAfter);
        QCOMPARE(study->text(u"txtQNUM"), cell("select QNUM from Questions where ID = " + shownAfter));
        QCOMPARE(study->text(u"txtSet"), QString::number(study->rs.position() + 1));

        // The next question is the bank's, and nobody else's change is reported.
        clearDialogs();
        // Moving on must read the changed bank without raising a notice.
        testing::nextQuestion(*study);
        QVERIFY2(m_doubles.dialogs->notices.isEmpty(), qPrintable(m_doubles.dialogs->notices.join('/')));
        QCOMPARE(study->rs.recordCount(), setAfter);
        const QString onScreen = study->rs.field(QStringLiteral("ID"));
        // The question shown must be the bank's row for that ID.
        QCOMPARE(study->text(u"txtQuestion"), cell("select Question from Questions where ID = " + onScreen));
        // Counted answers stay counted: the answered question kept its mark.
        QCOMPARE(study->text(u"txtCount1"), QStringLiteral("1"));

        // Exit stores the visit's place as the row expects, and Resume Test must then reopen it.
        study->press(u"cmdExit");
        QTRY_VERIFY(!platform::existing<frmMain>());
        QCOMPARE(cell("select Chapter || '/' || Total from Settings1"), exitStores);
        clearDialogs();
        answer({true}); // the resume question
        QTest::mouseClick(w.control(u"cmdReLoad"), Qt::LeftButton);
        QVERIFY(testing::settle());
        study = platform::existing<frmMain>();
        QVERIFY2(study, qPrintable(m_doubles.dialogs->notices.join('/')));
        QCOMPARE(study->rs.field(QStringLiteral("ID")), resumed);
    }

    // Deleting a chapter of the whole-bank set: the questions after it move up, and
    // each counted one keeps its count at its new place, in the visit and in Mark.
    // A session saved before its chapter was renamed or merged resumes under the name
    // and number its question has now, and so does the last test its visit stores.
    void sessionSavedBeforeAChapterChange_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("shown"); // chapter and number of the loaded session's question
        // ID 7, the third of Ohm's Law, is Kirchhoff 3 after a rename, and Road Signs 5 after a
        // merge behind Road Signs' two questions.
        QTest::newRow("rename") << "rename"
                                << "Kirchhoff/3";
        QTest::newRow("merge") << "merge"
                               << "Road Signs/5";
    }
    void sessionSavedBeforeAChapterChange()
    {
        QFETCH(QString, operation);
        QFETCH(QString, shown);
        // Resume Test opens on ID 6, the last test's question, and one step on stands on ID 7.
        frmContents &w = m_program.showContents(roadsBank());
        answer({true}); // the resume question
        QTest::mouseClick(w.control(u"cmdReLoad"), Qt::LeftButton);
        QVERIFY(testing::settle());
        frmMain *study = platform::existing<frmMain>();
        QVERIFY(study);
        testing::nextQuestion(*study);
        QCOMPARE(study->rs.field(QStringLiteral("ID")), QStringLiteral("7"));
        // cmdClone stores the visit, reported by its notice, before the chapter changes; it is
        // loaded again below through cmdRecall.
        QTest::mouseClick(study->control(u"cmdClone"), Qt::LeftButton);
        QCOMPARE(m_doubles.dialogs->notices, QStringList{"Cloning Operation Completed"});
        QTest::mouseClick(study->control(u"cmdExit"), Qt::LeftButton);
        QVERIFY(testing::settle());
        clearDialogs();

        testing::chooseChapter(w, QStringLiteral("Ohm's Law"));
        const bool rename = operation == QLatin1String("rename");
        enterMode(w, QStringLiteral("Ohm's Law"), rename ? u"cmdInput" : u"cmdMerge",
                  rename ? QStringLiteral("Kirchhoff") : QStringLiteral("Road Signs"));
        answer({true});
        w.press(u"cmdRename");
        QVERIFY(testing::settle());

        // A study window on another chapter is opened to reach the stored sessions.
        study = testing::studyChapter(w, QStringLiteral("Safety Rules"));
        QVERIFY(study);
        // List2's first row is taken as the session to load, and loading asks one question,
        // answered yes.
        QTest::mouseClick(study->control(u"cmdRecall"), Qt::LeftButton);
        study->ctl<platform::ListBox>(u"List2")->setListIndex(0);
        answer({true});
        QTest::mouseClick(study->control(u"cmdLoad"), Qt::LeftButton);
        QVERIFY(testing::settle());
        // The loaded session must show its question under the chapter and number the bank gives it
        // now.
        QCOMPARE(study->text(u"txtChapter") + '/' + study->text(u"txtQNUM"), shown);
        testing::clickRadio(*study, study->text(u"txtAnswer"));
        study->press(u"cmdAnswer2");
        QVERIFY(testing::settle());
        clearDialogs();
        QTest::mouseClick(study->control(u"cmdExit"), Qt::LeftButton);
        QVERIFY(testing::settle());
        // Exit stores that same chapter and number as the last test, without a notice.
        QCOMPARE(cell("select Chapter || '/' || Total from Settings1"), shown);
        QCOMPARE(m_doubles.dialogs->notices, QStringList{});

        // Resume Test must then reopen ID 7.
        answer({true});
        QTest::mouseClick(w.control(u"cmdReLoad"), Qt::LeftButton);
        QVERIFY(testing::settle());
        study = platform::existing<frmMain>();
        QCOMPARE(study ? study->rs.field(QStringLiteral("ID")) : QString(), QStringLiteral("7"));
    }

    void ownDeleteMovesTheCountsOfTheQuestionsAfter()
    {
        // The whole bank, IDs 1 to 9, in order.
        frmContents &w = m_program.showContents(roadsBank());
        testing::chooseChapter(w, QStringLiteral("All"));
        QTest::mouseClick(w.control(u"cmdLoadAll"), Qt::LeftButton);
        QVERIFY(testing::settle());
        frmMain *study = platform::existing<frmMain>();
        QVERIFY(study);
        // Answered: position 8, the first of Road Signs (ID 8).
        while (study->rs.field(QStringLiteral("ID")) != QLatin1String("8"))
            testing::nextQuestion(*study);
        testing::clickRadio(*study, study->text(u"txtAnswer"));
        study->press(u"cmdAnswer2");
        QVERIFY(testing::settle());
        QCOMPARE(study->text(u"txtCount1"), QStringLiteral("1"));
        // Mark holds the answer at the question's place in the set, 8.
        QCOMPARE(cell("select group_concat(ID) from Mark where XX = 'X'"), QStringLiteral("8"));

        w.show();
        testing::chooseChapter(w, QStringLiteral("Ohm's Law"));
        answer({true});
        // Deleting Ohm's Law removes places 5 to 7 of the set while the set is open.
        w.press(u"cmdDelete");
        QVERIFY(testing::settle());
        // Six questions remain, and the mark moves up three places, from 8 to 5.
        QCOMPARE(study->rs.recordCount(), 6);
        QCOMPARE(study->text(u"txtSqlCall"), QStringLiteral("6")); // "Total Count"
        QCOMPARE(cell("select group_concat(ID) from Mark where XX = 'X'"), QStringLiteral("5"));
        // The answered question, now at position 5, is not counted again.
        while (study->rs.field(QStringLiteral("ID")) != QLatin1String("8"))
            testing::nextQuestion(*study);
        // ID 8 now stands at place 5 and must show its mark.
        QCOMPARE(study->text(u"txtSet"), QStringLiteral("5"));
        QCOMPARE(study->text(u"lblX"), QStringLiteral("X"));
        testing::clickRadio(*study, study->text(u"txtAnswer"));
        study->press(u"cmdAnswer2");
        QVERIFY(testing::settle());
        // Answering it again leaves the count at 1.
        QCOMPARE(study->text(u"txtCount1"), QStringLiteral("1"));
        // The question now at its old place was never answered: it counts.
        testing::nextQuestion(*study);
        QCOMPARE(study->text(u"lblX"), QString());
    }

    // Typing that waits for Update stays on screen through a rename or merge of its
    // chapter; Update then stores it under the chapter and number the bank holds
    // now, with no question about another program's change.
    void typingWaitsThroughOwnChange_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("stored"); // Chapter:QNUM of the edited question afterwards
        // ID 6 is Ohm's second question: number 2 after a rename, and 4 after a merge behind Road
        // Signs' two.
        QTest::newRow("rename") << "cmdInput"
                                << "Kirchhoff"
                                << "Kirchhoff:2";
        QTest::newRow("merge") << "cmdMerge"
                               << "Road Signs"
                               << "Road Signs:4";
    }
    void typingWaitsThroughOwnChange()
    {
        QFETCH(QString, button);
        QFETCH(QString, destination);
        QFETCH(QString, stored);
        frmContents &w = m_program.showContents(roadsBank());
        frmMain *study = testing::studyChapter(w, QStringLiteral("Ohm's Law"));
        QVERIFY(study);
        testing::nextQuestion(*study);
        QCOMPARE(study->rs.field(QStringLiteral("ID")), QStringLiteral("6"));
        // Editing needs the questions unlocked through this menu item.
        QAction *unlock = study->menuItem(u"QuestionsUnlockQuestions");
        QVERIFY(unlock);
        unlock->trigger();
        QWidget *field = study->control(u"txtQuestion");
        // A click inside the field, then waiting for focus, makes the keys below go into it.
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(20, 10));
        QTRY_VERIFY(field->hasFocus());
        // Ctrl+End puts the cursor at the end, so " edited" is appended.
        QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(field, QStringLiteral(" edited"));
        // The typing waits for Update and is not yet in the bank.
        QVERIFY(study->storedEditPending());
        const QString typed = study->text(u"txtQuestion");

        w.show();
        enterMode(w, QStringLiteral("Ohm's Law"), button, destination);
        answer({true});
        w.press(u"cmdRename");
        QVERIFY(testing::settle());
        // The own change leaves the typing and the pending edit alone, while the chapter and
        // number follow the bank.
        QCOMPARE(study->text(u"txtQuestion"), typed);
        QVERIFY(study->storedEditPending());
        QCOMPARE(study->text(u"txtChapter") + ':' + study->text(u"txtQNUM"), stored);

        clearDialogs();
        // Update (cmdSave2) must store the edit with no confirmation or notice.
        QTest::mouseClick(study->control(u"cmdSave2"), Qt::LeftButton);
        QVERIFY(testing::settle());
        QVERIFY2(m_doubles.dialogs->confirms.isEmpty(), qPrintable(m_doubles.dialogs->confirms.join('/')));
        QVERIFY2(m_doubles.dialogs->notices.isEmpty(), qPrintable(m_doubles.dialogs->notices.join('/')));
        QVERIFY(!study->storedEditPending());
        // The row keeps the new chapter and number, and the question text is stored trimmed.
        QCOMPARE(cell("select Chapter || ':' || QNUM || ':' || Question from Questions where ID = 6"),
                 stored + ':' + typed.trimmed());
        verifyBankRules(0);
    }

    // ---- Copy to Chapter in the study window ----

    void copyToChapterFilesUnderAChapterOfTheBank_data()
    {
        QTest::addColumn<QString>("chosen"); // the row clicked in the panel's list, if any
        QTest::addColumn<QString>("typed");  // then typed over the target name, if anything
        QTest::addColumn<QString>("filed");  // the copy's chapter; empty: no copy
        QTest::addColumn<QString>("number"); // its QNUM
        QTest::addColumn<bool>("busy");      // another program holds the bank at "Add"
        // Road Signs holds two questions, so the copy becomes its number 3.
        QTest::newRow("chosen") << "Road Signs"
                                << ""
                                << "Road Signs"
                                << "3" << false;
        // Typed Safety Rules, which has four questions, files the copy as its number 5.
        QTest::newRow("typed") << ""
                               << "Safety Rules"
                               << "Safety Rules"
                               << "5" << false;
        // The typed spelling resolves to Safety Rules as the bank spells it.
        QTest::newRow("chosen, then typed in other letter case") << "Road Signs"
                                                                 << "safety RULES"
                                                                 << "Safety Rules"
                                                                 << "5" << false;
        // A name without a chapter row makes no copy and gives a notice.
        QTest::newRow("chosen, then a missing name typed") << "Road Signs"
                                                           << "My Set"
                                                           << ""
                                                           << "" << false;
        // Whether the chapter exists cannot be read: told as busy, nothing copied.
        QTest::newRow("chosen, bank held") << "Road Signs"
                                           << ""
                                           << ""
                                           << "" << true;
    }
    void copyToChapterFilesUnderAChapterOfTheBank()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, typed);
        QFETCH(QString, filed);
        QFETCH(QString, number);
        QFETCH(bool, busy);
        frmContents &w = m_program.showContents(roadsBank());
        // The whole bank, standing on its sixth question.
        QTest::mouseClick(w.control(u"cmdLoadAll"), Qt::LeftButton);
        QVERIFY(testing::settle());
        frmMain *study = platform::existing<frmMain>();
        QVERIFY(study);
        // The visit moves to ID 6, whose question is copied.
        while (study->rs.field(QStringLiteral("ID")) != QLatin1String("6"))
            testing::nextQuestion(*study);
        // Counted before, so the checks below see exactly one row more, or none.
        const int bankBefore = cell("select count(*) from Questions").toInt();

        // cmdTransfer shows the panel with the chapters list.
        QTest::mouseClick(study->control(u"cmdTransfer"), Qt::LeftButton);
        QVERIFY(study->ownVisible(u"grpQuizwright"));
        if (!chosen.isEmpty()) {
            testing::clickListRow(*study, u"List1", chosen);
            QCOMPARE(study->text(u"txtSelectChapter"), chosen);
        }
        if (!typed.isEmpty()) {
            QWidget *field = study->control(u"txtSelectChapter");
            QTest::mouseClick(field, Qt::LeftButton);
            // Ctrl+A and then Backspace empty the field before typing.
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClicks(field, typed);
            QCOMPARE(study->text(u"txtSelectChapter"), typed);
        }
        // Waits for Add to come on when a row was clicked.
        QTRY_VERIFY(study->isControlEnabled(u"cmdAdd") || chosen.isEmpty());
        study->setControlEnabled(u"cmdAdd", true); // "Add" waits for a first choice in the list
        clearDialogs();
        // holder is released after settle(), so the bank is free for the checks that read it.
        testing::BusyBank holder;
        if (busy)
            QVERIFY(holder.hold(m_program.bankFile(), study->QVR1D, testing::BusyBank::Lock::Exclusive));
        QTest::mouseClick(study->control(u"cmdAdd"), Qt::LeftButton);
        QVERIFY(testing::settle());
        holder.release();

        // An empty filed means no copy: one notice and an unchanged count.
        if (filed.isEmpty()) {
            QCOMPARE(m_doubles.dialogs->notices.size(), 1);
            // A held bank is reported as chapters that could not be read; a free one names the
            // missing chapter.
            const QString told =
                busy ? QStringLiteral("The chapters could not be read: ")
                     : QStringLiteral("The question was not copied: there is no chapter My Set");
            QVERIFY2(m_doubles.dialogs->notices.first().startsWith(told),
                     qPrintable(m_doubles.dialogs->notices.first()));
            QCOMPARE(cell("select count(*) from Questions").toInt(), bankBefore);
        } else {
            QVERIFY2(m_doubles.dialogs->notices.isEmpty(), qPrintable(m_doubles.dialogs->notices.join('/')));
            QCOMPARE(cell("select count(*) from Questions").toInt(), bankBefore + 1);
            // The newest ID is the copy, with the filed chapter, its number, and the text of ID 6.
            QCOMPARE(cell("select Chapter || ':' || QNUM || ':' || Question from Questions order by ID desc "
                          "limit 1"),
                     filed + ':' + number + ':' + cell("select Question from Questions where ID = 6"));
        }
        verifyBankRules(0);
        // The set the copy was made in stays, on the same question.
        QCOMPARE(study->rs.recordCount(), bankBefore);
        QCOMPARE(study->rs.field(QStringLiteral("ID")), QStringLiteral("6"));
        QCOMPARE(study->text(u"txtSet"), QString::number(study->rs.position() + 1));
        QCOMPARE(study->text(u"txtCount"), QString::number(bankBefore));
    }

    // Another program renamed or deleted the chapter chosen in the panel's list
    // while the panel showed it: Add files the copy under the chapter as the bank
    // names it now, or says plainly that the chapter is gone; a held bank is told once.
    void copyToChapterFollowsAnotherProgramsChange_data()
    {
        // writer is passed to verifyOtherWrites as it stands.
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("change"); // renamed, deleted
        QTest::addColumn<bool>("busy");      // another program holds the bank at "Add"
        QTest::newRow("renamed by another program") << "foreign"
                                                    << "renamed" << false;
        QTest::newRow("renamed by a second copy") << "copy"
                                                  << "renamed" << false;
        QTest::newRow("deleted by another program") << "foreign"
                                                    << "deleted" << false;
        QTest::newRow("renamed by another program, bank held") << "foreign"
                                                               << "renamed" << true;
    }
    void copyToChapterFollowsAnotherProgramsChange()
    {
        QFETCH(QString, writer);
        QFETCH(QString, change);
        QFETCH(bool, busy);
        frmContents &w = m_program.showContents(roadsBank());
        // Studying Ohm's Law from its first question, ID 5, with Road Signs then chosen in the
        // panel.
        frmMain *study = testing::studyChapter(w, QStringLiteral("Ohm's Law"));
        QVERIFY(study);
        QVERIFY(testing::settle());
        QCOMPARE(study->rs.field(QStringLiteral("ID")), QStringLiteral("5"));
        QTest::mouseClick(study->control(u"cmdTransfer"), Qt::LeftButton);
        testing::clickListRow(*study, u"List1", QStringLiteral("Road Signs"));
        QCOMPARE(study->text(u"txtSelectChapter"), QStringLiteral("Road Signs"));
        const int bankBefore = cell("select count(*) from Questions").toInt();

        // The other writer renames Road Signs to Signs, or deletes its two questions and its row,
        // behind the open panel.
        const QStringList statements =
            change == QLatin1String("renamed")
                ? QStringList{"update Chapters set Chapter = 'Signs' where Chapter = 'Road Signs'",
                              "update Questions set Chapter = 'Signs' where Chapter = 'Road Signs'"}
                : QStringList{"delete from Questions where Chapter = 'Road Signs'",
                              "delete from Chapters where Chapter = 'Road Signs'"};
        for (const QString &sql : statements)
            testing::verifyOtherWrites(writer, m_program.bankFile(), sql);
        // Counted after the other writer, so a deletion's two rows are not taken for a failed
        // copy.
        const int bankNow = cell("select count(*) from Questions").toInt();
        clearDialogs();
        testing::BusyBank holder;
        if (busy)
            QVERIFY(holder.hold(m_program.bankFile(), study->QVR1D, testing::BusyBank::Lock::Exclusive));
        QTest::mouseClick(study->control(u"cmdAdd"), Qt::LeftButton);
        QVERIFY(testing::settle());
        holder.release();

        const QStringList notices = m_doubles.dialogs->notices;
        if (busy) {
            // With the bank held there is one notice and nothing copied, and the list keeps its
            // old four chapters.
            QCOMPARE(notices.size(), 1);
            QVERIFY2(notices[0].startsWith("The chapters could not be read: database is locked"),
                     qPrintable(notices[0]));
            QCOMPARE(cell("select count(*) from Questions").toInt(), bankNow);
            QCOMPARE(testing::listRows(*study, u"List1"),
                     (QStringList{"Safety Rules", "Ohm's Law", "Road Signs", "Empty"}));
        } else if (change == QLatin1String("renamed")) {
            // After a rename, the copy goes under Signs as number 3, and the panel's list, choice
            // and count follow the new name.
            QVERIFY2(notices.isEmpty(), qPrintable(notices.join('/')));
            QCOMPARE(cell("select count(*) from Questions").toInt(), bankBefore + 1);
            QCOMPARE(cell("select Chapter || ':' || QNUM || ':' || Question from Questions order by ID desc "
                          "limit 1"),
                     "Signs:3:" + cell("select Question from Questions where ID = 5"));
            QCOMPARE(testing::listRows(*study, u"List1"),
                     (QStringList{"Safety Rules", "Ohm's Law", "Signs", "Empty"}));
            QCOMPARE(study->ctl<platform::ListBox>(u"List1")->selectedText(), QStringLiteral("Signs"));
            QCOMPARE(study->text(u"txtSelectChapter"), QStringLiteral("Signs"));
            // Signs holds three questions once the copy is in.
            QCOMPARE(study->text(u"txtQuestionCount"), QStringLiteral("3"));
        } else {
            // After a deletion, the notice names the chapter that is gone, the list drops it, and
            // no row stays chosen.
            QCOMPARE(notices,
                     QStringList{"The question was not copied: there is no chapter Road Signs.  Please "
                                 "choose a chapter in the list."});
            QCOMPARE(cell("select count(*) from Questions").toInt(), bankNow);
            QCOMPARE(testing::listRows(*study, u"List1"),
                     (QStringList{"Safety Rules", "Ohm's Law", "Empty"}));
            QCOMPARE(study->ctl<platform::ListBox>(u"List1")->listIndex(), -1);
        }
        verifyBankRules(0);
        // The visit keeps its set and its question.
        QCOMPARE(study->rs.field(QStringLiteral("ID")), QStringLiteral("5"));
        QCOMPARE(study->text(u"txtK"), QStringLiteral("Ohm's Law"));
    }

    // ---- The last test of a chapter that is gone ----

    // Delete Chapter of the chapter the study window studies: the visit ends with
    // its set, and stores no test of no chapter. The last test the bank held stays
    // as the delete left it: forgotten with its chapter, or another chapter's, kept.
    void deletedChaptersFiguresDoNotComeBack_data()
    {
        QTest::addColumn<QString>("studied");
        QTest::addColumn<QString>("lastTest"); // Settings1's last test afterwards, column by column
        // Nine empty columns joined by "|".
        const QString none = QStringLiteral("||||||||");
        // Deleting the last test's chapter empties every column.
        QTest::newRow("the last test's chapter") << "Ohm's Law" << none;
        // Deleting another chapter keeps figuresBank's last test word for word.
        QTest::newRow("another chapter")
            << "Road Signs"
            << "Ohm's Law|2|1|1|50|2|03:15|Saturday, December 12, 2026|8:30:00 AM";
    }
    void deletedChaptersFiguresDoNotComeBack()
    {
        QFETCH(QString, studied);
        QFETCH(QString, lastTest);
        frmContents &w = m_program.showContents(figuresBank());
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        testing::clickListRow(w, u"List1", studied);
        QTest::mouseClick(w.control(u"cmdLoadChapter"), Qt::LeftButton);
        QVERIFY(testing::settle());
        frmMain *study = platform::existing<frmMain>();
        QVERIFY(study);
        // One right answer, one wrong: figures a stored test would keep.
        testing::clickRadio(*study, study->text(u"txtAnswer"));
        QTest::mouseClick(study->control(u"cmdAnswer2"), Qt::LeftButton);
        testing::nextQuestion(*study);
        testing::clickRadio(*study, testing::wrongLetter(study->text(u"txtAnswer")));
        QTest::mouseClick(study->control(u"cmdAnswer2"), Qt::LeftButton);
        QVERIFY(testing::settle());
        QCOMPARE(study->text(u"txtCount1"), QStringLiteral("2"));
        clearDialogs();

        w.show();
        testing::clickListRow(w, u"List1", studied);
        answer({true});
        // The studied chapter is deleted while its study window is open, and the window closes.
        QTest::mouseClick(w.control(u"cmdDelete"), Qt::LeftButton);
        QVERIFY(testing::settle());
        QTRY_VERIFY(!platform::existing<frmMain>());
        // The visit stores nothing, so Settings1 stays as the delete left it.
        QCOMPARE(
            cell("select Chapter || '|' || Total || '|' || Correct || '|' || Incorrect || '|' || Score || "
                 "'|' || Count || '|' || balloon || '|' || Date1 || '|' || Time1 from Settings1"),
            lastTest);
        data::Database bankNow;
        QVERIFY(bankNow.open(m_program.bankFile()));
        const contents::LastSession last = contents::readLastSession(bankNow);
        QCOMPARE(w.text(u"staScores2"), contents::lastSessionValues(last));
        // A kept last test ends the case; the rest checks the emptied one.
        if (!last.chapter.isEmpty())
            return;

        // No test to resume, and none to print.
        clearDialogs();
        // Neither Resume Test nor Print may open a window or store anything; each gives one
        // notice.
        QTest::mouseClick(w.control(u"cmdReLoad"), Qt::LeftButton);
        QVERIFY(testing::settle());
        QTest::mouseClick(w.control(u"cmdPrint"), Qt::LeftButton);
        QVERIFY(testing::settle());
        QCOMPARE(m_doubles.dialogs->notices,
                 (QStringList{"There is no saved test to resume.", "There is no saved test to print."}));
        QVERIFY(!platform::existing<frmMain>());
        QCOMPARE(cell("select Chapter || Total || Correct || Incorrect || Score || Count from Settings1"),
                 QString());
    }

    // The reports print the stored last test; without one neither opens a study
    // window on no chapter, nor prints, nor stores anything: one notice, as Resume
    // Test gives one.
    void printWithoutALastTestIsRefused_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("how");
        // Each button meets the three ways of having no last test.
        for (const char *button : {"cmdPrint", "cmdReport2"}) {
            QTest::addRow("%s, never stored", button) << button << "never stored";
            QTest::addRow("%s, its chapter deleted", button) << button << "deleted";
            // The row as the bank is shipped names its first chapter, but no test was taken.
            QTest::addRow("%s, a bank as shipped", button) << button << "shipped";
        }
    }
    void printWithoutALastTestIsRefused()
    {
        QFETCH(QString, button);
        QFETCH(QString, how);
        const bool deleted = how == "deleted";
        bankgen::Bank bank = figuresBank();
        // Default Settings stand for the bank as shipped.
        if (how == "shipped")
            bank.settings = bankgen::Settings();
        m_program.makeProgramFolder(bank);
        // Another writer empties all nine columns before the window opens.
        if (how == "never stored")
            testing::verifyOtherWrites(
                "foreign", m_program.bankFile(),
                "update Settings1 set Chapter = '', Total = '', Correct = '', Incorrect = "
                "'', Score = '', Count = '', balloon = '', Date1 = '', Time1 = ''");
        frmContents &w = form<frmContents>();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Deleting Ohm's Law, the last test's chapter, empties the last test through the window.
        if (deleted) {
            testing::clickListRow(w, u"List1", QStringLiteral("Ohm's Law"));
            answer({true});
            QTest::mouseClick(w.control(u"cmdDelete"), Qt::LeftButton);
            QVERIFY(testing::settle());
        }
        // chkQuestions is checked so the refusal can be shown to leave it checked.
        QTest::mouseClick(w.control(u"chkQuestions"), Qt::LeftButton);
        QVERIFY(w.ctl<QCheckBox>(u"chkQuestions")->isChecked());
        // coalesce keeps a NULL Chapter from making the whole concatenation NULL. The snapshot
        // shows that the refusal stores nothing.
        const QString settings =
            cell("select group_concat(coalesce(Chapter, '') || Total || Correct || Incorrect || "
                 "Score || Count || balloon || Date1 || Time1) from Settings1");
        const QString choice = w.text(u"txtK");
        clearDialogs();

        // Expects one notice, no confirmation, no study window, and the contents window still
        // shown with its choice.
        QTest::mouseClick(w.control(button), Qt::LeftButton);
        QVERIFY(testing::settle());
        QCOMPARE(m_doubles.dialogs->notices, QStringList{"There is no saved test to print."});
        QVERIFY(m_doubles.dialogs->confirms.isEmpty());
        QVERIFY(!platform::existing<frmMain>());
        QVERIFY(w.isVisible());
        QCOMPARE(
            cell("select group_concat(coalesce(Chapter, '') || Total || Correct || Incorrect || Score || "
                 "Count || balloon || Date1 || Time1) from Settings1"),
            settings);
        QVERIFY(w.ctl<QCheckBox>(u"chkQuestions")->isChecked());
        QCOMPARE(w.text(u"txtK"), choice);
    }
};

STUDIARY_TEST_MAIN(TestChapterRoads)
#include "test_chapter_roads.moc"

/*
 * Drives the chapter maintenance group of the contents window (adding, deleting, renaming, merging
 * and copying chapters) through its buttons and checks the bank file afterwards with SQL read
 * through a separate connection. Each test builds a fresh program folder from a generated bank,
 * presses controls, answers the queued confirm questions, and compares notices, questions asked,
 * list rows and table contents. Refusals are forced by triggers written into the bank behind the
 * program, or by another connection holding the bank's write lock. The snapshot string taken
 * before and after an operation proves that a refused or declined change left every question and
 * chapter row as it was.
 */
#include "app/database_guard.h"
#include "bank/bank.h"
#include "contents/chapter_rules.h"
#include "contents/frm_contents.h"
#include "data/database.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/real_services.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "study/frm_main.h"
#include "support/busy_bank.h"
#include "support/key_answerer.h"
#include "support/other_writer.h"
#include "support/program_fixture.h"
#include "support/record_values.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/window_test.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

using platform::form;
using testing::listRows;

namespace {

// A carriage return, which joins the two parts of the program's two-line notices and questions,
// such as the creation question and the merge announcement.
const QString CR(QChar(13));
// The start of the notice of a write the bank did not take.
QString notStored(const QString &what)
{
    // Tests append the bank's own error text to this prefix, for example the 'full' message that a
    // trigger raises, giving "... was not stored: full".
    return what + QStringLiteral(" was not stored: ");
}

// Safety Rules (4), Ohm's Law (3, and one more filed as "OHM'S LAW"), Road
// Signs (2), the core chapter Salvage (1). The Ohm's Law questions carry every
// column, so a copy shows which of them travel.
bankgen::Bank fixtureBank()
{
    // After this, Ohm's Law holds 4 questions when names are matched ignoring case. In all the
    // bank holds 4 + 3 + 1 + 2 + 1 = 11 questions, which is the total that several tests expect to
    // stay unchanged.
    bankgen::Bank bank = testing::fixtureBank();
    bank.addQuestions(QStringLiteral("OHM'S LAW"), 1);
    bank.addChapter(QStringLiteral("Salvage"), 1);
    // Indices 4 to 6 are zero-based positions in the question list, so they are the three
    // questions filed exactly as "Ohm's Law". The copy test reads these columns back to see which
    // ones a copy keeps (memo, FF) and which it leaves empty or resets.
    for (int i = 4; i <= 6; ++i) {
        bankgen::Question &q = bank.questions[i];
        q.memo = QStringLiteral("memo %1").arg(i);
        q.remember = QStringLiteral("X");
        q.ff = QStringLiteral("2");
        q.teach = QStringLiteral("teach");
        q.picture = QStringLiteral("pic.png");
        q.video = QStringLiteral("clip.mov");
        q.x = QStringLiteral("X");
        q.elephant = QStringLiteral("E");
        q.e = QStringLiteral("1");
        q.snoop = QStringLiteral("S");
        q.xx = QStringLiteral("XX");
    }
    return bank;
}

// Questions under a name Chapters lacks, and bank-wide numbers held twice.
const QString kOrphans =
    QStringLiteral("select count(*) from Questions q where not exists "
                   "(select 1 from Chapters c where upper(c.Chapter) = upper(q.Chapter))");
// Groups by the trimmed Call, so two numbers that differ only in surrounding blanks still count as
// one shared number; a result of 0 means every bank-wide number appears once.
const QString kSharedCalls = QStringLiteral(
    "select count(*) from (select Call from Questions group by trim(Call) having count(*) > 1)");

QString quoted(const QString &text)
{
    // Turns a chapter name into the SQL literal the helpers below append to their statements; many
    // of the names contain apostrophes, as in Ohm's Law.
    return testing::quotedText(text);
}

} // namespace

// Each slot opens its own program folder through open(), so no bank state carries from one test to
// the next; m_program and m_doubles come from the WindowTest base.
class TestChapterMaintenance : public testing::WindowTest
{
    Q_OBJECT

    QString m_bankFile;

    // Must run before any other helper, because m_bankFile is set here and refuse(), the busy-bank
    // tests and file removal all act on it; the default argument is the fixture bank above.
    frmContents &open(const bankgen::Bank &bank = fixtureBank())
    {
        m_bankFile = m_program.makeProgramFolder(bank);
        return form<frmContents>();
    }
    // Reads one value of a query through the program fixture; count() converts it, so a statement
    // that returns no row reads as 0.
    QString cell(const QString &sql) const { return m_program.cell(sql); }
    int count(const QString &sql) const { return cell(sql).toInt(); }
    // Matches the chapter name exactly, case included, so the extra "OHM'S LAW" question is not
    // counted under "Ohm's Law" here.
    int questionsFiledAs(const QString &chapter) const
    {
        return count("select count(*) from Questions where Chapter = " + quoted(chapter));
    }
    int chapterRowsNamed(const QString &chapter) const
    {
        return count("select count(*) from Chapters where Chapter = " + quoted(chapter));
    }
    // The question numbers of a chapter (upper-cased name), in numeric order.
    QString chapterNumbers(const QString &upper) const
    {
        // Sorting by cast(QNUM as integer) keeps "10" after "9"; merge and copy tests use the
        // result to show that new questions continue a chapter's numbering with no gaps and no
        // duplicates.
        return cell(
            "select group_concat(QNUM, ',') from (select QNUM from Questions where upper(Chapter) = " +
            quoted(upper) + " order by cast(QNUM as integer))");
    }
    // Every question and chapter row as the bank holds it, read through a connection of its own.
    QString snapshot() const
    {
        // Joins every question as ID:Chapter:QNUM:Call and every chapter as ID:Chapter, with '#'
        // between the two tables; an equal string before and after an operation shows that no row
        // was added, removed or altered.
        return cell("select group_concat(ID || ':' || Chapter || ':' || QNUM || ':' || Call, '|') from "
                    "Questions") +
               '#' + cell("select group_concat(ID || ':' || Chapter, '|') from Chapters");
    }
    // A trigger added behind the program's back makes the bank refuse a write.
    void refuse(const QString &trigger)
    {
        // Opens a separate connection on the bank file, so the trigger reaches the file while the
        // contents window stays unaware of it; the trigger's RAISE text later appears at the end
        // of the notice.
        data::Database db;
        QVERIFY(db.open(m_bankFile));
        QVERIFY2(db.executeWithoutPremise(trigger), qPrintable(db.lastError()));
    }
    // Queues answers in order for the confirm questions the next action asks; answer({true,
    // false}) says Yes to the first question and No to the second.
    void answer(std::initializer_list<bool> answers)
    {
        for (bool a : answers)
            m_doubles.dialogs->answers.enqueue(a);
    }
    // Chooses source in the list and opens the mode of button with destination typed.
    void enterMode(frmContents &w, const QString &source, QStringView button, const QString &destination)
    {
        // Source is chosen first because the mode buttons act only on a chapter chosen in the
        // list; the destination is typed only after the button has shown the rename field.
        testing::chooseChapter(w, source);
        w.press(button);
        w.setText(u"txtRename", destination);
    }
    // The group as the opening leaves it; the four buttons that act on a chapter
    // are offered alike, while one is chosen in the list.
    void verifyNeutral(frmContents &w)
    {
        QCOMPARE(w.text(u"lblSelect"), QString());
        QCOMPARE(w.text(u"lblSource"), QStringLiteral("Source"));
        QCOMPARE(w.text(u"txtRename"), QString());
        QVERIFY(!w.ownVisible(u"txtRename"));
        QVERIFY(!w.ownVisible(u"cmdRename"));
        QVERIFY(!w.ownVisible(u"lblDes"));
        QVERIFY(w.isControlEnabled(u"cmdNew"));
        const auto *list = w.ctl<platform::ListBox>(u"List1");
        // Nothing is chosen when the list has no selected row (index below 0); the name field must
        // then be empty and the four chapter buttons disabled, and with a row chosen it must hold
        // that row's text with all four enabled.
        const QString chosen = list->listIndex() < 0 ? QString() : list->selectedText();
        QCOMPARE(w.text(u"txtNewChapter"), chosen);
        for (const char *b : {"cmdDelete", "cmdInput", "cmdMerge", "cmdCopy"})
            QVERIFY2(w.isControlEnabled(QString::fromLatin1(b)) == !chosen.isEmpty(), b);
    }

private slots:
    // Checks the statements on their own, without a window: both bind the name as their only
    // value, so an apostrophe never enters the SQL text.
    void statementsMatchIgnoringCaseAndBindTheName()
    {
        // The name travels as a value, upper-cased as UPPER() upper-cases the column.
        QCOMPARE(contents::chapterRows(QStringLiteral("Ohm's law")).text,
                 QStringLiteral("SELECT * FROM Chapters WHERE UPPER(Chapter) =  ?"));
        QCOMPARE(contents::chapterQuestions(QStringLiteral("Ohm's law")).text,
                 QStringLiteral("SELECT * FROM Questions WHERE UPPER(Chapter) = ?"));
        // "Ohm's law" is bound as "OHM'S LAW", which matches the stored "Ohm's Law" and the stored
        // "OHM'S LAW" alike.
        for (const data::Query &query : {contents::chapterRows(QStringLiteral("Ohm's law")),
                                         contents::chapterQuestions(QStringLiteral("Ohm's law"))})
            QCOMPARE(query.values, QVariantList{QStringLiteral("OHM'S LAW")});
    }

    // ---- Adding ----

    void addNewChapterOpensTheNameField()
    {
        // A chapter is chosen first to show that New clears the name field the choice had filled
        // and disables Delete while a name is being entered.
        frmContents &w = open();
        testing::chooseChapter(w, QStringLiteral("Road Signs"));
        w.press(u"cmdNew");
        QCOMPARE(w.text(u"txtNewChapter"), QString());
        QVERIFY(w.isControlEnabled(u"txtNewChapter"));
        QVERIFY(!w.isControlEnabled(u"cmdNew"));
        QVERIFY(w.isControlEnabled(u"cmdSave"));
        QVERIFY(!w.isControlEnabled(u"cmdDelete"));
        QCOMPARE(w.text(u"lblSource"), QStringLiteral("Enter New Chapter Name Below"));
    }

    void saveStoresTheTrimmedName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("rowsAfter");
        // Each row gives what is typed, what the bank must then hold, and how many chapter rows
        // carry that stored name afterwards.
        QTest::newRow("new name") << "Kirchhoff"
                                  << "Kirchhoff" << 1;
        QTest::newRow("apostrophes") << "O'Brien's 'Rules'"
                                     << "O'Brien's 'Rules'" << 1;
        QTest::newRow("blanks around") << "  Padded  "
                                       << "Padded" << 1;
    }
    void saveStoresTheTrimmedName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(int, rowsAfter);
        frmContents &w = open();
        // The list is read before New so the test can show that Save adds exactly one row at the
        // end and nothing else.
        const QStringList rowsBefore = listRows(w, u"List1");
        w.press(u"cmdNew");
        w.setText(u"txtNewChapter", typed);
        w.press(u"cmdSave");

        QCOMPARE(chapterRowsNamed(stored), rowsAfter);
        QCOMPARE(cell("select Chapter from Chapters order by ID desc limit 1"), stored);
        // A chapter made by Save leaves the Line column null; the query returns "1" for a true
        // test.
        QCOMPARE(cell("select Line is null from Chapters order by ID desc limit 1"), QStringLiteral("1"));
        QCOMPARE(listRows(w, u"List1"), rowsBefore + QStringList{stored});
        // After Save no list row is highlighted, so the chapter buttons must stay disabled until a
        // row is clicked.
        QCOMPARE(w.ctl<platform::ListBox>(u"List1")->listIndex(), -1);
        QVERIFY(!w.isControlEnabled(u"cmdSave"));
        QVERIFY(w.isControlEnabled(u"cmdNew"));
        QVERIFY(!w.isControlEnabled(u"cmdDelete")); // no chapter is chosen in the list
        // Done: the name field holds nothing that a later Save could store again.
        verifyNeutral(w);
        QCOMPARE(w.text(u"txtNewChapter"), QString());
        QVERIFY(!w.isControlEnabled(u"txtNewChapter"));
        QVERIFY(m_doubles.dialogs->notices.isEmpty());
    }

    // Names the bank could not tell from "All" or from a chapter it holds, or no name at all.
    void saveRefusesNamesThatAreNoNewChapter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("notice");
        // The notice names the chapter as stored, so three of the rows below expect "Road Signs"
        // however the name was typed.
        const QString road = contents::existingChapterNotice("Road Signs");
        QTest::newRow("empty") << "" << QString(contents::kTypeNewName);
        QTest::newRow("blanks only") << "   " << QString(contents::kTypeNewName);
        QTest::newRow("All") << "All" << QString(contents::kAllIsNoChapterName);
        QTest::newRow("all, blanks around") << " aLL  " << QString(contents::kAllIsNoChapterName);
        QTest::newRow("listed already") << "Road Signs" << road;
        QTest::newRow("listed already, other case") << "ROAD signs" << road;
        QTest::newRow("listed already, blanks around") << "  road signs " << road;
        // Only the case differs from the stored "Ohm's Law", and the notice names the stored
        // spelling.
        QTest::newRow("apostrophe, other case")
            << "OHM'S LAW" << contents::existingChapterNotice("Ohm's Law");
    }
    void saveRefusesNamesThatAreNoNewChapter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, notice);
        frmContents &w = open();
        const QString before = snapshot();
        const QStringList rowsBefore = listRows(w, u"List1");
        w.press(u"cmdNew");
        // The name is typed key by key into the field, not set in one call as in the other save
        // tests.
        QTest::keyClicks(w.control(u"txtNewChapter"), typed);
        w.press(u"cmdSave");

        QCOMPARE(m_doubles.dialogs->notices, QStringList{notice});
        // A refused name writes nothing to either table and leaves the list as it was.
        QCOMPARE(snapshot(), before);
        QCOMPARE(listRows(w, u"List1"), rowsBefore);
        QCOMPARE(w.text(u"txtNewChapter"), typed); // kept for mending
        QVERIFY(w.isControlEnabled(u"cmdSave"));
    }

    void refusedSaveIsReportedAndNotListed()
    {
        frmContents &w = open();
        // This trigger aborts every insert into Chapters with the message 'full', so the save
        // fails inside the bank after passing every check of the name.
        refuse("CREATE TRIGGER no_chapters BEFORE INSERT ON Chapters BEGIN SELECT RAISE(ABORT, 'full'); END");
        const QStringList rowsBefore = listRows(w, u"List1");
        w.press(u"cmdNew");
        w.setText(u"txtNewChapter", QStringLiteral("Kirchhoff"));
        w.press(u"cmdSave");

        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        // The notice is the fixed prefix for the chapter followed by the bank's own message from
        // the trigger.
        QCOMPARE(m_doubles.dialogs->notices.first(), notStored("The new chapter Kirchhoff") + "full");
        QCOMPARE(chapterRowsNamed(QStringLiteral("Kirchhoff")), 0);
        QCOMPARE(listRows(w, u"List1"), rowsBefore);
        QVERIFY(w.isControlEnabled(u"cmdSave")); // the name can be saved again
    }

    // After the start a bank that cannot be opened ends nothing: the save says why, the name stays.
    void saveWithoutTheBankFileSaysWhy()
    {
        frmContents &w = open();
        const QStringList rowsBefore = listRows(w, u"List1");
        // The file is removed after the window opened, so the failure happens at Save, not at the
        // start.
        QVERIFY(QFile::remove(m_bankFile));
        w.press(u"cmdNew");
        w.setText(u"txtNewChapter", QStringLiteral("Kirchhoff"));
        w.press(u"cmdSave");
        QCOMPARE(
            m_doubles.dialogs->notices,
            QStringList{"The new chapter Kirchhoff was not stored: The question bank QVR1D.rsd is missing "
                        "from the program's folder."});
        // The program asks for no quit: a missing bank at this point is reported and the window
        // stays usable.
        QCOMPARE(m_program.quits(), QList<int>{});
        QCOMPARE(listRows(w, u"List1"), rowsBefore);
        QCOMPARE(w.text(u"txtNewChapter"), QStringLiteral("Kirchhoff"));
        QVERIFY(w.isControlEnabled(u"cmdSave"));
    }

    // ---- Deleting ----

    // Yes acts on what the question asked about: the chapter's row and the questions it
    // held then. Another program's change while the question waits writes nothing of
    // the operation; one notice says what changed, and Delete asks again over the bank
    // as it is now (No here).
    void aConfirmActsOnWhatItAsked_data()
    {
        // Each row gives the button that starts the operation, the SQL another program runs while
        // the question is open, the notice expected, and how many confirm questions are asked in
        // all.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("told");
        QTest::addColumn<int>("asked");
        // Moves the 2 Road Signs questions into Ohm's Law, so the chapter grows from 4 to 6
        // questions (3 exact plus the "OHM'S LAW" one, then 2 more), as the grown notice states.
        const QString merged = "UPDATE Questions SET Chapter = 'Ohm''s Law' WHERE Chapter = 'Road Signs'";
        // Renames the chapter row and every question matched ignoring case, so the name the
        // question asked about no longer exists.
        const QString renamed =
            "UPDATE Chapters SET Chapter = 'Ohm''s Rules' WHERE Chapter = 'Ohm''s Law';"
            "UPDATE Questions SET Chapter = 'Ohm''s Rules' WHERE upper(Chapter) = 'OHM''S LAW'";
        const QString grown =
            "Chapter Ohm's Law now holds 6 questions (4 when you were asked): another program "
            "changed it meanwhile; ";
        const QString gone = "Another program renamed chapter Ohm's Law to Ohm's Rules meanwhile; ";
        // Only the Delete rows expect a second question: the renewed question is answered No from
        // the queue, so 2 questions are asked.
        QTest::newRow("delete, merged into it")
            << "cmdDelete" << merged << grown + "the chapter was not deleted." << 2;
        QTest::newRow("delete, renamed")
            << "cmdDelete" << renamed << gone + "the chapter was not deleted." << 2;
        QTest::newRow("rename, merged into it")
            << "cmdInput" << merged << grown + "the chapter was not renamed." << 1;
        QTest::newRow("merge, renamed") << "cmdMerge" << renamed << gone + "no questions were merged." << 1;
        QTest::newRow("copy, renamed") << "cmdCopy" << renamed << gone + "no questions were copied." << 1;
    }
    void aConfirmActsOnWhatItAsked()
    {
        QFETCH(QString, button);
        QFETCH(QString, meanwhile);
        QFETCH(int, asked);
        frmContents &w = open();
        if (button == QLatin1String("cmdDelete")) {
            testing::chooseChapter(w, QStringLiteral("Ohm's Law"));
        } else {
            enterMode(w, QStringLiteral("Ohm's Law"), button,
                      button == QLatin1String("cmdInput") ? QStringLiteral("Ohm Again")
                                                          : QStringLiteral("Safety Rules"));
        }
        const QString bankFile = m_bankFile;
        // Runs each time a confirm question is asked, which is the moment another program's write
        // must land to show that the answer is checked against the bank as it is then.
        m_doubles.dialogs->whileAsked = [bankFile, meanwhile](const QString &) {
            testing::verifyOtherWrites(QStringLiteral("copy"), bankFile, meanwhile);
        };
        // Yes goes to the first question and No to a renewed Delete question; the rename, merge
        // and copy rows ask only once, so their No is never read.
        answer({true, false});
        // Delete acts at once through cmdDelete, while rename, merge and copy act only when
        // cmdRename commits the mode.
        QTest::mouseClick(w.control(button == QLatin1String("cmdDelete") ? u"cmdDelete" : u"cmdRename"),
                          Qt::LeftButton);
        // settle() lets queued events run, so a notice raised after the click has been recorded
        // before it is checked.
        QVERIFY(testing::settle());
        QVERIFY(!m_doubles.dialogs->notices.isEmpty());
        QTEST(m_doubles.dialogs->notices.last(), "told");
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QCOMPARE(m_doubles.dialogs->confirms.size(), asked);
        // The bank holds the other program's change alone: 11 questions, none renamed here.
        QCOMPARE(count("select count(*) from Questions"), 11);
        QCOMPARE(questionsFiledAs(QStringLiteral("Ohm Again")), 0);
        QCOMPARE(count(kOrphans), 0);
        QCOMPARE(count(kSharedCalls), 0);
        QCOMPARE(count("select count(*) from Chapters"), 4);
    }

    void deleteChapter_data()
    {
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("questionsLeft");
        QTest::addColumn<QStringList>("listAfter");
        // The list order the fixture bank produces, which the "answered No" row expects to find
        // unchanged.
        const QStringList all{"Safety Rules", "Ohm's Law", "Road Signs", "Salvage"};
        // The questions filed as "OHM'S LAW" belong to Ohm's Law too.
        QTest::newRow("every question, any case")
            << "Ohm's Law" << true << 11 - 4 << QStringList{"Safety Rules", "Road Signs", "Salvage"};
        // Salvage is one of the core chapters, yet deleting it is allowed here and removes its
        // single question, leaving 10.
        QTest::newRow("core chapter")
            << "Salvage" << true << 10 << QStringList{"Safety Rules", "Ohm's Law", "Road Signs"};
        QTest::newRow("answered No") << "Ohm's Law" << false << 11 << all;
    }
    void deleteChapter()
    {
        QFETCH(QString, chapter);
        QFETCH(bool, yes);
        QFETCH(int, questionsLeft);
        QFETCH(QStringList, listAfter);
        frmContents &w = open();
        testing::chooseChapter(w, chapter);
        answer({yes});
        w.press(u"cmdDelete");

        // One stray Return must not delete a chapter with all its questions.
        QCOMPARE(m_doubles.dialogs->confirmDefaults, QList{platform::Dialogs::Default::No});
        QCOMPARE(m_doubles.dialogs->confirms,
                 QStringList{"Do you really want to delete chapter " + chapter +
                             "? This process will remove not only the chapter, but all the questions "
                             "associated with this chapter.  This process cannot be undone."});
        QCOMPARE(count("select count(*) from Questions"), questionsLeft);
        QCOMPARE(count("select count(*) from Chapters"), listAfter.size());
        QCOMPARE(listRows(w, u"List1"), listAfter);
        // After Yes the chapter is gone and nothing is chosen, so Delete is disabled; after No the
        // chapter is still chosen and Delete stays enabled.
        QCOMPARE(w.isControlEnabled(u"cmdDelete"), !yes);
        // A deleted chapter is no choice any more: the whole bank is, and nothing is highlighted.
        const bool gone = listAfter.size() < 4;
        for (const char16_t *field : {u"txtChapter", u"txtK"})
            QCOMPARE(w.text(field), gone ? QStringLiteral("All") : chapter);
        if (gone)
            QVERIFY(
                w.text(u"staCount").startsWith("All has " + QString::number(questionsLeft) + " questions."));
        if (gone)
            QCOMPARE(w.text(u"txtNewChapter"), QString());
        if (gone)
            QCOMPARE(w.ctl<platform::ListBox>(u"List1")->listIndex(), -1);
    }

    // Delete, Rename, Merge and Copy act on the chapter chosen in the list and are
    // offered alike: never on "All" after "Find All", never on a name typed into the
    // chapter field, and on none at the opening, which chooses no row.
    void operationsActOnTheChapterChosenInTheList_data()
    {
        // Each step is one user action; "row:" clicks that list row and "type:" replaces the text
        // of the chapter field.
        QTest::addColumn<QStringList>("steps"); // "row:<name>", "find all", "type:<text>"
        QTest::addColumn<QString>("chosen");    // what the group acts on; empty: nothing
        QTest::newRow("at the opening") << QStringList{} << "";
        // "Find All" after a row was clicked removes the choice, so none of the four buttons may
        // act.
        QTest::newRow("find all") << QStringList{"row:Road Signs", "find all"} << "";
        QTest::newRow("find all, a chapter's name typed")
            << QStringList{"row:Road Signs", "find all", "type:ohm's law"} << "";
        // Typing another name into the chapter field does not change the chapter the group acts
        // on, so the clicked row still counts.
        QTest::newRow("a row chosen, another name typed")
            << QStringList{"row:Road Signs", "type:Safety Rules"} << "Road Signs";
        QTest::newRow("a row chosen") << QStringList{"find all", "row:Ohm's Law"} << "Ohm's Law";
    }
    void operationsActOnTheChapterChosenInTheList()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, chosen);
        frmContents &w = open();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The opening names the last test's chapter, and chooses no row.
        const QString lastTest = w.text(u"txtChapter");
        QVERIFY2(!lastTest.isEmpty() && !data::isAll(lastTest), qPrintable(lastTest));
        for (const QString &step : steps) {
            if (step.startsWith(QLatin1String("row:"))) {
                testing::clickListRow(w, u"List1", step.mid(4));
            } else if (step == QLatin1String("find all")) {
                // The button named Reset is the one the steps call "find all".
                QTest::mouseClick(w.control(u"Reset"), Qt::LeftButton);
            } else {
                QWidget *field = w.control(u"txtChapter");
                field->setFocus();
                // Ctrl+A selects the field's current text, so the typed keys replace it instead of
                // being appended to it.
                QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(field, step.mid(5));
            }
        }
        for (const char *b : {"cmdDelete", "cmdInput", "cmdMerge", "cmdCopy"})
            QVERIFY2(w.isControlEnabled(QString::fromLatin1(b)) == !chosen.isEmpty(), b);
        QCOMPARE(w.text(u"txtNewChapter"), chosen);
        const int chapters = count("select count(*) from Chapters");
        const QString before = snapshot();

        // With nothing chosen the button is disabled, so the click is replaced by w.press, which
        // reaches the handler directly; the handler must still refuse before asking.
        if (chosen.isEmpty()) {
            // Reached by code all the same, Delete names what is missing and deletes nothing.
            answer({true});
            w.press(u"cmdDelete");
            QCOMPARE(m_doubles.dialogs->notices, QStringList{contents::kSelectToDelete});
            QVERIFY(m_doubles.dialogs->confirms.isEmpty());
            QCOMPARE(snapshot(), before);
            return;
        }
        answer({true});
        QTest::mouseClick(w.control(u"cmdDelete"), Qt::LeftButton);
        // A real click on the enabled button asks the delete question for the chosen chapter and,
        // answered Yes, removes its row and every question matched ignoring case.
        QCOMPARE(m_doubles.dialogs->confirms, QStringList{contents::deleteQuestion(chosen)});
        QCOMPARE(chapterRowsNamed(chosen), 0);
        QCOMPARE(count("select count(*) from Chapters"), chapters - 1);
        QCOMPARE(count("select count(*) from Questions where upper(Chapter) = upper(" + quoted(chosen) + ")"),
                 0);
        verifyNeutral(w);
    }

    // Every question and notice of the group fits the screen: a chapter's name,
    // pasted or stored by another program, is shown on one line, cut with "…".
    void longNamesAreShortenedInTheBoxes_data()
    {
        // Each row gives the button that starts the operation and whether the long name arrives
        // pasted into the destination field or is already stored as a chapter.
        QTest::addColumn<QString>("button"); // cmdDelete, or the mode Commit runs
        QTest::addColumn<bool>("pasted");    // the name pasted as destination, or the chosen chapter's
        QTest::newRow("delete a chapter stored so") << "cmdDelete" << false;
        QTest::newRow("rename a chapter stored so") << "cmdInput" << false;
        QTest::newRow("merge into a name pasted") << "cmdMerge" << true;
        QTest::newRow("copy into a name pasted") << "cmdCopy" << true;
        QTest::newRow("rename to a name pasted") << "cmdInput" << true;
    }
    void longNamesAreShortenedInTheBoxes()
    {
        QFETCH(QString, button);
        QFETCH(bool, pasted);
        // Five megabytes, lines and all, as a careless paste brings them.
        const QString huge = QStringLiteral("A chapter name that goes on\n").repeated(5 * 1024 * 1024 / 28);
        // 2000 copies of "Long " make 10000 characters, followed by a line break and "End".
        const QString stored = QStringLiteral("Long ").repeated(2000) + QStringLiteral("\nEnd");
        bankgen::Bank bank = fixtureBank();
        // The long chapter is appended after the fixture's chapters, so it is the last list row,
        // the one picked when nothing is pasted.
        bank.addChapter(stored, 2);
        frmContents &w = open(bank);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QString before = snapshot();
        // Real message boxes replace the test dialogs, and the KeyAnswerer presses Escape on each
        // box, recording its text and frame so the shown size can be measured.
        platform::install(platform::makeMessageBoxDialogs());
        testing::KeyAnswerer escape(Qt::Key_Escape);

        auto *list = w.ctl<platform::ListBox>(u"List1");
        // Row 1 is Ohm's Law in the fixture's order; the pasted rows act from it, and the other
        // rows act on the long stored name in the last row.
        const int row = pasted ? 1 : list->rowCount() - 1;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->topLevelItem(row)).center());
        QTest::mouseClick(w.control(button), Qt::LeftButton);
        if (button != QLatin1String("cmdDelete")) {
            if (pasted) {
                QGuiApplication::clipboard()->setText(huge);
                w.control(u"txtRename")->setFocus();
                QTest::keyClick(w.control(u"txtRename"), Qt::Key_V, Qt::ControlModifier);
                // The paste must put more than the shown length into the field, or the shortening
                // would not be tested.
                QVERIFY(w.text(u"txtRename").size() > platform::kShownNameLength);
            } else {
                // A short destination is typed so that only the source's long name can make the
                // question long.
                QTest::keyClicks(w.control(u"txtRename"), QStringLiteral("Short"));
            }
            QTest::mouseClick(w.control(u"cmdRename"), Qt::LeftButton);
        }
        QVERIFY(testing::settle());
        // Exactly one box appears: Escape answers its question No, so no second question or notice
        // follows.
        QCOMPARE(escape.texts.size(), 1);
        const QString text = escape.texts.first();
        QVERIFY2(text.contains(QChar(0x2026)), qPrintable(text));
        // The limit allows two shortened names (such as source and destination) plus up to 300
        // characters of fixed text.
        QVERIFY2(text.size() < 2 * platform::kShownNameLength + 300, qPrintable(text));
        QVERIFY(!text.contains(QLatin1Char('\n')));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The box's frame has to fit inside the primary screen's available area in both
        // directions.
        QVERIFY2(escape.frames.first().height() <= screen.height() &&
                     escape.frames.first().width() <= screen.width(),
                 qPrintable(QStringLiteral("%1x%2")
                                .arg(escape.frames.first().width())
                                .arg(escape.frames.first().height())));
        // Escape answered No: nothing changed, and the group is ready for the next try.
        QCOMPARE(snapshot(), before);
    }

    // A second chapter row differing from "Road Signs" only in case is appended to the fixture's
    // chapters.
    void deleteTakesTheFirstOfTwoRowsOnly()
    {
        bankgen::Bank bank = fixtureBank();
        bank.chapters.append(QStringLiteral("road signs"));
        frmContents &w = open(bank);
        testing::chooseChapter(w, QStringLiteral("road signs"));
        answer({true});
        w.press(u"cmdDelete");
        // Delete removes one row only: the earlier "Road Signs" row goes, although the lower-case
        // name was chosen, and the appended lower-case row stays.
        QCOMPARE(chapterRowsNamed(QStringLiteral("Road Signs")), 0);
        QCOMPARE(chapterRowsNamed(QStringLiteral("road signs")), 1);
        QCOMPARE(listRows(w, u"List1"), (QStringList{"Safety Rules", "Ohm's Law", "Road Signs", "Salvage"}));
    }

    void refusedDeleteKeepsTheChapter()
    {
        frmContents &w = open();
        // The trigger refuses the removal of any question numbered 2, so the delete of Ohm's Law
        // fails part way through its questions.
        refuse("CREATE TRIGGER keep BEFORE DELETE ON Questions WHEN old.QNUM = '2' "
               "BEGIN SELECT RAISE(ABORT, 'kept'); END");
        testing::chooseChapter(w, QStringLiteral("Ohm's Law"));
        answer({true});
        w.press(u"cmdDelete");
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QCOMPARE(m_doubles.dialogs->notices.first(), notStored("The deletion of chapter Ohm's Law") + "kept");
        // Since the delete is refused as a whole, the chapter row, its list entry and the choice
        // that enables Delete all remain.
        QCOMPARE(chapterRowsNamed(QStringLiteral("Ohm's Law")), 1);
        QVERIFY(listRows(w, u"List1").contains(QStringLiteral("Ohm's Law")));
        QVERIFY(w.isControlEnabled(u"cmdDelete"));
    }

    // ---- Modes ----

    void modesSetTheGroup_data()
    {
        // Each row gives the mode button, the title it shows in lblSelect, and whether Copy stays
        // enabled while that mode is open.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("copyEnabled");
        // Rename leaves Copy enabled; Merge and Copy disable it together with the other four
        // buttons.
        QTest::newRow("Rename") << "cmdInput"
                                << "Rename" << true;
        QTest::newRow("Merge") << "cmdMerge"
                               << "Merge" << false;
        QTest::newRow("Copy") << "cmdCopy"
                              << "Copy" << false;
    }
    void modesSetTheGroup()
    {
        QFETCH(QString, button);
        QFETCH(QString, mode);
        QFETCH(bool, copyEnabled);
        frmContents &w = open();
        // "Somewhere" is typed as destination so that Cancel can be shown to clear the rename
        // field as well.
        enterMode(w, QStringLiteral("Road Signs"), button, QStringLiteral("Somewhere"));
        QCOMPARE(w.text(u"lblSelect"), mode);
        QCOMPARE(w.text(u"lblSource"), QStringLiteral("Source Chapter"));
        QVERIFY(w.ownVisible(u"txtRename"));
        QVERIFY(w.ownVisible(u"lblDes"));
        QVERIFY(w.ownVisible(u"cmdRename"));
        QVERIFY(w.isControlEnabled(u"cmdRename"));
        for (const char *b : {"cmdNew", "cmdDelete", "cmdInput", "cmdMerge"})
            QVERIFY2(!w.isControlEnabled(QString::fromLatin1(b)), b);
        QCOMPARE(w.isControlEnabled(u"cmdCopy"), copyEnabled);

        // Cancel returns the group to the state the opening leaves, without writing or telling
        // anything.
        w.press(u"cmdCancel");
        verifyNeutral(w);
        QVERIFY(m_doubles.dialogs->notices.isEmpty());
    }

    // Cancel ends the new name too: nothing typed for it waits to be saved later.
    void cancelEndsANameBeingEntered()
    {
        frmContents &w = open();
        w.show();
        // The window is shown and real mouse clicks and keys are used, so the name is entered as a
        // user would type it.
        QTest::mouseClick(w.control(u"cmdNew"), Qt::LeftButton);
        QTest::keyClicks(w.control(u"txtNewChapter"), QStringLiteral("Kirchhoff"));
        QTest::mouseClick(w.control(u"cmdCancel"), Qt::LeftButton);
        verifyNeutral(w);
        QVERIFY(!w.isControlEnabled(u"cmdSave"));
        QVERIFY(!w.isControlEnabled(u"txtNewChapter"));
        QCOMPARE(w.text(u"txtNewChapter"), QString());
        QCOMPARE(chapterRowsNamed(QStringLiteral("Kirchhoff")), 0);
    }

    void renameRefusesCoreChapters_data()
    {
        // Each row gives a chapter name and whether Rename must refuse it as a core chapter.
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<bool>("refused");
        QTest::newRow("first") << "Quorvane Company Basics" << true;
        // Case is ignored when matching core chapters, so "sALVAGE" is refused like Salvage.
        QTest::newRow("other case") << "sALVAGE" << true;
        // Blanks inside a name count: the two-blank spelling is a core chapter here while the
        // one-blank spelling is not.
        QTest::newRow("two blanks") << "Ventilation Rules and  Equipment" << true;
        QTest::newRow("one blank") << "Ventilation Rules and Equipment" << false;
        QTest::newRow("last") << "Roof Ventilation Techniques" << true;
        QTest::newRow("no core chapter") << "Road Signs" << false;
    }
    void renameRefusesCoreChapters()
    {
        QFETCH(QString, chapter);
        QFETCH(bool, refused);
        bankgen::Bank bank = fixtureBank();
        // Names that are not yet in the fixture are appended, so the chapter can be chosen in the
        // list.
        if (!bank.chapters.contains(chapter))
            bank.chapters.append(chapter);
        frmContents &w = open(bank);
        testing::chooseChapter(w, chapter);
        w.press(u"cmdInput");
        // A refusal shows a notice and does not open the mode, so lblSelect stays empty and New
        // stays enabled.
        QCOMPARE(m_doubles.dialogs->notices,
                 refused ? QStringList{"Cannot Delete Or Rename A Core Chapter"} : QStringList{});
        QCOMPARE(w.text(u"lblSelect"), refused ? QString() : QStringLiteral("Rename"));
        QCOMPARE(w.isControlEnabled(u"cmdNew"), refused);
        // The list of core chapters holds 17 names.
        QCOMPARE(contents::coreChapters().size(), 17);
    }

    void renameMovesQuestionsAndKeepsThePlace()
    {
        bankgen::Bank bank = fixtureBank();
        // The last test is stored in upper case, so the rename has to match it ignoring case in
        // order to carry it to the new name.
        bank.settings.lastChapter = QStringLiteral("OHM'S LAW"); // the last test, matched ignoring case
        frmContents &w = open(bank);
        // The chapter's ID is kept so the test can show the rename changed this row in place
        // instead of adding a new one.
        const QString chapterId = cell("select ID from Chapters where Chapter = 'Ohm''s Law'");
        // The destination carries blanks around it, which are trimmed before the name is stored
        // and before it appears in the question.
        enterMode(w, QStringLiteral("Ohm's Law"), u"cmdInput", QStringLiteral("  Kirchhoff's Rules "));
        answer({true});
        w.press(u"cmdRename");

        QCOMPARE(m_doubles.dialogs->confirms,
                 QStringList{"Do you really want to rename chapter Ohm's Law to Kirchhoff's Rules? "});
        QVERIFY(m_doubles.dialogs->notices.isEmpty());
        // 4 questions move: the 3 exact "Ohm's Law" ones and the one filed as "OHM'S LAW".
        QCOMPARE(questionsFiledAs(QStringLiteral("Kirchhoff's Rules")), 4);
        QCOMPARE(count("select count(*) from Questions where upper(Chapter) = 'OHM''S LAW'"), 0);
        QCOMPARE(cell("select Chapter from Chapters where ID = " + chapterId),
                 QStringLiteral("Kirchhoff's Rules"));
        QCOMPARE(listRows(w, u"List1"),
                 (QStringList{"Safety Rules", "Kirchhoff's Rules", "Road Signs", "Salvage"}));
        verifyNeutral(w);
        // The choice follows the new name, and so do the list, the statistics and the last test.
        for (const char16_t *field : {u"txtChapter", u"txtK", u"txtNewChapter"})
            QCOMPARE(w.text(field), QStringLiteral("Kirchhoff's Rules"));
        // The renamed chapter keeps its place in the list, second of the four, and stays
        // highlighted.
        QCOMPARE(w.ctl<platform::ListBox>(u"List1")->listIndex(), 1);
        QVERIFY(w.text(u"staCount").startsWith(QLatin1String("Kirchhoff's Rules has 4 questions.")));
        // The last test's chapter in Settings1 now holds the new name, so a later resume finds it.
        QCOMPARE(cell("select Chapter from Settings1"), QStringLiteral("Kirchhoff's Rules"));
        QVERIFY(w.text(u"staScores2").startsWith(QLatin1String("Kirchhoff's Rules")));
    }

    // Every road of a rename that changes nothing.
    void renameThatChangesNothing_data()
    {
        // Each row sets whether a list row is chosen, the destination typed, the answer queued,
        // the notices and the number of questions expected, and whether the group returns to its
        // neutral state.
        QTest::addColumn<bool>("choose");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("notices");
        QTest::addColumn<int>("confirms");
        QTest::addColumn<bool>("neutral");
        QTest::newRow("answered No") << true << "Kirchhoff" << false << QStringList{} << 1 << false;
        QTest::newRow("no chapter chosen")
            << false << "Kirchhoff" << true << QStringList{contents::kSelectToRename} << 0 << false;
        QTest::newRow("no destination")
            << true << "" << true << QStringList{contents::kTypeNewName} << 0 << false;
        QTest::newRow("blanks for a destination")
            << true << "   " << true << QStringList{contents::kTypeNewName} << 0 << false;
        // A destination that matches an existing chapter ignoring case and blanks is asked about
        // once and then refused with a notice naming the stored spelling.
        QTest::newRow("existing, other case")
            << true << "road signs" << true << QStringList{contents::existingChapterNotice("Road Signs")} << 1
            << true;
        QTest::newRow("existing, blanks around")
            << true << " Road Signs " << true << QStringList{contents::existingChapterNotice("Road Signs")}
            << 1 << true;
        QTest::newRow("into All") << true << "all " << true << QStringList{contents::kAllIsNoChapterName} << 0
                                  << false;
        // Changing only the case of a name counts as naming an existing chapter, its own, so
        // nothing is renamed.
        QTest::newRow("only the case changes")
            << true << "OHM'S LAW" << true << QStringList{contents::existingChapterNotice("Ohm's Law")} << 1
            << true;
    }
    void renameThatChangesNothing()
    {
        QFETCH(bool, choose);
        QFETCH(QString, destination);
        QFETCH(bool, yes);
        QFETCH(QStringList, notices);
        QFETCH(int, confirms);
        QFETCH(bool, neutral);
        frmContents &w = open();
        const QString before = snapshot();
        if (choose)
            testing::chooseChapter(w, QStringLiteral("Ohm's Law"));
        else
            w.setText(u"txtChapter", QStringLiteral("Ohm's Law")); // the last test's chapter
        w.press(u"cmdInput");
        w.setText(u"txtRename", destination);
        answer({yes});
        w.press(u"cmdRename");

        QCOMPARE(snapshot(), before);
        QCOMPARE(m_doubles.dialogs->notices, notices);
        QCOMPARE(m_doubles.dialogs->confirms.size(), confirms);
        // An answered question ends the rename, done or not; a refusal keeps the mode to mend.
        if (neutral || confirms == 1) {
            verifyNeutral(w);
        } else {
            QCOMPARE(w.text(u"lblSelect"), QStringLiteral("Rename"));
            QVERIFY(w.isControlEnabled(u"cmdRename"));
        }
    }

    void renameOfAllIsRefused()
    {
        frmContents &w = open();
        const QString before = snapshot();
        testing::chooseChapter(w, QStringLiteral("Ohm's Law"));
        // Choosing "All" removes the chapter choice, so Rename is disabled before it is pressed.
        testing::chooseChapter(w, QStringLiteral("All")); // "Find All" leaves no chapter chosen
        QVERIFY(!w.isControlEnabled(u"cmdInput"));
        // w.press reaches the handler although the button is disabled; the refusal must come
        // before any question is asked.
        w.press(u"cmdInput");
        w.setText(u"txtRename", QStringLiteral("Kirchhoff"));
        answer({true});
        w.press(u"cmdRename");
        QCOMPARE(m_doubles.dialogs->notices, QStringList{contents::kSelectToRename});
        QVERIFY(m_doubles.dialogs->confirms.isEmpty());
        QCOMPARE(snapshot(), before);
    }

    // ---- Merging ----

    void mergeIntoAnExistingChapter_data()
    {
        // Yes and No are both run, so No can be shown to leave the bank as it was and the group
        // neutral.
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    void mergeIntoAnExistingChapter()
    {
        QFETCH(bool, yes);
        frmContents &w = open();
        const QString before = snapshot();
        // The destination is typed in lower case; the question and the moved rows must use the
        // stored spelling "Ohm's Law".
        enterMode(w, QStringLiteral("Road Signs"), u"cmdMerge", QStringLiteral("ohm's law"));
        answer({yes});
        w.press(u"cmdRename");

        // Both chapters named as the bank holds them, not as typed.
        QCOMPARE(m_doubles.dialogs->confirms,
                 QStringList{"Do you really want to merge chapter Road Signs with Ohm's Law? "});
        QCOMPARE(m_doubles.dialogs->notices,
                 yes ? QStringList{contents::mergedNotice("Road Signs", "Ohm's Law")} : QStringList{});
        verifyNeutral(w);
        if (!yes) {
            QCOMPARE(snapshot(), before);
            return;
        }
        QCOMPARE(questionsFiledAs(QStringLiteral("Road Signs")), 0);
        // Numbered after the destination's last question (4), keeping their bank-wide numbers.
        // Filed under the name as the bank holds it, not as typed.
        QCOMPARE(cell("select group_concat(ID || ':' || Chapter || ':' || QNUM || ':' || Call, '|') from "
                      "Questions where ID in (8, 9)"),
                 QStringLiteral("8:Ohm's Law:5:8|9:Ohm's Law:6:9"));
        QCOMPARE(chapterNumbers(QStringLiteral("OHM'S LAW")), QStringLiteral("1,2,3,4,5,6"));
        // Merging moves only the questions; the source chapter's row stays and so does its list
        // entry.
        QCOMPARE(chapterRowsNamed(QStringLiteral("Road Signs")), 1); // stays, without questions
        QVERIFY(listRows(w, u"List1").contains(QStringLiteral("Road Signs")));
        // The statistics are those of the emptied chapter.
        QVERIFY(w.text(u"staCount").startsWith(QLatin1String("Road Signs has 0 questions.")));
    }

    // The creation question, then the merge question of the run made on the new chapter.
    void mergeIntoANewChapter_data()
    {
        // Each row gives the destination typed, the answers to the creation and merge questions,
        // the chapter rows expected for the new name, and how many questions move there.
        QTest::addColumn<QString>("destination");
        QTest::addColumn<bool>("create");
        QTest::addColumn<bool>("merge");
        QTest::addColumn<int>("chapterRows");
        QTest::addColumn<int>("moved");
        QTest::newRow("created, merged") << "New Home" << true << true << 1 << 2;
        QTest::newRow("created, blanks around") << "  New Home " << true << true << 1 << 2;
        QTest::newRow("created, merge declined") << "New Home" << true << false << 1 << 0;
        // No question may be filed under a name Chapters lacks: a declined creation ends the merge.
        QTest::newRow("not created") << "New Home" << false << true << 0 << 0;
    }
    void mergeIntoANewChapter()
    {
        QFETCH(QString, destination);
        QFETCH(bool, create);
        QFETCH(bool, merge);
        QFETCH(int, chapterRows);
        QFETCH(int, moved);
        frmContents &w = open();
        enterMode(w, QStringLiteral("Road Signs"), u"cmdMerge", destination);
        // The first answer goes to the creation question and the second to the merge question.
        answer({create, merge});
        w.press(u"cmdRename");

        const QString named = destination.trimmed(); // as it is stored
        const QStringList asked{"You have no chapter named " + named + "." + CR +
                                    "Would you like me to create it for you?",
                                "Do you really want to merge chapter Road Signs with " + named + "? "};
        // When creation is declined, only the first question is asked.
        QCOMPARE(m_doubles.dialogs->confirms, create ? asked : asked.mid(0, 1));
        QCOMPARE(chapterRowsNamed(QStringLiteral("New Home")), chapterRows);
        QCOMPARE(questionsFiledAs(QStringLiteral("New Home")), moved);
        // Road Signs starts with 2 questions and loses exactly those that moved.
        QCOMPARE(questionsFiledAs(QStringLiteral("Road Signs")), 2 - moved);
        QCOMPARE(listRows(w, u"List1").contains(QStringLiteral("New Home")), create);
        // Only a merge that happened is announced; a chapter that was made is, in any case.
        const QString created = " Chapter " + named + " has been created.";
        const QString announced =
            created + CR + "All Road Signs questions have been merged with " + named + " questions.";
        // A created chapter is announced even when the merge is declined afterwards; a declined
        // creation announces nothing.
        QCOMPARE(m_doubles.dialogs->notices,
                 create ? QStringList{merge ? announced : created} : QStringList{});
        if (moved)
            QCOMPARE(chapterNumbers(QStringLiteral("NEW HOME")), QStringLiteral("1,2"));
    }

    void mergeWithoutSourceOrDestinationIsRefused_data()
    {
        // Chapters listed here are chosen in order; choosing "All" after a chapter removes the
        // choice again.
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("notice");
        const QStringList ohm{"Ohm's Law"};
        QTest::newRow("no chapter chosen")
            << QStringList{} << "Road Signs" << QString(contents::kSelectToMerge);
        QTest::newRow("no destination") << ohm << " " << QString(contents::kTypeDestination);
        QTest::newRow("into All") << ohm << " ALL" << QString(contents::kAllIsNoChapterName);
        // The destination differs from the source only in case and a trailing blank, so it names
        // the source itself.
        QTest::newRow("into itself") << ohm << "ohm's law " << QString(contents::kMergeIntoItself);
        QTest::newRow("from All, after Find All")
            << QStringList{"Ohm's Law", "All"} << "Road Signs" << QString(contents::kSelectToMerge);
    }
    void mergeWithoutSourceOrDestinationIsRefused()
    {
        QFETCH(QStringList, chosen);
        QFETCH(QString, destination);
        QFETCH(QString, notice);
        frmContents &w = open();
        const QString before = snapshot();
        for (const QString &chapter : chosen)
            testing::chooseChapter(w, chapter);
        w.press(u"cmdMerge");
        w.setText(u"txtRename", destination);
        // Two Yes answers are queued, yet each row expects no question to be asked, so no answer
        // can be read.
        answer({true, true});
        w.press(u"cmdRename");
        QCOMPARE(m_doubles.dialogs->notices, QStringList{notice});
        QVERIFY(m_doubles.dialogs->confirms.isEmpty());
        QCOMPARE(snapshot(), before);
    }

    // ---- Copying ----

    void copyAddsQuestionsWithTheirNumbers()
    {
        frmContents &w = open();
        // A trailing blank on the destination is trimmed before the existing Road Signs chapter is
        // looked up.
        enterMode(w, QStringLiteral("Ohm's Law"), u"cmdCopy", QStringLiteral("Road Signs "));
        answer({true});
        w.press(u"cmdRename");

        QCOMPARE(m_doubles.dialogs->confirms,
                 QStringList{"Are you sure you want to copy the questions from Ohm's Law to Road Signs?"});
        QCOMPARE(m_doubles.dialogs->notices,
                 QStringList{"Mission Accomplished" + CR +
                             "All questions have been copied from Ohm's Law to Road Signs."});
        // The 2 existing questions plus 4 copies: the copy reads Ohm's Law ignoring case, so the
        // "OHM'S LAW" question is copied too.
        QCOMPARE(questionsFiledAs(QStringLiteral("Road Signs")), 2 + 4);
        // The sources stay in place; 3 are filed exactly as "Ohm's Law", the fourth as "OHM'S
        // LAW".
        QCOMPARE(questionsFiledAs(QStringLiteral("Ohm's Law")), 3);
        // Columns whose values must travel with a copy; the concatenation compares them for all
        // copies and all sources at once.
        const QString columns =
            "Question || '|' || Answer || '|' || A || B || C || D || '|' || Memo || '|' || FF";
        // Numbered after the destination's last question, so no number is there twice.
        QCOMPARE(chapterNumbers(QStringLiteral("ROAD SIGNS")), QStringLiteral("1,2,3,4,5,6"));
        // IDs above 11 are the four new rows, since the fixture bank holds IDs 1 to 11.
        QCOMPARE(cell("select group_concat(" + columns +
                      ", ';') from (select * from Questions where Chapter = 'Road Signs' and ID > 11)"),
                 cell("select group_concat(" + columns +
                      ", ';') from (select * from Questions where upper(Chapter) = 'OHM''S LAW')"));
        // These columns must be empty or null in every one of the four copies, although the Ohm's
        // Law sources carry values in several of them.
        QCOMPARE(cell("select count(*) from Questions where ID > 11 and coalesce(Teach, '') "
                      "|| coalesce(Picture, '') || coalesce(Video, '') || coalesce(X, '') || "
                      "coalesce(Elephant, '') || coalesce(E, '') || coalesce(Snoop, '') || coalesce(XX, '') "
                      "|| coalesce(picbox, '') || coalesce(Photo, '') || coalesce(D_Strip1, '') = ''"),
                 QStringLiteral("4"));
        // Each copy starts unanswered, as a new question does, whatever its source's markers.
        QCOMPARE(cell("select group_concat(Remember, ',') from Questions where ID > 11"),
                 QStringLiteral("R,R,R,R"));
        // Each copy is a question of its own within the bank: numbered after the bank's highest.
        QCOMPARE(cell("select group_concat(Call, ',') from Questions where ID > 11"),
                 QStringLiteral("12,13,14,15"));
        verifyNeutral(w);
    }

    // Copying Road Signs onto itself must take only the 2 questions present at the start, ending
    // with 4 numbered 1 to 4, and never copy the new copies.
    void copyOntoItselfCopiesEachQuestionOnce()
    {
        frmContents &w = open();
        enterMode(w, QStringLiteral("Road Signs"), u"cmdCopy", QStringLiteral("Road Signs"));
        answer({true});
        w.press(u"cmdRename");
        QCOMPARE(questionsFiledAs(QStringLiteral("Road Signs")), 4);
        QCOMPARE(chapterNumbers(QStringLiteral("ROAD SIGNS")), QStringLiteral("1,2,3,4"));
    }

    void copyThatCopiesNothing_data()
    {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QString>("destination");
        // The answers are queued as a list because two rows need a specific answer to a single
        // question.
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QStringList>("notices");
        QTest::addColumn<int>("confirms");
        const QStringList ohm{"Ohm's Law"};
        QTest::newRow("answered No") << ohm << "Road Signs" << QList<bool>{false} << QStringList{} << 1;
        QTest::newRow("no chapter chosen") << QStringList{} << "Road Signs" << QList<bool>{true}
                                           << QStringList{contents::kSelectToCopy} << 0;
        QTest::newRow("no destination")
            << ohm << "  " << QList<bool>{true} << QStringList{contents::kTypeDestination} << 0;
        // A Copy into a chapter the bank lacks asks one question: whether to create it.
        QTest::newRow("creation declined") << ohm << "Nowhere" << QList<bool>{false} << QStringList{} << 1;
        QTest::newRow("into All") << ohm << "all" << QList<bool>{true}
                                  << QStringList{contents::kAllIsNoChapterName} << 0;
        // "Find All" leaves no chapter chosen.
        QTest::newRow("from All, after Find All")
            << QStringList{"Ohm's Law", "All"} << "Road Signs" << QList<bool>{true}
            << QStringList{contents::kSelectToCopy} << 0;
    }
    void copyThatCopiesNothing()
    {
        QFETCH(QStringList, chosen);
        QFETCH(QString, destination);
        QFETCH(QList<bool>, answers);
        QFETCH(QStringList, notices);
        QFETCH(int, confirms);
        frmContents &w = open();
        const QString before = snapshot();
        for (const QString &chapter : chosen)
            testing::chooseChapter(w, chapter);
        w.press(u"cmdCopy");
        w.setText(u"txtRename", destination);
        // Queues the row's answers in order, as answer() does for a braced list.
        for (bool a : answers)
            m_doubles.dialogs->answers.enqueue(a);
        w.press(u"cmdRename");
        QCOMPARE(snapshot(), before);
        QCOMPARE(m_doubles.dialogs->notices, notices);
        QCOMPARE(m_doubles.dialogs->confirms.size(), confirms);
        // An answered question ends the copy; a refusal keeps the mode to mend.
        if (confirms > 0) {
            verifyNeutral(w);
        } else {
            QCOMPARE(w.text(u"lblSelect"), QStringLiteral("Copy"));
            QVERIFY(w.ownVisible(u"cmdRename"));
        }
    }

    // The copy is asked about once: the chapter made for it takes the copy at once.
    void copyIntoANewChapter()
    {
        frmContents &w = open();
        enterMode(w, QStringLiteral("Road Signs"), u"cmdCopy", QStringLiteral("New Home"));
        answer({true});
        w.press(u"cmdRename");

        // Only the creation question is asked; Yes creates the chapter and copies into it without
        // asking again.
        QCOMPARE(m_doubles.dialogs->confirms, QStringList{"You have no chapter named New Home." + CR +
                                                          "Would you like me to create it for you?"});
        QCOMPARE(chapterRowsNamed(QStringLiteral("New Home")), 1);
        // The created chapter is appended to the end of the list.
        QCOMPARE(listRows(w, u"List1").last(), QStringLiteral("New Home"));
        QCOMPARE(questionsFiledAs(QStringLiteral("New Home")), 2);
        QCOMPARE(questionsFiledAs(QStringLiteral("Road Signs")), 2);
        QCOMPARE(m_doubles.dialogs->notices,
                 QStringList{" Chapter New Home has been created." + CR +
                             "All Road Signs questions have been copied to New Home"});
        verifyNeutral(w);
    }

    void refusedCopyIsNotAnnounced()
    {
        frmContents &w = open();
        // Every insert into Questions is aborted, so no copy can be stored.
        refuse("CREATE TRIGGER no_copies BEFORE INSERT ON Questions BEGIN SELECT RAISE(ABORT, 'full'); END");
        enterMode(w, QStringLiteral("Ohm's Law"), u"cmdCopy", QStringLiteral("Road Signs"));
        answer({true});
        w.press(u"cmdRename");
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QCOMPARE(m_doubles.dialogs->notices.first(),
                 notStored("The copy of the questions of Ohm's Law") + "full");
        QCOMPARE(questionsFiledAs(QStringLiteral("Road Signs")), 2);
        // The refused copy keeps the Copy mode open, so the user can try again.
        QCOMPARE(w.text(u"lblSelect"), QStringLiteral("Copy"));
    }

    // ---- Changes of several rows: all of them or none ----

    // A write the bank refuses half-way, or a bank another program holds busy:
    // nothing of the change stays, and the student is told.
    void changeOfSeveralRowsIsWholeOrAbsent_data()
    {
        // operation names the action run on Ohm's Law; obstacle is either a trigger to install or
        // "busy".
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("obstacle");
        // The second question of Ohm's Law (ID 6) is refused; a copy into Road Signs fails at its second
        // insert.
        const QString onUpdate = "CREATE TRIGGER halt BEFORE UPDATE ON Questions WHEN old.ID = 6 "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END";
        QTest::newRow("delete, refused") << "delete"
                                         << "CREATE TRIGGER halt BEFORE DELETE ON Questions WHEN old.ID = 6 "
                                            "BEGIN SELECT RAISE(ABORT, 'refused'); END";
        QTest::newRow("delete, chapter row refused")
            << "delete"
            << "CREATE TRIGGER halt BEFORE DELETE ON Chapters BEGIN SELECT RAISE(ABORT, 'refused'); END";
        QTest::newRow("rename, refused") << "rename" << onUpdate;
        QTest::newRow("rename, chapter row refused")
            << "rename"
            << "CREATE TRIGGER halt BEFORE UPDATE ON Chapters BEGIN SELECT RAISE(ABORT, 'refused'); END";
        QTest::newRow("merge, refused") << "merge" << onUpdate;
        QTest::newRow("copy, refused")
            << "copy"
            << "CREATE TRIGGER halt BEFORE INSERT ON Questions WHEN (SELECT count(*) FROM Questions "
               "WHERE Chapter = 'Road Signs') > 2 BEGIN SELECT RAISE(ABORT, 'refused'); END";
        // "busy" does not install a trigger: another connection holds the bank's write lock while
        // the operation runs.
        QTest::newRow("delete, bank busy") << "delete"
                                           << "busy";
        QTest::newRow("merge, bank busy") << "merge"
                                          << "busy";
    }
    void changeOfSeveralRowsIsWholeOrAbsent()
    {
        QFETCH(QString, operation);
        QFETCH(QString, obstacle);
        frmContents &w = open();
        // Kept open across the operation so that the lock taken below lasts until close().
        data::Database other;
        if (obstacle == QLatin1String("busy")) {
            QVERIFY(other.open(m_bankFile));
            // BEGIN IMMEDIATE takes the write lock at once, so any write the program starts
            // meanwhile finds the bank busy.
            QVERIFY(other.executeWithoutPremise(QStringLiteral("BEGIN IMMEDIATE")));
        } else {
            refuse(obstacle);
        }
        const QString before = snapshot();

        if (operation == QLatin1String("delete")) {
            testing::chooseChapter(w, QStringLiteral("Ohm's Law"));
            answer({true});
            w.press(u"cmdDelete");
        } else {
            const QStringView button = operation == QLatin1String("rename")  ? u"cmdInput"
                                       : operation == QLatin1String("merge") ? u"cmdMerge"
                                                                             : u"cmdCopy";
            enterMode(w, QStringLiteral("Ohm's Law"), button, QStringLiteral("Road Signs"));
            // Road Signs exists, so the rename is given a new name instead; merge and copy keep
            // Road Signs as destination.
            if (operation == QLatin1String("rename"))
                w.setText(u"txtRename", QStringLiteral("Kirchhoff"));
            answer({true});
            w.press(u"cmdRename");
        }
        // The lock is released before the bank is read, so the checks below see the committed
        // state.
        other.close();

        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        // Each operation names itself in the notice prefix, and the test expects that prefix for
        // the matching row.
        const QString what = operation == QLatin1String("delete")   ? "The deletion of chapter Ohm's Law"
                             : operation == QLatin1String("rename") ? "The new name of chapter Ohm's Law"
                             : operation == QLatin1String("merge")  ? "The move of the questions of Ohm's Law"
                                                                   : "The copy of the questions of Ohm's Law";
        QVERIFY2(m_doubles.dialogs->notices.first().startsWith(notStored(what)),
                 qPrintable(m_doubles.dialogs->notices.first()));
        QCOMPARE(snapshot(), before);
        QVERIFY(listRows(w, u"List1").contains(QStringLiteral("Ohm's Law")));
        // The bank must also pass SQLite's integrity check after the failed write.
        QCOMPARE(cell("pragma integrity_check"), QStringLiteral("ok"));
    }

    // A saved session names its questions' chapter and number: a rename or merge moves
    // its rows with the questions in the same change; a delete takes them with its
    // questions (a row whose question was gone before too: it names the deleted chapter).
    void savedSessionsFollowTheChapter_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("obstacle");        // "", "busy" or "sessions refused"
        // Each row string is Chapter|QNUM|Call of a Clone row, listed in ID order.
        QTest::addColumn<QStringList>("sessionRows"); // Chapter|QNUM|Call by ID, when changed
        // Rows: Ohm's Law Calls 5, 6, 7; Road Signs Call 8; an Ohm's Law question gone since (Call 77).
        const QStringList saved{"Ohm's Law|1|5", "Ohm's Law|2|6", "Ohm's Law|3|7", "Road Signs|1|8",
                                "Ohm's Law|9|77"};
        // The rename moves every saved Ohm's Law row to Kirchhoff, the one whose question is gone
        // included.
        QTest::newRow("rename") << "rename"
                                << ""
                                << QStringList{"Kirchhoff|1|5", "Kirchhoff|2|6", "Kirchhoff|3|7",
                                               "Road Signs|1|8", "Kirchhoff|9|77"};
        // Merged rows take QNUM 3 to 5 after Road Signs' 2 questions; the row for the gone
        // question keeps QNUM 9 but takes the new chapter.
        QTest::newRow("merge") << "merge"
                               << ""
                               << QStringList{"Road Signs|3|5", "Road Signs|4|6", "Road Signs|5|7",
                                              "Road Signs|1|8", "Road Signs|9|77"};
        // The delete takes every Ohm's Law row, the one for the gone question too, leaving only
        // the Road Signs row.
        QTest::newRow("delete") << "delete"
                                << "" << QStringList{"Road Signs|1|8"};
        // With the bank held by another connection, every saved row must read as before.
        for (const char *operation : {"rename", "merge", "delete"})
            QTest::addRow("%s, bank held", operation) << operation << "busy" << saved;
        for (const char *operation : {"rename", "merge"})
            QTest::addRow("%s, sessions refused", operation) << operation << "sessions refused" << saved;
    }
    void savedSessionsFollowTheChapter()
    {
        QFETCH(QString, operation);
        QFETCH(QString, obstacle);
        bankgen::Bank bank = fixtureBank();
        // Appends a saved-session row to the generated bank; the question text only makes each row
        // distinct.
        auto save = [&](const QString &chapter, const QString &qnum, const QString &call) {
            bankgen::CloneRow row;
            row.bookmark = QStringLiteral("1");
            row.chapter = chapter;
            row.qnum = qnum;
            row.call = call;
            row.question = QStringLiteral("Saved ") + call;
            bank.clones.append(row);
        };
        // Gives QNUM 1 to 3 with Calls 5 to 7, the Calls of the three Ohm's Law questions.
        for (int n = 1; n <= 3; ++n)
            save(QStringLiteral("Ohm's Law"), QString::number(n), QString::number(n + 4));
        save(QStringLiteral("Road Signs"), QStringLiteral("1"), QStringLiteral("8"));
        // Call 77 matches no question in the bank, standing for a question removed before the
        // operation.
        save(QStringLiteral("Ohm's Law"), QStringLiteral("9"), QStringLiteral("77"));
        frmContents &w = open(bank);
        const QString sessions = QStringLiteral("select group_concat(Chapter || '|' || QNUM || '|' || Call, "
                                                "',') from (select * from Clone order by ID)");
        // Bundles the tables, the saved rows and the last test's chapter, so one comparison covers
        // everything the operation may touch.
        const QString before =
            snapshot() + '#' + cell(sessions) + '#' + cell("select Chapter from Settings1");
        testing::BusyBank busy;
        if (obstacle == QLatin1String("busy"))
            QVERIFY(busy.hold(m_bankFile, w.QVR1D));
        else if (obstacle == QLatin1String("sessions refused"))
            refuse("CREATE TRIGGER halt BEFORE UPDATE ON Clone BEGIN SELECT RAISE(ABORT, 'refused'); END");

        if (operation == QLatin1String("delete")) {
            testing::chooseChapter(w, QStringLiteral("Ohm's Law"));
            answer({true});
            w.press(u"cmdDelete");
        } else {
            const bool rename = operation == QLatin1String("rename");
            enterMode(w, QStringLiteral("Ohm's Law"), rename ? u"cmdInput" : u"cmdMerge",
                      rename ? QStringLiteral("Kirchhoff") : QStringLiteral("Road Signs"));
            answer({true});
            w.press(u"cmdRename");
        }
        // Released before the checks so the reads below are not blocked.
        busy.release();

        QFETCH(QStringList, sessionRows);
        // The saved rows must equal the row's expectation whether the change was stored or
        // refused.
        QCOMPARE(cell(sessions), sessionRows.join(QLatin1Char(',')));
        if (!obstacle.isEmpty()) {
            // Nothing of the change anywhere, and the student is told.
            QCOMPARE(snapshot() + '#' + cell(sessions) + '#' + cell("select Chapter from Settings1"), before);
            QCOMPARE(m_doubles.dialogs->notices.size(), 1);
            QVERIFY2(m_doubles.dialogs->notices.first().contains(QStringLiteral(" was not stored: ")),
                     qPrintable(m_doubles.dialogs->notices.first()));
        } else if (operation != QLatin1String("delete")) {
            // Each saved row of a stored question names the chapter and number it has now.
            QCOMPARE(count("select count(*) from Clone c join Questions q on q.Call = c.Call "
                           "where q.Chapter <> c.Chapter or q.QNUM <> c.QNUM"),
                     0);
        }
    }

    // With the real message box, Return answers the delete question No.
    void returnOnTheDeleteQuestionKeepsTheChapter()
    {
        frmContents &w = open();
        w.show();
        const QString before = snapshot();
        testing::chooseChapter(w, QStringLiteral("Ohm's Law"));
        // The real message box is used, so the check covers the button that actually has focus
        // when Return is pressed.
        platform::install(platform::makeMessageBoxDialogs());
        testing::KeyAnswerer keyboard(Qt::Key_Return);
        QTest::mouseClick(w.control(u"cmdDelete"), Qt::LeftButton);
        QCOMPARE(keyboard.texts.size(), 1);
        QVERIFY(keyboard.texts.first().startsWith(
            QLatin1String("Do you really want to delete chapter Ohm's Law?")));
        // Return answered No: nothing in the bank changed and the chapter stays listed.
        QCOMPARE(snapshot(), before);
        QVERIFY(listRows(w, u"List1").contains(QStringLiteral("Ohm's Law")));
    }

    // With the real message boxes, Return answers No to every question whose Yes
    // changes chapters (Y answers Yes, to reach the question after it).
    void returnOnTheCommitQuestionsChangesNothing_data()
    {
        // Each row gives the mode button, the destination, the keys pressed in turn, and the texts
        // of the boxes expected.
        QTest::addColumn<QString>("modeButton");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QList<Qt::Key>>("keys");
        QTest::addColumn<QStringList>("asked");
        const QString source = QStringLiteral("Road Signs");
        QTest::newRow("rename") << "cmdInput"
                                << "Elsewhere" << QList<Qt::Key>{Qt::Key_Return}
                                << QStringList{contents::renameQuestion(source, "Elsewhere")};
        QTest::newRow("merge") << "cmdMerge"
                               << "Ohm's Law" << QList<Qt::Key>{Qt::Key_Return}
                               << QStringList{contents::mergeQuestion(source, "Ohm's Law")};
        // A merge into a name the bank lacks first asks the creation question; Return answers it
        // No, which ends the merge.
        QTest::newRow("merge into a new chapter") << "cmdMerge"
                                                  << "Elsewhere" << QList<Qt::Key>{Qt::Key_Return}
                                                  << QStringList{contents::createQuestion("Elsewhere")};
        QTest::newRow("copy") << "cmdCopy"
                              << "Ohm's Law" << QList<Qt::Key>{Qt::Key_Return}
                              << QStringList{contents::copyQuestion(source, "Ohm's Law")};
        QTest::newRow("copy into a new chapter") << "cmdCopy"
                                                 << "Elsewhere" << QList<Qt::Key>{Qt::Key_Return}
                                                 << QStringList{contents::createQuestion("Elsewhere")};
    }
    void returnOnTheCommitQuestionsChangesNothing()
    {
        QFETCH(QString, modeButton);
        QFETCH(QString, destination);
        QFETCH(QList<Qt::Key>, keys);
        QFETCH(QStringList, asked);
        frmContents &w = open();
        w.show();
        const QString before = snapshot();
        enterMode(w, QStringLiteral("Road Signs"), modeButton, destination);
        platform::install(platform::makeMessageBoxDialogs());
        // Presses the row's keys, one per box, in order, and records each box's text.
        testing::KeyAnswerer keyboard(keys);
        QTest::mouseClick(w.control(u"cmdRename"), Qt::LeftButton);
        // Exactly the expected questions appear, so the first Return ended the operation and
        // nothing was asked after it.
        QCOMPARE(keyboard.texts, asked);
        QCOMPARE(snapshot(), before);
        QCOMPARE(listRows(w, u"List1"), (QStringList{"Safety Rules", "Ohm's Law", "Road Signs", "Salvage"}));
    }

    // A declined rename ends the mode; Copy mode then opens and can commit.
    void copyCommitsAfterADeclinedRename()
    {
        frmContents &w = open();
        enterMode(w, QStringLiteral("Road Signs"), u"cmdInput", QStringLiteral("Elsewhere"));
        // The rename question is answered No.
        answer({false});
        w.press(u"cmdRename");
        verifyNeutral(w);
        // After the declined rename, Copy opens its mode and shows an enabled Commit.
        w.press(u"cmdCopy");
        QCOMPARE(w.text(u"lblSelect"), QStringLiteral("Copy"));
        QVERIFY(w.isControlEnabled(u"cmdRename"));
    }

    // ---- What the launchers find after a chapter operation ----

    // The choice never names a chapter the bank lacks: Load Chapter and Resume
    // Test open what is there, and nothing is filed under a name Chapters lacks.
    void launchersAfterMaintenance_data()
    {
        // Each row gives the operation done on Ohm's Law, the launcher clicked afterwards, the
        // expected choice, the chapter the study window opens with (empty when none opens) and the
        // start of the notice expected.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("launcher");
        QTest::addColumn<QString>("choice"); // txtK, txtChapter and the highlighted row afterwards
        QTest::addColumn<QString>("opened"); // the chapter of the study window, empty for none
        QTest::addColumn<QString>("told");   // the start of what the launcher said
        QTest::newRow("rename, Load Chapter") << "rename"
                                              << "cmdLoadChapter"
                                              << "Kirchhoff"
                                              << "Kirchhoff"
                                              << "";
        QTest::newRow("rename, Resume Test") << "rename"
                                             << "cmdReLoad"
                                             << "Kirchhoff"
                                             << "Kirchhoff"
                                             << "";
        // The choice moves to the whole bank, where Load Chapter has nothing to load.
        QTest::newRow("delete, Load Chapter") << "delete"
                                              << "cmdLoadChapter"
                                              << "All"
                                              << ""
                                              << "";
        QTest::newRow("delete, Resume Test") << "delete"
                                             << "cmdReLoad"
                                             << "All"
                                             << ""
                                             << "There is no saved test to resume.";
        // The last test follows its question into the chapter it was merged with.
        QTest::newRow("merge, Resume Test") << "merge"
                                            << "cmdReLoad"
                                            << "Ohm's Law"
                                            << "Road Signs"
                                            << "";
    }
    void launchersAfterMaintenance()
    {
        QFETCH(QString, operation);
        QFETCH(QString, launcher);
        QFETCH(QString, choice);
        QFETCH(QString, opened);
        QFETCH(QString, told);
        bankgen::Bank bank = fixtureBank();
        // The last test is an Ohm's Law test, so Resume Test depends on what the operation did to
        // that chapter.
        bank.settings.lastChapter = QStringLiteral("Ohm's Law");
        bank.settings.total = QStringLiteral("2");
        frmContents &w = open(bank);
        w.show();
        if (operation == QLatin1String("delete")) {
            testing::chooseChapter(w, QStringLiteral("Ohm's Law"));
            answer({true});
            w.press(u"cmdDelete");
        } else if (operation == QLatin1String("rename")) {
            enterMode(w, QStringLiteral("Ohm's Law"), u"cmdInput", QStringLiteral("Kirchhoff"));
            answer({true});
            w.press(u"cmdRename");
        } else {
            enterMode(w, QStringLiteral("Ohm's Law"), u"cmdMerge", QStringLiteral("Road Signs"));
            answer({true});
            w.press(u"cmdRename");
            // The merge is announced, and the statistics show the emptied source chapter.
            QCOMPARE(m_doubles.dialogs->notices,
                     QStringList{contents::mergedNotice("Ohm's Law", "Road Signs")});
            QVERIFY(w.text(u"staCount").startsWith(QLatin1String("Ohm's Law has 0 questions.")));
        }
        QCOMPARE(w.text(u"txtK"), choice);
        QCOMPARE(w.text(u"txtChapter"), choice);
        auto *list = w.ctl<platform::ListBox>(u"List1");
        // No row is highlighted when the choice is "All"; otherwise the highlighted row names the
        // chosen chapter.
        QCOMPARE(list->listIndex() < 0 ? QString() : list->selectedText(),
                 data::isAll(choice) ? QString() : choice);

        // Earlier notices and questions are cleared, so only what the launcher says is checked.
        m_doubles.dialogs->notices.clear();
        m_doubles.dialogs->confirms.clear();
        answer({true}); // the resume question
        QTest::mouseClick(w.control(launcher), Qt::LeftButton);
        QVERIFY(testing::settle());
        // No launcher may offer to add questions to an empty chapter.
        for (const QString &asked : m_doubles.dialogs->confirms)
            QVERIFY2(!asked.contains(QLatin1String("would you like to add some")), qPrintable(asked));
        // A test that cannot be resumed is told at once, before any question.
        if (!told.isEmpty() && launcher == QLatin1String("cmdReLoad"))
            QCOMPARE(m_doubles.dialogs->confirms, QStringList());
        QCOMPARE(m_doubles.dialogs->notices.isEmpty(), told.isEmpty());
        if (!told.isEmpty())
            QVERIFY2(m_doubles.dialogs->notices.first().startsWith(told),
                     qPrintable(m_doubles.dialogs->notices.first()));
        // When a study window opened, it must show the expected chapter both in its field and in
        // its current record.
        frmMain *study = platform::existing<frmMain>();
        QCOMPARE(study ? study->text(u"txtK") : QString(), opened);
        if (study)
            QCOMPARE(study->rs.field(QStringLiteral("Chapter")), opened);
        // Whatever the launcher did, every question still has a chapter row and every Call is
        // unique.
        QCOMPARE(cell(kOrphans), QStringLiteral("0"));
        QCOMPARE(cell(kSharedCalls), QStringLiteral("0"));
    }

    // A copy is found by its own bank-wide number: leaving the whole bank on the
    // copy's last question and resuming shows that copy, not its source.
    void resumeAfterCopyShowsTheCopy()
    {
        frmContents &w = open();
        w.show();
        enterMode(w, QStringLiteral("Road Signs"), u"cmdCopy", QStringLiteral("Ohm's Law"));
        answer({true});
        w.press(u"cmdRename");
        QCOMPARE(cell(kSharedCalls), QStringLiteral("0"));
        // The highest ID is the last copy made; it is filed under Ohm's Law.
        const QString copyId = cell("select max(ID) from Questions");
        QCOMPARE(cell("select Chapter from Questions where ID = " + copyId), QStringLiteral("Ohm's Law"));

        // Load All opens the study window on the whole bank, and cmdLast moves to the copy's row.
        QTest::mouseClick(w.control(u"cmdLoadAll"), Qt::LeftButton);
        frmMain *study = platform::existing<frmMain>();
        QVERIFY(study);
        study->press(u"cmdLast");
        QCOMPARE(study->rs.field(QStringLiteral("ID")), copyId);
        study->press(u"cmdExit");
        QVERIFY(testing::settle());
        QVERIFY(!platform::existing<frmMain>());
        // Leaving the study window saves "All" and the copy's own Call as the last test, which is
        // what lets a resume find the copy instead of its source.
        QCOMPARE(cell("select Chapter || '/' || Total from Settings1"),
                 "All/" + cell("select Call from Questions where ID = " + copyId));

        answer({true}); // the resume question
        // Resume finds the question by that Call, so it opens on the copy's ID.
        QTest::mouseClick(w.control(u"cmdReLoad"), Qt::LeftButton);
        study = platform::existing<frmMain>();
        QVERIFY(study);
        QCOMPARE(study->rs.field(QStringLiteral("ID")), copyId);
    }

    // The study window moved to another chapter and was left: the list
    // highlights the chapter Load Chapter opens, and a click on the row that
    // was highlighted before chooses it again.
    void listFollowsTheChoiceAfterTheStudyWindow()
    {
        frmContents &w = open();
        w.show();
        auto *list = w.ctl<platform::ListBox>(u"List1");
        // Clicks a list row by its name with a real mouse click on the row's centre, failing if
        // the name is not listed.
        auto clickRow = [&](const QString &chapter) {
            const int row = listRows(w, u"List1").indexOf(chapter);
            QVERIFY(row >= 0);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->topLevelItem(row)).center());
        };
        clickRow(QStringLiteral("Road Signs"));
        QCOMPARE(w.text(u"txtK"), QStringLiteral("Road Signs"));
        QTest::mouseClick(w.control(u"cmdLoadChapter"), Qt::LeftButton);
        frmMain *study = platform::existing<frmMain>();
        QVERIFY(study);
        auto *box = study->ctl<platform::ComboBox>(u"cmb1");
        // Changing the study window's chapter box moves it to Ohm's Law before it is left.
        box->setListIndex(box->findText(QStringLiteral("Ohm's Law")));
        QCOMPARE(study->text(u"txtK"), QStringLiteral("Ohm's Law"));
        study->press(u"cmdExit");
        QVERIFY(testing::settle());
        QVERIFY(w.isVisible());
        QCOMPARE(w.text(u"txtK"), QStringLiteral("Ohm's Law"));
        // On return the list highlights the chapter the study window left on, not the row clicked
        // before.
        QCOMPARE(list->selectedText(), QStringLiteral("Ohm's Law"));

        // Clicking the earlier row again must choose it, although it was the row highlighted when
        // the study window opened.
        clickRow(QStringLiteral("Road Signs"));
        QCOMPARE(w.text(u"txtK"), QStringLiteral("Road Signs"));
        QCOMPARE(w.text(u"txtChapter"), QStringLiteral("Road Signs"));
        QVERIFY(w.text(u"staCount").startsWith(QLatin1String("Road Signs has 2 questions.")));
    }
};

// Creates the application and runs every test slot of the class.
STUDIARY_TEST_MAIN(TestChapterMaintenance)
#include "test_chapter_maintenance.moc"

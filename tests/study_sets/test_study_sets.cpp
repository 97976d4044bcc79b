/*
 * Drives the study window and the contents window over a small fixture bank and checks both what
 * the student sees and what the bank file then holds: the memory, unanswered and elephant sets,
 * clearing memories, chapter choice, level filters, order and shuffle, search and jump, random
 * tests through the count prompt, the multi-chapter builder, the panel Answer button, and roads
 * refused while typing waits. Each test starts with open(), which writes a fresh program folder.
 * Sets are read back with tagsOf and columns with stored(); the dialog doubles take answers queued
 * before an action and record its notices and confirmations.
 */
#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "data/database.h"
#include "data/statements.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "platform/timer.h"
#include "study/frm_input.h"
#include "study/frm_main.h"
#include "support/busy_bank.h"
#include "support/declared_controls.h"
#include "support/other_writer.h"
#include "support/program_fixture.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/visit_probe.h"
#include "support/window_test.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>

using namespace platform;

namespace {

// The fixture bank: three chapters whose questions are named by tag (S1..S4,
// O1..O3, R1..R2, D1) with markers set so every set differs.
bankgen::Bank fixtureBank()
{
    // Chapters are added in order with their question counts, so the questions sit in the same
    // order as tags: indices 0 to 3 are Safety Rules, 4 to 6 Ohm's Law, 7 and 8 Road Signs, 9
    // Done.
    bankgen::Bank bank;
    bank.addChapter(QStringLiteral("Safety Rules"), 4);
    bank.addChapter(QStringLiteral("Ohm's Law"), 3);
    bank.addChapter(QStringLiteral("Road Signs"), 2);
    // Done holds one question that ends up in none of the memory, unanswered or elephant sets, so
    // every such set of that chapter is empty.
    bank.addChapter(QStringLiteral("Done"), 1);
    const QStringList tags{"S1", "S2", "S3", "S4", "O1", "O2", "O3", "R1", "R2", "D1"};
    for (int i = 0; i < tags.size(); ++i)
        bank.questions[i].question = tags[i];
    // q finds a question by its tag and returns a reference, so the markers below are written into
    // the bank itself.
    auto q = [&](const char *tag) -> bankgen::Question & { return bank.questions[tags.indexOf(tag)]; };
    // X holds the memory mark; the lower-case x on S3 still counts because the statements compare
    // upper-cased values, so the memory set of the bank is S1, S3 and O1.
    q("S1").x = "X";
    q("S3").x = "x";
    q("O1").x = "X";
    // Questions whose Remember is left untouched count as unanswered in the expected sets; X or an
    // empty text takes S2, S4, O2 and D1 out, while a lower-case r keeps R1 in, giving S1, S3, O1,
    // O3, R1 and R2 for the bank.
    q("S2").remember = "X";
    q("S4").remember = "";
    q("O2").remember = "X";
    q("R1").remember = "r";
    q("D1").remember = "X";
    q("S2").elephant = "X";
    q("O3").elephant = "X";
    // FF gives the level: 2 puts S3 and O2 on level 2, and the empty FF of S4 keeps it out of both
    // level filters.
    q("S3").ff = "2";
    q("S4").ff = "";
    q("O2").ff = "2";
    // Snoop holds the letter last chosen; S1 and O1 get one so the snoop clears have something to
    // empty.
    q("S1").snoop = "B";
    q("O1").snoop = "C";
    q("S1").e = "X";
    // S2's stored answer is a lower-case b, so the panel tests expect option B to be judged right
    // whatever its case.
    q("S2").answer = "b";
    // Both texts carry a quote and o'clock in different columns, so a single search has to cross
    // columns and chapters.
    q("O2").a = "Two o'clock";
    q("R2").memo = "Meet at ten o'clock";
    return bank;
}

// Every tag in table order: the expected set whenever the whole bank is studied without a filter.
const QStringList kWholeBank{"S1", "S2", "S3", "S4", "O1", "O2", "O3", "R1", "R2", "D1"};

QStringList tagsOf(const data::RecordSet &set)
{
    QStringList tags;
    // Walks the set from its first row to its end and lists the Question field of each row, so
    // expectations are compared in order.
    data::RecordSet row = set;
    for (row.moveFirst(); !row.atEnd(); row.moveNext())
        tags.append(row.field(QStringLiteral("Question")));
    return tags;
}

// Records every change of the mouse cursor, in order.
class RecordingCursor final : public platform::Cursor
{
public:
    // Appends wait or standard for each call, so a test can compare the exact sequence, including
    // calls that change nothing.
    void setWait(bool on) override
    {
        changes.append(on ? QStringLiteral("wait") : QStringLiteral("standard"));
    }
    QStringList changes;
};

// Takes its list by value and sorts it, so random draws can be compared regardless of order.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

class TestStudySets : public testing::WindowTest
{
    Q_OBJECT

    QList<testing::ExpectedControl> m_promptRows;

    // A fresh program folder and both windows, the study window opened on chapter.
    frmMain &open(const QString &chapter)
    {
        // Each call writes a new program folder from the fixture bank, so no test sees another's
        // marks; choosing the chapter in the contents window opens the study window that
        // form<frmMain>() then returns.
        m_program.makeProgramFolder(fixtureBank());
        frmContents &contents = form<frmContents>();
        contents.chooseChapter(chapter);
        return form<frmMain>();
    }

    // A column of a question, as the file holds it (read on a connection of its own).
    QString stored(const QString &tag, const QString &column)
    {
        // The tag goes into the statement as a quoted literal, which holds because no fixture tag
        // carries a quote; on a connection of its own, changes the window has not committed are
        // not seen.
        return m_program.cell(
            QStringLiteral("SELECT %1 FROM Questions WHERE Question = '%2'").arg(column, tag));
    }

    static void choose(frmMain &w, QChar letter)
    {
        // Selected without its own action, as it stands after a choice.
        auto *radio = w.ctl<QRadioButton>(QStringLiteral("opt") + letter);
        // Blocking the radio's signals keeps its own handler from judging or moving on, so only
        // the later press decides what happens.
        const QSignalBlocker block(radio);
        radio->setChecked(true);
    }

private slots:
    // ---- Review sets ----

    void reviewButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("contentsChoice");
        QTest::addColumn<QString>("studyChapter");
        QTest::addColumn<QStringList>("expected");
        // The contents choice decides whether the set covers the bank or a chapter; when it is a
        // chapter, the chapter is the one the study window shows.
        QTest::newRow("memory of a chapter") << "cmdResume3"
                                             << "Safety Rules"
                                             << "Safety Rules" << QStringList{"S1", "S3"};
        QTest::newRow("memory of the bank") << "cmdResume3"
                                            << "All"
                                            << "Safety Rules" << QStringList{"S1", "S3", "O1"};
        // Contents names Road Signs, so the scope is a chapter, but that chapter comes from the
        // study window: Ohm's Law, whose only memory mark is O1.
        QTest::newRow("contents decides scope, study window names the chapter")
            << "cmdResume3"
            << "Road Signs"
            << "Ohm's Law" << QStringList{"O1"};
        // Unanswered of the bank: every question still unanswered after the fixture's markers, six
        // of ten.
        QTest::newRow("unanswered of the bank, lower-case all")
            << "cmdUnanswered"
            << "all"
            << "Road Signs" << QStringList{"S1", "S3", "O1", "O3", "R1", "R2"};
        QTest::newRow("unanswered of a chapter") << "cmdUnanswered"
                                                 << "Road Signs"
                                                 << "Road Signs" << QStringList{"R1", "R2"};
        QTest::newRow("elephant of a chapter") << "cmdElephant"
                                               << "Ohm's Law"
                                               << "Ohm's Law" << QStringList{"O3"};
        QTest::newRow("elephant of the bank") << "cmdElephant"
                                              << "ALL"
                                              << "Safety Rules" << QStringList{"S2", "O3"};
    }
    void reviewButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, contentsChoice);
        QFETCH(QString, studyChapter);
        QFETCH(QStringList, expected);
        // The study window opens first and the contents choice changes afterwards, so the two can
        // differ.
        frmMain &w = open(studyChapter);
        form<frmContents>().chooseChapter(contentsChoice);
        // Counters set before the press must survive it: the new set changes the questions, not
        // the tallies.
        testing::takeCounters(w, "3", "0", "0");
        w.press(button);
        // The set loads into the same window rather than a new one, and no notice is shown.
        QCOMPARE(existing<frmMain>(), &w);
        QCOMPARE(tagsOf(w.rs), expected);
        QCOMPARE(w.text(u"txtQuestion"), expected.first());
        QCOMPARE(w.text(u"txtCount"), QString::number(expected.size()));
        QCOMPARE(w.text(u"txtCorrect"), QStringLiteral("3"));
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
    }

    void reviewMenus_data()
    {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("studyChapter");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("memory, this chapter")
            << "_QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter_Action"
            << "Safety Rules" << QStringList{"S1", "S3"};
        // Ohm's Law carries a quote, so the chapter has to reach the statement intact for O1 to be
        // found.
        QTest::newRow("memory, this chapter with a quote")
            << "_QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter_Action"
            << "Ohm's Law" << QStringList{"O1"};
        // The whole-bank menu ignores the chapter studied: Road Signs has no memory marks, yet the
        // set is S1, S3 and O1.
        QTest::newRow("memory, whole bank")
            << "_QuestionsDisplayAllIncorrectlyAnsweredQuestionsEntireDatabase_Action"
            << "Road Signs" << QStringList{"S1", "S3", "O1"};
        QTest::newRow("elephant, this chapter")
            << "_QuestionsDrillQuestionsSavedInElephantModeCurrentChapter_Action"
            << "Safety Rules" << QStringList{"S2"};
        QTest::newRow("elephant, whole bank") << "_QuestionsAllElephant_Action"
                                              << "Road Signs" << QStringList{"S2", "O3"};
    }
    void reviewMenus()
    {
        QFETCH(QString, handler);
        QFETCH(QString, studyChapter);
        QFETCH(QStringList, expected);
        frmMain &w = open(studyChapter);
        QVERIFY(w.run(handler));
        QCOMPARE(tagsOf(w.rs), expected);
        QCOMPARE(w.text(u"txtCount"), QString::number(expected.size()));
        QCOMPARE(existing<frmMain>(), &w);
    }

    void emptyReviewSetsLeaveForContents_data()
    {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<QString>("notice");
        // The unanswered button has its own notice; every other empty set here uses the incorrect
        // one, the elephant menu included.
        const QString incorrect = "You have no incorrectly answered questions currently stored.";
        QTest::newRow("memory button") << "cmdResume3_Action"
                                       << "Done" << incorrect;
        QTest::newRow("unanswered button") << "cmdUnanswered_Action"
                                           << "Done"
                                           << "You have no unanswered questions currently stored.";
        // While the bank is studied, This Chapter has no chapter to match, so the set is empty
        // although the bank has memory marks.
        QTest::newRow("this chapter while the bank is studied")
            << "_QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter_Action"
            << "All" << incorrect;
        QTest::newRow("elephant menu uses the same notice")
            << "_QuestionsDrillQuestionsSavedInElephantModeCurrentChapter_Action"
            << "Road Signs" << incorrect;
    }
    void emptyReviewSetsLeaveForContents()
    {
        QFETCH(QString, handler);
        QFETCH(QString, chapter);
        QFETCH(QString, notice);
        frmMain &w = open(chapter);
        // Contents is hidden first, so seeing it visible afterwards shows that the empty set
        // brought it back.
        form<frmContents>().hide();
        QVERIFY(w.run(handler));
        QCOMPARE(m_doubles.dialogs->notices, QStringList{notice});
        // The study window is closed, not merely hidden.
        QCOMPARE(existing<frmMain>(), nullptr);
        QVERIFY(form<frmContents>().isVisible());
    }

    void emptyElephantButtonFallsBackToTheFullSet_data()
    {
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("chapter") << "Road Signs" << QStringList{"R1", "R2"};
        QTest::newRow("bank") << "All" << kWholeBank;
    }
    void emptyElephantButtonFallsBackToTheFullSet()
    {
        QFETCH(QString, chapter);
        QFETCH(QStringList, expected);
        frmMain &w = open(chapter);
        // Every elephant mark is emptied on the window's own connection, so the button finds an
        // empty set.
        QVERIFY(w.QVR1D.executeWithoutPremise(QStringLiteral("update Questions set Elephant=''")));
        form<frmContents>().hide();
        w.press(u"cmdElephant");
        // The elephant button tells of the reset and loads the full chapter, or the bank for All,
        // keeping the study window open beside contents.
        QCOMPARE(m_doubles.dialogs->notices,
                 QStringList{"You have no Elephant Memory questions currently stored.\r\rQuestion Database "
                             "Resetting."});
        QCOMPARE(existing<frmMain>(), &w);
        QCOMPARE(tagsOf(w.rs), expected);
        QCOMPARE(w.text(u"txtQuestion"), expected.first());
        QVERIFY(form<frmContents>().isVisible());
    }

    // ---- Clearing the memories ----

    void clears_data()
    {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("expected"); // "TAG.Column=value" as the file holds it
        QTest::addColumn<QStringList>("cursor");   // the cursor changes, in order
        // worked means the clear ran under a wait cursor that was then restored; a refused
        // confirmation mostly leaves the cursor untouched.
        const QStringList worked{"wait", "standard"};
        const QStringList none;
        const QStringList standard{"standard"};
        // Clearing the whole memory empties every X mark and puts R back into Remember of S2, S4
        // and O2, while the elephant, E and snoop marks stay.
        const QStringList memoryCleared{
            "S1.X=",         "S3.X=",         "O1.X=",  "S2.Remember=R", "S4.Remember=R",
            "O2.Remember=R", "S2.Elephant=X", "S1.E=X", "S1.Snoop=B"};
        QTest::newRow("memory button") << "cmdClearMemory_Action"
                                       << "Road Signs" << true << memoryCleared << worked;
        // Answering No keeps the marks; one X and one Remember mark stand for the rest.
        QTest::newRow("memory button, No")
            << "cmdClearMemory_Action"
            << "Road Signs" << false << QStringList{"S1.X=X", "S2.Remember=X"} << none;
        QTest::newRow("memory menu, whole bank")
            << "_QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsFullDatabase_Action"
            << "Road Signs" << true << memoryCleared << worked;
        // Each clear touches only its own column: S1's X mark survives the elephant and snoop
        // clears.
        QTest::newRow("elephant button")
            << "cmdClearElephant_Action"
            << "Road Signs" << true << QStringList{"S2.Elephant=", "O3.Elephant=", "S1.X=X"} << worked;
        QTest::newRow("elephant menu, whole bank")
            << "_ClearAllElephantMemory_Action"
            << "Road Signs" << true << QStringList{"S2.Elephant=", "O3.Elephant="} << worked;
        QTest::newRow("snoop button")
            << "cmdClearSnoop_Action"
            << "Road Signs" << true << QStringList{"S1.Snoop=", "O1.Snoop=", "S1.X=X"} << worked;
        QTest::newRow("snoop button, No") << "cmdClearSnoop_Action"
                                          << "Road Signs" << false << QStringList{"S1.Snoop=B"} << none;
        // This Chapter limits the clear to Safety Rules; O1's X and O2's Remember show that other
        // chapters keep their marks.
        QTest::newRow("memory of this chapter")
            << "_QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsThisChapter_Action"
            << "Safety Rules" << true
            << QStringList{"S1.X=",         "S3.X=",  "S2.Remember=R", "S4.Remember=R",
                           "S2.Elephant=X", "O1.X=X", "O2.Remember=X"}
            << worked;
        QTest::newRow("memory of a chapter with a quote")
            << "_QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsThisChapter_Action"
            << "Ohm's Law" << true << QStringList{"O1.X=", "O2.Remember=R", "S1.X=X", "S2.Remember=X"}
            << worked;
        QTest::newRow("memory of this chapter, No")
            << "_QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsThisChapter_Action"
            << "Safety Rules" << false << QStringList{"S1.X=X", "S2.Remember=X"} << none;
        // "All" is no chapter: nothing is cleared and the visit keeps the whole bank.
        QTest::newRow("memory of this chapter, in All")
            << "_QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsThisChapter_Action"
            << "All" << true << QStringList{"S1.X=X", "O1.X=X", "S2.Remember=X", "O2.Remember=X"} << none;
        // The elephant clear of this chapter is likewise not applied in All and leaves the cursor
        // alone.
        QTest::newRow("elephant of this chapter, in All")
            << "_ClearElephantChapter_Action"
            << "All" << true << QStringList{"S2.Elephant=X", "O3.Elephant=X"} << none;
        // Only S2 is cleared; O3 in Ohm's Law keeps its elephant mark.
        QTest::newRow("elephant of this chapter")
            << "_ClearElephantChapter_Action"
            << "Safety Rules" << true << QStringList{"S2.Elephant=", "O3.Elephant=X"} << worked;
        // This No answer still makes one standard cursor call, unlike the other refusals.
        QTest::newRow("elephant of this chapter, No")
            << "_ClearElephantChapter_Action"
            << "Safety Rules" << false << QStringList{"S2.Elephant=X"} << standard;
        // Markers never asks, so the queued answer goes unused; Remember goes back to R across the
        // bank, D1 in Done included, while X and elephant marks stay.
        QTest::newRow("question markers, never asked")
            << "_ClearMarkers_Action"
            << "Road Signs" << false
            << QStringList{"S2.Remember=R", "S4.Remember=R", "D1.Remember=R", "S1.X=X", "S2.Elephant=X"}
            << none;
    }
    void clears()
    {
        QFETCH(QString, handler);
        QFETCH(QString, chapter);
        QFETCH(bool, yes);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, cursor);
        frmMain &w = open(chapter);
        // Ownership of the recorder passes to platform::install after open, so only cursor changes
        // made by the action are recorded; the raw pointer is kept to read them.
        auto *recorder = new RecordingCursor;
        platform::install(std::unique_ptr<platform::Cursor>(recorder));
        // The set before the action, for the rows where it must not move.
        const QStringList before = tagsOf(w.rs);
        // The answer is queued before the action because the confirmation is asked inside it.
        m_doubles.dialogs->answers.enqueue(yes);
        if (handler.startsWith('_')) {
            // The menu's items, as the student chooses them.
            QAction *item = w.menuItem(QStringView(handler).mid(1).chopped(int(qstrlen("_Action"))));
            // The item name is the handler without its leading underscore and its _Action ending,
            // so _ClearMarkers_Action becomes ClearMarkers; settle lets queued work finish before
            // the checks.
            QVERIFY(item && item->isEnabled());
            item->trigger();
            QVERIFY(testing::settle());
        } else {
            QVERIFY(w.run(handler));
        }
        // Each expectation is split at its first dot and equals sign: S2.Remember=R gives tag S2,
        // column Remember, value R.
        for (const QString &e : expected) {
            const QString tag = e.section('.', 0, 0);
            const QString column = e.section('.', 1).section('=', 0, 0);
            QCOMPARE(stored(tag, column), e.section('=', 1));
        }
        // Every handler here except the markers clear asks for exactly one confirmation.
        const bool asks = handler != QLatin1String("_ClearMarkers_Action");
        QCOMPARE(m_doubles.dialogs->confirms.size(), asks ? 1 : 0);
        // A clear counts as done when confirmed or when it asks nothing; only then is the exit
        // notice shown, the All rows included, where nothing was cleared.
        const bool done = yes || !asks;
        QCOMPARE(m_doubles.dialogs->notices,
                 done ? QStringList{"Please exit out of chapter for changes to take effect."}
                      : QStringList{});
        QCOMPARE(recorder->changes, cursor);
        // Handlers named Chapter or Markers walk the set row by row, leaving the window on the
        // full chapter; the others, and every case in All or after No, leave the set as it was.
        const bool rowByRow = handler.contains("Chapter") || handler.contains("Markers");
        if (done && rowByRow && !data::isAll(chapter)) {
            // The walk ends on the first question of the full chapter (or bank).
            const QStringList full = tagsOf(w.QVR1D.select(
                handler.contains("Markers") ? data::Query(QStringLiteral("SELECT * FROM Questions"))
                                            : data::statements::chapterSet(chapter)));
            // For the markers clear the full set is the whole table, although Road Signs was
            // studied.
            QCOMPARE(tagsOf(w.rs), full);
            QCOMPARE(w.text(u"txtQuestion"), full.first());
            // The shown Remember field must match the file, so the screen reflects the value just
            // cleared.
            QCOMPARE(w.text(u"txtRemember"), stored(full.first(), "Remember"));
        } else {
            QCOMPARE(tagsOf(w.rs), before);
        }
    }

    void wholeTableClearIsCommittedAtOnce()
    {
        // stored reads on a connection of its own, so seeing both snoop marks empty right after
        // the press shows the clear reached the file rather than waiting on the window's
        // connection.
        frmMain &w = open("Safety Rules");
        m_doubles.dialogs->answers.enqueue(true);
        w.press(u"cmdClearSnoop");
        QCOMPARE(stored("S1", "Snoop"), QString());
        QCOMPARE(stored("O1", "Snoop"), QString());
    }

    // A change left open on the window's connection is neither committed by the clear
    // nor joined by it: the clear is refused and told, and nothing of it is stored.
    void clearInsideAnOpenChangeIsRefused()
    {
        // A transaction is begun on the window's connection and left open with an uncommitted Memo
        // change to S1.
        frmMain &w = open("Safety Rules");
        const QString memo = stored("S1", "Memo");
        QVERIFY(w.QVR1D.executeWithoutPremise(QStringLiteral("BEGIN")));
        QVERIFY(w.QVR1D.executeWithoutPremise(
            QStringLiteral("UPDATE Questions SET Memo = 'left open' WHERE Question = 'S1'")));
        m_doubles.dialogs->answers.enqueue(true);
        // The refusal is expected to log this warning; ignoreMessage both requires it and keeps it
        // out of the output.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("inside another one"));
        w.press(u"cmdClearSnoop");
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QVERIFY2(m_doubles.dialogs->notices.first().startsWith(
                     "The clearing of the question memory was not stored: "),
                 qPrintable(m_doubles.dialogs->notices.first()));
        // Neither the snoop clear nor the open Memo change reaches the file.
        QCOMPARE(stored("S1", "Snoop"), QStringLiteral("B"));
        QCOMPARE(stored("S1", "Memo"), memo);
        // The open transaction is still there after the refusal and is rolled back, discarding the
        // Memo change.
        QVERIFY(w.QVR1D.inTransaction());
        w.QVR1D.rollback();
    }

    // ---- Chapter choice, levels and order ----

    void chapterChoice_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // how gives the way the choice is made: picked from the list, typed key by key into the
        // box, or set as text in one go.
        QTest::newRow("picked") << "picked"
                                << "Ohm's Law" << QStringList{"O1", "O2", "O3"};
        QTest::newRow("typed in lower case") << "typed"
                                             << "road signs" << QStringList{"R1", "R2"};
        QTest::newRow("typed all") << "typed"
                                   << "all" << kWholeBank;
        // All matches in any letter case and gives the whole bank.
        QTest::newRow("ALL") << "set"
                             << "ALL" << kWholeBank;
        // Empty is a chapter row the test inserts with no questions: a valid choice whose set is
        // empty.
        QTest::newRow("a listed chapter without questions") << "set"
                                                            << "Empty" << QStringList{};
        // A text that names no chapter of the bank is no choice: the set stays (null).
        QTest::newRow("no such chapter") << "set"
                                         << "Nowhere" << QStringList{QString()};
        QTest::newRow("no such chapter typed") << "typed"
                                               << "Nowhere" << QStringList{QString()};
        // Names are not trimmed, so a trailing blank makes no match.
        QTest::newRow("name with a blank after it") << "set"
                                                    << "Road Signs " << QStringList{QString()};
        QTest::newRow("box emptied") << "typed"
                                     << "" << QStringList{QString()};
    }
    void chapterChoice()
    {
        QFETCH(QString, how);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        frmMain &w = open("Safety Rules");
        // The Empty chapter is inserted after the window has filled its box, so the box does not
        // list it.
        QVERIFY(
            w.QVR1D.executeWithoutPremise(QStringLiteral("insert into Chapters (Chapter) values ('Empty')")));
        // Counters, position and the verdict field get values other than their defaults first, so
        // the checks show what a choice resets and what a non-choice leaves.
        testing::takeCounters(w, "5", "5", "5", "5");
        w.setText(u"txtSet", "3");
        w.setControlVisible(u"txtSA", true);
        auto *box = w.ctl<ComboBox>(u"cmb1");
        // The box lists each chapter once, as the opening filled it.
        QCOMPARE(box->count(), 4);
        QCOMPARE(box->itemText(1), QStringLiteral("Ohm's Law"));
        if (how == QLatin1String("picked")) {
            box->setCurrentIndex(box->findText(text));
        } else if (how == QLatin1String("typed")) {
            box->lineEdit()->clear();
            QTest::keyClicks(box->lineEdit(), text);
        } else {
            w.setText(u"cmb1", text);
        }
        // For a text that names no chapter the box keeps what was entered, but the chapter, set,
        // counters and position stay as they were and no notice is shown.
        if (expected == QStringList{QString()}) {
            QCOMPARE(w.text(u"cmb1"), text);
            QCOMPARE(w.text(u"txtK"), QStringLiteral("Safety Rules"));
            QCOMPARE(tagsOf(w.rs), (QStringList{"S1", "S2", "S3", "S4"}));
            QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("S1"));
            for (auto counter : {u"txtCount1", u"txtCorrect", u"txtIncorrect", u"txtScore"})
                QCOMPARE(w.text(counter), QStringLiteral("5"));
            QCOMPARE(w.text(u"txtSet"), QStringLiteral("3"));
            QCOMPARE(m_doubles.dialogs->notices, QStringList());
            return;
        }
        // txtK holds the chosen chapter, compared without regard to letter case.
        QCOMPARE(w.text(u"txtK").toUpper(), text.toUpper());
        QCOMPARE(tagsOf(w.rs), expected);
        QCOMPARE(w.text(u"txtCount"), QString::number(expected.size()));
        QCOMPARE(w.text(u"txtQuestion"), expected.value(0));
        // txtSqlCall holds 10 whichever chapter is chosen: the number of questions in the whole
        // bank.
        QCOMPARE(w.text(u"txtSqlCall"), QString::number(kWholeBank.size()));
        for (auto counter : {u"txtCount1", u"txtCorrect", u"txtIncorrect"})
            QCOMPARE(w.text(counter), QStringLiteral("0"));
        // The score is blanked rather than set to 0.
        QCOMPARE(w.text(u"txtScore"), QString());
        // A new set starts at its first position.
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("1"));
        QVERIFY(!w.ownVisible(u"txtSA"));
        // The progress bar's maximum follows the size of the new set, 0 for Empty.
        QCOMPARE(w.ctl<ProgressBar>(u"ProgressBar1")->rawMaximum(), int(expected.size()));
        // Renumber Database shows only for the whole bank, Renumber Questions only for a chapter.
        const bool all = text.toUpper() == QLatin1String("ALL");
        QCOMPARE(w.menuItem(u"RenumberDatabase")->isVisible(), all);
        QCOMPARE(w.menuItem(u"RenumberQuestions")->isVisible(), !all);
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
    }

    void levelFilters_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<QStringList>("expected");
        // Level 1 of Safety Rules is S1 and S2: S3 is level 2 and S4, with its empty level,
        // belongs to neither.
        QTest::newRow("level 1 of a chapter") << 1 << "Safety Rules" << QStringList{"S1", "S2"};
        QTest::newRow("level 2 of a chapter") << 2 << "Safety Rules" << QStringList{"S3"};
        QTest::newRow("level 1 of the bank")
            << 1 << "all" << QStringList{"S1", "S2", "O1", "O3", "R1", "R2", "D1"};
        QTest::newRow("level 2 of the bank") << 2 << "All" << QStringList{"S3", "O2"};
    }
    void levelFilters()
    {
        QFETCH(int, level);
        QFETCH(QString, chapter);
        QFETCH(QStringList, expected);
        frmMain &w = open(chapter);
        // A review set first: the filter works on the whole chapter again.
        w.run("_QuestionsDisplayAllIncorrectlyAnsweredQuestionsEntireDatabase_Action");
        // Counters are set between the two loads and must survive the filter.
        testing::takeCounters(w, "2", "0", "0");
        w.run(level == 1 ? "_QuestionsDisplayLevel1QuestionsOnly_Action"
                         : "_QuestionsDisplayLevel2QuestionsOnly_Action");
        QCOMPARE(tagsOf(w.rs), expected);
        QCOMPARE(w.text(u"txtCorrect"), QStringLiteral("2"));
        w.run("_QuestionsResetToDisplayBothLevels_Action");
        // Resetting both levels brings back the chapter's, or the bank's, full set in the
        // statement's order.
        QCOMPARE(tagsOf(w.rs), tagsOf(w.QVR1D.select(data::statements::chapterOrAll(chapter))));
    }

    void emptyLevelLeavesForContents()
    {
        // Road Signs has no level 2 question, so the filter finds nothing, tells so, closes the
        // study window and shows contents.
        frmMain &w = open("Road Signs");
        w.run("_QuestionsDisplayLevel2QuestionsOnly_Action");
        QCOMPARE(m_doubles.dialogs->notices, QStringList{"THERE ARE NO LEVEL 2 QUESTIONS."});
        QCOMPARE(existing<frmMain>(), nullptr);
        QVERIFY(form<frmContents>().isVisible());
    }

    void orderAndShuffle()
    {
        frmMain &w = open("Safety Rules");
        w.run("_QuestionsDisplayLevel2QuestionsOnly_Action");
        // Ordering after a level filter loads the whole chapter again, not only its level-2
        // questions.
        w.run("_QuestionsOrderQuestions_Action");
        QCOMPARE(tagsOf(w.rs), (QStringList{"S1", "S2", "S3", "S4"}));
        // Switching the box to all loads the whole bank before the shuffles.
        w.setText(u"cmb1", "all");
        testing::takeCounters(w, "0", "0", "4");
        QStringList first, second;
        w.run("_QuestionsRamdomizeQuestions_Action");
        first = tagsOf(w.rs);
        w.run("_QuestionsRamdomizeQuestions_Action");
        second = tagsOf(w.rs);
        // Each shuffle keeps every question exactly once.
        QCOMPARE(sorted(first), sorted(kWholeBank));
        QCOMPARE(sorted(second), sorted(kWholeBank));
        // 10 questions: two equal draws, or a draw in table order, are a one in 3.6 million chance.
        QVERIFY(first != second);
        QVERIFY(first != kWholeBank);
        // The count set before the shuffles is left alone by them.
        QCOMPARE(w.text(u"txtCount1"), QStringLiteral("4"));
        w.run("_QuestionsOrderQuestions_Action");
        // Ordering again restores table order.
        QCOMPARE(tagsOf(w.rs), kWholeBank);
    }

    // ---- Search and jump ----

    void search_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        // o'clock is found in O2's answer A and R2's memo, so the search spans columns and
        // chapters regardless of the chapter studied, and the quote must not break it.
        QTest::newRow("a quote, across chapters") << "o'clock" << QStringList{"O2", "R2"};
        QTest::newRow("empty finds every question") << "" << kWholeBank;
        // A search that finds nothing reloads the studied chapter instead of leaving an empty set.
        QTest::newRow("a miss brings the chapter back") << "zebra" << QStringList{"S1", "S2", "S3", "S4"};
    }
    void search()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        frmMain &w = open("Safety Rules");
        // Two steps forward put the window at position 3, which lblB shows once the search box
        // opens.
        w.press(u"cmdNext");
        w.press(u"cmdNext");
        testing::takeCounters(w, "2", "0", "0");
        w.press(u"cmdSearch");
        QVERIFY(w.ownVisible(u"txtInput"));
        QVERIFY(!w.isControlEnabled(u"cmdSearch"));
        QCOMPARE(w.text(u"lblB"), QStringLiteral("3"));
        w.setText(u"txtInput", typed);
        // Enter in the box starts the search; settle lets it finish before the set is read.
        QCOMPARE(w.txtInput_KeyDown(QString(QChar(13))), false);
        QVERIFY(testing::settle());
        QCOMPARE(tagsOf(w.rs), expected);
        QCOMPARE(w.text(u"txtQuestion"), expected.first());
        // The found set starts at position 1, the box is emptied and hidden and Search works
        // again, while the chapter and counters stay.
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("1"));
        QCOMPARE(w.text(u"txtInput"), QString());
        QVERIFY(!w.ownVisible(u"txtInput"));
        QVERIFY(w.isControlEnabled(u"cmdSearch"));
        QCOMPARE(w.text(u"txtK"), QStringLiteral("Safety Rules"));
        QCOMPARE(w.text(u"txtCorrect"), QStringLiteral("2"));
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
    }

    // The search box holds 10,000 characters: a key or a paste that goes past them
    // is cut there and told once, the box still open with the text it kept; the
    // search then runs on what the box shows.
    void searchBoxTellsATextCut_data()
    {
        QTest::addColumn<int>("shown");     // characters in the box before the input
        QTest::addColumn<QString>("input"); // "key" (a letter typed at the end), or "paste" of 5 MB
        QTest::addColumn<int>("kept");
        // 9999 plus one typed letter reaches exactly 10,000, which is kept with no notice.
        QTest::newRow("a key up to the limit") << 9999 << "key" << 10000;
        // A box already at the limit takes no further key and tells of the cut.
        QTest::newRow("a key past the limit") << 10000 << "key" << 10000;
        QTest::newRow("a long paste") << 3 << "paste" << 10000;
        // Five letters after three fit, so the box holds 8 and tells nothing.
        QTest::newRow("a paste that fits") << 3 << "paste short" << 8;
    }
    void searchBoxTellsATextCut()
    {
        QFETCH(int, shown);
        QFETCH(QString, input);
        QFETCH(int, kept);
        frmMain &w = open("Safety Rules");
        // The window is shown and made active so the real click and key events reach the box and
        // focus can move into it.
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::mouseClick(w.control(u"cmdSearch"), Qt::LeftButton);
        auto *box = w.ctl<QLineEdit>(u"txtInput");
        QTRY_VERIFY(box->hasFocus());
        box->setText(QString(shown, QLatin1Char('z')));
        if (input == QLatin1String("key")) {
            QTest::keyClick(box, Qt::Key_Z);
        } else {
            const QString pasted = input == QLatin1String("paste")
                                       ? QString(5 * 1024 * 1024, QLatin1Char('z'))
                                       : QStringLiteral("zzzzz");
            QApplication::clipboard()->setText(pasted);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        }

        QCOMPARE(box->text().size(), kept);
        // A cut is told when the text before the input plus the input's length would pass 10,000;
        // the short paste never does.
        const bool cut = shown + (input == QLatin1String("paste") ? 5 * 1024 * 1024 : 1) > 10000 &&
                         input != QLatin1String("paste short");
        QCOMPARE(
            m_doubles.dialogs->notices,
            cut ? QStringList{"The search text was cut to its first 10,000 characters: a search takes no "
                              "more."}
                : QStringList());
        QVERIFY(w.ownVisible(u"txtInput"));
        QVERIFY(!w.isControlEnabled(u"cmdSearch"));
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(testing::settle());
        // A search on a run of z finds nothing, so the chapter comes back, and the search itself
        // adds no second notice.
        QCOMPARE(tagsOf(w.rs), (QStringList{"S1", "S2", "S3", "S4"}));
        QCOMPARE(m_doubles.dialogs->notices.size(), cut ? 1 : 0);
    }

    void searchFieldKeepsTextWhenLeft()
    {
        frmMain &w = open("Safety Rules");
        w.press(u"cmdSearch");
        w.setText(u"txtInput", "half");
        // A letter key does not run the search.
        QVERIFY(w.txtInput_KeyDown("h") == false);
        // Leaving the box hides it and enables Search again, but keeps its text for the next
        // opening and leaves the set alone.
        w.txtInput_LostFocus();
        QVERIFY(!w.ownVisible(u"txtInput"));
        QVERIFY(w.isControlEnabled(u"cmdSearch"));
        w.press(u"cmdSearch");
        QCOMPARE(w.text(u"txtInput"), QStringLiteral("half"));
        QCOMPARE(tagsOf(w.rs), (QStringList{"S1", "S2", "S3", "S4"}));
    }

    void jump_data()
    {
        QTest::addColumn<QStringList>("picks");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("position");
        // The pick is found whatever its letter case, moving to S3 at position 3.
        QTest::newRow("found, letter case ignored") << QStringList{"s3"} << "S3"
                                                    << "3";
        // A pick outside the set leaves the first question shown.
        QTest::newRow("not in the set") << QStringList{"R1"} << "S1"
                                        << "1";
        // After the move to S3, S2 lies before the shown row and the window stays on S3: the jump
        // does not go back.
        QTest::newRow("behind the shown row") << QStringList{"S3", "S2"} << "S3"
                                              << "3";
    }
    void jump()
    {
        QFETCH(QStringList, picks);
        QFETCH(QString, shown);
        QFETCH(QString, position);
        frmMain &w = open("Safety Rules");
        for (const QString &pick : picks) {
            // The question is picked in the visit's scope, then cmdFindFast jumps to it.
            w.m_visit.scope().pickQuestion(pick);
            w.press(u"cmdFindFast");
        }
        QCOMPARE(w.rs.field("Question"), shown);
        QCOMPARE(w.text(u"txtQuestion"), shown);
        // The position is the place of the question shown, the marks cursor with it.
        QCOMPARE(w.text(u"txtSet"), position);
        QCOMPARE(w.text(u"txtKey"), position);
        // The set still moves on from the row shown.
        w.press(u"cmdNext");
        // From S3, the third of four, Next reaches S4 and is still inside the set.
        QVERIFY(!w.rs.atEnd());
    }

    // ---- Random tests ----

    void countPrompt_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("rows"); // -1: the prompt refuses and stays open
        QTest::addColumn<QString>("chapterAfter");
        QTest::addColumn<QString>("studied");
        QTest::newRow("chapter") << "_RandomFromCurrent_Action"
                                 << "3" << 3 << "Safety Rules"
                                 << "Safety Rules";
        // The draw cannot exceed what the chapter holds: 25 asked for, 4 given.
        QTest::newRow("more than the chapter holds") << "_RandomFromCurrent_Action"
                                                     << "25" << 4 << "Safety Rules"
                                                     << "Safety Rules";
        QTest::newRow("fraction uses its whole part") << "_RandomFromCurrent_Action"
                                                      << "2.9" << 2 << "Safety Rules"
                                                      << "Safety Rules";
        QTest::newRow("leading blank") << "_RandomFromCurrent_Action"
                                       << " 1" << 1 << "Safety Rules"
                                       << "Safety Rules";
        QTest::newRow("bank") << "_RandomAll_Action"
                              << "5" << 5 << "All"
                              << "Safety Rules";
        // 1e12 clamps to the int maximum and so draws all 10 questions of the bank.
        QTest::newRow("beyond 32 bits is clamped") << "_RandomAll_Action"
                                                   << "1e12" << 10 << "All"
                                                   << "Safety Rules";
        // rows -1 marks a refusal: letters are refused and the prompt stays open.
        QTest::newRow("letters") << "_RandomAll_Action"
                                 << "ten" << -1 << "Safety Rules"
                                 << "Safety Rules";
        QTest::newRow("empty") << "_RandomFromCurrent_Action"
                               << "" << -1 << "Safety Rules"
                               << "Safety Rules";
        // A count that gives no question draws nothing: the set studied stays.
        QTest::newRow("zero") << "_RandomFromCurrent_Action"
                              << "0" << -1 << "Safety Rules"
                              << "Safety Rules";
        QTest::newRow("negative, which the bank reads as no limit") << "_RandomAll_Action"
                                                                    << "-5" << -1 << "Safety Rules"
                                                                    << "Safety Rules";
        // 0.9 is cut to 0, which gives no question and is refused like zero.
        QTest::newRow("fraction below 1") << "_RandomFromCurrent_Action"
                                          << "0.9" << -1 << "Safety Rules"
                                          << "Safety Rules";
        // "All" is no chapter: the current chapter's draw comes from the whole bank.
        QTest::newRow("current chapter in All") << "_RandomFromCurrent_Action"
                                                << "3" << 3 << "All"
                                                << "All";
    }
    void countPrompt()
    {
        QFETCH(QString, menu);
        QFETCH(QString, typed);
        QFETCH(int, rows);
        QFETCH(QString, chapterAfter);
        QFETCH(QString, studied);
        // Opening and one Next put the set at position 2 with one right answer counted, which a
        // refusal must leave as they were.
        frmMain &w = open(studied);
        w.press(u"cmdNext");
        testing::takeCounters(w, "1", "0", "0");
        // The menu's item, as the student chooses it.
        QAction *item = w.menuItem(QStringView(menu).mid(1).chopped(int(qstrlen("_Action"))));
        // As in clears, the item name is the handler without its leading underscore and its
        // _Action ending.
        QVERIFY(item && item->isEnabled());
        item->trigger();
        frmInput *prompt = existing<frmInput>();
        QVERIFY(prompt);
        QCOMPARE(prompt->text(u"lblTitle"), QStringLiteral("How Many Questions Would Like For This Test?"));
        // The hidden txtTrace tells the prompt which draw asked: 2 for the bank, 1 for the current
        // chapter.
        QCOMPARE(prompt->text(u"txtTrace"), menu.contains("All") ? QStringLiteral("2") : QStringLiteral("1"));
        prompt->setText(u"txtInput", typed);
        prompt->press(u"cmdOK");
        // The chapter field is checked before either branch: All after a bank draw, the studied
        // chapter after a refusal.
        QCOMPARE(w.text(u"txtK"), chapterAfter);
        if (rows < 0) {
            QCOMPARE(existing<frmInput>(), prompt);
            QCOMPARE(prompt->text(u"txtInput"), typed);
            // An empty entry is refused without a notice; a number below 1 gets the at-least-one
            // notice, anything else the numeric one.
            const QString notice = typed.isEmpty() ? QString()
                                   : data::isNumeric(typed)
                                       ? QStringLiteral("A test needs at least one question.  "
                                                        "Please enter a number of 1 or more.")
                                       : QStringLiteral("You must enter a numeric value.");
            QCOMPARE(m_doubles.dialogs->notices, notice.isEmpty() ? QStringList{} : QStringList{notice});
            QCOMPARE(tagsOf(w.rs), (QStringList{"S1", "S2", "S3", "S4"}));
            QCOMPARE(w.text(u"txtSet"), QStringLiteral("2"));
            return;
        }
        QCOMPARE(existing<frmInput>(), nullptr);
        QStringList drawn = tagsOf(w.rs);
        QCOMPARE(drawn.size(), rows);
        // removeDuplicates returning 0 shows that no question was drawn twice.
        QCOMPARE(drawn.removeDuplicates(), 0);
        for (const QString &tag : drawn)
            QVERIFY(chapterAfter == "All" || tag.startsWith('S'));
        QCOMPARE(w.text(u"txtCount"), QString::number(rows));
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("1"));
        // The progress bar starts at 1 of the number drawn.
        QCOMPARE(w.ctl<ProgressBar>(u"ProgressBar1")->rawValue(), 1);
        QCOMPARE(w.ctl<ProgressBar>(u"ProgressBar1")->rawMaximum(), rows);
        // The study window's own txtInput keeps the count typed into the prompt.
        QCOMPARE(w.text(u"txtInput"), typed);
        // The right-answer counter set before the draw survives it.
        QCOMPARE(w.text(u"txtCorrect"), QStringLiteral("1"));
    }

    void countPromptControls_data()
    {
        using testing::ExpectedControl;
        // Every control is expected in black on white; row() fills the common fields and each
        // control's own settings follow.
        const QRgb black = 0x000000, white = 0xFFFFFF;
        QList<ExpectedControl> rows;
        // row appends an expectation with the shared fields filled and returns the appended
        // element for the per-control settings.
        auto row = [&](const char *name, const char *kind, QRect rect, int tab, const char *text) -> auto &
        {
            ExpectedControl e;
            e.name = name;
            e.kind = kind;
            e.rect = rect;
            e.tab = tab;
            e.text = text;
            e.textColor = black;
            e.backColor = white;
            rows.append(e);
            return rows.last();
        };
        // txtTrace sits hidden and read-only, carrying the caller's number.
        ExpectedControl &trace = row("txtTrace", "EditField", {391, 115, 30, 26}, 11, "");
        trace.visible = false;
        trace.readOnly = true;
        ExpectedControl &ok = row("cmdOK", "PushButton", {123, 141, 73, 20}, 8, "Ok");
        ok.flags = QStringList{"DefaultButton"};
        ok.events = "Action";
        ExpectedControl &cancel = row("cmdCancel", "PushButton", {225, 141, 73, 20}, 9, "Cancel");
        cancel.flags = QStringList{"CancelButton"};
        cancel.events = "Action";
        ExpectedControl &input = row("txtInput", "EditField", {179, 84, 62, 20}, 7, "");
        input.align = "Center";
        input.flags = QStringList{"AcceptTabs"};
        ExpectedControl &title = row("lblTitle", "Label", {20, 22, 381, 25}, 6, "lblTitle");
        title.align = "Center";
        // addControlRows makes the data rows, each fetched by the test as an index into
        // m_promptRows, which carries the list over to it.
        testing::addControlRows(rows);
        m_promptRows = rows;
    }
    // The prompt as it stands when created, before an opener writes into it.
    void countPromptControls()
    {
        QFETCH(int, row);
        // form<frmInput>() creates the prompt directly, so it is checked before any opener has
        // written a title or number into it.
        open("Safety Rules");
        frmInput &prompt = form<frmInput>();
        // The names must match in the listed order before each control is checked on its own.
        QCOMPARE(prompt.controlNames(), testing::controlNames(m_promptRows));
        testing::verifyControl(prompt, m_promptRows.at(row));
    }

    void countPromptFrame()
    {
        open("Safety Rules");
        frmInput &prompt = form<frmInput>();
        QCOMPARE(prompt.windowTitle(), QStringLiteral("Tessarine Software"));
        // The content area is 421 by 190, and equal minimum and maximum sizes keep the prompt from
        // being resized.
        QCOMPARE(prompt.content()->size(), QSize(421, 190));
        QCOMPARE(prompt.windowModality(), Qt::ApplicationModal);
        QVERIFY(prompt.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(prompt.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!prompt.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(prompt.minimumSize(), prompt.maximumSize());
        const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
        // The prompt is centred on the primary screen to within 2 pixels, allowing for the
        // rounding of odd sizes.
        QVERIFY((prompt.geometry().center() - centre).manhattanLength() <= 2);
        // Focus starts in the count field.
        QCOMPARE(prompt.focusWidget(), prompt.control(u"txtInput"));
    }

    void promptCancelChangesNothing()
    {
        frmMain &w = open("Safety Rules");
        w.run("_RandomAll_Action");
        existing<frmInput>()->setText(u"txtInput", "4");
        // Cancel closes the prompt and draws nothing, even with a count typed.
        existing<frmInput>()->press(u"cmdCancel");
        QCOMPARE(existing<frmInput>(), nullptr);
        QCOMPARE(w.text(u"txtK"), QStringLiteral("Safety Rules"));
        QCOMPARE(tagsOf(w.rs), (QStringList{"S1", "S2", "S3", "S4"}));
    }

    // ---- Multi-chapter random test ----

    void multiChapterBuilder()
    {
        frmMain &w = open("Safety Rules");
        // One Next moves the position, so the study set can be seen unchanged through the refused
        // creates below.
        w.press(u"cmdNext");
        w.run("_RandomMultiple_Action");
        // The chapter panel takes the place of the question canvas while the builder is open.
        QVERIFY(w.ownVisible(u"canChapters"));
        QVERIFY(!w.ownVisible(u"Canvas1"));
        auto *available = w.ctl<ListBox>(u"List11");
        auto *chosen = w.ctl<ListBox>(u"List12");
        // The left list starts with all four chapters and the move counter at 0.
        QCOMPARE(available->rowCount(), 4);
        QCOMPARE(w.text(u"txtCount2"), QStringLiteral("0"));

        // Nothing selected: a double click moves nothing.
        w.List11_DoubleClick();
        QCOMPARE(chosen->rowCount(), 0);

        available->setListIndex(0); // Safety Rules
        w.List11_DoubleClick();
        // txtList now names the right list's choice; the left list's own selection must move.
        chosen->setListIndex(0);
        QCOMPARE(w.text(u"txtList"), QStringLiteral("Safety Rules"));
        available->setListIndex(0); // Ohm's Law
        chosen->setListIndex(0);
        QCOMPARE(w.text(u"txtList"), QStringLiteral("Safety Rules"));
        w.List11_DoubleClick();
        // Both moves landed: two chapters chosen, two left, and txtCount2 counts one per move.
        QCOMPARE(chosen->rowCount(), 2);
        QCOMPARE(chosen->cell(1, 0), QStringLiteral("Ohm's Law"));
        QCOMPARE(available->rowCount(), 2);
        QCOMPARE(w.text(u"txtCount2"), QStringLiteral("2"));

        // Back to the end of the left list.
        chosen->setListIndex(0);
        // A chapter moved back is appended to the end of the left list and takes one off the
        // counter.
        w.List12_DoubleClick();
        QCOMPARE(available->cell(available->rowCount() - 1, 0), QStringLiteral("Safety Rules"));
        QCOMPARE(w.text(u"txtCount2"), QStringLiteral("1"));
        available->setListIndex(available->rowCount() - 1);
        w.List11_DoubleClick();
        chosen->topLevelItem(0)->setText(0, " ohm's law  "); // spelled otherwise than its questions

        // A count in letters is refused with a notice, empties the field and keeps the panel open.
        w.setText(u"txtNum", "x");
        w.press(u"cmdCreate");
        QCOMPARE(m_doubles.dialogs->notices, QStringList{"You must enter a numeric value."});
        QCOMPARE(w.text(u"txtNum"), QString());
        QVERIFY(w.ownVisible(u"canChapters"));
        // No question asked for: nothing is drawn, the set studied stays.
        w.setText(u"txtNum", "0");
        w.press(u"cmdCreate");
        QCOMPARE(m_doubles.dialogs->notices.last(),
                 QStringLiteral("A test needs at least one question.  Please enter a number of 1 or more."));
        QCOMPARE(w.text(u"txtNum"), QStringLiteral("0"));
        QVERIFY(w.ownVisible(u"canChapters"));
        QCOMPARE(w.text(u"txtCount"), QStringLiteral("4"));

        // 25 asked from the two chosen chapters yields all seven of their questions, the oddly
        // spelled Ohm's Law still matched once trimmed and compared without case.
        w.setText(u"txtNum", "25");
        // Enter in the count field creates the test, as the Create button would.
        QCOMPARE(w.txtNum_KeyDown(QString(QChar(13))), false);
        QCOMPARE(sorted(tagsOf(w.rs)), (QStringList{"O1", "O2", "O3", "S1", "S2", "S3", "S4"}));
        QCOMPARE(w.text(u"txtCount"), QStringLiteral("7"));
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("1"));
        QVERIFY(!w.ownVisible(u"canChapters"));
        QVERIFY(w.ownVisible(u"Canvas1"));

        // Reopening keeps the choice and lists every chapter again.
        w.run("_RandomMultiple_Action");
        QCOMPARE(chosen->rowCount(), 2);
        QCOMPARE(available->rowCount(), 4);
        // The move counter starts again at 0 although two chapters stay chosen.
        QCOMPARE(w.text(u"txtCount2"), QStringLiteral("0"));
        chosen->setListIndex(0);
        w.List12_DoubleClick();
        // The counter is not held at 0: one move back gives -1.
        QCOMPARE(w.text(u"txtCount2"), QStringLiteral("-1"));
        // Clear returns every chosen chapter and resets the counter; Cancel then closes the panel
        // without a draw.
        w.press(u"cmdClear");
        QCOMPARE(chosen->rowCount(), 0);
        QCOMPARE(available->rowCount(), 4);
        QCOMPARE(w.text(u"txtCount2"), QStringLiteral("0"));
        w.press(u"cmdCancel1");
        QVERIFY(!w.ownVisible(u"canChapters"));
        QVERIFY(w.ownVisible(u"Canvas1"));
    }

    void multiChapterHelpSpeaksAndStops()
    {
        frmMain &w = open("Safety Rules");
        // Earlier utterances are dropped, so the counts below belong to the Help press alone.
        m_doubles.speech->utterances.clear();
        w.press(u"cmdHelp");
        QCOMPARE(w.text(u"cmdHelp"), QStringLiteral("Stop"));
        // Help speaks three sentences without interrupting anything, and its caption becomes Stop.
        QCOMPARE(m_doubles.speech->utterances.size(), 3);
        QVERIFY(!m_doubles.speech->utterances[0].interrupt);
        QCOMPARE(m_doubles.speech->utterances[2].text,
                 QStringLiteral("Finally, click the Create Test Button."));
        w.press(u"cmdHelp");
        QCOMPARE(w.text(u"cmdHelp"), QStringLiteral("Help"));
        // Stop speaks a single blank with interruption to cut the reading short, and the caption
        // returns to Help.
        QCOMPARE(m_doubles.speech->utterances.last().text, QStringLiteral(" "));
        QVERIFY(m_doubles.speech->utterances.last().interrupt);
    }

    // ---- The panel Answer button ----

    void panelAnswer_data()
    {
        QTest::addColumn<QString>("option"); // empty: none chosen
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("wrong");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QStringList>("expected");
        // S2 is shown: its letter is stored as "b"; the counters start at 1 right, 1 wrong.
        QTest::newRow("right") << "B"
                               << "Correct"
                               << "2"
                               << "1"
                               << "66"
                               << QStringList{"S2.X=", "S2.Elephant=X", "S2.Snoop=B", "S2.Remember=X"};
        // A wrong choice sets both X and E and records its letter in Snoop; the score is 1 of 3,
        // cut to 33.
        QTest::newRow("wrong") << "D"
                               << "Incorrect"
                               << "1"
                               << "2"
                               << "33"
                               << QStringList{"S2.X=X", "S2.Elephant=X", "S2.E=X", "S2.Snoop=D",
                                              "S2.Remember=X"};
        // With no option the press still counts in txtCount1 but judges nothing, so the score is 1
        // of 2, 50, and X, E and Snoop are emptied.
        QTest::newRow("none chosen") << ""
                                     << ""
                                     << "1"
                                     << "1"
                                     << "50" << QStringList{"S2.X=", "S2.Snoop=", "S2.E=", "S2.Remember=X"};
    }
    void panelAnswer()
    {
        QFETCH(QString, option);
        QFETCH(QString, verdict);
        QFETCH(QString, right);
        QFETCH(QString, wrong);
        QFETCH(QString, score);
        QFETCH(QStringList, expected);
        frmMain &w = open("Safety Rules");
        // One Next and a settle put S2 on screen.
        w.press(u"cmdNext");
        QVERIFY(testing::settle());
        // The counters start at 1 right, 1 wrong and 2 counted.
        testing::takeCounters(w, "1", "1", "2");
        if (!option.isEmpty())
            choose(w, option[0]);
        w.press(u"cmdAnswer");
        QCOMPARE(w.text(u"txtSA"), verdict);
        QCOMPARE(w.text(u"txtCorrect"), right);
        QCOMPARE(w.text(u"txtIncorrect"), wrong);
        QCOMPARE(w.text(u"txtCount1"), QStringLiteral("3"));
        QCOMPARE(w.text(u"txtScore"), score);
        QVERIFY(w.ownVisible(u"txtAnswer")); // "Use Answer Button" reveals
        for (const QString &e : expected) {
            const QString column = e.section('.', 1).section('=', 0, 0);
            QCOMPARE(stored("S2", column), e.section('=', 1));
        }
        // XX is marked on every press, whatever the verdict.
        QCOMPARE(stored("S2", "XX"), QStringLiteral("X"));
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("S2"));
        QCOMPARE(w.text(u"txtRemember"), QStringLiteral("X"));
        // The answer leaves nothing to save, so cmdSave2 stays disabled.
        QVERIFY(!w.isControlEnabled(u"cmdSave2"));

        // Every press counts again, also on a counted position.
        w.press(u"cmdAnswer");
        QCOMPARE(w.text(u"txtCount1"), QStringLiteral("4"));
    }

    void panelAnswerMovesOnInTurbo()
    {
        frmMain &w = open("Safety Rules");
        // In Turbo a right answer clears S1's X mark and moves straight on to S2 at position 2.
        w.run("_OptionsTurboAnswer_Action");
        choose(w, 'A');
        w.press(u"cmdAnswer");
        QCOMPARE(stored("S1", "X"), QString());
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("2"));
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("S2"));
        QCOMPARE(w.text(u"txtCorrect"), QStringLiteral("1"));
    }

    // Update finds the question again by chapter and number; where that lands
    // elsewhere the markers must still reach the answered row and no other.
    void panelAnswerWritesOnlyTheShownRow_data()
    {
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("answered");
        QTest::addColumn<QString>("bystander");
        // While All is studied the lookup by chapter and number finds no row, yet the markers must
        // still land on S1 alone.
        QTest::newRow("bank studied: Update finds no row") << "All"
                                                           << ""
                                                           << "S1"
                                                           << "O1";
        // S4 is given S1's number and the set is reordered, so a lookup by chapter and number
        // meets S1 first.
        QTest::newRow("number shared with an earlier row")
            << "Safety Rules"
            << "update Questions set QNUM='1' where Question='S4'"
            << "S4"
            << "S1";
    }
    void panelAnswerWritesOnlyTheShownRow()
    {
        QFETCH(QString, chapter);
        QFETCH(QString, setup);
        QFETCH(QString, answered);
        QFETCH(QString, bystander);
        frmMain &w = open(chapter);
        if (!setup.isEmpty()) {
            QVERIFY(w.QVR1D.executeWithoutPremise(setup));
            w.run("_QuestionsOrderQuestions_Action");
        }
        w.m_visit.scope().pickQuestion(answered);
        w.press(u"cmdFindFast");
        QCOMPARE(w.text(u"txtQuestion"), answered);
        // The bystander's marks are read before the answer to show afterwards that they did not
        // change.
        const QString bystanderSnoop = stored(bystander, "Snoop");
        const QString bystanderX = stored(bystander, "X");
        choose(w, 'C');
        w.press(u"cmdAnswer");
        QCOMPARE(stored(answered, "Snoop"), QStringLiteral("C"));
        QCOMPARE(stored(answered, "Remember"), QStringLiteral("X"));
        QCOMPARE(stored(answered, "Elephant"), QStringLiteral("X"));
        QCOMPARE(stored(bystander, "Snoop"), bystanderSnoop);
        QCOMPARE(stored(bystander, "X"), bystanderX);
        // Option C is judged wrong here, making one incorrect.
        QCOMPARE(w.text(u"txtIncorrect"), QStringLiteral("1"));
    }

    // ---- Roads refused while typing waits ----

    // A road refused for the typing on screen, after another program deleted a
    // question of the set or while it holds the bank: the student hears of both
    // in one notice, the questions left out first, and the typing stays.
    void refusedRoadTellsOnce_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("change"); // "deleted", "held" or ""
        QTest::addColumn<QString>("refusal");
        const QString waits = QStringLiteral(
            ": the changes to the question on screen are not stored yet.  Please press Update first.");
        // Each road has its own refusal sentence, ending with the shared request to press Update
        // first.
        const QList<std::pair<const char *, QString>> roads{
            {"Elephant drill", "No other questions were loaded" + waits},
            {"Save Session", "The session was not saved" + waits},
            {"Renumber Question Numbers", "Nothing was renumbered" + waits},
        };
        // Three roads times three changes give nine rows, each named after its road and change.
        for (const auto &[road, refusal] : roads)
            for (const char *change : {"", "deleted", "held"})
                QTest::addRow("%s, %s", road, *change ? change : "nothing changed")
                    << road << change << refusal;
    }
    void refusedRoadTellsOnce()
    {
        QFETCH(QString, road);
        QFETCH(QString, change);
        QFETCH(QString, refusal);
        frmMain &w = open(QStringLiteral("Safety Rules"));
        // The window is shown and made active so the real clicks and keys reach it.
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const int before = w.rs.recordCount();
        // Unlocking makes txtQuestion editable; Ctrl+End then puts the caret after S1 so the
        // typing appends.
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        QTest::mouseClick(w.control(u"txtQuestion"), Qt::LeftButton);
        QTest::keyClick(w.control(u"txtQuestion"), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(w.control(u"txtQuestion"), QStringLiteral(" kept"));
        // The typed text is an edit not yet stored, the state every road here must respect.
        QVERIFY(w.storedEditPending());
        const QString typed = w.text(u"txtQuestion");
        QCOMPARE(typed, QStringLiteral("S1 kept"));

        // BusyBank holds the bank file only when hold is called; release is called either way.
        testing::BusyBank busy;
        if (change == QLatin1String("deleted")) {
            // otherWrites deletes S3 through a writer of its own, as another program would, and
            // returns an error text that is empty on success.
            const QString error =
                testing::otherWrites(QStringLiteral("foreign"), m_program.bankFile(),
                                     QStringLiteral("DELETE FROM Questions WHERE Question = 'S3'"));
            QVERIFY2(error.isEmpty(), qPrintable(error));
        } else if (change == QLatin1String("held")) {
            QVERIFY(busy.hold(m_program.bankFile(), w.QVR1D));
        }
        // Notices from before the road are cleared, so only its own telling is compared.
        m_doubles.dialogs->notices.clear();

        const auto take = [&] {
            // The elephant drill is Ctrl+E on the window, Save Session the cmdClone button, and
            // renumbering the menu item.
            if (road == QLatin1String("Elephant drill"))
                QTest::keyClick(&w, Qt::Key_E, Qt::ControlModifier);
            else if (road == QLatin1String("Save Session"))
                QTest::mouseClick(w.control(u"cmdClone"), Qt::LeftButton);
            else
                w.menuItem(u"RenumberQuestions")->trigger();
            QVERIFY(testing::settle());
        };
        take();
        const bool deleted = change == QLatin1String("deleted");
        // A deletion is told first, as question 3 of Safety Rules, then the refusal, in one
        // notice.
        const QString said =
            deleted
                ? "Question 3 of chapter Safety Rules was deleted by another program; it is left out of this "
                  "set.  " +
                      refusal
                : refusal;
        QCOMPARE(m_doubles.dialogs->notices, QStringList{said});
        // The deleted question leaves the set, one row fewer.
        QCOMPARE(w.rs.recordCount(), before - (deleted ? 1 : 0));
        QCOMPARE(w.text(u"txtQuestion"), typed);
        QVERIFY(w.storedEditPending());
        // The hold is released before the reads below.
        busy.release();
        // Nothing was written: the question typed over and the saved sessions are as they were.
        QCOMPARE(stored(QStringLiteral("S1"), QStringLiteral("QNUM")), QStringLiteral("1"));
        QCOMPARE(m_program.cell(QStringLiteral("SELECT count(*) FROM Clone")), QStringLiteral("0"));

        // The same road again tells its refusal alone.
        take();
        // The deletion was told already, so the second try adds the refusal alone.
        QCOMPARE(m_doubles.dialogs->notices, (QStringList{said, refusal}));
    }
};

STUDIARY_TEST_MAIN(TestStudySets)
#include "test_study_sets.moc"

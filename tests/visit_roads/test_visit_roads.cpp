// The study window's visit knows its questions by ID: whatever another program or
// this program's table of contents did to their chapter and numbers, every road that
// stores, re-reads or moves takes the chapter and numbers the bank holds now. One
// table: each road after each change, with what must hold in every cell.

#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "study/frm_input.h"
#include "study/frm_main.h"
#include "support/other_writer.h"
#include "support/program_fixture.h"
#include "support/record_values.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/window_test.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>

#include <cstdio>

using platform::existing;
using platform::form;

namespace {

// The visit studies Road Signs (IDs 8 and 9) and stands on its first question, ID 8.
const QString kVisit = QStringLiteral("Road Signs");

struct Change
{
    const char *name;
    const char *sql; // another program's change, in one transaction; null: this program's own
    bool deletes;    // questions of the set leave the bank (or their ID now holds another record)
};

// Another program's changes and this program's own chapter operations.
const Change kChanges[] = {
    {"rename",
     "update Questions set Chapter = 'Traffic Signs' where Chapter = 'Road Signs';"
     "update Chapters set Chapter = 'Traffic Signs' where Chapter = 'Road Signs';",
     false},
    {"QNUM renumbering", "update Questions set QNUM = 3 - QNUM where Chapter = 'Road Signs';", false},
    {"Call renumbering", "update Questions set Call = Call + 100;", false},
    {"deleted chapter",
     "delete from Questions where Chapter = 'Road Signs';"
     "delete from Chapters where Chapter = 'Road Signs';",
     true},
    {"added questions",
     "insert into Questions (Chapter, QNUM, Call, Question, A, B, C, D, Answer, FF) values "
     "('Road Signs', 3, 50, 'Added one', 'a', 'b', 'c', 'd', 'A', '1'),"
     "('Road Signs', 4, 51, 'Added two', 'a', 'b', 'c', 'd', 'B', '1');",
     false},
    {"reused ID",
     "delete from Questions where ID = 9;"
     "insert into Questions (Chapter, QNUM, Call, Question, A, B, C, D, Answer, FF) values "
     "('Safety Rules', 5, 60, 'Another record', 'a', 'b', 'c', 'd', 'C', '1');",
     true},
    // The visit's first question leaves for another chapter, which the visit does not follow.
    {"question moved to another chapter",
     "update Questions set Chapter = 'Ohm''s Law', QNUM = 4 where ID = 8;"
     "update Questions set QNUM = 1 where ID = 9;",
     false},
    {"Call swapped", "update Questions set Call = 17 - Call where ID in (8, 9);", false},
    {"Mark rows deleted", "delete from Mark;", false},
    // Another copy's Exit stored its own last test meanwhile.
    {"last test changed", "update Settings1 set Chapter = 'Ohm''s Law', Total = '2', Count = '1';", false},
    // The settings row gone (another program, a damaged copy): the visit goes on, stores nothing there.
    {"settings row deleted", "delete from Settings1;", false},
    // Another copy deletes the saved sessions (the one Load Session is to load among them).
    {"saved session deleted", "delete from Clone;", false},
    {"rename with a text correction",
     "update Questions set Chapter = 'Traffic Signs' where Chapter = 'Road Signs';"
     "update Chapters set Chapter = 'Traffic Signs' where Chapter = 'Road Signs';"
     "update Questions set Question = Question || ' (corrected)' where ID = 9;",
     false},
    // A sync tool writes the bank anew (one question's text corrected) and renames it over the old.
    {"bank file replaced", nullptr, false},
    {"own Rename", nullptr, false},
    {"own Merge", nullptr, false},
    {"own Copy", nullptr, false},
    {"own Delete", nullptr, true},
};

const char *const kRoads[] = {"Exit",
                              "Quit",
                              "Delete",
                              "New, Save",
                              "Search, hit",
                              "Search, no hit",
                              "Level filter",
                              "Reload",
                              "Renumber Question Numbers",
                              "Renumber Database",
                              "Resume Test",
                              "Review set",
                              "Save Session",
                              "Load Session",
                              "Random test",
                              "Multi-chapter test",
                              "Answer",
                              "Update",
                              "Clear Memory - This Chapter",
                              "Copy to Chapter"};

// Renumber Database is the whole bank's: its visit is every question, standing on ID 8.
bool studiesWholeBank(const QString &road)
{
    return road == QLatin1String("Renumber Database");
}

} // namespace

class TestVisitRoads : public testing::WindowTest
{
    Q_OBJECT

    // A menu item the window offers, chosen.
    static void menu(frmMain &w, QStringView item)
    {
        QAction *action = w.menuItem(item);
        QVERIFY(action);
        QVERIFY2(action->isEnabled(), qPrintable(item.toString()));
        action->trigger();
    }
    // A road's click; none once an earlier step of the road ended the visit.
    static void click(platform::Form &w, QStringView button)
    {
        if (&w != existing<frmMain>() && &w != existing<frmContents>())
            return;
        if (!w.isVisible())
            return;
        QVERIFY2(w.isControlEnabled(button), qPrintable(button.toString()));
        QTest::mouseClick(w.control(button), Qt::LeftButton);
    }

    // This program's own chapter operation on Road Signs, through the table of contents.
    void ownChange(const QString &name)
    {
        frmContents &contents = form<frmContents>();
        contents.show();
        testing::chooseChapter(contents, kVisit);
        if (name == QLatin1String("own Delete")) {
            answer({true});
            contents.press(u"cmdDelete");
        } else {
            const bool rename = name == QLatin1String("own Rename");
            const bool copy = name == QLatin1String("own Copy");
            contents.press(rename ? u"cmdInput" : copy ? u"cmdCopy" : u"cmdMerge");
            contents.setText(u"txtRename", rename ? QStringLiteral("Traffic Signs")
                                           : copy ? QStringLiteral("Copied Signs")
                                                  : QStringLiteral("Ohm's Law"));
            answer({true, true});
            contents.press(u"cmdRename");
        }
        QVERIFY(testing::settle());
        m_doubles.dialogs->answers.clear();
        // The table of contents' own reports of the operation are not the study window's.
        QStringList &notices = m_doubles.dialogs->notices;
        notices.erase(std::remove_if(notices.begin(), notices.end(),
                                     [](const QString &n) { return !n.contains(QLatin1String("this set")); }),
                      notices.end());
    }

    // The visit from the table of contents: Road Signs, or the whole bank moved on to
    // ID 8; null when none opened.
    frmMain *openVisit(bool wholeBank)
    {
        frmContents &contents = m_program.showContents(testing::fixtureBank());
        if (!testing::settle())
            return nullptr;
        frmMain *w = nullptr;
        if (wholeBank) {
            testing::chooseChapter(contents, QStringLiteral("All"));
            QTest::mouseClick(contents.control(u"cmdLoadAll"), Qt::LeftButton);
            w = existing<frmMain>();
            for (int moves = 0; w && moves < w->rs.recordCount() && w->rs.field(QStringLiteral("ID")) != "8";
                 ++moves)
                testing::nextQuestion(*w);
        } else {
            w = testing::studyChapter(contents, kVisit);
        }
        return testing::settle() ? w : nullptr;
    }

    // What each question of the window's set is in the bank now, in set order.
    QStringList storedRowsOf(const frmMain &w) const
    {
        QStringList stored;
        data::RecordSet set = w.rs;
        for (set.moveFirst(); !set.atEnd(); set.moveNext())
            stored << cell("select Chapter || '|' || QNUM || '|' || Call || '|' || Question from Questions "
                           "where ID = " +
                           set.field(QStringLiteral("ID")));
        return stored;
    }

    // The chapter that holds ID now, or the empty text.
    QString chapterOf(const QString &id) const
    {
        const QString chapter = cell("select Chapter from Questions where ID = " + id);
        return chapter.startsWith('<') ? QString() : chapter;
    }

private slots:
    // This program's Delete of the chapter whose question is being edited: the student
    // who stays keeps the typing, saves it as a new question under a chapter of the
    // bank, and can leave.
    void typingOutlivesItsDeletedChapter()
    {
        frmMain *w = openVisit(false);
        QVERIFY(w);
        frmContents &contents = form<frmContents>();
        menu(*w, u"QuestionsUnlockQuestions");
        QTest::mouseClick(w->control(u"txtQuestion"), Qt::LeftButton);
        QTest::keyClick(w->control(u"txtQuestion"), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(w->control(u"txtQuestion"), QStringLiteral(" kept"));
        QVERIFY(w->storedEditPending());
        const QString typed = w->text(u"txtQuestion");

        contents.show();
        testing::chooseChapter(contents, kVisit);
        answer({true, false}); // Delete the chapter; stay with the typing
        contents.press(u"cmdDelete");
        QVERIFY(testing::settle());
        QCOMPARE(existing<frmMain>(), w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->text(u"txtQuestion"), typed);
        QVERIFY(w->newQuestionPending());
        QVERIFY(w->isControlEnabled(u"cmdExit"));
        QVERIFY(w->isControlEnabled(u"cmdSave"));

        // Under a chapter of the bank, typed into the chapter field.
        auto *chapter = w->ctl<QLineEdit>(u"txtChapter");
        QVERIFY(chapter && !chapter->isReadOnly());
        chapter->clear();
        QTest::keyClicks(chapter, QStringLiteral("Ohm's Law"));
        m_doubles.dialogs->notices.clear();
        click(*w, u"cmdSave");
        QVERIFY(testing::settle());
        QVERIFY2(m_doubles.dialogs->notices.isEmpty(), qPrintable(m_doubles.dialogs->notices.join('/')));
        QCOMPARE(cell("select Chapter || '/' || QNUM from Questions where Question = " +
                      testing::quotedText(typed)),
                 QStringLiteral("Ohm's Law/4"));
        QCOMPARE(w->text(u"txtK"), QStringLiteral("Ohm's Law"));
        QCOMPARE(w->rs.recordCount(), 4);
        click(*w, u"cmdExit");
        QTRY_VERIFY(!existing<frmMain>() || !existing<frmMain>()->isVisible());
        QCOMPARE(cell("select Chapter || '/' || Total from Settings1"), QStringLiteral("Ohm's Law/4"));
    }

    void roadAfterChange_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("road");
        for (int c = 0; c < int(std::size(kChanges)); ++c)
            for (const char *road : kRoads)
                QTest::addRow("%s, then %s", kChanges[c].name, road) << c << QString::fromLatin1(road);
    }
    void roadAfterChange()
    {
        QFETCH(int, change);
        QFETCH(QString, road);
        const Change &what = kChanges[change];
        frmMain *w = openVisit(studiesWholeBank(road));
        QVERIFY(w);
        frmContents &contents = form<frmContents>();
        QCOMPARE(w->rs.field(QStringLiteral("ID")), QStringLiteral("8"));
        const QString visitRow = cell("select ID from Chapters where Chapter = 'Road Signs'");
        // One counted answer.
        testing::clickRadio(*w, w->text(u"txtAnswer"));
        w->press(u"cmdAnswer2");
        QVERIFY(testing::settle());
        QCOMPARE(w->text(u"txtCount1"), QStringLiteral("1"));
        // The session to load is saved on the visit's question before the change.
        if (road == QLatin1String("Load Session")) {
            click(*w, u"cmdClone");
            QCOMPARE(m_doubles.dialogs->notices, QStringList{"Cloning Operation Completed"});
            QCOMPARE(cell("select count(*) from Clone where Bookmark = '1'"),
                     QString::number(w->rs.recordCount()));
        }
        m_doubles.dialogs->notices.clear();
        m_doubles.dialogs->confirms.clear();

        if (what.sql) {
            testing::verifyOtherWrites(QStringLiteral("foreign"), m_program.bankFile(),
                                       QStringLiteral("begin;") + what.sql + "commit;");
            if (QTest::currentTestFailed())
                return;
        } else if (what.name == QLatin1String("bank file replaced")) {
            const QString bank = m_program.bankFile();
            const QString fresh = bank + QStringLiteral(".new");
            QFile::remove(fresh);
            QVERIFY(QFile::copy(bank, fresh));
            testing::verifyOtherWrites(
                QStringLiteral("foreign"), fresh,
                "update Questions set Question = Question || ' (new file)' where ID = 9;");
            QVERIFY(std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(bank).constData()) ==
                    0);
        } else {
            ownChange(QString::fromLatin1(what.name));
            if (existing<frmMain>())
                w->bringForward();
        }
        const QString visitNow = chapterOf(QStringLiteral("8"));
        const bool chapterLeft = visitNow.isEmpty();
        // The Chapters row the visit opened, as the bank names it now (empty when gone).
        const QString rowNow = cell("select Chapter from Chapters where ID = " + visitRow);
        const QString visitRowNow = rowNow.startsWith('<') ? QString() : rowNow;

        QString newChapter; // the Chapter field of the new question, New filing it there
        // The markers of the questions outside the visit's chapter row (the chapter this
        // program's Merge took the visit to), which a clear of the visit's chapter leaves alone.
        const QString clearedChapter =
            what.name == QLatin1String("own Merge") ? QStringLiteral("Ohm's Law") : visitRowNow;
        const auto othersMarkers = [&] {
            return cell(
                "select group_concat(ID || ':' || ifnull(X, '') || ifnull(E, '') || ifnull(Snoop, '') || "
                "ifnull(Remember, ''), ',') from (select * from Questions where upper(Chapter) <> upper(" +
                testing::quotedText(clearedChapter) + ") order by ID)");
        };
        const QString othersBefore = othersMarkers();
        QString copiedText; // the question on screen when Add copied it
        const QString bankBefore = cell("select count(*) from Questions");
        if (w && existing<frmMain>() == w) {
            const auto visitOpen = [&] { return existing<frmMain>() == w && w->isVisible(); };
            if (road == QLatin1String("Exit")) {
                click(*w, u"cmdExit");
            } else if (road == QLatin1String("Quit")) {
                // A test that cannot be stored is asked about; the student leaves without it.
                if (what.name == QLatin1String("settings row deleted"))
                    answer({true});
                QVERIFY(w->leaveForQuit());
                w->closeWindow();
            } else if (road == QLatin1String("Delete")) {
                menu(*w, u"QuestionsUnlockQuestions");
                answer({true, false});
                click(*w, u"cmdDelete");
            } else if (road == QLatin1String("New, Save")) {
                menu(*w, u"QuestionsUnlockQuestions");
                click(*w, u"cmdNew");
                if (visitOpen()) {
                    newChapter = w->text(u"txtChapter");
                    QTest::keyClicks(w->control(u"txtQuestion"), QStringLiteral("Typed here"));
                    QTest::keyClicks(w->control(u"txtAnswer"), QStringLiteral("B"));
                }
                click(*w, u"cmdSave");
            } else if (road.startsWith(QLatin1String("Search"))) {
                click(*w, u"cmdSearch");
                if (visitOpen()) {
                    auto *field = w->ctl<QLineEdit>(u"txtInput");
                    QVERIFY(field);
                    QTest::keyClicks(field, road.endsWith(QLatin1String("no hit"))
                                                ? QStringLiteral("zzqqxx")
                                                : QStringLiteral("Question"));
                    QTest::keyClick(field, Qt::Key_Return);
                }
            } else if (road == QLatin1String("Level filter")) {
                menu(*w, u"QuestionsDisplayLevel1QuestionsOnly");
            } else if (road == QLatin1String("Reload")) {
                menu(*w, u"QuestionsResetToDisplayBothLevels");
            } else if (road == QLatin1String("Renumber Question Numbers")) {
                menu(*w, u"RenumberQuestions");
            } else if (road == QLatin1String("Renumber Database")) {
                menu(*w, u"RenumberDatabase");
            } else if (road == QLatin1String("Save Session")) {
                click(*w, u"cmdClone");
            } else if (road == QLatin1String("Load Session") &&
                       what.name == QLatin1String("saved session deleted")) {
                // The panel lists the sessions the bank holds now: none to load.
                click(*w, u"cmdRecall");
                if (visitOpen())
                    QCOMPARE(testing::listRows(*w, u"List2"), QStringList{});
            } else if (road == QLatin1String("Load Session")) {
                click(*w, u"cmdRecall");
                if (visitOpen()) {
                    QCOMPARE(testing::listRows(*w, u"List2"), QStringList{"1"});
                    testing::clickListRow(*w, u"List2", QStringLiteral("1"));
                    QCOMPARE(w->text(u"txtID"), QStringLiteral("1"));
                    answer({true});
                }
                click(*w, u"cmdLoad");
            } else if (road == QLatin1String("Review set")) {
                menu(*w, u"QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter");
            } else if (road == QLatin1String("Resume Test")) {
                click(*w, u"cmdExit");
            } else if (road == QLatin1String("Random test")) {
                menu(*w, u"RandomFromCurrent");
                if (frmInput *prompt = existing<frmInput>()) {
                    QTest::keyClicks(prompt->control(u"txtInput"), QStringLiteral("2"));
                    QTest::keyClick(prompt->control(u"txtInput"), Qt::Key_Return);
                }
            } else if (road == QLatin1String("Multi-chapter test")) {
                menu(*w, u"RandomMultiple");
                if (visitOpen()) {
                    // The visit's chapter as the builder lists it now, or any chapter.
                    const QStringList listed = testing::listRows(*w, u"List11");
                    const QString chosen = listed.contains(visitNow) ? visitNow : listed.value(0);
                    testing::clickListRow(*w, u"List11", chosen);
                    auto *list = w->ctl<platform::ListBox>(u"List11");
                    QTest::mouseDClick(
                        list->viewport(), Qt::LeftButton, {},
                        list->visualItemRect(list->topLevelItem(listed.indexOf(chosen))).center());
                    QCOMPARE(testing::listRows(*w, u"List12"), QStringList{chosen});
                    QTest::keyClicks(w->control(u"txtNum"), QStringLiteral("5"));
                    click(*w, u"cmdCreate");
                }
            } else if (road == QLatin1String("Answer")) {
                // The option chosen before the change is answered after it.
                click(*w, u"cmdAnswer2");
            } else if (road == QLatin1String("Update")) {
                menu(*w, u"QuestionsUnlockQuestions");
                if (visitOpen() && w->isControlEnabled(u"txtC")) {
                    QTest::mouseClick(w->control(u"txtC"), Qt::LeftButton);
                    QTest::keyClick(w->control(u"txtC"), Qt::Key_End, Qt::ControlModifier);
                    QTest::keyClicks(w->control(u"txtC"), QStringLiteral(" corrected"));
                    answer({true}); // replace another program's version, if asked
                    click(*w, u"cmdUpdate");
                }
            } else if (road == QLatin1String("Clear Memory - This Chapter")) {
                answer({true});
                menu(*w, u"QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsThisChapter");
            } else if (road == QLatin1String("Copy to Chapter")) {
                click(*w, u"cmdTransfer");
                if (visitOpen()) {
                    copiedText = w->text(u"txtQuestion");
                    testing::clickListRow(*w, u"List1", QStringLiteral("Ohm's Law"));
                    click(*w, u"cmdAdd");
                }
            }
            QVERIFY(testing::settle());
        }

        // One notice at most, and a deletion told only where questions left the bank.
        const QStringList notices = m_doubles.dialogs->notices;
        int deletions = 0;
        for (const QString &told : notices) {
            QVERIFY2(!told.startsWith(QLatin1String("This is the last question")), qPrintable(told));
            if (told.contains(QLatin1String("deleted")))
                ++deletions;
        }
        QVERIFY2(deletions <= (what.deletes ? 1 : 0), qPrintable(notices.join('/')));
        // A replaced file is told once, by the first input's look.
        if (what.name == QLatin1String("bank file replaced"))
            QVERIFY2(notices.filter(QStringLiteral("was replaced by another program")).size() == 1,
                     qPrintable(notices.join('/')));
        // Besides what the road itself tells (a review set or level that came up empty).
        const auto roadOwn = [](const QString &n) {
            return n.startsWith(QLatin1String("You have no")) || n.contains(QLatin1String("level")) ||
                   n == QLatin1String("Cloning Operation Completed");
        };
        QVERIFY2(notices.size() - std::count_if(notices.begin(), notices.end(), roadOwn) <= 1,
                 qPrintable(notices.join('/')));

        bool sessionChecked = false;
        if (frmMain *open = existing<frmMain>(); open && open->isVisible()) {
            // The visit's chapter is the bank's, and so are its box and Total Count.
            const QString visit = open->text(u"txtK");
            QVERIFY2(data::isAll(visit) || cell("select count(*) from Chapters where Chapter = " +
                                                testing::quotedText(visit)) == QLatin1String("1"),
                     qPrintable(visit));
            QCOMPARE(open->text(u"cmb1"), visit);
            // ... and it is the chapter row the visit opened, whatever questions left it;
            // this program's Merge takes the visit to the chapter merged into.
            if (!data::isAll(visit) && road != QLatin1String("Resume Test")) {
                if (what.name == QLatin1String("own Merge"))
                    QCOMPARE(visit, QStringLiteral("Ohm's Law"));
                else if (!visitRowNow.isEmpty())
                    QCOMPARE(visit, visitRowNow);
            }
            auto *box = open->ctl<platform::ComboBox>(u"cmb1");
            QVERIFY(box);
            for (const QString &chapter : m_program.rows("select Chapter from Chapters"))
                QVERIFY2(box->findText(chapter) >= 0, qPrintable(chapter));
            QCOMPARE(open->text(u"txtSqlCall"), cell("select count(*) from Questions"));
            // One answer was given in this visit.
            QVERIFY2(open->text(u"txtCount1").toInt() <= 1, qPrintable(open->text(u"txtCount1")));
            if (data::isAll(visit))
                QCOMPARE(QString::number(open->rs.recordCount()), cell("select count(*) from Questions"));
            // No set is emptied while its questions exist.
            if (!data::isAll(visit))
                QVERIFY(open->rs.recordCount() > 0 || cell("select count(*) from Questions where Chapter = " +
                                                           testing::quotedText(visit)) == QLatin1String("0"));
            // Under the chapter of the question shown, which is the visit's unless it left.
            if (road == QLatin1String("New, Save")) {
                QCOMPARE(cell("select Chapter from Questions where Question = 'Typed here'"), newChapter);
                if (what.name != QLatin1String("question moved to another chapter"))
                    QCOMPARE(newChapter, visit);
            }
            if (road == QLatin1String("Load Session") &&
                what.name != QLatin1String("saved session deleted")) {
                // The saved session is the set, read by its number, on the question it was saved at.
                QCOMPARE(open->rs.table(), QStringLiteral("Clone"));
                QCOMPARE(QString::number(open->rs.recordCount()),
                         cell("select count(*) from Clone where Bookmark = '1'"));
                QCOMPARE(open->rs.field(QStringLiteral("Bookmark")), QStringLiteral("1"));
                QCOMPARE(open->rs.field(QStringLiteral("Call")), open->text(u"txtLastClone"));
                QCOMPARE(open->text(u"txtCorrect"), QStringLiteral("1"));
            }
            if (road == QLatin1String("Save Session")) {
                sessionChecked = true;
                // Every question of the set once, as the bank holds it now; or nothing, told.
                const QStringList saved = m_program.rows(
                    "select Chapter || '|' || QNUM || '|' || Call || '|' || Question from Clone order by ID");
                if (saved.isEmpty()) {
                    QVERIFY(!notices.isEmpty());
                    QCOMPARE(open->rs.recordCount(), 0);
                } else {
                    QCOMPARE(saved, storedRowsOf(*open));
                    // Questions found gone come first in the same notice.
                    QVERIFY2(notices.size() == 1 &&
                                 notices[0].endsWith(QLatin1String("Cloning Operation Completed")),
                             qPrintable(notices.join('/')));
                }
            }
            if (road == QLatin1String("Update")) {
                // The typing landed on the question on screen, and on no other.
                const QString corrected =
                    cell("select ifnull(group_concat(ID), '') from Questions where C like '% corrected'");
                if (open->storedEditPending() || open->newQuestionPending())
                    QCOMPARE(corrected, QString());
                else
                    QCOMPARE(corrected, open->shownId());
            }
            if (road == QLatin1String("Clear Memory - This Chapter"))
                QCOMPARE(othersMarkers(), othersBefore);
            if (road == QLatin1String("Copy to Chapter")) {
                // One copy of the question on screen, in the chapter chosen.
                QCOMPARE(cell("select count(*) from Questions").toInt(), bankBefore.toInt() + 1);
                QCOMPARE(cell("select Chapter || '|' || Question from Questions order by ID desc limit 1"),
                         QStringLiteral("Ohm's Law|") + copiedText);
            }
            if (road == QLatin1String("Renumber Database"))
                QCOMPARE(
                    cell("select count(distinct cast(Call as integer)) || '/' || min(cast(Call as integer)) "
                         "|| '/' || max(cast(Call as integer)) from Questions"),
                    cell("select count(*) || '/1/' || count(*) from Questions"));
            m_doubles.dialogs->answers.clear();
            answer({true, true});
            click(*open, u"cmdExit");
            QVERIFY(testing::settle());
        }
        QTRY_VERIFY(!existing<frmMain>() || !existing<frmMain>()->isVisible());
        // A save whose visit ended before it or by it stores nothing.
        if (road == QLatin1String("Save Session") && !sessionChecked)
            QCOMPARE(cell("select count(*) from Clone"), QStringLiteral("0"));

        // Without a settings row no test is stored, and none is said to be: the student
        // was asked whether to leave without it, and no row was made up meanwhile.
        if (what.name == QLatin1String("settings row deleted")) {
            QCOMPARE(cell("select count(*) from Settings1"), QStringLiteral("0"));
            QVERIFY2(m_doubles.dialogs->confirms.filter(QStringLiteral("This test was not stored")).size() >=
                         1,
                     qPrintable(m_doubles.dialogs->confirms.join('/')));
            return;
        }
        // What is stored as the last test names a chapter of the bank (or the whole
        // bank, by bank number) and one of its questions; where the road did not move,
        // the same question. Its count is at most the one answer given.
        const QString stored = cell("select Chapter from Settings1");
        const QString total = cell("select Total from Settings1");
        QVERIFY2(cell("select Count from Settings1").toInt() <= 1,
                 qPrintable(cell("select Count from Settings1")));
        const bool storedAll = data::isAll(stored);
        const QString listed =
            cell("select count(*) from Chapters where Chapter = " + testing::quotedText(stored));
        if (chapterLeft) {
            QVERIFY2(stored.isEmpty() || storedAll || listed == QLatin1String("1"), qPrintable(stored));
        } else {
            QVERIFY2(storedAll || listed == QLatin1String("1"), qPrintable(stored));
            const QString id =
                storedAll ? cell("select ID from Questions where trim(Call) = '" + total + "'")
                          : cell("select ID from Questions where Chapter = " + testing::quotedText(stored) +
                                 " and QNUM = '" + total + "'");
            // A chapter whose last question the road deleted has none to name.
            QVERIFY2(!id.startsWith('<') ||
                         (total.isEmpty() && cell("select count(*) from Questions where Chapter = " +
                                                  testing::quotedText(stored)) == QLatin1String("0")),
                     qPrintable(stored + '/' + total));
            // A saved session knows its questions by bank number: after the numbers were
            // swapped its first row names the question that holds its number now.
            const QString shownId =
                road == QLatin1String("Load Session") && what.name == QLatin1String("Call swapped")
                    ? QStringLiteral("9")
                    : QStringLiteral("8");
            if (road == QLatin1String("Exit") || road == QLatin1String("Quit") ||
                road == QLatin1String("Resume Test") || road == QLatin1String("Save Session") ||
                road == QLatin1String("Load Session"))
                QCOMPARE(id, shownId);
        }

        if (road == QLatin1String("Resume Test")) {
            contents.show();
            m_doubles.dialogs->notices.clear();
            answer({true});
            QTest::mouseClick(contents.control(u"cmdReLoad"), Qt::LeftButton);
            QVERIFY(testing::settle());
            frmMain *resumed = existing<frmMain>();
            if (chapterLeft) {
                // The visit of a chapter that is gone stored no test of it: Resume Test takes
                // up the last test the bank still holds, or says there is none.
                if (storedAll || listed == QLatin1String("1")) {
                    QVERIFY2(resumed && resumed->isVisible(),
                             qPrintable(m_doubles.dialogs->notices.join('/')));
                    QCOMPARE(resumed->text(u"txtK"), stored);
                } else {
                    QVERIFY(!resumed || !resumed->isVisible());
                }
            } else {
                QVERIFY2(resumed, qPrintable(m_doubles.dialogs->notices.join('/')));
                QCOMPARE(resumed->rs.field(QStringLiteral("ID")), QStringLiteral("8"));
                QCOMPARE(resumed->text(u"cmb1"), resumed->text(u"txtK"));
                QCOMPARE(resumed->text(u"txtK"), visitNow);
            }
        }
    }
};

STUDIARY_TEST_MAIN(TestVisitRoads)
#include "test_visit_roads.moc"

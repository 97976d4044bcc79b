// The study window's visit knows its questions by ID: whatever another program or
// this program's table of contents did to their chapter and numbers, every road that
// stores, re-reads or moves takes the chapter and numbers the bank holds now. One
// table: each road after each change, with what must hold in every cell; a second one
// makes the change while a road's prompt or panel waits for the student's confirmation.

#include "app/database_guard.h"
#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "study/frm_input.h"
#include "study/frm_main.h"
#include "support/busy_bank.h"
#include "support/other_writer.h"
#include "support/program_fixture.h"
#include "support/record_values.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/window_test.h"
#include "terminology/frm_terms.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>

#include <cstdio>
#include <memory>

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
    // Another program holds the bank through the whole road, longer than the window
    // waits for it, and lets it go after: a pending write (reads go on, writes are
    // refused) or an exclusive hold (reads are refused too).
    {"bank held for writing", nullptr, false},
    {"bank held exclusively", nullptr, false},
};

bool holdsBank(const Change &change)
{
    return QLatin1String(change.name).startsWith(QLatin1String("bank held"));
}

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
                              "Copy to Chapter",
                              "Terminology Update"};

// The roads that open a prompt or panel and act once the student confirms in it.
const char *const kRoadsWithPanel[] = {"Random test", "Multi-chapter test", "Copy to Chapter", "Update"};

// The changes made while such a road waits: those that rename, delete, move, reuse or
// renumber what the draw, the copy or the update acts on, from another program, from
// a file put in the bank's place and from this program's own table of contents. The
// markers, sessions and settings are no part of what these roads act on; they meet
// them as roadAfterChange has them met before the road.
const char *const kChangesWhileWaiting[] = {
    "rename",     "deleted chapter", "question moved to another chapter",
    "reused ID",  "Call swapped",    "bank file replaced",
    "own Rename", "own Delete"};

int changeNamed(const char *name)
{
    for (int c = 0; c < int(std::size(kChanges)); ++c)
        if (qstrcmp(kChanges[c].name, name) == 0)
            return c;
    qFatal("no change named %s", name);
}

bool opensPanel(const QString &road)
{
    return std::any_of(std::begin(kRoadsWithPanel), std::end(kRoadsWithPanel),
                       [&](const char *r) { return road == QLatin1String(r); });
}

// Renumber Database is the whole bank's: its visit is every question, standing on ID 8.
bool studiesWholeBank(const QString &road)
{
    return road == QLatin1String("Renumber Database");
}

} // namespace

class TestVisitRoads : public testing::WindowTest
{
    Q_OBJECT

    // One road taken in a cell of the tables: what it started from, what the change
    // left, and what its steps did, for the checks after it.
    struct Road
    {
        const Change *what = nullptr;
        QString road;
        frmMain *w = nullptr;
        QString visitRow;    // the Chapters ID of the visit's chapter
        int setsBegun = 0;   // the window's new sets before the road
        QString visitNow;    // the chapter that holds ID 8 after the change (empty when none)
        QString visitRowNow; // the visit's Chapters row as the bank names it after the change
        QString clearedChapter;
        QString othersBefore;
        QString bankBefore;   // the count of Questions when the road acts
        QStringList heldBank; // the whole bank before another program held it
        QString newChapter;   // the Chapter field of the new question, New filing it there
        QString copiedText;   // the question on screen when Add copied it
        QString chosenRow;    // the Chapters ID of the chapter the builder was given
        QString termTyped;    // the definition as typed into the terminology library
        bool typed = false;   // the road typed a question that waits for Save or Update
        bool unread = false;  // the list to choose from was not read: the bank is held
    };
    // The notices told before each input of the road (and of the change made during it).
    QList<qsizetype> m_inputs;
    std::unique_ptr<testing::BusyBank> m_busy;
    int m_openWait = app::openWaitMs;

    // An input of the student's begins here.
    void input()
    {
        m_inputs.append(m_doubles.dialogs->notices.size());
        if (m_busy)
            shortenWaits();
    }
    // While the bank is held, every window's connection (a window may open a new one on
    // an input) waits for it as briefly as the study window's.
    static void shortenWaits()
    {
        app::openWaitMs = 20;
        if (frmMain *w = existing<frmMain>())
            w->QVR1D.setBusyTimeout(20);
        if (frmContents *contents = existing<frmContents>())
            contents->QVR1D.setBusyTimeout(20);
        if (frmTerms *terms = existing<frmTerms>())
            terms->QVR1D.setBusyTimeout(20);
    }
    // A menu item the window offers, chosen.
    void menu(frmMain &w, QStringView item)
    {
        QAction *action = w.menuItem(item);
        QVERIFY(action);
        QVERIFY2(action->isEnabled(), qPrintable(item.toString()));
        input();
        action->trigger();
    }
    // A road's click; none once an earlier step of the road ended the visit.
    void click(platform::Form &w, QStringView button)
    {
        if (&w != existing<frmMain>() && &w != existing<frmContents>() && &w != existing<frmTerms>())
            return;
        if (!w.isVisible())
            return;
        QVERIFY2(w.isControlEnabled(button), qPrintable(button.toString()));
        input();
        QTest::mouseClick(w.control(button), Qt::LeftButton);
    }
    void clickRow(platform::Form &w, QStringView list, const QString &row)
    {
        input();
        testing::clickListRow(w, list, row);
    }
    void type(QWidget *field, const QString &text)
    {
        input();
        QTest::keyClicks(field, text);
    }
    void key(QWidget *field, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        input();
        QTest::keyClick(field, key, modifiers);
    }
    static bool visitOpen(const Road &r) { return existing<frmMain>() == r.w && r.w->isVisible(); }
    // A list the held bank did not hand over: told by the input that asked for it,
    // never shown as a bank without rows; the student has nothing to choose.
    bool unreadWhileHeld(Road &r, const platform::Form &w, QStringView list)
    {
        if (!holdsBank(*r.what) || !testing::listRows(w, list).isEmpty())
            return false;
        r.unread = true;
        [&] {
            QVERIFY2(m_doubles.dialogs->notices.size() > m_inputs.value(m_inputs.size() - 1),
                     qPrintable(list.toString()));
        }();
        return true;
    }

    // This program's own chapter operation on Road Signs, through the table of contents.
    void ownChange(const QString &name)
    {
        frmContents &contents = form<frmContents>();
        QStringList &notices = m_doubles.dialogs->notices;
        const qsizetype toldBefore = notices.size();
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
        notices.erase(std::remove_if(notices.begin() + toldBefore, notices.end(),
                                     [](const QString &n) { return !n.contains(QLatin1String("this set")); }),
                      notices.end());
    }

    // The visit from the table of contents: Road Signs, or the whole bank moved on to
    // ID 8; null when none opened. The terminology library holds one term.
    frmMain *openVisit(bool wholeBank)
    {
        bankgen::Bank bank = testing::fixtureBank();
        bank.terms = {{QStringLiteral("Yield"), QStringLiteral("Give way to crossing traffic."), QString()}};
        frmContents &contents = m_program.showContents(bank);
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

    // Every row of every table of the bank.
    QStringList wholeBank() const
    {
        QStringList rows;
        for (const QString &table : m_program.rows("select name from sqlite_master where type = 'table'"))
            for (const QString &row : m_program.rows("select * from \"" + table + "\" order by rowid"))
                rows << table + QLatin1Char(':') + row;
        return rows;
    }

    // The visit open on Road Signs (the whole bank for Renumber Database) with one
    // counted answer, and the session Load Session loads saved; nothing told since.
    Road beginRoad(int change, const QString &road)
    {
        Road r;
        r.what = &kChanges[change];
        r.road = road;
        r.w = openVisit(studiesWholeBank(road));
        [&] {
            QVERIFY(r.w);
            QCOMPARE(r.w->rs.field(QStringLiteral("ID")), QStringLiteral("8"));
            r.visitRow = cell("select ID from Chapters where Chapter = 'Road Signs'");
            testing::clickRadio(*r.w, r.w->text(u"txtAnswer"));
            r.w->press(u"cmdAnswer2");
            QVERIFY(testing::settle());
            QCOMPARE(r.w->text(u"txtCount1"), QStringLiteral("1"));
            // The session to load is saved on the visit's question before the change.
            if (road == QLatin1String("Load Session")) {
                QTest::mouseClick(r.w->control(u"cmdClone"), Qt::LeftButton);
                QCOMPARE(m_doubles.dialogs->notices, QStringList{"Cloning Operation Completed"});
                QCOMPARE(cell("select count(*) from Clone where Bookmark = '1'"),
                         QString::number(r.w->rs.recordCount()));
            }
        }();
        if (r.w)
            r.setsBegun = r.w->property("countedSetsBegun").toInt();
        m_doubles.dialogs->notices.clear();
        m_doubles.dialogs->confirms.clear();
        m_inputs.clear();
        return r;
    }

    // The change of the cell, made now; a hold of the bank is taken, to be given up by
    // releaseBank() once the road is done.
    void makeChange(Road &r)
    {
        const Change &what = *r.what;
        if (holdsBank(what)) {
            // The bank as the road finds it is the bank before the hold.
            noteChange(r);
            r.heldBank = wholeBank();
            m_busy = std::make_unique<testing::BusyBank>();
            QVERIFY(m_busy->hold(m_program.bankFile(), r.w->QVR1D,
                                 what.name == QLatin1String("bank held exclusively")
                                     ? testing::BusyBank::Lock::Exclusive
                                     : testing::BusyBank::Lock::Write));
            shortenWaits();
            return;
        }
        input();
        if (what.sql) {
            testing::verifyOtherWrites(QStringLiteral("foreign"), m_program.bankFile(),
                                       QStringLiteral("begin;") + what.sql + "commit;");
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
                r.w->bringForward();
        }
        if (!QTest::currentTestFailed())
            noteChange(r);
    }

    // What the change left of the visit's question and chapter, for the checks.
    void noteChange(Road &r)
    {
        const Change &what = *r.what;
        r.visitNow = chapterOf(QStringLiteral("8"));
        // The Chapters row the visit opened, as the bank names it now (empty when gone).
        const QString rowNow = cell("select Chapter from Chapters where ID = " + r.visitRow);
        r.visitRowNow = rowNow.startsWith('<') ? QString() : rowNow;
        // The markers of the questions outside the visit's chapter row (the chapter this
        // program's Merge took the visit to), which a clear of the visit's chapter leaves alone.
        r.clearedChapter =
            what.name == QLatin1String("own Merge") ? QStringLiteral("Ohm's Law") : r.visitRowNow;
        r.othersBefore = othersMarkers(r);
        r.bankBefore = cell("select count(*) from Questions");
    }

    void releaseBank()
    {
        m_busy.reset();
        app::openWaitMs = m_openWait;
    }

    QString othersMarkers(const Road &r) const
    {
        return cell(
            "select group_concat(ID || ':' || ifnull(X, '') || ifnull(E, '') || ifnull(Snoop, '') || "
            "ifnull(Remember, ''), ',') from (select * from Questions where upper(Chapter) <> upper(" +
            testing::quotedText(r.clearedChapter) + ") order by ID)");
    }

    enum class Part { Open, Confirm };

    // The road's steps: for a road with a prompt or panel, Open opens it and prepares
    // what the student confirms, Confirm confirms it; every other road is all Confirm.
    void takeRoad(Road &r, Part part)
    {
        const QString &road = r.road;
        const Change &what = *r.what;
        frmMain *w = r.w;
        if (!visitOpen(r) || (part == Part::Open && !opensPanel(road)))
            return;
        const bool open = part == Part::Open;
        if (road == QLatin1String("Exit")) {
            click(*w, u"cmdExit");
        } else if (road == QLatin1String("Quit")) {
            // A test that cannot be stored is asked about; the student leaves without it,
            // but for a held bank, which the student waits out.
            if (what.name == QLatin1String("settings row deleted"))
                answer({true});
            input();
            const bool left = w->leaveForQuit();
            QCOMPARE(left, !holdsBank(what));
            if (left)
                w->closeWindow();
        } else if (road == QLatin1String("Delete")) {
            menu(*w, u"QuestionsUnlockQuestions");
            answer({true, false});
            click(*w, u"cmdDelete");
        } else if (road == QLatin1String("New, Save")) {
            menu(*w, u"QuestionsUnlockQuestions");
            click(*w, u"cmdNew");
            // New refused (told) leaves nothing to type into.
            if (visitOpen(r) && w->newQuestionPending()) {
                r.newChapter = w->text(u"txtChapter");
                type(w->control(u"txtQuestion"), QStringLiteral("Typed here"));
                type(w->control(u"txtAnswer"), QStringLiteral("B"));
                r.typed = true;
                click(*w, u"cmdSave");
            }
        } else if (road.startsWith(QLatin1String("Search"))) {
            click(*w, u"cmdSearch");
            if (visitOpen(r)) {
                auto *field = w->ctl<QLineEdit>(u"txtInput");
                QVERIFY(field);
                type(field, road.endsWith(QLatin1String("no hit")) ? QStringLiteral("zzqqxx")
                                                                   : QStringLiteral("Question"));
                key(field, Qt::Key_Return);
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
            if (visitOpen(r))
                QCOMPARE(testing::listRows(*w, u"List2"), QStringList{});
        } else if (road == QLatin1String("Load Session")) {
            click(*w, u"cmdRecall");
            if (visitOpen(r) && unreadWhileHeld(r, *w, u"List2"))
                return;
            if (visitOpen(r)) {
                QCOMPARE(testing::listRows(*w, u"List2"), QStringList{"1"});
                clickRow(*w, u"List2", QStringLiteral("1"));
                QCOMPARE(w->text(u"txtID"), QStringLiteral("1"));
                answer({true});
            }
            click(*w, u"cmdLoad");
        } else if (road == QLatin1String("Review set")) {
            menu(*w, u"QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter");
        } else if (road == QLatin1String("Resume Test")) {
            click(*w, u"cmdExit");
        } else if (road == QLatin1String("Random test")) {
            if (open) {
                menu(*w, u"RandomFromCurrent");
            } else if (frmInput *prompt = existing<frmInput>()) {
                type(prompt->control(u"txtInput"), QStringLiteral("2"));
                key(prompt->control(u"txtInput"), Qt::Key_Return);
            }
        } else if (road == QLatin1String("Multi-chapter test")) {
            if (open) {
                menu(*w, u"RandomMultiple");
                if (!visitOpen(r) || unreadWhileHeld(r, *w, u"List11"))
                    return;
                // The visit's question's chapter as the builder lists it now, or any chapter.
                const QStringList listed = testing::listRows(*w, u"List11");
                const QString here = chapterOf(QStringLiteral("8"));
                const QString chosen = listed.contains(here) ? here : listed.value(0);
                r.chosenRow = cell("select ID from Chapters where Chapter = " + testing::quotedText(chosen));
                clickRow(*w, u"List11", chosen);
                auto *list = w->ctl<platform::ListBox>(u"List11");
                input();
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                                   list->visualItemRect(list->topLevelItem(listed.indexOf(chosen))).center());
                QCOMPARE(testing::listRows(*w, u"List12"), QStringList{chosen});
            } else if (!r.unread) {
                type(w->control(u"txtNum"), QStringLiteral("5"));
                click(*w, u"cmdCreate");
            }
        } else if (road == QLatin1String("Answer")) {
            // The option chosen before the change is answered after it.
            click(*w, u"cmdAnswer2");
        } else if (road == QLatin1String("Update")) {
            if (open) {
                menu(*w, u"QuestionsUnlockQuestions");
                if (visitOpen(r) && w->isControlEnabled(u"txtC")) {
                    input();
                    QTest::mouseClick(w->control(u"txtC"), Qt::LeftButton);
                    key(w->control(u"txtC"), Qt::Key_End, Qt::ControlModifier);
                    type(w->control(u"txtC"), QStringLiteral(" corrected"));
                    r.typed = true;
                }
            } else if (r.typed) {
                // Update is offered while the typing waits; this program's Delete of its
                // chapter made it a new question, which Save stores.
                if (!w->isControlEnabled(u"cmdSave2"))
                    QVERIFY2(w->newQuestionPending(), qPrintable(what.name));
                answer({true}); // replace another program's version, if asked
                if (w->isControlEnabled(u"cmdSave2"))
                    click(*w, u"cmdSave2");
            }
        } else if (road == QLatin1String("Clear Memory - This Chapter")) {
            answer({true});
            menu(*w, u"QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsThisChapter");
        } else if (road == QLatin1String("Copy to Chapter")) {
            if (open) {
                click(*w, u"cmdTransfer");
                (void)unreadWhileHeld(r, *w, u"List1");
            } else if (!r.unread) {
                clickRow(*w, u"List1", QStringLiteral("Ohm's Law"));
                r.copiedText = w->text(u"txtQuestion");
                click(*w, u"cmdAdd");
            }
        } else if (road == QLatin1String("Terminology Update")) {
            // The library opened over the visit, a definition corrected and stored there.
            click(*w, u"cmdTerms");
            frmTerms *terms = existing<frmTerms>();
            if (terms && terms->isVisible()) {
                clickRow(*terms, u"List1", QStringLiteral("Yield"));
                terms->control(u"txtDef")->setFocus();
                type(terms->control(u"txtDef"), QStringLiteral("Checked: "));
                r.termTyped = terms->text(u"txtDef");
                answer({true}); // replace another copy's version, if asked
                click(*terms, u"cmdSave");
                click(*terms, u"cmdExit");
            }
        }
        if (!QTest::currentTestFailed())
            QVERIFY(testing::settle());
    }

    // What must hold once a road is done, whatever the change: what it told, the
    // visit's chapter, set and counts, what its own step stored, then the visit's Exit
    // and what Resume Test finds of it.
    void checkAfterRoad(Road &r)
    {
        const QString &road = r.road;
        const Change &what = *r.what;
        const bool held = holdsBank(what);
        const QStringList notices = m_doubles.dialogs->notices;
        // Besides what the road itself tells (a review set or level that came up empty).
        const auto roadOwn = [](const QString &n) {
            return n.startsWith(QLatin1String("You have no")) || n.contains(QLatin1String("level")) ||
                   n == QLatin1String("Cloning Operation Completed");
        };
        const auto told = [&](qsizetype from, qsizetype to) {
            return to - from - std::count_if(notices.begin() + from, notices.begin() + to, roadOwn);
        };
        // One notice at most for each input, a held bank's included.
        for (qsizetype i = 0; i < m_inputs.size(); ++i) {
            const qsizetype from = qMin(m_inputs[i], notices.size());
            const qsizetype to =
                i + 1 < m_inputs.size() ? qMin(m_inputs[i + 1], notices.size()) : notices.size();
            QVERIFY2(told(from, to) <= 1, qPrintable(QString::number(i) + ": " + notices.join('/')));
        }
        // A deletion told only where questions left the bank.
        int deletions = 0;
        for (const QString &n : notices) {
            QVERIFY2(!n.startsWith(QLatin1String("This is the last question")), qPrintable(n));
            if (n.contains(QLatin1String("deleted")))
                ++deletions;
        }
        QVERIFY2(deletions <= (what.deletes ? 1 : 0), qPrintable(notices.join('/')));
        // A replaced file is told once, by the first input's look.
        if (what.name == QLatin1String("bank file replaced"))
            QVERIFY2(notices.filter(QStringLiteral("was replaced by another program")).size() == 1,
                     qPrintable(notices.join('/')));
        // What another program changed is told once for the whole road.
        if (!held)
            QVERIFY2(told(0, notices.size()) <= 1, qPrintable(notices.join('/')));

        bool sessionChecked = false;
        if (frmMain *open = existing<frmMain>(); open && open->isVisible()) {
            // The visit's chapter is the bank's, and so are its box and Total Count; a
            // visit that stays for typing whose chapter went has none.
            const QString visit = open->text(u"txtK");
            QVERIFY2(data::isAll(visit) ||
                         cell("select count(*) from Chapters where Chapter = " +
                              testing::quotedText(visit)) == QLatin1String("1") ||
                         (visit.isEmpty() && r.visitRowNow.isEmpty() && open->newQuestionPending()),
                     qPrintable(visit));
            QCOMPARE(open->text(u"cmb1"), visit);
            // ... and it is the chapter row the visit opened, whatever questions left it;
            // this program's Merge takes the visit to the chapter merged into.
            if (!data::isAll(visit) && road != QLatin1String("Resume Test")) {
                if (what.name == QLatin1String("own Merge"))
                    QCOMPARE(visit, QStringLiteral("Ohm's Law"));
                else if (!r.visitRowNow.isEmpty())
                    QCOMPARE(visit, r.visitRowNow);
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
            // A test is drawn from its chapter as the bank holds it when the student
            // confirms: the visit's for the prompt, the one given to the builder for it,
            // whatever renamed them; as many questions as asked or as it holds.
            const bool drawn = open->property("countedSetsBegun").toInt() != r.setsBegun;
            const auto drawnFrom = [&](const QString &chapter, int asked) {
                const QStringList rows = storedRowsOf(*open);
                QCOMPARE(rows.size(), qMin(asked, cell("select count(*) from Questions where Chapter = " +
                                                       testing::quotedText(chapter))
                                                      .toInt()));
                for (const QString &row : rows)
                    QVERIFY2(row.startsWith(chapter + QLatin1Char('|')), qPrintable(row));
            };
            if (road == QLatin1String("Random test") && !held) {
                QVERIFY(drawn);
                drawnFrom(visit, 2);
            }
            if (road == QLatin1String("Multi-chapter test") && !held) {
                const QString chosen = cell("select Chapter from Chapters where ID = " + r.chosenRow);
                QVERIFY2(drawn != chosen.startsWith('<'), qPrintable(chosen));
                if (drawn)
                    drawnFrom(chosen, 5);
            }
            // Under the chapter of the question shown, which is the visit's unless it left.
            if (road == QLatin1String("New, Save") && (!held || r.typed)) {
                QCOMPARE(cell("select Chapter from Questions where Question = 'Typed here'"), r.newChapter);
                if (what.name != QLatin1String("question moved to another chapter"))
                    QCOMPARE(r.newChapter, visit);
            }
            if (road == QLatin1String("Load Session") &&
                what.name != QLatin1String("saved session deleted") && !held) {
                // The saved session is the set, read by its number, on the question it was saved at.
                QCOMPARE(open->rs.table(), QStringLiteral("Clone"));
                QCOMPARE(QString::number(open->rs.recordCount()),
                         cell("select count(*) from Clone where Bookmark = '1'"));
                QCOMPARE(open->rs.field(QStringLiteral("Bookmark")), QStringLiteral("1"));
                QCOMPARE(open->rs.field(QStringLiteral("Call")), open->text(u"txtLastClone"));
                QCOMPARE(open->text(u"txtCorrect"), QStringLiteral("1"));
            }
            if (road == QLatin1String("Save Session") && !held) {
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
                QCOMPARE(othersMarkers(r), r.othersBefore);
            if (road == QLatin1String("Copy to Chapter") && !held) {
                // One copy of the question on screen, in the chapter chosen.
                QCOMPARE(cell("select count(*) from Questions").toInt(), r.bankBefore.toInt() + 1);
                QCOMPARE(cell("select Chapter || '|' || Question from Questions order by ID desc limit 1"),
                         QStringLiteral("Ohm's Law|") + r.copiedText);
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
        // The definition corrected in the library over the visit is stored as typed.
        // The library is reached unless the look before its button ended the visit (or
        // the bank was held when it opened).
        if (road == QLatin1String("Terminology Update") && r.termTyped.isEmpty())
            QVERIFY2(held || r.visitRowNow.isEmpty(), qPrintable(m_doubles.dialogs->notices.join('/')));
        if (road == QLatin1String("Terminology Update") && !r.termTyped.isEmpty()) {
            QCOMPARE(cell("select def from Terms where terms = 'Yield'"), r.termTyped.trimmed());
            QVERIFY(!existing<frmTerms>());
        }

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
        // the same question. Its count is at most the one answer given; once the bank
        // is free again, Exit stores the visit that waited it out, answer and all.
        const QString stored = cell("select Chapter from Settings1");
        const QString total = cell("select Total from Settings1");
        QVERIFY2(cell("select Count from Settings1").toInt() <= 1,
                 qPrintable(cell("select Count from Settings1")));
        if (held)
            QCOMPARE(cell("select Count from Settings1"), QStringLiteral("1"));
        const bool storedAll = data::isAll(stored);
        const QString listed =
            cell("select count(*) from Chapters where Chapter = " + testing::quotedText(stored));
        const bool chapterLeft = r.visitNow.isEmpty();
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
            frmContents &contents = form<frmContents>();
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
                QCOMPARE(resumed->text(u"txtK"), r.visitNow);
            }
        }
    }

    // The bank given up by the other program once the road is done: it holds what it
    // held before, nothing half written; what the student typed is still on screen and
    // is stored by its button pressed again, and the prompt that could not draw draws now.
    void releaseAfterRoad(Road &r)
    {
        releaseBank();
        QCOMPARE(wholeBank(), r.heldBank);
        if (frmInput *prompt = existing<frmInput>()) {
            key(prompt->control(u"txtInput"), Qt::Key_Return);
            QVERIFY(testing::settle());
            QVERIFY(!existing<frmInput>());
        }
        if (frmTerms *terms = existing<frmTerms>(); terms && !r.termTyped.isEmpty()) {
            QVERIFY(terms->typedChangeWaits());
            QCOMPARE(terms->text(u"txtDef"), r.termTyped);
            click(*terms, u"cmdSave");
            click(*terms, u"cmdExit");
            QVERIFY(testing::settle());
        }
        if (!visitOpen(r) || !r.typed)
            return;
        // The store the hold refused is offered again and stores what waited.
        if (r.road == QLatin1String("Update")) {
            QVERIFY(r.w->storedEditPending());
            QVERIFY2(r.w->text(u"txtC").endsWith(QLatin1String(" corrected")),
                     qPrintable(r.w->text(u"txtC")));
            click(*r.w, u"cmdSave2");
        } else {
            QVERIFY(r.w->newQuestionPending());
            QCOMPARE(r.w->text(u"txtQuestion"), QStringLiteral("Typed here"));
            click(*r.w, u"cmdSave");
        }
        QVERIFY(testing::settle());
    }

private slots:
    void cleanup()
    {
        releaseBank();
        WindowTest::cleanup();
    }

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
    // The change made before the road; a hold of the bank lasts through it.
    void roadAfterChange()
    {
        QFETCH(int, change);
        QFETCH(QString, road);
        Road r = beginRoad(change, road);
        if (QTest::currentTestFailed())
            return;
        makeChange(r);
        if (QTest::currentTestFailed())
            return;
        takeRoad(r, Part::Open);
        if (QTest::currentTestFailed())
            return;
        takeRoad(r, Part::Confirm);
        if (QTest::currentTestFailed())
            return;
        if (holdsBank(*r.what)) {
            releaseAfterRoad(r);
            if (QTest::currentTestFailed())
                return;
        }
        checkAfterRoad(r);
    }

    void changeWhileRoadWaits_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("road");
        for (const char *name : kChangesWhileWaiting)
            for (const char *road : kRoadsWithPanel) {
                // The count prompt is application modal: the student reaches no table of
                // contents while it is open.
                if (QLatin1String(name).startsWith(QLatin1String("own ")) &&
                    road == QLatin1String("Random test"))
                    continue;
                QTest::addRow("%s, while %s waits", name, road)
                    << changeNamed(name) << QString::fromLatin1(road);
            }
    }
    // The change made between opening the road's prompt or panel and confirming it.
    void changeWhileRoadWaits()
    {
        QFETCH(int, change);
        QFETCH(QString, road);
        Road r = beginRoad(change, road);
        if (QTest::currentTestFailed())
            return;
        takeRoad(r, Part::Open);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(visitOpen(r));
        makeChange(r);
        if (QTest::currentTestFailed())
            return;
        takeRoad(r, Part::Confirm);
        if (QTest::currentTestFailed())
            return;
        checkAfterRoad(r);
    }
};

STUDIARY_TEST_MAIN(TestVisitRoads)
#include "test_visit_roads.moc"

// The study window's visit knows its questions by ID: whatever another program or
// this program's table of contents did to their chapter and numbers, every road that
// stores, re-reads or moves takes the chapter and numbers the bank holds now. One
// table: each road after each change, with what must hold in every cell.

#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "study/frm_main.h"
#include "support/other_writer.h"
#include "support/program_fixture.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/window_test.h"

#include <QAction>
#include <QLineEdit>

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
    {"rename with a text correction",
     "update Questions set Chapter = 'Traffic Signs' where Chapter = 'Road Signs';"
     "update Chapters set Chapter = 'Traffic Signs' where Chapter = 'Road Signs';"
     "update Questions set Question = Question || ' (corrected)' where ID = 9;",
     false},
    {"own Rename", nullptr, false},
    {"own Merge", nullptr, false},
    {"own Copy", nullptr, false},
    {"own Delete", nullptr, true},
};

const char *const kRoads[] = {"Exit",         "Quit",        "Delete",
                              "New, Save",    "Search, hit", "Search, no hit",
                              "Level filter", "Reload",      "Renumber Question Numbers",
                              "Resume Test",  "Review set"};

} // namespace

class TestVisitRoads : public testing::WindowTest
{
    Q_OBJECT

    QString m_bank;

    QString cell(const QString &sql) const { return m_program.cell(sql); }
    void answer(const QList<bool> &answers)
    {
        for (bool a : answers)
            m_doubles.dialogs->answers.enqueue(a);
    }
    static void menu(frmMain &w, QStringView item)
    {
        QAction *action = w.menuItem(item);
        QVERIFY(action);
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
        m_bank = m_program.makeProgramFolder(testing::fixtureBank());
        frmContents &contents = form<frmContents>();
        contents.show();
        QVERIFY(testing::settle());
        frmMain *w = testing::studyChapter(contents, kVisit);
        QVERIFY(w);
        QVERIFY(testing::settle());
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
        QCOMPARE(cell("select Chapter || '/' || QNUM from Questions where Question = '" +
                      data::EscapeSQLData(typed) + "'"),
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
        m_bank = m_program.makeProgramFolder(testing::fixtureBank());
        frmContents &contents = form<frmContents>();
        contents.show();
        QVERIFY(testing::settle());
        frmMain *w = testing::studyChapter(contents, kVisit);
        QVERIFY(w);
        QVERIFY(testing::settle());
        QCOMPARE(w->rs.field(QStringLiteral("ID")), QStringLiteral("8"));
        // One counted answer.
        testing::clickRadio(*w, w->text(u"txtAnswer"));
        w->press(u"cmdAnswer2");
        QVERIFY(testing::settle());
        QCOMPARE(w->text(u"txtCount1"), QStringLiteral("1"));
        m_doubles.dialogs->notices.clear();
        m_doubles.dialogs->confirms.clear();

        if (what.sql) {
            const QString error = testing::otherWrites(QStringLiteral("foreign"), m_bank,
                                                       QStringLiteral("begin;") + what.sql + "commit;");
            QVERIFY2(error.isEmpty(), qPrintable(error));
        } else {
            ownChange(QString::fromLatin1(what.name));
            if (existing<frmMain>())
                w->bringForward();
        }
        const QString visitNow = chapterOf(QStringLiteral("8"));
        const bool chapterLeft = visitNow.isEmpty();

        if (w && existing<frmMain>() == w) {
            const auto visitOpen = [&] { return existing<frmMain>() == w && w->isVisible(); };
            if (road == QLatin1String("Exit")) {
                click(*w, u"cmdExit");
            } else if (road == QLatin1String("Quit")) {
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
            } else if (road == QLatin1String("Review set")) {
                menu(*w, u"QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter");
            } else if (road == QLatin1String("Resume Test")) {
                click(*w, u"cmdExit");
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
        // Besides what the road itself tells (a review set or level that came up empty).
        const auto roadOwn = [](const QString &n) {
            return n.startsWith(QLatin1String("You have no")) || n.contains(QLatin1String("level"));
        };
        QVERIFY2(notices.size() - std::count_if(notices.begin(), notices.end(), roadOwn) <= 1,
                 qPrintable(notices.join('/')));

        if (frmMain *open = existing<frmMain>(); open && open->isVisible()) {
            // The visit's chapter is the bank's, and so are its box and Total Count.
            const QString visit = open->text(u"txtK");
            QVERIFY2(data::isAll(visit) || cell("select count(*) from Chapters where Chapter = '" +
                                                data::EscapeSQLData(visit) + "'") == QLatin1String("1"),
                     qPrintable(visit));
            QCOMPARE(open->text(u"cmb1"), visit);
            auto *box = open->ctl<platform::ComboBox>(u"cmb1");
            QVERIFY(box);
            for (const QString &chapter : m_program.rows("select Chapter from Chapters"))
                QVERIFY2(box->findText(chapter) >= 0, qPrintable(chapter));
            QCOMPARE(open->text(u"txtSqlCall"), cell("select count(*) from Questions"));
            // No set is emptied while its questions exist.
            if (!data::isAll(visit))
                QVERIFY(open->rs.recordCount() > 0 ||
                        cell("select count(*) from Questions where Chapter = '" + data::EscapeSQLData(visit) +
                             "'") == QLatin1String("0"));
            if (road == QLatin1String("New, Save"))
                QCOMPARE(cell("select Chapter from Questions where Question = 'Typed here'"), visit);
            m_doubles.dialogs->answers.clear();
            answer({true, true});
            click(*open, u"cmdExit");
            QVERIFY(testing::settle());
        }
        QTRY_VERIFY(!existing<frmMain>() || !existing<frmMain>()->isVisible());

        // What is stored as the last test names a chapter of the bank and one of its
        // questions; where the road did not move, the same question.
        const QString stored = cell("select Chapter from Settings1");
        const QString total = cell("select Total from Settings1");
        if (chapterLeft) {
            QVERIFY2(stored.isEmpty() || cell("select count(*) from Chapters where Chapter = '" +
                                              data::EscapeSQLData(stored) + "'") == QLatin1String("1"),
                     qPrintable(stored));
        } else {
            QCOMPARE(
                cell("select count(*) from Chapters where Chapter = '" + data::EscapeSQLData(stored) + "'"),
                QStringLiteral("1"));
            const QString id = cell("select ID from Questions where Chapter = '" +
                                    data::EscapeSQLData(stored) + "' and QNUM = '" + total + "'");
            // A chapter whose last question the road deleted has none to name.
            QVERIFY2(!id.startsWith('<') ||
                         (total.isEmpty() && cell("select count(*) from Questions where Chapter = '" +
                                                  data::EscapeSQLData(stored) + "'") == QLatin1String("0")),
                     qPrintable(stored + '/' + total));
            if (road == QLatin1String("Exit") || road == QLatin1String("Quit") ||
                road == QLatin1String("Resume Test"))
                QCOMPARE(id, QStringLiteral("8"));
        }

        if (road == QLatin1String("Resume Test")) {
            contents.show();
            m_doubles.dialogs->notices.clear();
            answer({true});
            QTest::mouseClick(contents.control(u"cmdReLoad"), Qt::LeftButton);
            QVERIFY(testing::settle());
            frmMain *resumed = existing<frmMain>();
            if (chapterLeft) {
                QVERIFY(!resumed || !resumed->isVisible());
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

#include "reference_bank.h"

#include "contents/chapter_rules.h"
#include "contents/frm_contents.h"
#include "contents/statistics.h"
#include "data/database.h"
#include "data/references.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "study/frm_main.h"
#include "support/program_fixture.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/window_test.h"

#include <QAction>

using platform::existing;
using platform::form;

namespace {

const QString kOhm = QStringLiteral("Ohm's Law");
const QString kRoadSigns = QStringLiteral("Road Signs");

// The last test stands on question 3 of Ohm's Law; session 1 holds Road Signs
// (resumed at its first question), session 2 Ohm's Law (at its third), session 3
// the loose questions.
refbank::State elsewhere()
{
    return refbank::states().at(3).second;
}

void click(platform::Form &w, QStringView control)
{
    QWidget *widget = w.control(control);
    QVERIFY2(widget && widget->isEnabled(), qPrintable(control.toString()));
    QTest::mouseClick(widget, Qt::LeftButton);
}

} // namespace

class TestReferenceRoads : public testing::WindowTest
{
    Q_OBJECT

    // The bank keeps every rule of its names and numbers.
    void verifyReferences()
    {
        data::Database db;
        QVERIFY(db.open(m_program.bankFile()));
        const QStringList faults = data::references::unresolvedReferences(db, {refbank::kLoose});
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    contents::Statistics statistics(const QString &choice)
    {
        data::Database db;
        if (!db.open(m_program.bankFile()))
            return {};
        return contents::readStatistics(db, choice);
    }

    // Delete Chapter of chapter through the list and the button, answered Yes.
    void deleteChapter(frmContents &home, const QString &chapter)
    {
        testing::clickListRow(home, u"List1", chapter);
        answer({true});
        click(home, u"cmdDelete");
        QCOMPARE(m_doubles.dialogs->confirms.size(), 1);
        QVERIFY(m_doubles.dialogs->confirms.first().startsWith("Do you really want to delete chapter " +
                                                               chapter));
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
        m_doubles.dialogs->confirms.clear();
    }

    QStringList sessionsListed(frmMain &w)
    {
        click(w, u"cmdRecall");
        return testing::listRows(w, u"List2");
    }

private slots:
    // A chapter deleted leaves a gap in the bank numbers, which Renumber Database
    // closes: a session of another chapter still opens on the questions it saved,
    // and its Exit stores the question it stood on. The deleted chapter's session is
    // gone with it.
    void renumberingAfterDeleteChapterKeepsSessionsOnTheirQuestions()
    {
        frmContents &home = m_program.showContents(refbank::bank(elsewhere()));
        deleteChapter(home, kRoadSigns);
        click(home, u"cmdLoadAll");
        frmMain *w = existing<frmMain>();
        QVERIFY(w);
        QTRY_VERIFY(w->isVisible());
        QAction *renumber = w->menuItem(u"RenumberDatabase");
        QVERIFY(renumber && renumber->isEnabled());
        renumber->trigger();
        QVERIFY(testing::settle());
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
        QCOMPARE(cell("select group_concat(Call, ',') from Questions"),
                 QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12"));
        verifyReferences();

        QCOMPARE(sessionsListed(*w), (QStringList{"2", "3"}));
        testing::clickListRow(*w, u"List2", QStringLiteral("2"));
        answer({true});
        click(*w, u"cmdLoad");
        QCOMPARE(w->text(u"txtQuestion"), QStringLiteral("Question 3 of Ohm's Law"));
        QCOMPARE(w->text(u"txtChapter"), kOhm);
        QCOMPARE(w->text(u"txtQNUM"), QStringLiteral("3"));
        QCOMPARE(w->text(u"txtCall"), QStringLiteral("7"));
        QCOMPARE(w->text(u"txtCount"), QStringLiteral("3"));

        testing::clickRadio(*w, w->text(u"txtAnswer"));
        click(*w, u"cmdAnswer2");
        click(*w, u"cmdExit");
        QVERIFY(testing::settle());
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
        QTRY_VERIFY(home.isVisible());
        // Stored as a test of the whole bank, on the bank number the question holds now.
        QCOMPARE(cell("select Chapter || '/' || Total from Settings1"), QStringLiteral("All/7"));
        QCOMPARE(cell("select Question from Questions where Call = (select Total from Settings1)"),
                 QStringLiteral("Question 3 of Ohm's Law"));
        verifyReferences();
    }

    // Delete Chapter takes its sessions' rows; a chapter of that name made again
    // brings none of them back.
    void deleteChapterTakesItsSessions()
    {
        frmContents &home = m_program.showContents(refbank::bank(elsewhere()));
        deleteChapter(home, kRoadSigns);
        QCOMPARE(cell("select count(*) from Clone where upper(Chapter) = 'ROAD SIGNS'"), QStringLiteral("0"));
        QCOMPARE(cell("select group_concat(distinct Bookmark) from Clone"), QStringLiteral("2,3"));
        verifyReferences();

        click(home, u"cmdNew");
        QTest::keyClicks(home.control(u"txtNewChapter"), kRoadSigns);
        click(home, u"cmdSave");
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
        QCOMPARE(cell("select count(*) from Chapters where Chapter = 'Road Signs'"), QStringLiteral("1"));

        frmMain *w = testing::studyChapter(home, kOhm);
        QVERIFY(w);
        QTRY_VERIFY(w->isVisible());
        QCOMPARE(sessionsListed(*w), (QStringList{"2", "3"}));
        QCOMPARE(cell("select count(*) from Clone where upper(Chapter) = 'ROAD SIGNS'"), QStringLiteral("0"));
    }

    // A copy starts as a new question: unanswered, whatever its source carries, on
    // both roads. The table of contents counts no copy as answered.
    void copiesStartUnanswered_data()
    {
        QTest::addColumn<bool>("fromStudyWindow");
        QTest::newRow("the table of contents' Copy") << false;
        QTest::newRow("the study window's Copy to Chapter") << true;
    }
    void copiesStartUnanswered()
    {
        QFETCH(bool, fromStudyWindow);
        frmContents &home = m_program.showContents(refbank::bank(elsewhere()));
        const contents::Statistics all = statistics(QStringLiteral("All"));
        const QString into = fromStudyWindow ? kRoadSigns : QStringLiteral("Fresh Start");
        const contents::Statistics before = statistics(into);
        const QString fresh = "select count(*) from Questions where Chapter = '" + into +
                              "' and Remember = 'R' and coalesce(X, '') || coalesce(E, '') || "
                              "coalesce(Elephant, '') || coalesce(Snoop, '') = ''";
        const int freshBefore = cell(fresh).toInt();
        int copies = 3;
        if (fromStudyWindow) {
            // Question 2 of Ohm's Law was answered wrongly.
            frmMain *w = testing::studyChapter(home, kOhm);
            QVERIFY(w);
            QTRY_VERIFY(w->isVisible());
            testing::nextQuestion(*w);
            QCOMPARE(w->text(u"txtX"), QStringLiteral("X"));
            click(*w, u"cmdTransfer");
            testing::clickListRow(*w, u"List1", kRoadSigns);
            click(*w, u"cmdAdd");
            QVERIFY(testing::settle());
            QCOMPARE(m_doubles.dialogs->notices, QStringList());
            copies = 1;
            click(*w, u"cmdExit");
            QVERIFY(testing::settle());
            QTRY_VERIFY(home.isVisible());
        } else {
            testing::clickListRow(home, u"List1", kOhm);
            click(home, u"cmdCopy");
            QTest::keyClicks(home.control(u"txtRename"), into);
            answer({true});
            click(home, u"cmdRename");
            QCOMPARE(m_doubles.dialogs->notices, QStringList{contents::copiedIntoNewNotice(kOhm, into)});
        }
        QCOMPARE(cell(fresh).toInt(), freshBefore + copies);
        verifyReferences();

        // What the table of contents shows of the chapter copied into, and of the bank.
        testing::clickListRow(home, u"List1", into);
        QCOMPARE(home.text(u"txtCC"), QString::number(before.counts.answered));
        QCOMPARE(home.text(u"txtN"), QString::number(before.counts.wrong));
        QCOMPARE(home.text(u"txtUn"), QString::number(before.counts.unanswered + copies));
        QCOMPARE(home.text(u"staCount"), contents::statisticsText(into, statistics(into)));
        QTest::mouseClick(home.control(u"Reset"), Qt::LeftButton);
        QCOMPARE(home.text(u"txtCC"), QString::number(all.counts.answered));
        QCOMPARE(home.text(u"txtUn"), QString::number(all.counts.unanswered + copies));
    }
};

STUDIARY_TEST_MAIN(TestReferenceRoads)
#include "test_reference_roads.moc"

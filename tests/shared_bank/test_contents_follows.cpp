// The table of contents beside the study window, on a bank another program (or a
// second copy of this one) changes: when it comes to the front, and before any of
// its actions, it reads again what it shows. A chapter chosen in it follows its
// Chapters row through a rename; one deleted is never opened, and the visit open
// beside it is not left for it. Its last test is the one Resume Test resumes.

#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "study/frm_main.h"
#include "support/busy_bank.h"
#include "support/other_writer.h"
#include "support/program_fixture.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/window_test.h"

#include <QPointer>

using namespace platform;
using testing::listRows;

namespace {

const QString kRenamed = QStringLiteral("Signs Of The Road");
const QString kGone =
    QStringLiteral("Chapter Road Signs is not in the bank any more, so it cannot be opened.");

// Safety Rules: ID 1-4, Ohm's Law: ID 5-7, Road Signs: ID 8-9; the last test stands
// on question 2 of Ohm's Law.
bankgen::Bank followBank()
{
    bankgen::Bank bank = testing::fixtureBank();
    bank.settings.lastChapter = QStringLiteral("Ohm's Law");
    bank.settings.total = QStringLiteral("2");
    return bank;
}

QStringList renameRoadSigns()
{
    return {"update Chapters set Chapter = '" + kRenamed + "' where Chapter = 'Road Signs'",
            "update Questions set Chapter = '" + kRenamed + "' where Chapter = 'Road Signs'"};
}

QStringList deleteRoadSigns()
{
    return {QStringLiteral("delete from Questions where Chapter = 'Road Signs'"),
            QStringLiteral("delete from Chapters where Chapter = 'Road Signs'")};
}

// The first line of a label whose lines end in carriage returns.
QString firstLine(const QString &text)
{
    return text.section(QChar(13), 0, 0);
}

} // namespace

class TestContentsFollows : public testing::WindowTest
{
    Q_OBJECT

    QString m_bank;
    testing::BusyBank m_busy;

    // The study window open on Safety Rules, the table of contents beside it on Road Signs.
    frmMain &studyBesideContents()
    {
        m_bank = m_program.makeProgramFolder(followBank());
        frmMain &study = testing::openActiveStudyWindow(QStringLiteral("Safety Rules"));
        frmContents *home = existing<frmContents>();
        if (home) {
            home->show();
            testing::chooseChapter(*home, QStringLiteral("Road Signs"));
        }
        return study;
    }
    frmContents &home() { return *existing<frmContents>(); }
    void otherWrites(const QString &writer, const QStringList &statements)
    {
        for (const QString &sql : statements)
            testing::verifyOtherWrites(writer, m_bank, sql);
    }
    static void click(Form &w, QStringView button) { QTest::mouseClick(w.control(button), Qt::LeftButton); }
    static void activate(Form &w)
    {
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
    QStringList notices() const { return m_doubles.dialogs->notices; }

    static void addRoads()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("road");
        for (const char *writer : {"foreign", "copy"})
            for (const char *road : {"activated", "Load Chapter"})
                QTest::addRow("%s, %s", writer, road)
                    << QString::fromLatin1(writer) << QString::fromLatin1(road);
    }

private slots:
    void initTestCase() { testing::ProgramFixture::installPictures(); }
    void cleanup()
    {
        m_busy.release();
        WindowTest::cleanup();
    }

    // Renamed under the window: the list, the choice and its statistics name the
    // chapter as the bank does, and Load Chapter opens it.
    void aRenamedChoiceIsFollowed_data() { addRoads(); }
    void aRenamedChoiceIsFollowed()
    {
        QFETCH(QString, writer);
        QFETCH(QString, road);
        frmMain &study = studyBesideContents();
        otherWrites(writer, renameRoadSigns());

        if (road == QLatin1String("activated")) {
            activate(home());
            QTRY_COMPARE(home().text(u"txtK"), kRenamed);
            QCOMPARE(home().text(u"txtChapter"), kRenamed);
            QCOMPARE(listRows(home(), u"List1"), (QStringList{"Safety Rules", "Ohm's Law", kRenamed}));
            QCOMPARE(home().ctl<ListBox>(u"List1")->selectedText(), kRenamed);
            QVERIFY2(home().text(u"staCount").startsWith(kRenamed + " has 2 questions."),
                     qPrintable(home().text(u"staCount")));
            // The visit beside it is its own.
            QVERIFY(existing<frmMain>() == &study);
            QCOMPARE(study.text(u"txtK"), QStringLiteral("Safety Rules"));
        } else {
            click(home(), u"cmdLoadChapter");
            QVERIFY(testing::settle());
            frmMain *opened = existing<frmMain>();
            QVERIFY(opened);
            QCOMPARE(opened->text(u"txtK"), kRenamed);
            QCOMPARE(opened->rs.recordCount(), 2);
            QCOMPARE(opened->rs.field(QStringLiteral("ID")), QStringLiteral("8"));
        }
        QCOMPARE(notices(), QStringList());
    }

    // Deleted under the window: nothing opens for it, and the visit open beside it
    // stays open as it was; the choice falls back to the whole bank.
    void aDeletedChoiceOpensNothing_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("launcher");
        QTest::addColumn<bool>("activated"); // the window came to the front before the click
        QTest::newRow("another program, Load Chapter") << "foreign"
                                                       << "cmdLoadChapter" << false;
        QTest::newRow("a second copy, Load Chapter") << "copy"
                                                     << "cmdLoadChapter" << false;
        QTest::newRow("another program, Unanswered") << "foreign"
                                                     << "PushButton1" << false;
        // In front, the window shows the bank before the click: Load Chapter is off.
        QTest::newRow("another program, activated, Load Chapter") << "foreign"
                                                                  << "cmdLoadChapter" << true;
    }
    void aDeletedChoiceOpensNothing()
    {
        QFETCH(QString, writer);
        QFETCH(QString, launcher);
        QFETCH(bool, activated);
        frmMain &study = studyBesideContents();
        testing::nextQuestion(study);
        const QPointer<frmMain> kept(&study);
        const QString settings = m_program.rows("select * from Settings1").join('\n');
        otherWrites(writer, deleteRoadSigns());
        if (activated) {
            activate(home());
            QTRY_COMPARE(home().text(u"txtK"), QStringLiteral("All"));
            QVERIFY(!home().isControlEnabled(u"cmdLoadChapter"));
        }

        click(home(), launcher);
        QVERIFY(testing::settle());
        QCOMPARE(notices(), activated ? QStringList() : QStringList{kGone});
        QCOMPARE(m_doubles.dialogs->confirms, QStringList());
        QVERIFY2(kept && existing<frmMain>() == kept, "the visit open beside was left");
        QVERIFY(study.isVisible());
        QCOMPARE(study.text(u"txtK"), QStringLiteral("Safety Rules"));
        QCOMPARE(study.text(u"txtQNUM"), QStringLiteral("2"));
        QCOMPARE(m_program.rows("select * from Settings1").join('\n'), settings);
        QCOMPARE(home().text(u"txtK"), QStringLiteral("All"));
        QCOMPARE(home().text(u"txtChapter"), QStringLiteral("All"));
        QCOMPARE(listRows(home(), u"List1"), (QStringList{"Safety Rules", "Ohm's Law"}));
        QVERIFY(home().text(u"staCount").startsWith(QStringLiteral("All has 7 questions.")));
    }

    // A click on a row of the list as it was before another program's change: the
    // click chooses the chapter of that row as the bank holds it now, and a row whose
    // chapter is gone chooses nothing (the choice stays).
    void aClickOnAStaleRowChoosesItsChapter_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("listed");
        QTest::newRow("its chapter renamed") << "update Chapters set Chapter = 'Ohms Rule' where ID = 2;"
                                                "update Questions set Chapter = 'Ohms Rule' where Chapter = "
                                                "'Ohm''s Law'"
                                             << "Ohms Rule"
                                             << "Safety Rules|Ohms Rule|Road Signs";
        QTest::newRow("its chapter deleted") << "delete from Questions where Chapter = 'Ohm''s Law';"
                                                "delete from Chapters where ID = 2"
                                             << "Road Signs"
                                             << "Safety Rules|Road Signs";
    }
    void aClickOnAStaleRowChoosesItsChapter()
    {
        QFETCH(QString, change);
        QFETCH(QString, choice);
        QFETCH(QString, listed);
        studyBesideContents();
        QCOMPARE(m_program.cell("select ID from Chapters where Chapter = 'Ohm''s Law'"), QStringLiteral("2"));
        otherWrites(QStringLiteral("foreign"), change.split(QLatin1Char(';')));
        testing::clickListRow(home(), u"List1", QStringLiteral("Ohm's Law"));
        QVERIFY(testing::settle());
        QCOMPARE(notices(), QStringList());
        QCOMPARE(listRows(home(), u"List1").join('|'), listed);
        QCOMPARE(home().text(u"txtK"), choice);
        QCOMPARE(home().text(u"txtChapter"), choice);
        QCOMPARE(home().ctl<ListBox>(u"List1")->selectedText(), choice);
        QVERIFY2(home().text(u"staCount").startsWith(choice + " has "), qPrintable(home().text(u"staCount")));
    }

    // Another copy stored its last test: the last session box shows the test that
    // Resume Test resumes.
    void theLastSessionShownIsTheOneResumed_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::newRow("another program") << "foreign";
        QTest::newRow("a second copy") << "copy";
    }
    void theLastSessionShownIsTheOneResumed()
    {
        QFETCH(QString, writer);
        m_bank = m_program.makeProgramFolder(followBank());
        frmContents &w = form<frmContents>();
        QVERIFY(testing::settle());
        QCOMPARE(firstLine(w.text(u"staScores2")), QStringLiteral("Ohm's Law"));
        otherWrites(writer,
                    {"update Settings1 set Chapter = 'Road Signs', Total = '2', Correct = '1', "
                     "Incorrect = '1', Score = '50', Count = '2', Date1 = 'Sunday, December 13, 2026'"});

        answer({true}); // the resume question
        click(w, u"cmdReLoad");
        QVERIFY(testing::settle());
        QCOMPARE(notices(), QStringList());
        QCOMPARE(firstLine(w.text(u"staScores2")), QStringLiteral("Road Signs"));
        QCOMPARE(w.text(u"txtChapterLook"), QStringLiteral("Road Signs"));
        QCOMPARE(w.text(u"txtScore"), QStringLiteral("50"));
        frmMain *study = existing<frmMain>();
        QVERIFY(study);
        QCOMPARE(study->text(u"txtK"), QStringLiteral("Road Signs"));
        QCOMPARE(study->rs.field(QStringLiteral("ID")), QStringLiteral("9"));
    }

    // Another program holds the bank when the window would read it again: the window
    // stays as it was, an action is told once, and the visit beside it stays open.
    void aHeldBankLeavesTheWindowAsItWas()
    {
        frmMain &study = studyBesideContents();
        const QPointer<frmMain> kept(&study);
        otherWrites(QStringLiteral("foreign"), renameRoadSigns());
        const QString statistics = home().text(u"staCount");
        QVERIFY(m_busy.hold(m_bank, home().QVR1D, testing::BusyBank::Lock::Exclusive));

        activate(home());
        QVERIFY(testing::settle());
        QCOMPARE(notices(), QStringList());
        QCOMPARE(home().text(u"txtK"), QStringLiteral("Road Signs"));
        QCOMPARE(listRows(home(), u"List1"), (QStringList{"Safety Rules", "Ohm's Law", "Road Signs"}));
        QCOMPARE(home().text(u"staCount"), statistics);

        click(home(), u"cmdLoadChapter");
        QVERIFY(testing::settle());
        QCOMPARE(notices().size(), 1);
        QVERIFY2(notices()[0].startsWith("The questions could not be read: database is locked"),
                 qPrintable(notices()[0]));
        QVERIFY2(kept && existing<frmMain>() == kept, "the visit open beside was left");
        QCOMPARE(study.text(u"txtK"), QStringLiteral("Safety Rules"));
        QCOMPARE(home().text(u"txtK"), QStringLiteral("Road Signs"));

        // Once the bank is free, the same click opens the chapter as renamed.
        m_busy.release();
        click(home(), u"cmdLoadChapter");
        QVERIFY(testing::settle());
        QCOMPARE(notices().size(), 1);
        QVERIFY(existing<frmMain>());
        QCOMPARE(existing<frmMain>()->text(u"txtK"), kRenamed);
        QCOMPARE(home().text(u"txtK"), kRenamed);
    }
};

STUDIARY_TEST_MAIN(TestContentsFollows)
#include "test_contents_follows.moc"

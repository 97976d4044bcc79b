// Every question whose Yes clears a memory or deletes a list: No is the
// default button, and the clear is stored whole or not at all.

#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "data/database.h"
#include "platform/real_services.h"
#include "platform/registry.h"
#include "study/frm_main.h"
#include "support/key_answerer.h"
#include "support/program_fixture.h"
#include "support/test_main.h"
#include "terminology/frm_terms.h"
#include "terminology/frm_vocab.h"

#include <QAction>

using namespace platform;

namespace {

// Every question carries every memory: wrong (X), answered (Remember),
// Elephant and Snoop.
bankgen::Bank fixtureBank()
{
    // Setting all four memory columns on every question means any of the clears changes kMemories,
    // whichever column it empties.
    bankgen::Bank bank = testing::fixtureBank();
    for (bankgen::Question &q : bank.questions) {
        q.x = QStringLiteral("X");
        q.remember = QStringLiteral("X");
        q.elephant = QStringLiteral("E");
        q.snoop = QStringLiteral("B");
    }
    return bank;
}

// One cell holding every question's ID and all four memory columns. Comparing it before and after
// shows whether any question's memory changed at all.
const QString kMemories =
    QStringLiteral("select group_concat(ID || X || Remember || Elephant || Snoop, '|') from Questions");

} // namespace

class TestClearing : public QObject
{
    Q_OBJECT

    testing::ProgramFixture m_program;
    // Replaced at each init with the doubles of a fresh program run. Its dialogs record
    // confirmation defaults and notices, and hand out queued answers.
    testing::Doubles m_doubles{};
    QString m_bankFile;

    // Runs the road: a study window button or menu item, Reset Stats of the
    // table of contents, or the vocabulary test's Clear.
    void run(const QString &road)
    {
        // The Reset Stats roads: a name ending in "All" resets the All chapter, any other resets
        // Ohm's Law.
        if (road.startsWith(QLatin1String("contents"))) {
            frmContents &c = form<frmContents>();
            testing::chooseChapter(c, road.endsWith(QLatin1String("All")) ? QStringLiteral("All")
                                                                          : QStringLiteral("Ohm's Law"));
            c.press(u"cmdReset");
        } else if (road == QLatin1String("vocabulary")) {
            form<frmVocab>().press(u"cmdClear");
        } else {
            // The study-window roads first choose Ohm's Law in the table of contents, then act in
            // the study window.
            form<frmContents>().chooseChapter(QStringLiteral("Ohm's Law"));
            frmMain &w = form<frmMain>();
            // A leading underscore marks a menu item name, which follows it; any other road is a
            // button name.
            if (road.startsWith(QLatin1Char('_')))
                w.menuItem(road.mid(1))->trigger();
            else
                w.press(road);
        }
    }

private slots:
    void initTestCase() { testing::ProgramFixture::installPictures(); }
    void init()
    {
        // Every test starts from a new program run and a new program folder, so queued answers and
        // recorded dialogs never carry over.
        m_doubles = m_program.begin();
        bankgen::Bank bank = fixtureBank();
        // Two words give the vocabulary Clear rows to delete; the refusal test's trigger stops at
        // the one with ID 2.
        bank.vocab = {{"ohm", "unit", ""}, {"volt", "unit", ""}};
        m_bankFile = m_program.makeProgramFolder(bank);
    }
    void cleanup() { m_program.end(); }

    void roads_data()
    {
        QTest::addColumn<QString>("road");
        // The table that the refusal test's trigger guards for this road.
        QTest::addColumn<QString>("table"); // what the clear writes
        for (const char *road :
             {"cmdClearMemory", "_QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsFullDatabase",
              "cmdClearElephant", "_ClearAllElephantMemory", "cmdClearSnoop",
              "_QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsThisChapter", "_ClearElephantChapter",
              "contents, a chapter", "contents, All"})
            QTest::newRow(road) << road << "Questions";
        QTest::newRow("vocabulary") << "vocabulary"
                                    << "Vocab";
    }

    void noIsTheDefault_data() { roads_data(); }
    void noIsTheDefault()
    {
        QFETCH(QString, road);
        const QString before = m_program.cell(kMemories);
        run(road);
        // Exactly one entry is required, so a road that asks twice, or never asks, fails as well.
        QCOMPARE(m_doubles.dialogs->confirmDefaults, QList{Dialogs::Default::No});
        QCOMPARE(m_program.cell(kMemories), before); // answered No
    }

    // A write refused in the middle of the walk (the third question of Ohm's
    // Law, the second vocabulary word): nothing of the clear stays, and it is said.
    void refusedClearLeavesEveryMemory_data() { roads_data(); }
    void refusedClearLeavesEveryMemory()
    {
        QFETCH(QString, road);
        QFETCH(QString, table);
        {
            data::Database db;
            QVERIFY(db.open(m_bankFile));
            // The trigger aborts only at one row (question ID 7, or vocabulary ID 2), after
            // earlier rows of the same clear were written. An unchanged result therefore shows
            // those earlier writes were undone too.
            const QString trigger = table == QLatin1String("Vocab")
                                        ? "CREATE TRIGGER halt BEFORE DELETE ON Vocab WHEN old.ID = 2 "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"
                                        : "CREATE TRIGGER halt BEFORE UPDATE ON Questions WHEN old.ID = 7 "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END";
            // db lives in this inner block only, so the test's own connection is out of scope
            // before the program runs the clear.
            QVERIFY(db.executeWithoutPremise(trigger));
        }
        const QString before = m_program.cell(kMemories);
        // The vocabulary road deletes rows rather than changing memories, so its effect shows in
        // this count.
        const QString words = m_program.cell("select count(*) from Vocab");
        // A single Yes lets the clear go past its question and reach the refused write.
        m_doubles.dialogs->answers.enqueue(true);
        run(road);
        QCOMPARE(m_program.cell(kMemories), before);
        QCOMPARE(m_program.cell("select count(*) from Vocab"), words);
        // Exactly one notice, which must not mention Exit and must end with the trigger's message.
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QVERIFY2(!m_doubles.dialogs->notices.first().contains(QLatin1String("Exit")),
                 qPrintable(m_doubles.dialogs->notices.first()));
        QVERIFY2(m_doubles.dialogs->notices.first().endsWith(QLatin1String(" was not stored: refused")),
                 qPrintable(m_doubles.dialogs->notices.first()));
    }

    void clearWithYesIsStored_data() { roads_data(); }
    void clearWithYesIsStored()
    {
        QFETCH(QString, road);
        const QString before = m_program.cell(kMemories);
        const QString words = m_program.cell("select count(*) from Vocab");
        m_doubles.dialogs->answers.enqueue(true);
        run(road);
        // Question roads change the memory string; the vocabulary road changes the word count.
        // Either one counts as stored.
        QVERIFY(m_program.cell(kMemories) != before || m_program.cell("select count(*) from Vocab") != words);
    }

    // The other questions whose Yes deletes: every saved session, a definition.
    void otherDeletingQuestionsDefaultToNo_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("Delete All sessions") << "sessions";
        QTest::newRow("delete a definition") << "terms";
    }
    void otherDeletingQuestionsDefaultToNo()
    {
        QFETCH(QString, road);
        if (road == QLatin1String("terms")) {
            form<frmTerms>().press(u"cmdDelete");
        } else {
            form<frmContents>().chooseChapter(QStringLiteral("Ohm's Law"));
            form<frmMain>().press(u"cmdDeleteAll");
        }
        QCOMPARE(m_doubles.dialogs->confirmDefaults, QList{Dialogs::Default::No});
    }

    // With the real message box, Return keeps the memory.
    void returnKeepsTheMemory()
    {
        const QString before = m_program.cell(kMemories);
        // Real message boxes replace the dialog double; the KeyAnswerer presses Return in each box
        // and keeps its text.
        install(makeMessageBoxDialogs());
        testing::KeyAnswerer keyboard(Qt::Key_Return);
        form<frmContents>().chooseChapter(QStringLiteral("Ohm's Law"));
        frmMain &w = form<frmMain>();
        w.show();
        // A real mouse click on the shown window, so the box's own default button is what Return
        // chooses.
        QTest::mouseClick(w.control(u"cmdClearElephant"), Qt::LeftButton);
        QCOMPARE(keyboard.texts.size(), 1);
        QVERIFY(
            keyboard.texts.first().startsWith(QLatin1String("Are you sure you want to delete the Elephant")));
        // Memories unchanged after Return show that the box's default was No.
        QCOMPARE(m_program.cell(kMemories), before);
    }
};

STUDIARY_TEST_MAIN(TestClearing)
#include "test_clearing.moc"

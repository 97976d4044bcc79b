// The bank file replaced under the program, as a sync tool does it (a new file
// written beside, then renamed over QVR1D.rsd): the windows read and write the new
// file, the student is told once, and no figure of the old file stays on screen.

#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "data/database.h"
#include "platform/registry.h"
#include "platform/timer.h"
#include "study/frm_main.h"
#include "support/program_fixture.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/window_test.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <cstdio>

using namespace platform;

namespace {

const QString kReplaced = QString::fromLatin1(data::kBankReplaced);

// The fixture bank as another copy left it: Ohm's Law (ID 5-7) has one question
// more (ID 10) and its second one reads otherwise, and a chapter was added.
bankgen::Bank syncedBank()
{
    bankgen::Bank bank = testing::fixtureBank();
    bank.questions[5].question = QStringLiteral("Question 2 of Ohm's Law, as synced");
    bank.addChapter(QStringLiteral("Magnetism"), 2);
    bankgen::Question added;
    added.question = QStringLiteral("Question 4 of Ohm's Law");
    added.a = added.b = added.c = added.d = QStringLiteral("option");
    added.chapter = QStringLiteral("Ohm's Law");
    added.qnum = QStringLiteral("4");
    bank.questions.insert(9, added); // ID 10, before Magnetism's
    return bank;
}

} // namespace

class TestReplacedBank : public testing::WindowTest
{
    Q_OBJECT

    // What a sync tool does; the program's connections still hold the old file.
    void replaceBank()
    {
        const QString beside = QDir(m_program.folder()).filePath(QStringLiteral("QVR1D.rsd.part"));
        QString error;
        QVERIFY2(bankgen::createBank(beside, syncedBank(), &error), qPrintable(error));
        QCOMPARE(std::rename(QFile::encodeName(beside).constData(),
                             QFile::encodeName(m_program.bankFile()).constData()),
                 0);
        QCOMPARE(cell("select Question from Questions where ID = 10"),
                 QStringLiteral("Question 4 of Ohm's Law"));
    }

private slots:
    // The study window open on the old file: the next answer is told the file was
    // replaced, is judged and stored in the new file, and so is Exit.
    void theStudyWindowFollowsTheNewFile()
    {
        frmContents &contents = m_program.showContents(testing::fixtureBank());
        frmMain *study = testing::studyChapter(contents, QStringLiteral("Ohm's Law"));
        QVERIFY(study);
        frmMain &w = *study;
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 1 of Ohm's Law"));
        replaceBank();

        testing::clickRadio(w, QStringLiteral("A"));
        QCOMPARE(m_doubles.dialogs->notices, QStringList{kReplaced});
        QCOMPARE(w.text(u"txtSA"), QStringLiteral("Correct"));
        QCOMPARE(cell("select Snoop || Remember from Questions where ID = 5"), QStringLiteral("AX"));
        testing::nextQuestion(w);
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 2 of Ohm's Law, as synced"));
        testing::clickRadio(w, QStringLiteral("A"));
        QCOMPARE(cell("select Snoop || X from Questions where ID = 6"), QStringLiteral("AX"));

        QTest::mouseClick(w.control(u"cmdExit"), Qt::LeftButton);
        QTRY_VERIFY(!existing<frmMain>());
        QCOMPARE(cell("select Chapter || '|' || Total || '|' || Correct || '|' || Incorrect from Settings1"),
                 QStringLiteral("Ohm's Law|2|1|1"));
        // The table of contents, shown again, reads the new file; nobody is told twice.
        QVERIFY(contents.isVisible());
        QTRY_VERIFY(testing::listRows(contents, u"List1").contains(QStringLiteral("Magnetism")));
        QVERIFY(contents.text(u"staCount").startsWith(QStringLiteral("Ohm's Law has 4 questions.")));
        QCOMPARE(m_doubles.dialogs->notices, QStringList{kReplaced});
    }

    // The question on screen reads otherwise in the new file: the first input after the
    // replacement tells it and shows the question as the new file holds it, also where
    // the input moves nowhere.
    void theShownQuestionIsShownAsTheNewFileHoldsIt_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::newRow("locked") << "locked";
        QTest::newRow("unlocked") << "unlocked";
        QTest::newRow("a question saved here") << "saved here";
    }
    void theShownQuestionIsShownAsTheNewFileHoldsIt()
    {
        frmContents &contents = m_program.showContents(testing::fixtureBank());
        frmMain *study = testing::studyChapter(contents, QStringLiteral("Ohm's Law"));
        QVERIFY(study);
        frmMain &w = *study;
        QFETCH(QString, shown);
        if (shown == QLatin1String("saved here")) {
            // A new question saved in this visit takes ID 10, which the new file gives
            // to another question of the chapter.
            w.menuItem(u"QuestionsUnlockQuestions")->trigger();
            QTest::mouseClick(w.control(u"cmdNew"), Qt::LeftButton);
            for (auto field : {u"txtQuestion", u"txtA", u"txtB", u"txtC", u"txtD"})
                QTest::keyClicks(w.control(field), QStringLiteral("Saved here"));
            QTest::keyClicks(w.control(u"txtAnswer"), QStringLiteral("B"));
            QTest::mouseClick(w.control(u"cmdSave"), Qt::LeftButton);
            QVERIFY(testing::settle());
            QCOMPARE(w.shownId(), QStringLiteral("10"));
        } else {
            testing::nextQuestion(w);
            QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 2 of Ohm's Law"));
            if (shown == QLatin1String("unlocked"))
                w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        }
        replaceBank();
        // The stopwatch's ticks between inputs read nothing and tell nothing: the notice
        // comes with the input that shows what the new file holds.
        const QString before = w.text(u"txtQuestion");
        const quint64 looks = w.bankLooks();
        QSignalSpy ticks(w.timer(u"Timer1"), &platform::Timer::action);
        QVERIFY(ticks.wait());
        QCOMPARE(w.bankLooks(), looks);
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
        QCOMPARE(w.text(u"txtQuestion"), before);

        QTest::mouseClick(w.control(u"cmdRead"), Qt::LeftButton);
        QVERIFY(testing::settle());
        QCOMPARE(m_doubles.dialogs->notices, QStringList{kReplaced});
        QCOMPARE(w.text(u"txtQuestion"), shown == QLatin1String("saved here")
                                             ? QStringLiteral("Question 4 of Ohm's Law")
                                             : QStringLiteral("Question 2 of Ohm's Law, as synced"));
    }

    // The table of contents left on the old file: a study window opened from it reads
    // the new file, and the table of contents, shown again, reads it too and says so once.
    void theTableOfContentsFollowsTheNewFile()
    {
        frmContents &contents = m_program.showContents(testing::fixtureBank());
        testing::chooseChapter(contents, QStringLiteral("Ohm's Law"));
        QVERIFY(contents.text(u"staCount").startsWith(QStringLiteral("Ohm's Law has 3 questions.")));
        replaceBank();

        frmMain *w = testing::studyChapter(contents, QStringLiteral("Ohm's Law"));
        QVERIFY(w);
        QCOMPARE(w->text(u"txtSet"), QStringLiteral("1"));
        testing::clickRadio(*w, QStringLiteral("A"));
        QCOMPARE(cell("select Snoop from Questions where ID = 5"), QStringLiteral("A"));
        QTest::mouseClick(w->control(u"cmdExit"), Qt::LeftButton);
        QTRY_VERIFY(!existing<frmMain>());

        QTRY_COMPARE(m_doubles.dialogs->notices, QStringList{kReplaced});
        QTRY_VERIFY(contents.text(u"staCount").startsWith(QStringLiteral("Ohm's Law has 4 questions.")));
        QTRY_VERIFY(testing::listRows(contents, u"List1").contains(QStringLiteral("Magnetism")));
        // Its own writes reach the new file.
        testing::chooseChapter(contents, QStringLiteral("Magnetism"));
        QVERIFY(contents.text(u"staCount").startsWith(QStringLiteral("Magnetism has 2 questions.")));
        QCOMPARE(m_doubles.dialogs->notices, QStringList{kReplaced});
    }
};

STUDIARY_TEST_MAIN(TestReplacedBank)
#include "test_replaced_bank.moc"

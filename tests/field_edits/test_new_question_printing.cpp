/*
 * Tests printing a notes-and-answers build while the study window's "New" is open. It unlocks
 * questions, clicks New, optionally types into the question box, then presses Build. With nothing
 * typed, one print job is added, no notice is shown, the pending new question is dropped and the
 * first question shows again. With a key typed, no job is added, one notice is shown and the typed
 * text stays.
 */
#include "bank/bank.h"
#include "print_fixture.h"
#include "printing/frm_build.h"
#include "study/frm_main.h"
#include "support/test_main.h"

#include <QAbstractButton>
#include <QAction>

// "New" with nothing typed yet is no typing that waits: the printouts that walk
// the set back to its first question print; a key typed since refuses them.

class TestNewQuestionPrinting : public QObject
{
    Q_OBJECT

    testing::PrintFixture m_print;
    testing::Doubles m_doubles{};

private slots:
    void initTestCase() { testing::ProgramFixture::installPictures(); }
    // Each test row gets fresh doubles from the print fixture; their dialog records are read
    // below.
    void init() { m_doubles = m_print.begin(); }
    void cleanup() { m_print.end(); }

    void printsUnlessTyped_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::newRow("nothing typed") << false;
        QTest::newRow("a key typed") << true;
    }
    void printsUnlessTyped()
    {
        QFETCH(bool, typed);
        frmBuild &build = m_print.open(testing::circuitsBank(3), QStringLiteral("Circuits"));
        frmMain &study = m_print.study();
        study.menuItem(u"QuestionsUnlockQuestions")->trigger();
        QTest::mouseClick(study.control(u"cmdNew"), Qt::LeftButton);
        if (typed)
            QTest::keyClicks(study.control(u"txtQuestion"), QStringLiteral("Half"));
        // Counted before the build, so the comparison sees only the job this build adds.
        const qsizetype jobs = m_print.printing().jobs.size();
        build.ctl<QAbstractButton>(u"optNotesAnswers")->setChecked(true);
        build.press(u"cmdBuild");
        QCOMPARE(m_print.printing().jobs.size(), jobs + (typed ? 0 : 1));
        QCOMPARE(m_doubles.dialogs->notices.size(), typed ? 1 : 0);
        QCOMPARE(study.newQuestionPending(), typed);
        QCOMPARE(study.text(u"txtQuestion"),
                 typed ? QStringLiteral("Half") : QStringLiteral("Question 1 of Circuits"));
    }
};

STUDIARY_TEST_MAIN(TestNewQuestionPrinting)
#include "test_new_question_printing.moc"

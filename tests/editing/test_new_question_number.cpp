#include "bank/bank.h"
#include "data/database.h"
#include "data/premise.h"
#include "platform/registry.h"
#include "study/frm_input.h"
#include "study/frm_main.h"
#include "support/busy_bank.h"
#include "support/other_writer.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/window_test.h"

#include <QAction>
#include <QLineEdit>

// New numbers a question after the highest number its chapter holds in the
// bank, whatever part of the chapter the set on screen shows, so no number
// repeats within a chapter.

using namespace platform;

namespace {

void menu(Form &w, const char16_t *item)
{
    QAction *action = w.menuItem(item);
    QVERIFY(action);
    action->trigger();
}

// "Alpha": twelve questions numbered 1 to 11 and 20 (stored as text, so "9"
// is the highest by letters), the fifth on level 2, the seventh in the
// question memory; "Beta": three questions with higher numbers than Alpha, the
// last with call number 16, so the bank's 15 questions have a gap below it.
bankgen::Bank numberedBank()
{
    bankgen::Bank bank;
    bank.addChapter(QStringLiteral("Alpha"), 12);
    bank.questions[11].qnum = QStringLiteral("20");
    bank.questions[4].ff = QStringLiteral("2");
    bank.questions[6].x = QStringLiteral("X");
    const int beta = bank.addChapter(QStringLiteral("Beta"), 3);
    for (int i = 0; i < 3; ++i)
        bank.questions[beta + i].qnum = QString::number(30 + i);
    bank.questions[beta + 2].call = QStringLiteral("16");
    return bank;
}

} // namespace

class TestNewQuestionNumber : public testing::WindowTest
{
    Q_OBJECT

    QStringList alphaNumbers() const
    {
        return m_program.rows(QStringLiteral("select QNUM from Questions where Chapter = 'Alpha'"));
    }

private slots:
    void newAfterChaptersHighestNumber_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<int>("setSize");
        QTest::newRow("whole chapter") << "whole chapter" << 12;
        QTest::newRow("level filter") << "level 2" << 1;
        QTest::newRow("review set") << "question memory" << 1;
        QTest::newRow("random test") << "random test" << 3;
        QTest::newRow("search") << "search" << 1;
    }
    void newAfterChaptersHighestNumber()
    {
        QFETCH(QString, set);
        QFETCH(int, setSize);
        m_program.makeProgramFolder(numberedBank());
        frmMain &w = testing::openActiveStudyWindow(QStringLiteral("Alpha"));

        if (set == QLatin1String("level 2")) {
            menu(w, u"QuestionsDisplayLevel2QuestionsOnly");
        } else if (set == QLatin1String("question memory")) {
            menu(w, u"QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter");
        } else if (set == QLatin1String("random test")) {
            menu(w, u"RandomFromCurrent");
            frmInput *prompt = existing<frmInput>();
            QVERIFY(prompt);
            prompt->setText(u"txtInput", QStringLiteral("3"));
            QTest::mouseClick(prompt->control(u"cmdOK"), Qt::LeftButton);
        } else if (set == QLatin1String("search")) {
            QTest::mouseClick(w.control(u"cmdSearch"), Qt::LeftButton);
            auto *field = w.ctl<QLineEdit>(u"txtInput");
            QVERIFY(field);
            QTest::keyClicks(field, QStringLiteral("Question 3 of Alpha"));
            QTest::keyClick(field, Qt::Key_Return);
        }
        QVERIFY(testing::settle());
        QCOMPARE(existing<frmMain>(), &w);
        QCOMPARE(w.rs.recordCount(), setSize);
        QCOMPARE(w.text(u"txtChapter"), QStringLiteral("Alpha"));

        menu(w, u"QuestionsUnlockQuestions");
        QTest::mouseClick(w.control(u"cmdNew"), Qt::LeftButton);
        QVERIFY(w.newQuestionPending());
        QCOMPARE(w.text(u"txtQNUM"), QStringLiteral("21"));
        // Count still says how many questions the set on screen holds.
        QCOMPARE(w.text(u"txtCount"), QString::number(setSize));
        QTest::keyClicks(w.control(u"txtQuestion"), QStringLiteral("The new one"));
        QTest::keyClicks(w.control(u"txtAnswer"), QStringLiteral("C"));
        QTest::mouseClick(w.control(u"cmdSave"), Qt::LeftButton);
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
        QVERIFY(!w.newQuestionPending());

        QCOMPARE(m_program.cell(QStringLiteral("select QNUM from Questions where Question = 'The new one'")),
                 QStringLiteral("21"));
        // The call number after the bank's highest, not after its count (which 16 holds).
        QCOMPARE(m_program.cell(QStringLiteral("select Call from Questions where Question = 'The new one'")),
                 QStringLiteral("17"));
        QStringList numbers = alphaNumbers();
        QCOMPARE(numbers.size(), 13);
        numbers.removeDuplicates();
        QCOMPARE(numbers.size(), 13);

        // The next new question follows the one just stored.
        QTest::mouseClick(w.control(u"cmdNew"), Qt::LeftButton);
        QCOMPARE(w.text(u"txtQNUM"), QStringLiteral("22"));
    }

    // Another writer stores a question of the same chapter, with the next numbers,
    // between New and Save (a sync tool holding the bank while Save waits): Save gives
    // its numbers inside the change that stores the question, so none is held twice.
    void saveNumbersInsideItsOwnChange()
    {
        const QString bankFile = m_program.makeProgramFolder(numberedBank());
        frmMain &w = testing::openActiveStudyWindow(QStringLiteral("Alpha"));
        menu(w, u"QuestionsUnlockQuestions");
        QTest::mouseClick(w.control(u"cmdNew"), Qt::LeftButton);
        QCOMPARE(w.text(u"txtQNUM"), QStringLiteral("21"));
        QTest::keyClicks(w.control(u"txtQuestion"), QStringLiteral("Mine"));
        QTest::keyClicks(w.control(u"txtAnswer"), QStringLiteral("C"));
        data::setBeforeChangeHook([bankFile](data::Database &) {
            testing::verifyOtherWrites(
                QStringLiteral("foreign"), bankFile,
                QStringLiteral("INSERT INTO Questions (Question, Answer, Chapter, QNUM, Call) "
                               "VALUES ('Theirs', 'A', 'Alpha', '21', '17')"));
        });
        QTest::mouseClick(w.control(u"cmdSave"), Qt::LeftButton);
        data::setBeforeChangeHook(nullptr);
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
        QCOMPARE(m_program.rows(QStringLiteral("select QNUM || '/' || Call from Questions where Question in "
                                               "('Theirs', 'Mine') order by Question")),
                 (QStringList{QStringLiteral("22/18"), QStringLiteral("21/17")}));
        QCOMPARE(m_program.cell(QStringLiteral("select count(*) from (select Call from Questions group by "
                                               "trim(Call) having count(*) > 1)")),
                 QStringLiteral("0"));
    }

    // The first question of a chapter without any is number 1.
    void newInEmptyChapterIsNumberOne()
    {
        bankgen::Bank bank = numberedBank();
        bank.chapters.append(QStringLiteral("Gamma"));
        m_program.makeProgramFolder(bank);
        m_doubles.dialogs->answers.enqueue(true); // "would you like to add some?"
        frmMain &w = testing::openActiveStudyWindow(QStringLiteral("Gamma"));
        QVERIFY(testing::settle());
        QVERIFY(w.newQuestionPending());
        QCOMPARE(w.text(u"txtQNUM"), QStringLiteral("1"));
    }

    // A bank that refuses the read: told as not read, and no new question is begun.
    void refusedReadStartsNoNewQuestion()
    {
        const QString bankFile = m_program.makeProgramFolder(numberedBank());
        frmMain &w = testing::openActiveStudyWindow(QStringLiteral("Alpha"));
        menu(w, u"QuestionsUnlockQuestions");
        const QString question = w.text(u"txtQuestion");
        const QString number = w.text(u"txtQNUM");

        testing::BusyBank busy;
        QVERIFY(busy.hold(bankFile, w.QVR1D, testing::BusyBank::Lock::Exclusive));
        QTest::mouseClick(w.control(u"cmdNew"), Qt::LeftButton);
        busy.release();

        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QVERIFY2(m_doubles.dialogs->notices.first().startsWith(
                     QLatin1String("The chapter's question numbers could not be read: ")),
                 qPrintable(m_doubles.dialogs->notices.first()));
        QVERIFY(!w.newQuestionPending());
        QCOMPARE(w.text(u"lblState"), QStringLiteral("Unlocked"));
        QCOMPARE(w.text(u"txtQuestion"), question);
        QCOMPARE(w.text(u"txtQNUM"), number);
        QVERIFY(w.isControlEnabled(u"cmdNew"));

        // Once the bank is free, New works.
        QTest::mouseClick(w.control(u"cmdNew"), Qt::LeftButton);
        QVERIFY(w.newQuestionPending());
        QCOMPARE(w.text(u"txtQNUM"), QStringLiteral("21"));
    }
};

STUDIARY_TEST_MAIN(TestNewQuestionNumber)
#include "test_new_question_number.moc"

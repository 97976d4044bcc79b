#include "bank/bank.h"
#include "platform/registry.h"
#include "platform/timer.h"
#include "study/frm_main.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/window_test.h"

#include <QAction>
#include <QRadioButton>

// An option chosen while typing waits for Save or Update: the answer modes that
// move on by themselves refuse it before anything is judged, so the typing, the
// position, the counters and the bank stay; the mode that waits for the Answer
// button judges it where it stands.

using namespace platform;

namespace {

const QString kTyped = QStringLiteral(" and more");
const QString kNewQuestion = QStringLiteral("A question still being typed");

void menu(Form &w, const char16_t *item)
{
    QAction *action = w.menuItem(item);
    QVERIFY(action);
    action->trigger();
}

// Real typing into the question field, the focus put there by a click.
void typeIntoQuestion(frmMain &w, const QString &typed)
{
    QWidget *field = w.control(u"txtQuestion");
    QVERIFY(field);
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(20, 10));
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(field, typed);
}

} // namespace

class TestAnswerWhileEditing : public testing::WindowTest
{
    Q_OBJECT

    frmMain &open(const QString &mode)
    {
        bankgen::Bank bank;
        bank.addChapter(QStringLiteral("Alpha"), 4);
        bank.settings.state = mode;
        m_program.makeProgramFolder(bank);
        frmMain &w = testing::openActiveStudyWindow(QStringLiteral("Alpha"));
        testing::nextQuestion(w);
        return w;
    }

    QStringList counters(const frmMain &w) const
    {
        QStringList values;
        for (auto counter : {u"txtCorrect", u"txtIncorrect", u"txtCount1", u"txtScore"})
            values << w.text(counter);
        return values;
    }

    QStringList bank() const
    {
        return m_program.rows(QStringLiteral("select * from Questions")) +
               m_program.rows(QStringLiteral("select * from Mark"));
    }

private slots:
    void optionChosenWhileTypingWaits_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("pending");
        QTest::addColumn<QString>("chosenBy");
        QTest::addColumn<bool>("refused");
        const QList<std::pair<const char *, bool>> modes = {
            {"Turbo-Answer", true}, {"Don't Tell Me How I'm Doing", true}, {"Use Answer Button", false}};
        for (const auto &[mode, refused] : modes) {
            for (const char *pending : {"edit of the shown question", "new question"}) {
                for (const char *by : {"radA", "lblA"}) {
                    QTest::addRow("%s, %s, %s", mode, pending, by)
                        << QString::fromUtf8(mode) << QString::fromLatin1(pending) << QString::fromLatin1(by)
                        << refused;
                }
            }
        }
    }
    void optionChosenWhileTypingWaits()
    {
        QFETCH(QString, mode);
        QFETCH(QString, pending);
        QFETCH(QString, chosenBy);
        QFETCH(bool, refused);
        frmMain &w = open(mode);
        QCOMPARE(w.text(u"txtOption"), mode);
        const bool newQuestion = pending == QLatin1String("new question");

        menu(w, u"QuestionsUnlockQuestions");
        QString typed;
        if (newQuestion) {
            QTest::mouseClick(w.control(u"cmdNew"), Qt::LeftButton);
            QVERIFY(w.newQuestionPending());
            typeIntoQuestion(w, kNewQuestion);
            QTest::keyClicks(w.control(u"txtAnswer"), QStringLiteral("B"));
            typed = kNewQuestion;
        } else {
            typed = w.text(u"txtQuestion") + kTyped;
            typeIntoQuestion(w, kTyped);
            QVERIFY(w.storedEditPending());
        }
        QCOMPARE(w.text(u"txtQuestion"), typed);
        const QString shownId = w.rs.field(QStringLiteral("ID"));
        const QStringList countersBefore = counters(w);
        const QStringList bankBefore = bank();

        QTest::mouseClick(w.control(chosenBy), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(testing::settle());

        // The typing and the place stay in every mode.
        QCOMPARE(w.text(u"txtQuestion"), typed);
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("2"));
        QCOMPARE(w.rs.field(QStringLiteral("ID")), shownId);
        QCOMPARE(w.setMayNotMove(), true);
        if (!refused) {
            // Judged where it stands, no notice: one more right or wrong answer for the
            // shown question; a new question's key is checked, but it is no question of
            // the set yet: nothing counted, Answer marks nothing (nor the question
            // shown before it).
            QCOMPARE(m_doubles.dialogs->notices, QStringList());
            QVERIFY(w.ctl<QRadioButton>(u"optA")->isChecked());
            QCOMPARE(w.text(u"txtSA"), newQuestion ? QStringLiteral("Incorrect") : w.text(u"txtSA"));
            QCOMPARE(w.text(u"txtCorrect").toInt() + w.text(u"txtIncorrect").toInt(), newQuestion ? 0 : 1);
            if (newQuestion) {
                QTest::mouseClick(w.control(u"cmdAnswer2"), Qt::LeftButton);
                QVERIFY(testing::settle());
                QCOMPARE(counters(w), countersBefore);
                QCOMPARE(bank(), bankBefore);
                QCOMPARE(w.text(u"txtQuestion"), typed);
            }
            return;
        }
        const QString advice = newQuestion
                                   ? QStringLiteral("the new question on screen has not been saved yet. "
                                                    "Please save it first.")
                                   : QStringLiteral("the changes to the question on screen are not "
                                                    "stored yet.  Please press Update first.");
        QCOMPARE(m_doubles.dialogs->notices, QStringList{"The answer was not counted: " + advice});
        QVERIFY(!w.ctl<QRadioButton>(u"optA")->isChecked());
        QVERIFY(!testing::radioOn(w, QStringLiteral("A")));
        QCOMPARE(counters(w), countersBefore);
        QCOMPARE(bank(), bankBefore);

        // The typing is still the student's to store, and then the mode works as before.
        QTest::mouseClick(w.control(newQuestion ? u"cmdSave" : u"cmdSave2"), Qt::LeftButton);
        QVERIFY(!w.setMayNotMove());
        if (newQuestion) {
            QCOMPARE(
                m_program.cell(
                    QStringLiteral("select count(*) from Questions where Question = '%1'").arg(kNewQuestion)),
                QStringLiteral("1"));
            return;
        }
        QCOMPARE(m_program.cell("select Question from Questions where ID = " + shownId), typed);
        testing::clickRadio(w, QStringLiteral("A"));
        QVERIFY(testing::settle());
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("3"));
        QCOMPARE(w.text(u"txtCount1"), QStringLiteral("1"));
    }

    // An option clicked just before the typing began is judged when its choice
    // comes through, but the set stays on the question whose typing waits.
    void optionClickedJustBeforeTypingDoesNotMoveOn()
    {
        frmMain &w = open(QStringLiteral("Turbo-Answer"));
        menu(w, u"QuestionsUnlockQuestions");
        const QString shownId = w.rs.field(QStringLiteral("ID"));
        QTest::mouseClick(w.control(u"radA"), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(w.timer(u"Timer3")->isArmed());
        QWidget *field = w.control(u"txtQuestion");
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("x"));
        QVERIFY(w.storedEditPending());
        const QString typed = w.text(u"txtQuestion");

        QVERIFY(testing::settle());

        QVERIFY(w.ctl<QRadioButton>(u"optA")->isChecked());
        QCOMPARE(w.text(u"txtCount1"), QStringLiteral("1"));
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("2"));
        QCOMPARE(w.rs.field(QStringLiteral("ID")), shownId);
        QCOMPARE(w.text(u"txtQuestion"), typed);
        QVERIFY(w.storedEditPending());
    }
};

STUDIARY_TEST_MAIN(TestAnswerWhileEditing)
#include "test_answer_while_editing.moc"

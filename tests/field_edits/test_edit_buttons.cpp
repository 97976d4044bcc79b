#include "bank/bank.h"
#include "platform/registry.h"
#include "study/frm_main.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/window_test.h"

#include <QAction>
#include <QApplication>

// The editing bar follows the lock state on every road, Save stores only a new
// question typed after New, and the labels beside a question are its own.

using namespace platform;

namespace {

bool pressable(const frmMain &w, const char16_t *button)
{
    const QWidget *b = w.control(button);
    return b && b->isVisibleTo(&w) && b->isEnabled();
}

// Which of New, Delete, Save and Update can be pressed, as "New Delete" etc.
QString editingBar(const frmMain &w)
{
    QStringList on;
    for (auto [name, caption] : {std::pair{u"cmdNew", "New"},
                                 {u"cmdDelete", "Delete"},
                                 {u"cmdSave", "Save"},
                                 {u"cmdSave2", "Update"}})
        if (pressable(w, name))
            on.append(QString::fromLatin1(caption));
    return on.join(QLatin1Char(' '));
}

} // namespace

class TestEditButtons : public testing::WindowTest
{
    Q_OBJECT

    frmMain &open(const QString &chapter)
    {
        m_program.makeProgramFolder(bankgen::sampleBank());
        return testing::openActiveStudyWindow(chapter);
    }
    static void click(frmMain &w, const char16_t *button)
    {
        QTest::mouseClick(w.control(button), Qt::LeftButton);
    }
    static void type(frmMain &w, const char16_t *field, const QString &text)
    {
        w.control(field)->setFocus();
        QTest::keyClicks(w.control(field), text);
    }
    // Unlocked, New, and a question with its key typed in.
    static void typeNewQuestion(frmMain &w, const QString &question, const QString &key)
    {
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        click(w, u"cmdNew");
        type(w, u"txtQuestion", question);
        type(w, u"txtAnswer", key);
    }
    QString questions() const { return m_program.cell("select count(*) from Questions"); }

private slots:
    // New with nothing typed, locked, and a move: what is shown is a stored question,
    // and Save stores nothing.
    void saveAfterNewLockAndMoveStoresNothing()
    {
        frmMain &w = open(QStringLiteral("Ohm's Law"));
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        click(w, u"cmdNew");
        QCOMPARE(editingBar(w), QStringLiteral("Save"));
        w.menuItem(u"QuestionsLockQuestions")->trigger();
        click(w, u"cmdNext");
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 2 of Ohm's Law"));
        QVERIFY(!w.newQuestionPending());
        QCOMPARE(editingBar(w), QString());
        click(w, u"cmdSave");
        w.press(u"cmdSave"); // pressed by code all the same
        QCOMPARE(questions(), QStringLiteral("9"));
        QCOMPARE(w.text(u"lblState"), QStringLiteral("Locked"));
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 2 of Ohm's Law"));
    }

    // A new question typed and then locked is still Save's to store; it is stored
    // as typed and the lock stays.
    void saveOfANewQuestionLockedMeanwhileKeepsTheLock()
    {
        frmMain &w = open(QStringLiteral("Ohm's Law"));
        typeNewQuestion(w, QStringLiteral("What is a volt"), QStringLiteral("B"));
        w.menuItem(u"QuestionsLockQuestions")->trigger();
        QCOMPARE(editingBar(w), QStringLiteral("Save"));
        QVERIFY(!pressable(w, u"cmdExit"));
        click(w, u"cmdSave");
        QCOMPARE(m_program.cell(
                     "select Answer || '|' || Chapter from Questions where Question = 'What is a volt'"),
                 QStringLiteral("B|Ohm's Law"));
        QCOMPARE(w.text(u"lblState"), QStringLiteral("Locked"));
        QVERIFY(w.control(u"txtQuestion")->property("readOnly").toBool());
        QCOMPARE(editingBar(w), QString());
        for (auto aid : {u"cmdTeach", u"cmdSpell", u"cmdImage"})
            QVERIFY(!w.ownVisible(aid));
        QVERIFY(pressable(w, u"cmdExit") && pressable(w, u"cmdFirst"));
    }

    // Every road that stores the shown question leaves the editing bar as the lock
    // state wants it: New and Delete only while unlocked, Update only while an edit
    // waits.
    void storesLeaveTheBarToTheLock_data()
    {
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<bool>("unlocked");
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("bar");
        QTest::newRow("Update, unlocked") << "Ohm's Law" << true << "Update"
                                          << "New Delete";
        QTest::newRow("Copy to Chapter, locked") << "Ohm's Law" << false << "Copy"
                                                 << "";
        QTest::newRow("Copy to Chapter, locked, All") << "All" << false << "Copy"
                                                      << "";
        QTest::newRow("Copy to Chapter, unlocked") << "Ohm's Law" << true << "Copy"
                                                   << "New Delete";
        QTest::newRow("copy panel Answer, locked") << "Ohm's Law" << false << "Answer"
                                                   << "";
        QTest::newRow("copy panel Answer, unlocked") << "Ohm's Law" << true << "Answer"
                                                     << "New Delete";
    }
    void storesLeaveTheBarToTheLock()
    {
        QFETCH(QString, chapter);
        QFETCH(bool, unlocked);
        QFETCH(QString, road);
        frmMain &w = open(chapter);
        if (unlocked)
            w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        const QString state = w.text(u"lblState");
        if (road == QLatin1String("Update")) {
            type(w, u"txtQuestion", QStringLiteral(" typed"));
            QCOMPARE(editingBar(w), QStringLiteral("Update"));
            click(w, u"cmdSave2");
        } else if (road == QLatin1String("Copy")) {
            w.press(u"cmdTransfer");
            w.setText(u"txtSelectChapter", QStringLiteral("Road Signs"));
            w.press(u"cmdAdd");
            QCOMPARE(m_program.cell("select count(*) from Questions where Chapter = 'Road Signs'"),
                     QStringLiteral("3"));
        } else {
            w.press(u"cmdAnswer");
            QCOMPARE(m_program.cell("select Remember from Questions where ID = 5"), QStringLiteral("X"));
        }
        QVERIFY2(m_doubles.dialogs->notices.isEmpty(), qPrintable(m_doubles.dialogs->notices.join('|')));
        QCOMPARE(w.text(u"lblState"), state);
        QTEST(editingBar(w), "bar");
        QVERIFY(!w.setMayNotMove());
        for (auto b : {u"cmdFirst", u"cmdPrevious", u"cmdNext", u"cmdLast", u"cmdExit"})
            QVERIFY(pressable(w, b));
        // Another question shows the same bar.
        click(w, u"cmdNext");
        QTEST(editingBar(w), "bar");
    }

    // After Save the new question is stored; moving on shows no Update beside others.
    void noUpdateBesideOtherQuestionsAfterSave()
    {
        frmMain &w = open(QStringLiteral("Ohm's Law"));
        typeNewQuestion(w, QStringLiteral("New one"), QStringLiteral("C"));
        click(w, u"cmdSave");
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("New one"));
        QCOMPARE(editingBar(w), QStringLiteral("New Delete"));
        click(w, u"cmdFirst");
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 1 of Ohm's Law"));
        QCOMPARE(editingBar(w), QStringLiteral("New Delete"));
        QVERIFY(w.ownVisible(u"cmdNext"));
    }

    // A new question typed as into any form, "question Tab A Tab B ...": each
    // text lands in its own field and no tab is stored; Shift+Tab goes back.
    void tabMovesFromFieldToField()
    {
        frmMain &w = open(QStringLiteral("Ohm's Law"));
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        click(w, u"cmdNew");
        const std::pair<const char16_t *, QString> typed[] = {{u"txtQuestion", QStringLiteral("Which law?")},
                                                              {u"txtA", QStringLiteral("Ohm")},
                                                              {u"txtB", QStringLiteral("Watt")},
                                                              {u"txtC", QStringLiteral("Kirchhoff")},
                                                              {u"txtD", QStringLiteral("Lenz")}};
        QTRY_COMPARE(QApplication::focusWidget(), w.control(u"txtQuestion"));
        for (const auto &[field, text] : typed) {
            QCOMPARE(QApplication::focusWidget(), w.control(field));
            QTest::keyClicks(QApplication::focusWidget(), text);
            if (field != std::u16string_view(u"txtD"))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), w.control(u"txtC"));
        for (const auto &[field, text] : typed)
            QCOMPARE(w.text(field), text);

        type(w, u"txtAnswer", QStringLiteral("A"));
        click(w, u"cmdSave");
        QCOMPARE(m_program.rows(QStringLiteral("select Question, A, B, C, D from Questions where Question "
                                               "like 'Which%'")),
                 QStringList{QStringLiteral("Which law?|Ohm|Watt|Kirchhoff|Lenz")});
    }

    // The option chosen and the verdict of one question never stand beside another.
    void answerLabelsLeaveWithTheirQuestion_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("Delete") << "Delete";
        QTest::newRow("New") << "New";
    }
    void answerLabelsLeaveWithTheirQuestion()
    {
        QFETCH(QString, road);
        frmMain &w = open(QStringLiteral("Ohm's Law"));
        w.menuItem(u"mnuBipassAnswerButton")->trigger(); // the verdict shown at once
        testing::clickRadio(w, QStringLiteral("A"));
        QCOMPARE(w.text(u"txtSA"), QStringLiteral("Correct"));
        QVERIFY(w.ownVisible(u"txtSA"));
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        if (road == QLatin1String("Delete")) {
            m_doubles.dialogs->answers.enqueue(true);
            click(w, u"cmdDelete");
            QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 2 of Ohm's Law"));
        } else {
            click(w, u"cmdNew");
            QCOMPARE(w.text(u"txtQuestion"), QString());
            QVERIFY(w.ownVisible(u"txtAnswer")); // the new question's key is typed there
        }
        QVERIFY(!w.ownVisible(u"txtSA"));
        for (const QString letter : {"A", "B", "C", "D"})
            QVERIFY2(!testing::radioOn(w, letter), qPrintable(letter));
    }
};

STUDIARY_TEST_MAIN(TestEditButtons)
#include "test_edit_buttons.moc"

// The table of contents' launchers reach the study window through its entries, not
// its hidden buttons: clicked for real, each runs the study window's operation as a
// handler of that window, inside the launcher's own input, and the study window
// shows what the visit decided.

#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "platform/handler_gate.h"
#include "platform/registry.h"
#include "study/frm_main.h"
#include "support/program_fixture.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/window_test.h"

#include <QScopeGuard>

using namespace platform;

namespace {

// Safety Rules (IDs 1-4): 1 wrong, 2 right, 3 wrong and in the Elephant memory, 4
// unanswered. Road Signs (8-9): 8 wrong. The last test was Safety Rules at QNUM 2.
bankgen::Bank fixtureBank()
{
    bankgen::Bank bank = testing::fixtureBank();
    for (int i : {0, 1, 2, 7, 8}) {
        bank.questions[i].remember = QStringLiteral("X");
        bank.questions[i].x = i == 1 || i == 8 ? QString() : QStringLiteral("X");
    }
    bank.questions[2].elephant = QStringLiteral("X");
    bank.settings.lastChapter = QStringLiteral("Safety Rules");
    bank.settings.total = QStringLiteral("2");
    bank.settings.date1 = QStringLiteral("2026-01-01");
    return bank;
}

} // namespace

class TestSetRequests : public testing::WindowTest
{
    Q_OBJECT

private slots:
    void launchersAskTheStudyWindow_data()
    {
        QTest::addColumn<QString>("launcher");
        QTest::addColumn<bool>("studyOpen"); // a study window on Road Signs is open before
        QTest::addColumn<QStringList>("handlers");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("count");
        QTest::newRow("Unanswered") << "PushButton1" << false << QStringList{"cmdUnanswered_Action"}
                                    << "Question 4 of Safety Rules"
                                    << "1";
        QTest::newRow("Elephant") << "PushButton2" << false << QStringList{"cmdElephant_Action"}
                                  << "Question 3 of Safety Rules"
                                  << "1";
        QTest::newRow("Reload These Questions Only")
            << "cmdMistakes" << false << QStringList{"cmdResume3_Action"} << "Question 1 of Safety Rules"
            << "2";
        QTest::newRow("Reload These Questions Only, a visit open: left first")
            << "cmdMistakes" << true << QStringList{"cmdExit_Action", "cmdResume3_Action"}
            << "Question 1 of Safety Rules"
            << "2";
        QTest::newRow("Resume") << "cmdReLoad" << false << QStringList{"cmdResume2_Action"}
                                << "Question 2 of Safety Rules"
                                << "4";
        QTest::newRow("a wrong answer double-clicked")
            << "List2" << false << QStringList{"cmdFindFast_Action"} << "Question 3 of Safety Rules"
            << "4";
    }
    void launchersAskTheStudyWindow()
    {
        QFETCH(QString, launcher);
        QFETCH(bool, studyOpen);
        QFETCH(QStringList, handlers);
        QFETCH(QString, question);
        QFETCH(QString, count);
        m_program.makeProgramFolder(fixtureBank());
        // Resume asks first.
        if (launcher == QLatin1String("cmdReLoad"))
            answer({true});
        frmContents &home = form<frmContents>();
        if (studyOpen) {
            QVERIFY(testing::studyChapter(home, QStringLiteral("Road Signs")));
            home.show();
        }
        home.show();
        QVERIFY(QTest::qWaitForWindowExposed(&home));
        testing::chooseChapter(home, QStringLiteral("Safety Rules"));
        QVERIFY(testing::settle());

        // The study window's handlers that pass while the launcher's input runs.
        QStringList passed;
        const int gate =
            addHandlerGate({[&](Form *acting, const QString &handler) {
                                // Inside the launcher's input, never an input of its own.
                                if (qobject_cast<frmMain *>(acting))
                                    passed.append(HandlerPass::outermost() ? handler + " alone" : handler);
                                return true;
                            },
                            {}});
        const auto gateGone = qScopeGuard([gate] { removeHandlerGate(gate); });
        if (launcher == QLatin1String("List2"))
            testing::doubleClickListRow(home, u"List2", question);
        else
            QTest::mouseClick(home.control(launcher), Qt::LeftButton);
        QVERIFY(testing::settle());

        // The operation asked ran once, as the study window's handler (the window's own
        // roads inside it, Resume's move to its question say, may pass as well).
        for (const QString &handler : std::as_const(handlers))
            QCOMPARE(passed.count(handler), 1);
        QCOMPARE(passed.indexOf(handlers.last()) > passed.indexOf(handlers.first()), handlers.size() > 1);
        QVERIFY2(!passed.join(',').contains(" alone"), qPrintable(passed.join(',')));
        frmMain *w = existing<frmMain>();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->text(u"txtQuestion"), question);
        QCOMPARE(w->text(u"txtCount"), count);
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
    }
};

STUDIARY_TEST_MAIN(TestSetRequests)
#include "test_set_requests.moc"

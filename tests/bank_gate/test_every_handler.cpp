// Every handler of every window meets the study window's bank check before it runs,
// while a study window is open: the walk takes the windows from the joined window
// classes and the handlers from each window's own list, so a window or a handler
// added later is walked without a row added here. Each handler is reached the way
// the window model reaches it (its control's signal or event, its menu item, its
// timer, run by name), and a gate added after the study window's refuses it, so no
// handler runs. What does not pass (painting, the page view's reports, which their
// windows bind themselves) is shown to run no statement on any connection.

#include "bank/bank.h"
#include "bank_watch.h"
#include "contents/frm_contents.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/handler_gate.h"
#include "platform/registry.h"
#include "platform/timer.h"
#include "platform/web_view.h"
#include "platform/window_classes.h"
#include "study/frm_main.h"
#include "support/other_writer.h"
#include "support/record_values.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/window_test.h"
#include "terminology/frm_terms.h"
#include "terminology/frm_vocab.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QRadioButton>
#include <QSet>
#include <QShortcut>
#include <QTextEdit>

#include <memory>

using namespace platform;

namespace {

// The events the window model binds and dispatches itself, and a line edit's
// selection change, which a window binds to run() (the Spell Check dialog's).
const QStringList kDispatched{"Action",     "Change",   "DoubleClick", "MouseDown",  "KeyDown",
                              "KeyUp",      "GotFocus", "LostFocus",   "MouseEnter", "MouseExit",
                              "DropObject", "Open",     "SelChange"};

// A handler of an event its window binds itself, outside the window model: painting,
// and what the page view reports (its handler is called by the window's own code).
bool outsideTheGate(const Form &w, const QString &handler)
{
    if (handler.endsWith(QLatin1String("Paint")))
        return true;
    const qsizetype cut = handler.lastIndexOf(QLatin1Char('_'));
    return cut > 0 && w.declaration(handler.left(cut)) && !handler.startsWith(QLatin1Char('_')) &&
           !handler.endsWith(QLatin1String("_DiruzEreziruEF_KeyDown")) &&
           !kDispatched.contains(handler.mid(cut + 1));
}

// A running repeating timer's tick (the stopwatch's) is no input of the student's:
// it passes the gate without a look and without a statement.
bool repeatingTick(const Form &w, const QString &handler)
{
    const qsizetype cut = handler.lastIndexOf(QLatin1Char('_'));
    const Timer *t = cut > 0 ? w.timer(handler.left(cut)) : nullptr;
    return t && t->mode() == TimerMode::Multiple && handler.mid(cut + 1) == QLatin1String("Action");
}

void send(QObject *to, QEvent &event)
{
    QCoreApplication::sendEvent(to, &event);
}

// A handler's control event as the student's input brings it: the signal the
// binding listens to, or the event its event filter takes.
bool deliverEvent(Form &w, const QString &control, const QString &event)
{
    QWidget *c = w.control(control);
    if (event == QLatin1String("Action")) {
        if (Timer *t = w.timer(control)) {
            emit t->action();
            return true;
        }
        if (auto *r = qobject_cast<QRadioButton *>(c))
            emit r->toggled(true);
        else if (auto *b = qobject_cast<QCheckBox *>(c))
            emit b->toggled(true);
        else if (auto *b = qobject_cast<QAbstractButton *>(c))
            emit b->clicked(false);
        else
            return false;
        return true;
    }
    if (!c)
        return false;
    const QPointF at(2, 2);
    if (event == QLatin1String("Change")) {
        if (auto *e = qobject_cast<QLineEdit *>(c))
            emit e->textChanged(e->text());
        else if (auto *t = qobject_cast<QTextEdit *>(c))
            emit t->textChanged();
        else if (auto *box = qobject_cast<QComboBox *>(c); box && box->isEditable())
            emit box->editTextChanged(box->currentText());
        else if (box)
            emit box->currentIndexChanged(box->currentIndex());
        else if (auto *l = qobject_cast<ListBox *>(c))
            emit l->itemSelectionChanged();
        else
            return false;
    } else if (event == QLatin1String("SelChange")) {
        auto *e = qobject_cast<QLineEdit *>(c);
        if (!e)
            return false;
        emit e->selectionChanged();
    } else if (event == QLatin1String("DoubleClick")) {
        if (auto *l = qobject_cast<ListBox *>(c)) {
            emit l->itemDoubleClicked(nullptr, 0);
        } else {
            QMouseEvent press(QEvent::MouseButtonDblClick, at, c->mapToGlobal(at), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            send(c, press);
        }
    } else if (event == QLatin1String("MouseDown")) {
        QMouseEvent press(QEvent::MouseButtonPress, at, c->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        send(c, press);
    } else if (event == QLatin1String("KeyDown") || event == QLatin1String("DiruzEreziruEF_KeyDown")) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        send(c, key);
    } else if (event == QLatin1String("KeyUp")) {
        QKeyEvent key(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        send(c, key);
    } else if (event == QLatin1String("GotFocus") || event == QLatin1String("LostFocus")) {
        QFocusEvent focus(event == QLatin1String("GotFocus") ? QEvent::FocusIn : QEvent::FocusOut,
                          Qt::OtherFocusReason);
        send(c, focus);
    } else if (event == QLatin1String("MouseEnter")) {
        QEnterEvent enter(at, at, c->mapToGlobal(at));
        send(c, enter);
    } else if (event == QLatin1String("MouseExit")) {
        QEvent leave(QEvent::Leave);
        send(c, leave);
    } else if (event == QLatin1String("DropObject")) {
        QMimeData dragged;
        dragged.setText(QStringLiteral("dropped"));
        QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        // Qt hands a drop only to the target of a drag under way: the window's event
        // filter takes it as it would from one.
        static_cast<QObject &>(w).eventFilter(c, &drop);
    } else {
        return false;
    }
    return true;
}

// The handler reached as the window model reaches it; false when nothing reaches it.
bool deliver(Form &w, const QString &handler)
{
    const QLatin1String menuEnd("_Action");
    if (handler.startsWith(QLatin1Char('_')) && handler.endsWith(menuEnd)) {
        const QString item = handler.mid(1, handler.size() - 1 - menuEnd.size());
        if (QAction *action = w.menuItem(item)) {
            action->setEnabled(true);
            action->trigger();
            return true;
        }
        return w.run(handler);
    }
    // Open events run by name as the window is made.
    if (handler.endsWith(QLatin1String("_Open")))
        return w.run(handler);
    const QLatin1String speller("_DiruzEreziruEF_KeyDown");
    if (handler.endsWith(speller))
        return deliverEvent(w, handler.chopped(speller.size()), QStringLiteral("DiruzEreziruEF_KeyDown"));
    const qsizetype cut = handler.lastIndexOf(QLatin1Char('_'));
    if (cut > 0 && deliverEvent(w, handler.left(cut), handler.mid(cut + 1)))
        return true;
    // Listed without a control or menu item: run by name (press, or another window's call).
    return w.run(handler) || w.runKeyHandler(handler, QStringLiteral("a"));
}

} // namespace

class TestEveryHandler : public testing::WindowTest
{
    Q_OBJECT

    frmMain *m_study = nullptr;

    // The study window open on a chapter of the sample bank, and the window of class.
    Form *openBeside(const WindowClass &windowClass)
    {
        frmContents &contents = m_program.showContents(testing::fixtureBank());
        m_study = testing::studyChapter(contents, QStringLiteral("Road Signs"));
        if (!m_study || !testing::settle())
            return nullptr;
        return &formUnopened(windowClass);
    }

private slots:
    void initTestCase()
    {
        WindowTest::initTestCase();
        testing::BankWatch::install();
    }

    void everyHandlerMeetsTheBankCheckFirst_data()
    {
        QTest::addColumn<int>("window");
        const QList<WindowClass> classes = windowClasses();
        QVERIFY(classes.size() > 5);
        for (int i = 0; i < classes.size(); ++i)
            QTest::newRow(classes[i].meta->className()) << i;
    }
    void everyHandlerMeetsTheBankCheckFirst()
    {
        QFETCH(int, window);
        const WindowClass windowClass = windowClasses().at(window);
        Form *w = openBeside(windowClass);
        QVERIFY(w && m_study);
        QCOMPARE(w->metaObject(), windowClass.meta);

        // Which handlers passed, each with whether the study window looked at the
        // bank on its way (or ran any statement); none of them runs.
        QHash<QString, bool> passed;
        QSet<QString> reached;
        quint64 looksBefore = 0;
        quint64 statementsBefore = 0;
        const int refuse = addHandlerGate({[&](Form *acting, const QString &handler) {
                                               if (acting == w) {
                                                   reached.insert(handler);
                                                   passed[handler] =
                                                       passed.value(handler) ||
                                                       m_study->bankLooks() > looksBefore ||
                                                       testing::BankWatch::statements() > statementsBefore;
                                               }
                                               return false;
                                           },
                                           {}});
        const auto gateGone = qScopeGuard([refuse] { removeHandlerGate(refuse); });
        QStringList unreached;
        int walked = 0;
        for (const QString &handler : w->handlerNames()) {
            if (outsideTheGate(*w, handler))
                continue;
            looksBefore = m_study->bankLooks();
            statementsBefore = testing::BankWatch::statements();
            if (!deliver(*w, handler))
                unreached.append(handler);
            ++walked;
        }
        QVERIFY2(unreached.isEmpty(), qPrintable("not reached: " + unreached.join(", ")));
        QStringList unchecked, ticksThatRead;
        for (const QString &handler : w->handlerNames()) {
            if (outsideTheGate(*w, handler))
                continue;
            if (!repeatingTick(*w, handler) && !passed.value(handler))
                unchecked.append(handler);
            if (repeatingTick(*w, handler) && (!reached.contains(handler) || passed.value(handler)))
                ticksThatRead.append(handler);
        }
        QVERIFY2(unchecked.isEmpty(), qPrintable("no look before: " + unchecked.join(", ")));
        QVERIFY2(ticksThatRead.isEmpty(), qPrintable("a tick read the bank: " + ticksThatRead.join(", ")));
        QVERIFY(walked > 0 || w->handlerNames().isEmpty());
        // The study window stayed what it was: nothing ran.
        QCOMPARE(existing<frmMain>(), m_study);
        QCOMPARE(m_study->text(u"txtK"), QStringLiteral("Road Signs"));
    }

    // Every shortcut and action a window holds, however it was made (the menu's items,
    // Escape, one added past the window model), runs through the gates or reads and
    // writes nothing: triggered with a gate that refuses every handler, it passes that
    // gate, or no connection of the program runs a statement.
    void everyShortcutAndActionMeetsTheGate_data() { everyHandlerMeetsTheBankCheckFirst_data(); }
    void everyShortcutAndActionMeetsTheGate()
    {
        QFETCH(int, window);
        const WindowClass windowClass = windowClasses().at(window);
        Form *w = openBeside(windowClass);
        QVERIFY(w && m_study);
        int passes = 0;
        const int refuse = addHandlerGate({[&](Form *, const QString &) {
                                               ++passes;
                                               return false;
                                           },
                                           {}});
        const auto gateGone = qScopeGuard([refuse] { removeHandlerGate(refuse); });
        QStringList past;
        const auto check = [&](const QString &name, const std::function<void()> &trigger) {
            passes = 0;
            const quint64 statements = testing::BankWatch::statements();
            trigger();
            if (passes == 0 && testing::BankWatch::statements() != statements)
                past.append(name);
        };
        const QList<QShortcut *> shortcuts = w->findChildren<QShortcut *>();
        for (QShortcut *shortcut : shortcuts)
            check(shortcut->key().toString(), [shortcut] { emit shortcut->activated(); });
        const QList<QAction *> actions = w->findChildren<QAction *>();
        for (QAction *action : actions) {
            if (action->menu() || action->isSeparator())
                continue;
            action->setEnabled(true);
            check(action->objectName() + QLatin1Char(' ') + action->text(), [action] { action->trigger(); });
        }
        QVERIFY2(past.isEmpty(), qPrintable("past the gates: " + past.join(", ")));
        QCOMPARE(existing<frmMain>(), m_study);
    }

    // The handlers that do not pass the gate: painting, and the page view's reports.
    // While each runs, no connection of the program runs a statement.
    void handlersOutsideTheGateReadNothing_data() { everyHandlerMeetsTheBankCheckFirst_data(); }
    void handlersOutsideTheGateReadNothing()
    {
        QFETCH(int, window);
        const WindowClass windowClass = windowClasses().at(window);
        Form *w = openBeside(windowClass);
        QVERIFY(w && m_study);
        int outside = 0;
        for (const QString &handler : w->handlerNames()) {
            if (!outsideTheGate(*w, handler))
                continue;
            ++outside;
            const QString control = handler.left(handler.lastIndexOf(QLatin1Char('_')));
            QWidget *c = w->control(control);
            QVERIFY2(c, qPrintable(handler));
            const quint64 statements = testing::BankWatch::statements();
            int ran = 0;
            if (auto *view = qobject_cast<WebView *>(c)) {
                const QString url = QStringLiteral("file:///nowhere.html");
                if (handler.endsWith(QLatin1String("_DocumentBegin")))
                    emit view->loadStarted(url);
                else if (handler.endsWith(QLatin1String("_DocumentComplete")))
                    emit view->loadFinished(url);
                else if (handler.endsWith(QLatin1String("_CancelLoad")) && view->cancelLoad)
                    view->cancelLoad(url);
                else
                    QFAIL(qPrintable(handler + QStringLiteral(": a page view event of no known kind")));
                ran = 1;
            } else if (auto *canvas = qobject_cast<Canvas *>(c);
                       canvas && handler.endsWith(QLatin1String("_Paint"))) {
                QVERIFY2(canvas->paintHook, qPrintable(handler));
                const auto hook = canvas->paintHook;
                canvas->paintHook = [&ran, hook](QPainter &p) {
                    ++ran;
                    hook(p);
                };
                canvas->resize(canvas->size().expandedTo(QSize(40, 40)));
                canvas->grab();
                canvas->paintHook = hook;
            } else if (auto *list = qobject_cast<ListBox *>(c);
                       list && handler.endsWith(QLatin1String("Paint"))) {
                // Every cell is drawn through both cell handlers.
                QVERIFY2(list->cellBackgroundPaint, qPrintable(handler));
                if (list->rowCount() == 0)
                    list->addRow(QStringLiteral("a row to paint"));
                const auto hook = list->cellBackgroundPaint;
                list->cellBackgroundPaint = [&ran, hook](QPainter &p, int row, int column,
                                                         const QRect &rect) {
                    ++ran;
                    return hook(p, row, column, rect);
                };
                list->resize(list->size().expandedTo(QSize(80, 80)));
                list->grab();
                list->cellBackgroundPaint = hook;
            } else {
                QFAIL(
                    qPrintable(handler + QStringLiteral(": bound outside the window model by a control of no "
                                                        "known kind")));
            }
            QVERIFY2(ran > 0, qPrintable(handler));
            QCOMPARE(testing::BankWatch::statements(), statements);
        }
        if (outside == 0)
            QSKIP("every handler of the window passes the gate");
    }

    // The windows that show rows of the bank read them again before each input of
    // their own, whatever its handler: before each handler is reached another program
    // renames a row the window lists, and a gate added after the window's look finds
    // the new name listed when the handler would run (it refuses, so none runs).
    void windowsFollowTheBankBeforeEveryOwnHandler_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("first"); // the row's name at the start
        QTest::newRow("table of contents") << "frmContents"
                                           << "Chapters"
                                           << "Chapter"
                                           << "Road Signs";
        QTest::newRow("terminology library") << "frmTerms"
                                             << "Terms"
                                             << "terms"
                                             << "Ohm's Law";
        QTest::newRow("vocabulary test builder") << "frmVocab"
                                                 << "Terms"
                                                 << "terms"
                                                 << "Ohm's Law";
    }
    void windowsFollowTheBankBeforeEveryOwnHandler()
    {
        QFETCH(QString, window);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, first);
        bankgen::Bank bank = testing::fixtureBank();
        bank.terms = {{QStringLiteral("Ohm's Law"), QStringLiteral("V = I R"), QString()},
                      {QStringLiteral("Voltage"), QStringLiteral("Electric pressure."), QString()}};
        m_program.makeProgramFolder(bank);
        Form *w = window == QLatin1String("frmContents") ? static_cast<Form *>(&form<frmContents>())
                  : window == QLatin1String("frmTerms")  ? static_cast<Form *>(&form<frmTerms>())
                                                         : static_cast<Form *>(&form<frmVocab>());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(testing::listRows(*w, u"List1").contains(first));

        QString expected;
        QHash<QString, bool> followed;
        const int refuse = addHandlerGate({[&](Form *acting, const QString &handler) {
                                               if (acting == w && HandlerPass::outermost())
                                                   followed[handler] =
                                                       followed.value(handler) ||
                                                       testing::listRows(*w, u"List1").contains(expected);
                                               return false;
                                           },
                                           {}});
        const auto gateGone = qScopeGuard([refuse] { removeHandlerGate(refuse); });
        QString name = first;
        QStringList walked;
        for (const QString &handler : w->handlerNames()) {
            if (outsideTheGate(*w, handler))
                continue;
            expected = first + QStringLiteral(" ") + QString::number(walked.size() + 1);
            // A chapter's questions carry its name too.
            QStringList tables{table};
            if (table == QLatin1String("Chapters"))
                tables << QStringLiteral("Questions");
            for (const QString &renamed : std::as_const(tables)) {
                const QString named = renamed == table ? column : QStringLiteral("Chapter");
                testing::verifyOtherWrites(QStringLiteral("foreign"), m_program.bankFile(),
                                           QStringLiteral("update ") + renamed + QStringLiteral(" set ") +
                                               named + QStringLiteral(" = ") + testing::quotedText(expected) +
                                               QStringLiteral(" where ") + named + QStringLiteral(" = ") +
                                               testing::quotedText(name));
            }
            name = expected;
            QVERIFY2(deliver(*w, handler), qPrintable(handler));
            walked.append(handler);
        }
        QVERIFY(walked.size() > 5);
        QStringList stale;
        for (const QString &handler : std::as_const(walked))
            if (!followed.value(handler))
                stale.append(handler);
        QVERIFY2(stale.isEmpty(), qPrintable("the bank not followed before: " + stale.join(", ")));
    }

    // The watch sees the connections: a look of the study window runs a statement.
    void theWatchSeesTheStudyWindowsConnection()
    {
        frmContents &contents = m_program.showContents(testing::fixtureBank());
        frmMain *w = testing::studyChapter(contents, QStringLiteral("Road Signs"));
        QVERIFY(w);
        const quint64 statements = testing::BankWatch::statements();
        const quint64 looks = w->bankLooks();
        QTest::mouseClick(w->control(u"cmdNext"), Qt::LeftButton);
        QVERIFY(w->bankLooks() > looks);
        QVERIFY(testing::BankWatch::statements() > statements);
    }
};

STUDIARY_TEST_MAIN(TestEveryHandler)
#include "test_every_handler.moc"

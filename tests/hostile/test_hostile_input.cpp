// What a careless or hostile user does that the ordinary roads do not:
// pasting from an empty clipboard, answering message boxes with the keyboard
// while the program still has work pending, leaving windows to paint alone.

#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "platform/controls.h"
#include "platform/real_services.h"
#include "platform/registry.h"
#include "platform/timer.h"
#include "study/editing/frm_teach.h"
#include "study/frm_main.h"
#include "support/key_answerer.h"
#include "support/other_writer.h"
#include "support/program_fixture.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/window_test.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>

using namespace platform;

namespace {

using testing::fixtureBank;

// What the clipboard may offer: nothing at all (as an empty X11 clipboard
// does: a data object without a single format), a picture only, or text.
enum class Clip { Empty, PictureOnly, Text };

void fillClipboard(Clip clip)
{
    auto *data = new QMimeData;
    if (clip == Clip::PictureOnly)
        data->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
    else if (clip == Clip::Text)
        data->setText(QStringLiteral("pasted"));
    QGuiApplication::clipboard()->setMimeData(data);
}

// Counts the paint events of every widget.
class PaintCounter : public QObject
{
public:
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    QStringList paints;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            paints.append(watched->objectName());
        return false;
    }
};

// How long a window may take to be exposed or a timer to fire beyond its
// period before the test gives up: a bound for failing, never a wait that passes.
constexpr int kPatienceMs = 30000;

// Waits for one event of every timer still running in the windows: the timers
// Qt keeps on their widgets and on their window-system windows, and the
// windows' own declared timers. What did not fire, or nothing.
QString fireEveryTimerOnce(const QList<Form *> &windows)
{
    struct Awaited
    {
        QPointer<QObject> object;
        int id;
        QString name;
    };
    QList<Awaited> awaited;
    int longest = 0;
    auto *dispatcher = QAbstractEventDispatcher::instance();
    for (Form *w : windows) {
        QList<QObject *> objects{w};
        objects += w->findChildren<QObject *>();
        if (QWindow *handle = w->windowHandle())
            objects += QList<QObject *>{handle} + handle->findChildren<QObject *>();
        for (QObject *o : objects)
            for (const QAbstractEventDispatcher::TimerInfo &t : dispatcher->registeredTimers(o)) {
                awaited.append({o, t.timerId,
                                QStringLiteral("%1 (%2, every %3 ms)")
                                    .arg(o->objectName(), o->metaObject()->className())
                                    .arg(t.interval)});
                longest = qMax(longest, t.interval);
            }
    }
    // A declared timer keeps its Qt timer out of reach; its action is its event.
    QList<Awaited> declared;
    QObject context;
    for (Form *w : windows)
        for (platform::Timer *t : w->findChildren<platform::Timer *>())
            if (t->isArmed()) {
                declared.append({t, 0, w->objectName() + '.' + t->objectName()});
                longest = qMax(longest, t->period());
                QObject::connect(t, &platform::Timer::action, &context, [&declared, t] {
                    declared.removeIf([t](const Awaited &a) { return a.object == t; });
                });
            }

    struct TimerWatch : QObject
    {
        QList<Awaited> *awaited;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Timer) {
                const int id = static_cast<QTimerEvent *>(event)->timerId();
                awaited->removeIf([&](const Awaited &a) { return a.object == watched && a.id == id; });
            }
            return false;
        }
    } watch;
    watch.awaited = &awaited;
    qApp->installEventFilter(&watch);
    QTimer giveUp;
    giveUp.setSingleShot(true);
    giveUp.start(longest + kPatienceMs);
    const auto pending = [&] {
        // A timer stopped meanwhile has nothing more to do.
        awaited.removeIf([dispatcher](const Awaited &a) {
            if (!a.object)
                return true;
            const auto still = dispatcher->registeredTimers(a.object);
            return std::none_of(
                still.begin(), still.end(),
                [&a](const QAbstractEventDispatcher::TimerInfo &t) { return t.timerId == a.id; });
        });
        declared.removeIf([](const Awaited &a) {
            const auto *t = static_cast<platform::Timer *>(a.object.data());
            return !t || !t->isArmed();
        });
        return !awaited.isEmpty() || !declared.isEmpty();
    };
    while (pending() && giveUp.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    qApp->removeEventFilter(&watch);
    QStringList missed;
    for (const Awaited &a : awaited + declared)
        missed << a.name;
    return missed.join(QStringLiteral(", "));
}

// Whether the shown windows keep still: every one exposed, what is pending
// delivered until a whole round delivers nothing, then, with the count of
// paints cleared, one event of every timer still running and what that posts,
// and no paint. Why not, or nothing.
QString unrest(PaintCounter &counter)
{
    QList<Form *> shown;
    for (Form *w : testing::allWindows())
        if (w->isVisible())
            shown << w;
    for (Form *w : shown)
        if (!QTest::qWaitForWindowExposed(w, kPatienceMs))
            return w->objectName() + QStringLiteral(" is never exposed");
    if (!testing::deliverPending())
        return QStringLiteral("never still, painting ") +
               counter.paints.mid(counter.paints.size() - 20).join(' ');
    counter.paints.clear();
    const QString missed = fireEveryTimerOnce(shown);
    if (!missed.isEmpty())
        return QStringLiteral("timers that never fired: ") + missed;
    if (!testing::deliverPending())
        return QStringLiteral("never still after the timers fired, painting ") +
               counter.paints.mid(counter.paints.size() - 20).join(' ');
    if (!counter.paints.isEmpty())
        return QStringLiteral("painted ") + counter.paints.join(' ');
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Clip)

class TestHostileInput : public testing::WindowTest
{
    Q_OBJECT

    frmMain &openStudy(const QString &chapter)
    {
        m_program.makeProgramFolder(fixtureBank());
        return testing::openStudyWindow(chapter);
    }

private slots:
    void initTestCase()
    {
        // A repaint comes due in the next round of the event loop instead of a
        // few milliseconds later, so a round that delivers nothing means that
        // no repaint is pending either.
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
        WindowTest::initTestCase();
    }
    void cleanup()
    {
        QGuiApplication::clipboard()->clear();
        WindowTest::cleanup();
    }

    // Every road to a paste: the teach dialog's button and its field's own
    // Ctrl+V, the study window's notes, a spell-checking field and the Edit menu.
    void pasteTakesTextOnly_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<Clip>("clip");
        for (const char *road :
             {"teach button", "teach Ctrl+V", "notes Ctrl+V", "spell field Ctrl+V", "Edit menu on notes"}) {
            QTest::addRow("%s, empty clipboard", road) << road << Clip::Empty;
            QTest::addRow("%s, picture only", road) << road << Clip::PictureOnly;
            QTest::addRow("%s, text", road) << road << Clip::Text;
        }
    }
    void pasteTakesTextOnly()
    {
        QFETCH(QString, road);
        QFETCH(Clip, clip);
        frmMain &w = openStudy(QStringLiteral("Ohm's Law"));
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();

        QTextEdit *field = nullptr;
        std::function<void()> paste;
        if (road.startsWith(QLatin1String("teach"))) {
            w.press(u"cmdTeach");
            frmTeach *dialog = existing<frmTeach>();
            QVERIFY(dialog);
            field = dialog->ctl<QTextEdit>(u"txtTeach");
            if (road.endsWith(QLatin1String("button")))
                paste = [dialog] { QTest::mouseClick(dialog->control(u"cmdPaste"), Qt::LeftButton); };
        } else if (road.startsWith(QLatin1String("spell"))) {
            field = w.ctl<QTextEdit>(u"txtQuestion");
        } else {
            field = w.ctl<QTextEdit>(u"txtNotes");
            if (road.startsWith(QLatin1String("Edit")))
                paste = [&w] { w.menuItem(u"EditPaste")->trigger(); };
        }
        QVERIFY(field);
        QVERIFY(!field->isReadOnly());
        field->setPlainText(QStringLiteral("typed"));
        field->moveCursor(QTextCursor::End);
        QApplication::setActiveWindow(field->window());
        field->setFocus();
        if (!paste)
            paste = [field] { QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier); };

        fillClipboard(clip);
        paste();
        QCOMPARE(field->toPlainText(),
                 clip == Clip::Text ? QStringLiteral("typedpasted") : QStringLiteral("typed"));
    }

    // A launcher on an empty chapter: the study window's opening asks whether
    // to add questions and, answered No, arms its leaving; the Elephant set
    // then says it is empty. Both real boxes answered with Escape: the leaving
    // may not run inside the second box, under the handler that is still using
    // the window.
    void loadElephantOnAnEmptyChapterAnsweredWithEscape()
    {
        const QString junk = QString::fromUtf8("q中qñ中All");
        bankgen::Bank bank = fixtureBank();
        bank.chapters.append(junk);
        m_program.makeProgramFolder(bank);
        frmContents &contents = form<frmContents>();
        contents.show();
        testing::chooseChapter(contents, junk);

        install(makeMessageBoxDialogs());
        testing::KeyAnswerer escape(Qt::Key_Escape);
        QTest::mouseClick(contents.control(u"PushButton2"), Qt::LeftButton);
        QVERIFY(testing::settle());

        QCOMPARE(escape.texts.size(), 2);
        QVERIFY(escape.texts[0].startsWith("There are no questions in Chapter " + junk));
        QVERIFY(escape.texts[1].startsWith(QLatin1String("You have no Elephant Memory questions")));
        QTRY_VERIFY(!existing<frmMain>());
        QVERIFY(contents.isVisible());
        QCOMPARE(m_program.cell("select Chapter from Settings1"), junk);
    }

    // A name another program stored is never cut: text with a NUL byte (legal
    // SQLite text), bytes that are no UTF-8 or a name of any length is read, shown, matched and written
    // back byte for byte, so its chapter is counted, loaded and stored as any other.
    void oddNamesAreNeverCut_data()
    {
        QTest::addColumn<QByteArray>("name"); // the chapter's bytes as the other program wrote them
        QTest::newRow("a NUL byte") << QByteArray("Bad\0Chapter", 11);
        QTest::newRow("Latin-1, no UTF-8") << QByteArray("Caf\xe9 Chapter");
        QTest::newRow("a stray byte and quotes") << QByteArray("It\x80s 'odd' \"x\"");
        QTest::newRow("a cut sequence at the end") << QByteArray("Cut \xe4\xb8");
        // Longer than a one-line field holds unless told otherwise (32,767 characters).
        QTest::newRow("40,000 characters") << QByteArray("Long ") + QByteArray(40000, 'n');
    }
    void oddNamesAreNeverCut()
    {
        QFETCH(QByteArray, name);
        const QString hex = QString::fromLatin1(name.toHex().toUpper());
        const QString stored = "CAST(X'" + hex + "' AS TEXT)";
        m_program.makeProgramFolder(fixtureBank());
        QString rows = "insert into Chapters (Chapter) values (" + stored + ");";
        for (int i = 1; i <= 3; ++i)
            rows +=
                QStringLiteral(" insert into Questions (Question, Answer, A, B, C, D, Chapter, QNUM, Call, "
                               "Remember) values ('Odd %1', 'A', 'a', 'b', 'c', 'd', %2, '%1', '%3', 'R');")
                    .arg(i)
                    .arg(stored)
                    .arg(100 + i);
        testing::verifyOtherWrites("foreign", m_program.bankFile(), rows);
        frmContents &contents = form<frmContents>();
        contents.show();
        QVERIFY(QTest::qWaitForWindowExposed(&contents));

        auto *list = contents.ctl<ListBox>(u"List1");
        const int row = list->rowCount() - 1;
        const QString shown = list->cell(row, 0);
        QVERIFY(shown.size() >= name.size() - 2); // nothing cut at a NUL
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->topLevelItem(row)).center());
        QCOMPARE(contents.text(u"txtK"), shown);
        QVERIFY2(contents.text(u"staCount").startsWith(shown + " has 3 questions."),
                 qPrintable(contents.text(u"staCount")));
        QCOMPARE(m_doubles.dialogs->notices, QStringList());

        QTest::mouseClick(contents.control(u"cmdLoadChapter"), Qt::LeftButton);
        QVERIFY(testing::settle());
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
        frmMain *study = existing<frmMain>();
        QVERIFY(study);
        QCOMPARE(study->rs.recordCount(), 3);
        QCOMPARE(study->text(u"txtChapter"), shown);
        testing::clickRadio(*study, study->text(u"txtAnswer"));
        QTest::mouseClick(study->control(u"cmdAnswer2"), Qt::LeftButton);
        QTest::mouseClick(study->control(u"cmdExit"), Qt::LeftButton);
        QVERIFY(testing::settle());
        QTRY_VERIFY(!existing<frmMain>());
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
        QCOMPARE(m_program.quits(), QList<int>{});
        // Stored under the very bytes the other program wrote, on the question answered.
        QCOMPARE(m_program.cell("select hex(Chapter) || '/' || Total from Settings1"), hex + "/1");
        QCOMPARE(m_program.cell("select group_concat(QNUM) from Questions where Chapter = " + stored +
                                " and Remember = 'X'"),
                 QStringLiteral("1"));
        QCOMPARE(contents.text(u"txtChapterLook"), shown);
    }

    // A read the bank refuses as the study window opens is told once, and the
    // table of contents comes back: the program never ends for it.
    void aReadRefusedAtOpeningLeavesTheProgramRunning()
    {
        m_program.makeProgramFolder(fixtureBank());
        // Another program's column that fails to compute for one chapter's rows.
        testing::verifyOtherWrites(
            "foreign", m_program.bankFile(),
            "alter table Questions add column Trap GENERATED ALWAYS AS (CASE WHEN Chapter = 'Road Signs' "
            "THEN abs(-9223372036854775807 - 1) END) VIRTUAL");
        frmContents &contents = form<frmContents>();
        contents.show();
        QVERIFY(QTest::qWaitForWindowExposed(&contents));
        testing::clickListRow(contents, u"List1", QStringLiteral("Road Signs"));
        m_doubles.dialogs->notices.clear();

        QTest::mouseClick(contents.control(u"cmdLoadChapter"), Qt::LeftButton);
        QVERIFY(testing::settle());
        QTRY_VERIFY(!existing<frmMain>());
        QCOMPARE(m_doubles.dialogs->notices.join(QLatin1Char('/')),
                 QStringLiteral("The questions could not be read: integer overflow"));
        QVERIFY(contents.isVisible());
        QCOMPARE(m_program.quits(), QList<int>{});
    }

    // Painting may never cause painting: once a window is still, nothing in
    // it paints again, whatever skin it wears and whatever was last done in it
    // (the list cells and the canvases are painted through the windows' handlers).
    void stillWindowsPaintNothing_data()
    {
        QTest::addColumn<QString>("skin");
        // One skin of each label colouring, and a name that is no skin.
        for (const char *skin : {"Tessarine 2", "Bluff", "Gray", "Sunset", "White", "no such skin"})
            QTest::newRow(skin) << skin;
    }
    void stillWindowsPaintNothing()
    {
        QFETCH(QString, skin);
        bankgen::Bank bank = fixtureBank();
        for (bankgen::Question &q : bank.questions)
            q.x = QStringLiteral("X"); // the list of wrong answers is filled
        m_program.makeProgramFolder(bank);

        PaintCounter counter;
        frmContents &contents = form<frmContents>();
        contents.show();
        const std::pair<const char *, std::function<void()>> steps[] = {
            {"skin chosen", [&] { contents.setText(u"cmbSkin", skin); }},
            {"chapter chosen", [&] { testing::chooseChapter(contents, QStringLiteral("Ohm's Law")); }},
            {"study window shown", [] { form<frmMain>().show(); }},
            {"option chosen", [] { testing::clickRadio(form<frmMain>(), QStringLiteral("B")); }},
            {"answered", [] { form<frmMain>().press(u"cmdAnswer2"); }},
            {"next question", [] { testing::nextQuestion(form<frmMain>()); }},
            {"font panel", [] { form<frmMain>().menuItem(u"ChangeType")->trigger(); }},
        };
        for (const auto &[step, act] : steps) {
            act();
            if (QTest::currentTestFailed())
                return;
            const QString why = unrest(counter);
            QVERIFY2(why.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(step), why)));
        }
    }
};

STUDIARY_TEST_MAIN(TestHostileInput)
#include "test_hostile_input.moc"

// Every window binds each event its controls and menu declare to a handler of
// its own: an event declared without one would do nothing when the student
// causes it.

#include "platform/form.h"
#include "platform/registry.h"
#include "platform/window_classes.h"
#include "support/test_main.h"
#include "support/window_test.h"

#include <QProcess>

using namespace platform;

namespace {

// A window class that forgot to join.
class frmUnjoined : public Form
{
    Q_OBJECT

protected:
    FrameDecl frame() const override { return {.title = "Unjoined", .width = 50, .height = 50}; }
    QList<std::span<const ControlDecl>> declarations() const override { return {}; }
    QList<HandlerEntry> handlers() override { return {}; }
};

const char *const kMakeUnjoined = "STUDIARY_MAKE_UNJOINED_WINDOW";

} // namespace

class TestWindowBindings : public testing::WindowTest
{
    Q_OBJECT

private slots:
    // Every window class of the program: the test links the whole library, and
    // a window cannot be made without joining (Form::create), so a window added
    // to the program is checked here without being named.
    void everyDeclaredEventHasAHandler_data()
    {
        QTest::addColumn<int>("window");
        const QList<WindowClass> classes = windowClasses();
        QVERIFY(!classes.isEmpty());
        for (int i = 0; i < classes.size(); ++i)
            QTest::newRow(classes[i].meta->className()) << i;
    }
    void everyDeclaredEventHasAHandler()
    {
        QFETCH(int, window);
        const WindowClass windowClass = windowClasses().at(window);
        const Form &w = formUnopened(windowClass);
        // A class made by another's maker would be checked in its place.
        QCOMPARE(w.metaObject(), windowClass.meta);
        QCOMPARE(w.unboundHandlers(), QStringList());
    }

    // The start window leads to every other; its class, the study window's and
    // the one made from an argument joined.
    void theProgramsWindowsJoined()
    {
        QStringList names;
        for (const WindowClass &c : windowClasses())
            names.append(QLatin1String(c.meta->className()));
        for (const char *name : {"frmSplash", "frmMain", "DiruzEreziruInterfaceWnd"})
            QVERIFY2(names.contains(QLatin1String(name)), name);
    }

    // Making a window of a class that did not join stops the program at once,
    // so the first test that uses such a class fails. Tried in a second run of
    // this program, which is to stop.
    void aClassThatDidNotJoinMakesNoWindow()
    {
        if (qEnvironmentVariableIsSet(kMakeUnjoined)) {
            form<frmUnjoined>();
            return;
        }
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kMakeUnjoined), QStringLiteral("1"));
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("aClassThatDidNotJoinMakesNoWindow")});
        QVERIFY(run.waitForFinished(-1));
        QCOMPARE(run.exitStatus(), QProcess::CrashExit);
        QVERIFY2(run.readAll().contains("frmUnjoined has not joined"), "the reason is told");
    }
};

STUDIARY_TEST_MAIN(TestWindowBindings)
#include "test_window_bindings.moc"

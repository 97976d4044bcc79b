// Every window binds each event its controls and menu declare to a handler of
// its own: an event declared without one would do nothing when the student
// causes it.

#include "platform/form.h"
#include "platform/window_classes.h"
#include "support/test_main.h"
#include "support/window_test.h"

using namespace platform;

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
};

STUDIARY_TEST_MAIN(TestWindowBindings)
#include "test_window_bindings.moc"

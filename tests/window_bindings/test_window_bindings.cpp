// Every window binds each event its controls and menu declare to a handler of
// its own: an event declared without one would do nothing when the student
// causes it.

#include "app/frm_about.h"
#include "app/frm_browser.h"
#include "app/frm_splash.h"
#include "contents/frm_contents.h"
#include "platform/registry.h"
#include "printing/frm_build.h"
#include "speller/ui/diruz_ereziru_interface_wnd.h"
#include "speller/ui/spell_check_owner.h"
#include "study/editing/frm_image.h"
#include "study/editing/frm_teach.h"
#include "study/frm_input.h"
#include "study/frm_main.h"
#include "support/test_main.h"
#include "support/window_test.h"
#include "terminology/frm_terms.h"
#include "terminology/frm_vocab.h"

#include <QDirIterator>
#include <QRegularExpression>

#include <algorithm>

using namespace platform;

namespace {

template <class W> Form &unopened()
{
    return formUnopened<W>();
}

// The dialog is made over the run's check, as the check opens it.
Form &unopenedSpellCheckDialog()
{
    auto *w = new DiruzEreziruInterfaceWnd(speller::check());
    Registry::add(DiruzEreziruInterfaceWnd::staticMetaObject.className(), w);
    w->create(false);
    return *w;
}

struct Window
{
    const char *name;
    Form &(*make)();
};

const Window kWindows[] = {
    {"frmSplash", &unopened<frmSplash>},
    {"frmContents", &unopened<frmContents>},
    {"frmMain", &unopened<frmMain>},
    {"frmInput", &unopened<frmInput>},
    {"frmTeach", &unopened<frmTeach>},
    {"frmImage", &unopened<frmImage>},
    {"DiruzEreziruInterfaceWnd", &unopenedSpellCheckDialog},
    {"frmVocab", &unopened<frmVocab>},
    {"frmTerms", &unopened<frmTerms>},
    {"frmBuild", &unopened<frmBuild>},
    {"frmAbout", &unopened<frmAbout>},
    {"frmBrowser", &unopened<frmBrowser>},
};

// The window classes the program's sources declare.
QStringList declaredWindowClasses()
{
    static const QRegularExpression windowClass(
        QStringLiteral(R"(\bclass\s+(\w+)\s*:\s*public\s+platform::Form\b)"));
    QStringList names;
    QDirIterator it(QStringLiteral(STUDIARY_SOURCE_DIR "/src"), {QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto m = windowClass.globalMatch(text); m.hasNext();)
            names.append(m.next().captured(1));
    }
    names.sort();
    return names;
}

} // namespace

class TestWindowBindings : public testing::WindowTest
{
    Q_OBJECT

private slots:
    void everyDeclaredEventHasAHandler_data()
    {
        QTest::addColumn<int>("window");
        for (int i = 0; i < int(std::size(kWindows)); ++i)
            QTest::newRow(kWindows[i].name) << i;
    }
    void everyDeclaredEventHasAHandler()
    {
        QFETCH(int, window);
        const Form &w = kWindows[window].make();
        QCOMPARE(w.objectName(), QLatin1String(kWindows[window].name));
        QCOMPARE(w.unboundHandlers(), QStringList());
    }

    // A window added to the program is checked above too.
    void everyWindowOfTheProgramIsChecked()
    {
        QStringList checked;
        for (const Window &w : kWindows)
            checked.append(QLatin1String(w.name));
        checked.sort();
        const QStringList declared = declaredWindowClasses();
        QVERIFY(!declared.isEmpty());
        QCOMPARE(checked, declared);
    }
};

STUDIARY_TEST_MAIN(TestWindowBindings)
#include "test_window_bindings.moc"

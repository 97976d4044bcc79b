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

#include <QFileInfo>
#include <QProcess>
#include <QSet>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include <cxxabi.h>
#include <link.h>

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

bool derivesFrom(const std::type_info &type, const std::type_info &base)
{
    if (type == base)
        return true;
    if (const auto *one = dynamic_cast<const abi::__si_class_type_info *>(&type))
        return derivesFrom(*one->__base_type, base);
    if (const auto *many = dynamic_cast<const abi::__vmi_class_type_info *>(&type)) {
        for (unsigned i = 0; i < many->__base_count; ++i)
            if (derivesFrom(*many->__base_info[i].__base_type, base))
                return true;
    }
    return false;
}

QString demangled(const char *name)
{
    int status = 0;
    char *text = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    const QString result = QString::fromLatin1(status == 0 && text ? text : name);
    std::free(text);
    return result;
}

struct Module
{
    QString file;
    quintptr bias;
};

// The test program and the program's own libraries (the sanitized build
// links them as shared libraries), where they are loaded.
QList<Module> programModules()
{
    QList<Module> modules;
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            const QString name = QString::fromLocal8Bit(info->dlpi_name);
            auto &list = *static_cast<QList<Module> *>(data);
            if (name.isEmpty() && list.isEmpty())
                list.append({QStringLiteral("/proc/self/exe"), quintptr(info->dlpi_addr)});
            else if (QFileInfo(name).fileName().startsWith(QLatin1String("libstudiary")))
                list.append({name, quintptr(info->dlpi_addr)});
            return 0;
        },
        &modules);
    return modules;
}

// Every class deriving platform::Form, as the compiler built the program: each
// class's type information in the program's modules, found by the symbol
// table, followed up its bases. However a window names its base, whichever
// folder holds it, it is found.
QStringList windowClassesOfTheProgram()
{
    QSet<QString> names;
    for (const Module &module : programModules()) {
        QProcess nm;
        nm.start(QStringLiteral("nm"), {QStringLiteral("--defined-only"), QStringLiteral("--format=posix"),
                                        QFileInfo(module.file).canonicalFilePath()});
        if (!nm.waitForFinished(-1) || nm.exitCode() != 0)
            qFatal("nm cannot read %s", qPrintable(module.file));
        for (const QByteArray &line : nm.readAllStandardOutput().split('\n')) {
            // "<symbol> <kind> <value> <size>"; type information is "_ZTI<type>".
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() < 3 || !fields[0].startsWith("_ZTI"))
                continue;
            const auto *type =
                reinterpret_cast<const std::type_info *>(module.bias + fields[2].toULongLong(nullptr, 16));
            if (*type != typeid(platform::Form) && derivesFrom(*type, typeid(platform::Form)))
                names.insert(demangled(type->name()));
        }
    }
    QStringList list(names.begin(), names.end());
    list.sort();
    return list;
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
        const QStringList built = windowClassesOfTheProgram();
        QVERIFY(built.contains(QLatin1String("frmMain")));
        QCOMPARE(checked, built);
    }
};

STUDIARY_TEST_MAIN(TestWindowBindings)
#include "test_window_bindings.moc"

#include "app/frm_browser.h"
#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "platform/controls.h"
#include "platform/engine_page.h"
#include "platform/espeak_speech.h"
#include "platform/media_out.h"
#include "platform/modules.h"
#include "platform/page_messages.h"
#include "platform/print_module.h"
#include "platform/printing.h"
#include "platform/real_services.h"
#include "platform/registry.h"
#include "platform/web_view.h"
#include "printing/frm_build.h"
#include "study/frm_main.h"
#include "support/program_fixture.h"
#include "support/test_main.h"
#include "support/window_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

using namespace platform;

namespace {

QString moduleFile(const QString &module)
{
    return QStringLiteral("lib%1.so").arg(module);
}

QString shippedModule(const QString &module)
{
    return QDir(QStringLiteral(STUDIARY_MODULE_DIR)).filePath(moduleFile(module));
}

class NoPrinting final : public Printing
{
public:
    std::unique_ptr<PageSurface> open() override { return nullptr; }
};

// The warnings given, for the road that must not bother the student.
QStringList g_warnings;
QtMessageHandler g_next = nullptr;
void recordWarning(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg)
        g_warnings.append(text);
    g_next(type, context, text);
}

// Cancels every dialog (other than a message box) that comes up modal, as a
// student pressing Escape would, and records its class.
class DialogCanceller : public QObject
{
public:
    DialogCanceller()
    {
        m_poll.setInterval(20);
        connect(&m_poll, &QTimer::timeout, this, [this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || dialog == m_last)
                return;
            m_last = dialog;
            seen.append(QString::fromLatin1(dialog->metaObject()->className()));
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        m_poll.start();
    }
    QStringList seen;

private:
    QTimer m_poll;
    QPointer<QDialog> m_last;
};

} // namespace

// Every road that needs one of the program's modules, tried in a program whose
// module folder lacks it or holds a file that is not it: each attempt tells the
// student that the thing cannot be done and why; the start sound, which nobody
// asked for, only leaves a warning.
class TestMissingModules : public testing::WindowTest
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_modules;

    // The module folder of a case: module missing, or in its place a file that
    // is no library ("text") or another module's file (that module's name).
    // The page viewer, which runs the browser module, lies beside the modules: a
    // case of the browser module has the viewer, the viewer's case the module.
    void makeModuleFolder(const QString &module, const QString &inItsPlace)
    {
        m_modules = std::make_unique<QTemporaryDir>();
        QVERIFY(m_modules->isValid());
        const QDir folder(m_modules->path());
        const QString viewer = QString::fromLatin1(pages::kViewer);
        if (module == QLatin1String(BrowserModule::kModule))
            QVERIFY(QFile::copy(QDir(QStringLiteral(STUDIARY_MODULE_DIR)).filePath(viewer),
                                folder.filePath(viewer)));
        if (module == viewer)
            QVERIFY(QFile::copy(shippedModule(QString::fromLatin1(BrowserModule::kModule)),
                                folder.filePath(moduleFile(QString::fromLatin1(BrowserModule::kModule)))));
        const QString path = folder.filePath(module == viewer ? viewer : moduleFile(module));
        if (inItsPlace == QLatin1String("text")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a library\n");
        } else if (!inItsPlace.isEmpty()) {
            QVERIFY(QFile::copy(shippedModule(inItsPlace), path));
        }
        setModuleFolder(m_modules->path());
    }
    QString moduleFolder() const { return QDir::toNativeSeparators(m_modules->path()); }

    // The windows and the real service the road needs.
    void prepare(const QString &road)
    {
        bankgen::Bank bank = bankgen::sampleBank();
        bank.questions[0].video = QStringLiteral("clip.avi");
        m_program.makeProgramFolder(bank);
        QFile clip(m_program.path(QStringLiteral("Video/clip.avi")));
        QVERIFY(clip.open(QIODevice::WriteOnly));
        clip.write("a movie, were there a player");
        clip.close();
        if (road == QLatin1String("print")) {
            install(makeDialogPrinting());
            frmMain &study = testing::openStudyWindow(QStringLiteral("Safety Rules"));
            QTest::mouseClick(study.control(u"cmdBuild"), Qt::LeftButton);
            frmBuild *w = existing<frmBuild>();
            QVERIFY(w);
            QTest::mouseClick(w->control(u"optNotesAnswers"), Qt::LeftButton);
            QVERIFY(w->isControlEnabled(u"cmdBuild"));
        } else if (road == QLatin1String("web page window")) {
            installRealWebView();
            form<frmContents>().show();
        } else if (road == QLatin1String("speech")) {
            install(std::make_unique<EspeakSpeech>());
            testing::openStudyWindow(QStringLiteral("Safety Rules"));
        } else if (road == QLatin1String("movie")) {
            testing::openStudyWindow(QStringLiteral("Safety Rules"));
        } else if (road == QLatin1String("start sound")) {
            install(makePlayerMedia());
        }
    }

    // One attempt on the road, with real clicks on the real buttons.
    void attempt(const QString &road)
    {
        if (road == QLatin1String("print")) {
            QTest::mouseClick(existing<frmBuild>()->control(u"cmdBuild"), Qt::LeftButton);
        } else if (road == QLatin1String("web page window")) {
            // Opening the window asks for its first page; in the open window, "Go".
            if (frmBrowser *browser = existing<frmBrowser>())
                QTest::mouseClick(browser->control(u"cmdGo"), Qt::LeftButton);
            else
                QTest::mouseClick(existing<frmContents>()->control(u"cmdWeb"), Qt::LeftButton);
        } else if (road == QLatin1String("speech")) {
            QTest::mouseClick(existing<frmMain>()->control(u"cmdRead"), Qt::LeftButton);
        } else if (road == QLatin1String("movie")) {
            QTest::mouseClick(existing<frmMain>()->control(u"cmdVideo"), Qt::LeftButton);
        } else if (road == QLatin1String("start sound")) {
            media().playSound(m_program.path(QStringLiteral("splash1.aif")));
        }
    }

private slots:
    void initTestCase()
    {
        testing::WindowTest::initTestCase();
        g_next = qInstallMessageHandler(recordWarning);
    }
    void cleanupTestCase() { qInstallMessageHandler(g_next); }
    void init()
    {
        testing::WindowTest::init();
        g_warnings.clear();
    }
    void cleanup()
    {
        testing::WindowTest::cleanup();
        setModuleFolder(QStringLiteral(STUDIARY_MODULE_DIR));
        installWebViews({});
        install(std::make_unique<NoPrinting>());
        m_modules.reset();
    }

    void eachAttemptSaysWhyItCannotBeDone_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("inItsPlace"); // nothing, "text" or another module
        // %1: the module folder; empty: no notice at all.
        QTest::addColumn<QString>("notice");

        const QString print = QStringLiteral("Printing is not available: the file libstudiary_print.so ");
        QTest::newRow("print, missing")
            << "print" << PrintModule::kModule << "" << print + "is missing from the program folder (%1).";
        QTest::newRow("print, not a library")
            << "print" << PrintModule::kModule << "text" << print + "cannot be opened (*).";
        QTest::newRow("print, another module") << "print" << PrintModule::kModule << MediaModule::kModule
                                               << print + "is not the module the program expects.";
        QTest::newRow("web page window, missing")
            << "web page window" << BrowserModule::kModule << ""
            << "Web pages cannot be shown: the file libstudiary_browser.so is missing from the program "
               "folder (%1).";
        QTest::newRow("web page window, not a library")
            << "web page window" << BrowserModule::kModule << "text"
            << "Web pages cannot be shown: the file libstudiary_browser.so cannot be opened (*).";
        QTest::newRow("web page window, page viewer missing")
            << "web page window" << pages::kViewer << ""
            << "Web pages cannot be shown: the file studiary_pages is missing from the program folder (%1).";
        QTest::newRow("movie, missing")
            << "movie" << MediaModule::kModule << ""
            << "The video \"clip.avi\" cannot be shown: the file libstudiary_media.so is missing from the "
               "program folder (%1).";
        QTest::newRow("movie, another module")
            << "movie" << MediaModule::kModule << PrintModule::kModule
            << "The video \"clip.avi\" cannot be shown: the file libstudiary_media.so is not the module the "
               "program expects.";
        // One notice for each "Read", though it asks for nine utterances.
        QTest::newRow("speech, missing") << "speech" << MediaModule::kModule << ""
                                         << "Sound cannot be played: the file libstudiary_media.so is "
                                            "missing from the program folder (%1).";
        QTest::newRow("start sound, missing") << "start sound" << MediaModule::kModule << ""
                                              << "";
    }
    void eachAttemptSaysWhyItCannotBeDone()
    {
        QFETCH(QString, road);
        QFETCH(QString, module);
        QFETCH(QString, inItsPlace);
        QFETCH(QString, notice);
        makeModuleFolder(module, inItsPlace);
        prepare(road);
        // "*" stands for the loader's own words.
        const QRegularExpression expected(
            QLatin1Char('^') +
            QRegularExpression::escape(QString(notice).replace(QLatin1String("%1"), moduleFolder()))
                .replace(QLatin1String("\\*"), QLatin1String(".+")) +
            QLatin1Char('$'));
        QStringList &notices = m_doubles.dialogs->notices;
        for (int attempts = 1; attempts <= 2; ++attempts) {
            attempt(road);
            if (notice.isEmpty()) {
                QTRY_COMPARE(g_warnings.filter(QStringLiteral("The start sound cannot be played")).size(),
                             attempts);
                QCOMPARE(notices, QStringList());
                continue;
            }
            QTRY_COMPARE(notices.size(), attempts);
            QVERIFY2(expected.match(notices.last()).hasMatch(), qPrintable(notices.last()));
        }
    }

    // The module is looked for again at each attempt: put back, it is used.
    void aPrintModulePutBackIsUsedAtTheNextAttempt()
    {
        makeModuleFolder(QString::fromLatin1(PrintModule::kModule), QString());
        prepare(QStringLiteral("print"));
        attempt(QStringLiteral("print"));
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QVERIFY(QFile::copy(shippedModule(QString::fromLatin1(PrintModule::kModule)),
                            QDir(m_modules->path()).filePath(moduleFile(PrintModule::kModule))));
        DialogCanceller student;
        attempt(QStringLiteral("print"));
        QCOMPARE(student.seen, QStringList{QStringLiteral("QPrintDialog")});
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
    }
};

STUDIARY_TEST_MAIN(TestMissingModules)
#include "test_missing_modules.moc"

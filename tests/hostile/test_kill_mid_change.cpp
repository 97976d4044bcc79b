// A chapter change of many rows killed half-way (kill -9 of the program, as a
// power cut would end it) is, at the next opening, wholly there or wholly absent.

#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "support/program_fixture.h"
#include "support/test_main.h"
#include "support/window_test.h"

#include <QFile>
#include <QProcess>
#include <QThread>

#include <cstdio>

using namespace platform;

namespace {

constexpr int kBig = 20000;

const char *kFolderVariable = "STUDIARY_KILL_FOLDER";
const char *kOperationVariable = "STUDIARY_KILL_OPERATION";

} // namespace

class TestKillMidChange : public testing::WindowTest
{
    Q_OBJECT

private slots:
    // The child's part: runs one change on the parent's bank, saying when it starts.
    void childRunsTheChange()
    {
        const QString folder = qEnvironmentVariable(kFolderVariable);
        if (folder.isEmpty())
            QSKIP("run by killedMidChangeIsWholeOrAbsent");
        Paths::setProgramFolder(folder);
        const QString operation = qEnvironmentVariable(kOperationVariable);
        frmContents &w = form<frmContents>();
        testing::chooseChapter(w, QStringLiteral("Big"));
        m_doubles.dialogs->answers.enqueue(true);
        m_doubles.dialogs->answers.enqueue(true);
        if (operation == QLatin1String("delete")) {
            std::puts("started");
            std::fflush(stdout);
            w.press(u"cmdDelete");
        } else {
            w.press(operation == QLatin1String("merge") ? u"cmdMerge" : u"cmdCopy");
            w.setText(u"txtRename", QStringLiteral("Small"));
            std::puts("started");
            std::fflush(stdout);
            w.press(u"cmdRename");
        }
        std::puts("finished");
        std::fflush(stdout);
    }

    void killedMidChangeIsWholeOrAbsent_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("after"); // questions of Big and Small once the change is done
        QTest::newRow("delete chapter") << "delete"
                                        << "0 3";
        QTest::newRow("merge") << "merge"
                               << "0 20003";
        QTest::newRow("copy") << "copy"
                              << "20000 20003";
    }
    void killedMidChangeIsWholeOrAbsent()
    {
        QFETCH(QString, operation);
        QFETCH(QString, after);
        bankgen::Bank bank;
        bank.addChapter(QStringLiteral("Small"), 3);
        bank.addChapter(QStringLiteral("Big"), kBig);
        bank.markRows = kBig + 3;
        const QString file = m_program.makeProgramFolder(bank);
        const QString pristine = file + QStringLiteral(".pristine");
        QVERIFY(QFile::copy(file, pristine));
        const QString counts =
            QStringLiteral("select (select count(*) from Questions where Chapter = 'Big') || ' ' || "
                           "(select count(*) from Questions where Chapter = 'Small')");
        const QString before = m_program.cell(counts);

        int cutInTheMiddle = 0;
        for (int delay : {5, 20, 60, 150, 300}) {
            QFile::remove(file);
            QVERIFY(QFile::copy(pristine, file));
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(kFolderVariable), m_program.folder());
            env.insert(QString::fromLatin1(kOperationVariable), operation);
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            child.setProcessEnvironment(env);
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childRunsTheChange")});
            QVERIFY(child.waitForStarted());
            QByteArray said;
            while (!said.contains("started") && child.waitForReadyRead(10000))
                said += child.readAllStandardOutput();
            QVERIFY2(said.contains("started"), said.constData());
            QThread::msleep(delay);
            child.kill(); // SIGKILL: no handler, no destructor runs
            QVERIFY(child.waitForFinished());
            said += child.readAllStandardOutput();
            if (!said.contains("finished") && QFile(file + QStringLiteral("-journal")).size() > 0)
                ++cutInTheMiddle;

            // The next opening rolls a cut change back.
            const QString state = m_program.cell(counts);
            QVERIFY2(state == before || state == after,
                     qPrintable(QStringLiteral("%1 ms: %2").arg(delay).arg(state)));
            QCOMPARE(m_program.cell("pragma integrity_check"), QStringLiteral("ok"));
            if (state == after && operation != QLatin1String("delete"))
                QCOMPARE(
                    m_program.cell("select count(distinct QNUM) || ' ' || max(cast(QNUM as integer)) from "
                                   "Questions where Chapter = 'Small'"),
                    QStringLiteral("%1 %1").arg(kBig + 3));
        }
        // At least one kill fell inside the change, or the test proved nothing.
        QVERIFY(cutInTheMiddle > 0);
    }
};

STUDIARY_TEST_MAIN(TestKillMidChange)
#include "test_kill_mid_change.moc"

#include "support/bench_support.h"

#include "contents/frm_contents.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "study/frm_main.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <algorithm>

namespace bench {

void preferOffscreen()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

int questionCount(int argc, char *argv[])
{
    return argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
}

bankgen::Bank largeBank(int questions, int chapters)
{
    bankgen::Bank bank;
    for (int c = 0; c < chapters; ++c)
        bank.addChapter(QStringLiteral("Chapter %1").arg(c + 1), questions / chapters);
    bank.markRows = int(bank.questions.size());
    return bank;
}

void markAnswers(bankgen::Bank &bank)
{
    for (int i = 0; i < bank.questions.size(); ++i) {
        auto &q = bank.questions[i];
        q.remember = i % 3 == 0 ? QStringLiteral("R") : QStringLiteral("X");
        q.x = i % 7 == 0 ? QStringLiteral("X") : QString();
    }
}

void useProgramFolder(const QString &folder, const bankgen::Bank &bank)
{
    QString error;
    if (bankgen::createProgramFolder(folder, bank, &error).isEmpty())
        qFatal("cannot write the bank: %s", qPrintable(error));
    platform::Paths::setProgramFolder(folder);
}

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return times.isEmpty() ? 0.0 : times[times.size() / 2];
}

double timeStudyWindowOpening(const QString &chapter, int runs)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        platform::Registry::closeAll();
        settle();
        platform::form<frmContents>().setText(u"txtK", chapter);
        QElapsedTimer t;
        t.start();
        platform::form<frmMain>();
        times.append(msSince(t));
    }
    return median(times);
}

void answerCycle(frmMain &w, int cycle)
{
    if (cycle % 2 == 0 && w.text(u"txtAnswer") == QLatin1String("A"))
        w.chooseByLabel(u'B');
    else
        w.chooseByLabel(u'A');
    w.press(u"cmdNext");
    w.Timer4_Action();
}

} // namespace bench

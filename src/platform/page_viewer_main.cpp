// The page viewer: the browser module's page view in a process of its own,
// drawn inside the program's web-page window. Qt WebEngine needs OpenGL
// context sharing, which Qt makes only when asked before the application
// object exists, and which costs a start the loading of a GL driver: here it
// costs the program's own start nothing. The program starts the viewer when
// its first page is asked for:
//   studiary_pages MODULE_FOLDER WINDOW WIDTH HEIGHT
// and talks to it in the lines of page_messages.h.

#include "platform/engine_page.h"
#include "platform/modules.h"
#include "platform/page_messages.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QSocketNotifier>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <utility>

#include <sys/poll.h>
#include <unistd.h>

namespace {

using platform::pages::Message;

void send(const QByteArray &line)
{
    qsizetype written = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, line.constData() + written, size_t(line.size() - written));
        if (n <= 0)
            return;
        written += n;
    }
}

// The program's lines, read as they come; an answer is waited for.
class Input
{
public:
    // Reads what is there without waiting; false at the end of input.
    bool readAvailable()
    {
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        m_buffer.append(buffer, n);
        qsizetype end;
        while ((end = m_buffer.indexOf('\n')) >= 0) {
            const Message m = platform::pages::parse(m_buffer.left(end));
            m_buffer.remove(0, end + 1);
            if (!m.word.isEmpty())
                m_lines.append(m);
        }
        return true;
    }

    QList<Message> take() { return std::exchange(m_lines, {}); }
    bool pending() const { return !m_lines.isEmpty(); }

    // The program's answer to a load about to start; a program that does not
    // answer in time lets it go ahead, as its window always does.
    bool waitForAnswer()
    {
        constexpr int kWaitMs = 10000;
        for (int waited = 0; waited < kWaitMs; waited += 50) {
            for (qsizetype i = 0; i < m_lines.size(); ++i) {
                if (m_lines[i].word == "answer") {
                    const bool may = m_lines[i].text != QLatin1String("0");
                    m_lines.removeAt(i);
                    return may;
                }
            }
            pollfd fd{STDIN_FILENO, POLLIN, 0};
            if (::poll(&fd, 1, 50) > 0 && !readAvailable())
                return true;
        }
        return true;
    }

private:
    QByteArray m_buffer;
    QList<Message> m_lines;
};

// Keeps the view's window inside the program's, whenever Qt makes it anew.
class HostKeeper : public QObject
{
public:
    HostKeeper(QWidget *view, QWindow *host) : m_view(view), m_host(host)
    {
        if (!m_host)
            return;
        view->installEventFilter(this);
        view->winId();
        keep();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_view && event->type() == QEvent::WinIdChange)
            keep();
        return false;
    }

private:
    void keep()
    {
        if (QWindow *window = m_view->windowHandle(); window && window->parent() != m_host) {
            window->setParent(m_host);
            window->setPosition(0, 0);
        }
    }

    QWidget *m_view;
    QWindow *m_host;
};

} // namespace

int main(int argc, char *argv[])
{
    // Chromium's sandbox refuses to start for root.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 5) {
        send(platform::pages::line("unavailable",
                                   QStringLiteral("the page viewer was started without its window.")));
        return 2;
    }
    platform::setModuleFolder(arguments[1]);
    QString reason;
    platform::BrowserModule *module = platform::openModule<platform::BrowserModule>(&reason);
    if (!module) {
        send(platform::pages::line("unavailable", reason));
        return 1;
    }

    // The view lies in the program's window, a child of its page view's own.
    QWidget view;
    view.setAttribute(Qt::WA_NativeWindow);
    auto *layout = new QVBoxLayout(&view);
    layout->setContentsMargins(0, 0, 0, 0);
    view.setGeometry(0, 0, arguments[3].toInt(), arguments[4].toInt());

    Input input;
    std::unique_ptr<platform::EnginePage> page;
    const auto obey = [&] {
        for (const Message &m : input.take()) {
            if (m.word == "load") {
                page->load(m.text);
            } else if (m.word == "stop") {
                page->stop();
            } else if (m.word == "size") {
                const QStringList wh = m.text.split(QLatin1Char(' '));
                view.resize(wh.value(0).toInt(), wh.value(1).toInt());
            }
        }
    };
    platform::EnginePageHooks hooks;
    hooks.mayLoad = [&](const QString &url) {
        send(platform::pages::line("mayload", url));
        const bool may = input.waitForAnswer();
        // Lines read while waiting are obeyed once the engine's call has returned.
        if (input.pending())
            QMetaObject::invokeMethod(&app, obey, Qt::QueuedConnection);
        return may;
    };
    hooks.started = [](const QString &url) { send(platform::pages::line("started", url)); };
    hooks.finished = [](const QString &url) { send(platform::pages::line("finished", url)); };
    page.reset(module->makePage(&view, std::move(hooks)));
    layout->addWidget(page->widget());
    // The engine makes the window again once it draws (for its OpenGL
    // surface): each window made is put in the program's at once.
    QWindow *host = QWindow::fromWinId(WId(arguments[2].toULongLong()));
    HostKeeper keeper(&view, host);
    view.show();

    if (host && view.windowHandle()->parent() != host)
        view.windowHandle()->setParent(host);

    // The program closed its end: its window is gone (perhaps while the engine still started).
    bool ended = false;
    QSocketNotifier fromProgram(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&fromProgram, &QSocketNotifier::activated, &app, [&] {
        if (!input.readAvailable()) {
            fromProgram.setEnabled(false);
            ended = true;
            QCoreApplication::exit(0);
            return;
        }
        obey();
    });
    send(platform::pages::line("ready"));
    // Lines that came while the view was being made.
    obey();
    const int status = ended ? 0 : app.exec();
    page.reset();
    return status;
}

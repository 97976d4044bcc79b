#include "platform/web_view.h"

#include "platform/modules.h"
#include "platform/page_messages.h"
#include "platform/services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace platform {

namespace {

// Shows nothing and loads nothing: the view of a program without an engine.
class BlankWebView final : public WebView
{
public:
    using WebView::WebView;
    void load(const QString &) override {}
    void stop() override {}
};

// The page view of the page viewer, a process of its own (studiary_pages, see
// page_messages.h) whose window lies in this one: the browser engine and the
// OpenGL context sharing it needs stay out of the program. The viewer starts
// when the first page is asked for and ends with the view. A viewer that
// cannot show pages says why, and the next page asked for starts one again.
class ViewerWebView final : public WebView
{
public:
    explicit ViewerWebView(QWidget *parent) : WebView(parent), m_host(new QWidget(this))
    {
        // A native window of its own for the viewer's to lie in; the window around it stays as it is.
        m_host->setAttribute(Qt::WA_DontCreateNativeAncestors);
        m_host->setAttribute(Qt::WA_NativeWindow);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_host);
    }
    ~ViewerWebView() override { endViewer(); }

    void load(const QString &url) override
    {
        // An empty address names no page: nothing was asked for.
        if (url.isEmpty())
            return;
        if (!m_viewer && !startViewer())
            return;
        tell(pages::line("load", url));
    }
    void stop() override
    {
        if (m_viewer)
            tell(pages::line("stop"));
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        WebView::resizeEvent(event);
        if (m_viewer)
            tell(sizeLine());
    }

private:
    QByteArray sizeLine() const
    {
        return pages::line("size", QStringLiteral("%1 %2").arg(m_host->width()).arg(m_host->height()));
    }

    // Lines wait until the viewer has made its page view.
    void tell(const QByteArray &line)
    {
        if (m_ready)
            m_viewer->write(line);
        else
            m_waiting.append(line);
    }

    bool startViewer()
    {
        const QDir folder(moduleFolder());
        const QString file = QString::fromLatin1(pages::kViewer);
        const QString program = folder.absoluteFilePath(file);
        if (!QFileInfo(program).isFile()) {
            unavailable(QStringLiteral("the file %1 is missing from the program folder (%2).")
                            .arg(file, QDir::toNativeSeparators(folder.absolutePath())));
            return false;
        }
        m_viewer = std::make_unique<QProcess>();
        m_viewer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(m_viewer.get(), &QProcess::readyReadStandardOutput, this, [this] { readViewer(); });
        QObject::connect(m_viewer.get(), &QProcess::finished, this, [this] { viewerEnded(); });
        m_viewer->start(program, {folder.absolutePath(), QString::number(m_host->winId()),
                                  QString::number(m_host->width()), QString::number(m_host->height())});
        if (!m_viewer->waitForStarted()) {
            const QString why = m_viewer->errorString();
            m_viewer.reset();
            unavailable(QStringLiteral("the file %1 cannot be started (%2).").arg(file, why));
            return false;
        }
        return true;
    }

    void readViewer()
    {
        const QPointer<ViewerWebView> self(this);
        while (self && m_viewer && m_viewer->canReadLine()) {
            const pages::Message m = pages::parse(m_viewer->readLine().chopped(1));
            if (m.word == "mayload") {
                const bool may = !(cancelLoad && cancelLoad(m.text));
                if (self && m_viewer)
                    m_viewer->write(pages::line("answer", may ? QStringLiteral("1") : QStringLiteral("0")));
            } else if (m.word == "started") {
                emit loadStarted(m.text);
            } else if (m.word == "finished") {
                emit loadFinished(m.text);
            } else if (m.word == "ready") {
                m_ready = true;
                m_viewer->write(sizeLine());
                for (const QByteArray &line : std::exchange(m_waiting, {}))
                    m_viewer->write(line);
            } else if (m.word == "unavailable") {
                // The viewer ends; the next page asked for starts another.
                endViewer();
                unavailable(m.text);
            }
        }
    }

    void viewerEnded()
    {
        // What it said before it ended; a viewer that said why is done with.
        readViewer();
        if (!m_viewer)
            return;
        const bool tell = !m_ready && !m_waiting.isEmpty();
        // Not deleted here: the process is still delivering its signal.
        m_viewer.release()->deleteLater();
        m_ready = false;
        m_waiting.clear();
        if (tell)
            unavailable(QStringLiteral("the page viewer %1 ended before it showed a page.")
                            .arg(QString::fromLatin1(pages::kViewer)));
    }

    void unavailable(const QString &why)
    {
        dialogs().notice(QStringLiteral("Web pages cannot be shown: %1").arg(why));
    }

    // The viewer is asked to end (its input closed) and given a moment to do so.
    void endViewer()
    {
        if (!m_viewer)
            return;
        QProcess *viewer = m_viewer.release();
        m_ready = false;
        m_waiting.clear();
        viewer->disconnect();
        viewer->setParent(QCoreApplication::instance());
        QObject::connect(viewer, &QProcess::finished, viewer, &QObject::deleteLater);
        QTimer::singleShot(kEndWaitMs, viewer, [viewer] { viewer->kill(); });
        viewer->closeWriteChannel();
    }

    static constexpr int kEndWaitMs = 5000;
    QWidget *m_host;
    std::unique_ptr<QProcess> m_viewer;
    bool m_ready = false;
    QList<QByteArray> m_waiting;
};

WebViewFactory &factory()
{
    static WebViewFactory f;
    return f;
}

} // namespace

WebView *makeWebView(QWidget *parent)
{
    if (factory())
        if (WebView *v = factory()(parent))
            return v;
    return new BlankWebView(parent);
}

void installWebViews(WebViewFactory f)
{
    factory() = std::move(f);
}

void installRealWebView()
{
    installWebViews([](QWidget *parent) -> WebView * { return new ViewerWebView(parent); });
}

} // namespace platform

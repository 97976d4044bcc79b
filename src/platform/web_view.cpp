#include "platform/web_view.h"

#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <unistd.h>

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

// Asks before every navigation of the page itself whether it may go ahead.
class HookedPage final : public QWebEnginePage
{
public:
    HookedPage(std::function<bool(const QUrl &)> mayLoad, QObject *parent)
        : QWebEnginePage(parent), m_mayLoad(std::move(mayLoad))
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        // Frames and redirections are parts of one page load, not loads of their own.
        if (!isMainFrame || type == NavigationTypeRedirect)
            return true;
        return m_mayLoad(url);
    }

private:
    std::function<bool(const QUrl &)> m_mayLoad;
};

class EngineWebView final : public WebView
{
public:
    explicit EngineWebView(QWidget *parent) : WebView(parent), m_view(new QWebEngineView(this))
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_view);
        auto *page = new HookedPage(
            [this](const QUrl &url) {
                const bool cancel = cancelLoad && cancelLoad(url.toString());
                m_refused = cancel ? url : QUrl();
                return !cancel;
            },
            m_view);
        m_view->setPage(page);
        connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
            switch (info.status()) {
            case QWebEngineLoadingInfo::LoadStartedStatus:
                // The engine reports the start of a load that was refused as well.
                if (info.url() != m_refused)
                    emit loadStarted(info.url().toString());
                break;
            case QWebEngineLoadingInfo::LoadSucceededStatus:
            case QWebEngineLoadingInfo::LoadFailedStatus:
                if (info.url() != m_refused)
                    emit loadFinished(info.url().toString());
                break;
            case QWebEngineLoadingInfo::LoadStoppedStatus:
                break;
            }
        });
    }
    void load(const QString &url) override
    {
        // An empty address names no page: the view keeps what it shows.
        if (url.isEmpty())
            return;
        m_view->load(QUrl::fromUserInput(url));
    }
    void stop() override { m_view->stop(); }

private:
    QWebEngineView *m_view;
    QUrl m_refused;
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
    installWebViews([](QWidget *parent) { return new EngineWebView(parent); });
}

void prepareWebEngine()
{
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

} // namespace platform

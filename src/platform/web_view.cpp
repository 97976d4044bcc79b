#include "platform/web_view.h"

#include "platform/engine_page.h"
#include "platform/modules.h"
#include "platform/services.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include <memory>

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

// The page view of the browser module. Without the module it stays blank and
// tells the student why at each page asked for, trying the module again first.
class EngineWebView final : public WebView
{
public:
    explicit EngineWebView(QWidget *parent) : WebView(parent)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        ensurePage();
    }
    void load(const QString &url) override
    {
        // An empty address names no page: nothing was asked for.
        if (url.isEmpty())
            return;
        if (ensurePage())
            m_page->load(url);
        else
            dialogs().notice(QStringLiteral("Web pages cannot be shown: %1").arg(m_unavailable));
    }
    void stop() override
    {
        if (m_page)
            m_page->stop();
    }

private:
    bool ensurePage()
    {
        if (m_page)
            return true;
        BrowserModule *module = openModule<BrowserModule>(&m_unavailable);
        if (!module)
            return false;
        EnginePageHooks hooks;
        hooks.mayLoad = [this](const QString &url) { return !(cancelLoad && cancelLoad(url)); };
        hooks.started = [this](const QString &url) { emit loadStarted(url); };
        hooks.finished = [this](const QString &url) { emit loadFinished(url); };
        m_page.reset(module->makePage(this, std::move(hooks)));
        layout()->addWidget(m_page->widget());
        return true;
    }

    std::unique_ptr<EnginePage> m_page;
    QString m_unavailable;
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
    installWebViews([](QWidget *parent) -> WebView * { return new EngineWebView(parent); });
}

void prepareWebEngine()
{
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The engine's views share OpenGL contexts, which Qt makes only when asked
    // before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

} // namespace platform

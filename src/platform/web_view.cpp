#include "platform/web_view.h"

#include "platform/engine_page.h"
#include "platform/modules.h"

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

// The page view of the browser module, opened on first use.
class EngineWebView final : public WebView
{
public:
    EngineWebView(QWidget *parent, MakeEnginePage make) : WebView(parent)
    {
        EnginePageHooks hooks;
        hooks.mayLoad = [this](const QString &url) { return !(cancelLoad && cancelLoad(url)); };
        hooks.started = [this](const QString &url) { emit loadStarted(url); };
        hooks.finished = [this](const QString &url) { emit loadFinished(url); };
        m_page.reset(make(this, std::move(hooks)));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_page->widget());
    }
    void load(const QString &url) override { m_page->load(url); }
    void stop() override { m_page->stop(); }

private:
    std::unique_ptr<EnginePage> m_page;
};

// Opens the browser module beside the executable once; null when it cannot be had.
MakeEnginePage browserModule()
{
    static const MakeEnginePage make = [] {
        // The engine shares OpenGL contexts between its views; asking for that
        // only now spares every start the context the engine would make.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        return reinterpret_cast<MakeEnginePage>(
            moduleSymbol(kBrowserModule, kMakeEnginePage, "No web pages can be shown"));
    }();
    return make;
}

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
    installWebViews([](QWidget *parent) -> WebView * {
        if (MakeEnginePage make = browserModule())
            return new EngineWebView(parent, make);
        return nullptr;
    });
}

void prepareWebEngine()
{
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

} // namespace platform

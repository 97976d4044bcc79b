// The browser module: Qt WebEngine's page view behind the plain EnginePage calls.

#include "platform/engine_page.h"

#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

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

class WebEnginePage final : public platform::EnginePage
{
public:
    WebEnginePage(QWidget *parent, platform::EnginePageHooks hooks)
        : m_hooks(std::move(hooks)), m_view(new QWebEngineView(parent))
    {
        auto *page = new HookedPage(
            [this](const QUrl &url) {
                const bool may = !m_hooks.mayLoad || m_hooks.mayLoad(url.toString());
                m_refused = may ? QUrl() : url;
                return may;
            },
            m_view);
        m_view->setPage(page);
        QObject::connect(page, &QWebEnginePage::loadingChanged, m_view,
                         [this](const QWebEngineLoadingInfo &info) {
                             // The engine reports the start and end of a load that was refused as well.
                             if (info.url() == m_refused)
                                 return;
                             switch (info.status()) {
                             case QWebEngineLoadingInfo::LoadStartedStatus:
                                 if (m_hooks.started)
                                     m_hooks.started(info.url().toString());
                                 break;
                             case QWebEngineLoadingInfo::LoadSucceededStatus:
                             case QWebEngineLoadingInfo::LoadFailedStatus:
                                 if (m_hooks.finished)
                                     m_hooks.finished(info.url().toString());
                                 break;
                             case QWebEngineLoadingInfo::LoadStoppedStatus:
                                 break;
                             }
                         });
    }
    // The view goes with its page, so no callback reaches an owner that is gone.
    ~WebEnginePage() override { delete m_view; }

    QWidget *widget() override { return m_view; }
    void load(const QString &url) override
    {
        // An empty address names no page: the view keeps what it shows.
        if (url.isEmpty())
            return;
        m_view->load(QUrl::fromUserInput(url));
    }
    void stop() override { m_view->stop(); }

private:
    platform::EnginePageHooks m_hooks;
    QWebEngineView *m_view;
    QUrl m_refused;
};

} // namespace

// The module's root object.
class WebEngineModule final : public QObject, public platform::BrowserModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.studiary.BrowserModule/1")
    Q_INTERFACES(platform::BrowserModule)
public:
    platform::EnginePage *makePage(QWidget *parent, platform::EnginePageHooks hooks) override
    {
        return new WebEnginePage(parent, std::move(hooks));
    }
};

#include "engine_page.moc"

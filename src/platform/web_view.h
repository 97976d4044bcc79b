#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace platform {

// A web-page view as a window's HtmlViewer control. The real one is Qt
// WebEngine's; tests install a double, so no browser engine starts there.
class WebView : public QWidget
{
    Q_OBJECT
public:
    explicit WebView(QWidget *parent = nullptr) : QWidget(parent) {}

    // Asks the view to load url as given; what it makes of it is its own affair.
    virtual void load(const QString &url) = 0;
    virtual void stop() = 0;

    // Asked for every load the view is about to start, whoever started it
    // (a link, a redirect, load()); true cancels that load.
    std::function<bool(const QString &url)> cancelLoad;

signals:
    void loadStarted(const QString &url);
    void loadFinished(const QString &url);
};

using WebViewFactory = std::function<WebView *(QWidget *parent)>;

// Makes the page view of an HtmlViewer control. Until a factory is installed
// the view is blank and loads nothing.
WebView *makeWebView(QWidget *parent);
void installWebViews(WebViewFactory factory);

// The real page view: Qt WebEngine from the browser module, run by the page
// viewer (studiary_pages) in a process of its own and drawn in the view. Without
// the viewer or the module the view stays blank and says why whenever a page
// is asked for.
void installRealWebView();

} // namespace platform

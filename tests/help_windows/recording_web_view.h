#pragma once

#include "platform/web_view.h"

#include <QStringList>

// A page view that loads nothing: it records what it is asked to load and
// lets the test announce, begin and complete loads as an engine would.
class RecordingWebView final : public platform::WebView
{
    Q_OBJECT
public:
    using WebView::WebView;

    void load(const QString &url) override
    {
        loads << url;
        // Some engines ask about a load inside the request itself.
        if (announceInside)
            announce(url);
    }
    void stop() override { ++stops; }

    // The view is about to load url (a request, a followed link); true when cancelled.
    bool announce(const QString &url) { return cancelLoad && cancelLoad(url); }
    void begin(const QString &url) { emit loadStarted(url); }
    void complete(const QString &url) { emit loadFinished(url); }

    QStringList loads;
    int stops = 0;
    bool announceInside = false;
};

#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace platform {

// The browser engine lives in a module of its own (libstudiary_browser, see
// modules.h), opened when the first page view is made. This is all the two
// sides share: plain virtual calls and callbacks.
class EnginePage
{
public:
    virtual ~EnginePage() = default;
    virtual QWidget *widget() = 0;
    virtual void load(const QString &url) = 0;
    virtual void stop() = 0;
};

struct EnginePageHooks
{
    // Asked before every load of the page itself; false refuses it.
    std::function<bool(const QString &url)> mayLoad;
    std::function<void(const QString &url)> started;
    std::function<void(const QString &url)> finished;
};

// The module's root object.
class BrowserModule
{
public:
    static constexpr char kModule[] = "studiary_browser";
    virtual ~BrowserModule() = default;
    virtual EnginePage *makePage(QWidget *parent, EnginePageHooks hooks) = 0;
};

} // namespace platform

Q_DECLARE_INTERFACE(platform::BrowserModule, "org.studiary.BrowserModule/1")

#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace platform {

// The browser engine lives in a module of its own (libstudiary_browser), opened
// when the first page view is made, so the program starts without it. This is
// all the two sides share: plain virtual calls and callbacks, no Qt meta-objects.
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

// The module's one entry point, looked up by name.
using MakeEnginePage = EnginePage *(*)(QWidget *parent, EnginePageHooks hooks);
inline constexpr char kMakeEnginePage[] = "studiaryMakeEnginePage";
inline constexpr char kBrowserModule[] = "studiary_browser";

} // namespace platform

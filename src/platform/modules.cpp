#include "platform/modules.h"

#include "platform/media_out.h"

#include <QCoreApplication>
#include <QLibrary>

namespace platform {

namespace {
QString &folder()
{
    static QString f;
    return f;
}
} // namespace

QFunctionPointer moduleSymbol(const char *module, const char *symbol, const char *missing)
{
    const QString dir = folder().isEmpty() ? QCoreApplication::applicationDirPath() : folder();
    QLibrary library(dir + u'/' + QLatin1String(module));
    QFunctionPointer f = library.resolve(symbol);
    if (!f)
        qWarning("%s: %s", missing, qPrintable(library.errorString()));
    return f;
}

void setModuleFolder(const QString &f)
{
    folder() = f;
}

const MediaModule *mediaModule()
{
    static const MediaModule *module = [] {
        auto get = reinterpret_cast<GetMediaModule>(
            moduleSymbol(kMediaModule, kGetMediaModule, "No sound or movie can be played"));
        return get ? get() : nullptr;
    }();
    return module;
}

} // namespace platform

/*
 * Opens the program's plug-in modules as libNAME.so files from a folder that tests may change,
 * caching each loaded root object by its full path. openModule checks that the file exists, loads
 * it with QPluginLoader, and asks the root object for the wanted interface through qt_metacast.
 * Each failure fills reason with words for the student and returns null.
 */
#include "platform/modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPluginLoader>

namespace platform {

namespace {

QString &folder()
{
    // Empty means the executable's own folder.
    static QString f;
    return f;
}

// The root objects of the modules opened, by file.
QHash<QString, QObject *> &opened()
{
    static QHash<QString, QObject *> roots;
    return roots;
}

} // namespace

void *openModule(const char *name, const char *iid, QString *reason)
{
    const QDir dir(moduleFolder());
    const QString file = QStringLiteral("lib%1.so").arg(QLatin1String(name));
    const QString path = dir.absoluteFilePath(file);
    // A cached root is reused without touching the file again. Failures are not cached, so each
    // call checks the file anew.
    QObject *root = opened().value(path);
    if (!root) {
        if (!QFileInfo(path).isFile()) {
            *reason = QStringLiteral("the file %1 is missing from the program folder (%2).")
                          .arg(file, QDir::toNativeSeparators(dir.absolutePath()));
            return nullptr;
        }
        QPluginLoader loader(path);
        // The loader is local, but the plug-in stays loaded after the loader goes, so the cached
        // root stays valid.
        root = loader.instance();
        if (!root) {
            *reason = QStringLiteral("the file %1 cannot be opened (%2).").arg(file, loader.errorString());
            return nullptr;
        }
        opened().insert(path, root);
    }
    // The cache key is the full path, so after setModuleFolder the same name is loaded afresh from
    // the new folder.
    if (void *found = root->qt_metacast(iid))
        return found;
    *reason = QStringLiteral("the file %1 is not the module the program expects.").arg(file);
    return nullptr;
}

QString moduleFolder()
{
    return folder().isEmpty() ? QCoreApplication::applicationDirPath() : folder();
}

void setModuleFolder(const QString &f)
{
    folder() = f;
}

} // namespace platform

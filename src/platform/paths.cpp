#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

namespace {
QString g_program;
QString g_resource;
} // namespace

QString Paths::programFolder()
{
    if (!g_program.isEmpty())
        return g_program;
    return QCoreApplication::applicationDirPath();
}

QString Paths::resourceFolder()
{
    if (!g_resource.isEmpty())
        return g_resource;
    return QDir(programFolder()).filePath(QStringLiteral("Resources"));
}

QString Paths::databaseFile()
{
    return QDir(programFolder()).filePath(QStringLiteral("QVR1D.rsd"));
}

void Paths::setProgramFolder(const QString &folder)
{
    g_program = folder;
}
void Paths::setResourceFolder(const QString &folder)
{
    g_resource = folder;
}
void Paths::reset()
{
    g_program.clear();
    g_resource.clear();
}

} // namespace platform

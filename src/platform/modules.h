#pragma once

#include <QObject>
#include <QString>

namespace platform {

// Qt WebEngine, Qt Multimedia and Qt Print Support each live in a module of the
// program's own, a Qt plug-in beside the executable opened on first use, so the
// program starts without them. A module's root object implements one interface
// declared with Q_DECLARE_INTERFACE; the interface names its module file:
//   static constexpr char kModule[] = "studiary_print"; // libstudiary_print.so

// The interface of module `name` (libNAME.so in the module folder) whose id is
// iid, or null with the reason it cannot be had, in words for the student. A
// module once opened stays open; one that could not be opened is tried again
// at the next call, so a module put back into the folder is found without a restart.
void *openModule(const char *name, const char *iid, QString *reason);

template <class Interface> Interface *openModule(QString *reason)
{
    return static_cast<Interface *>(
        openModule(Interface::kModule, qobject_interface_iid<Interface *>(), reason));
}

// Where modules are looked for instead of the executable's folder (tests).
void setModuleFolder(const QString &folder);
// The folder modules are looked for in.
QString moduleFolder();

} // namespace platform

#pragma once

#include <QString>

namespace platform {

// Where the program finds its files: the program folder (the executable's
// folder, holding QVR1D.rsd, Pictures, Video, "base dictionary", the start
// sound) and its resource folder (the picture catalogue). Tests point both at
// a temporary folder.
class Paths
{
public:
    static QString programFolder();
    static QString resourceFolder();
    static QString databaseFile(); // programFolder()/QVR1D.rsd

    static void setProgramFolder(const QString &folder); // resource folder follows unless set
    static void setResourceFolder(const QString &folder);
    static void reset();
};

} // namespace platform

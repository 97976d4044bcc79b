#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

#include <memory>

namespace look {

// The program's own pictures in the resource folder. Each accessor reads its
// file on first use and then hands out the very same object for the rest of
// the run: the drawn radio buttons tell "on" from "off" by comparing backdrop
// objects, never by content. A picture that cannot be read gives nullptr and
// is tried again on the next call.
class PictureCatalogue
{
public:
    using Picture = std::shared_ptr<const QPixmap>;

    static Picture Apple2();
    static Picture Apple2c();
    static Picture beach1();
    static Picture beach1C();
    static Picture Beach22();
    static Picture Beach22c();
    static Picture Beach3();
    static Picture Beach3c();
    static Picture Beach4();
    static Picture Beach4c();
    static Picture Bluff();
    static Picture Bluffc();
    static Picture breakers();
    static Picture BreakersC();
    static Picture Dune2();
    static Picture Dune3();
    static Picture Dune3c();
    static Picture Fire();
    static Picture FireC();
    static Picture Gray();
    static Picture Grayc();
    static Picture Tessarine11();
    static Picture Tessarine13();
    static Picture TessarineNite();
    static Picture TessarineNitec();
    static Picture Cherry();
    static Picture Cherryc();
    static Picture sunset();
    static Picture sunsetc();
    static Picture White();
    static Picture Whitec();
    static Picture Bluff_med();
    static Picture gradient();
    static Picture lighthouseTerms2();
    static Picture Terminology();
    static Picture vocabulary();
    static Picture radOn();
    static Picture radOff();
    static Picture Home2();
    static Picture Cart1();
    static Picture Help();
    static Picture Blog();
    static Picture TV();
    static Picture QVRSplash();
    static Picture AboutQVR1D();

    // For control tables that name their picture by text; nullptr for an unknown name.
    static Picture byName(const QString &name);
    // Starts reading the named picture on a thread of its own; its first use takes it.
    // Nothing is started for a picture already loaded or being read.
    static void readAhead(const QString &name);
    static QStringList names();

    // Forgets every loaded picture, so a test can start from an empty catalogue.
    static void reset();
};

} // namespace look

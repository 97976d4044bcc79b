#include "app/application.h"
#include "app/frm_splash.h"
#include "look/picture_catalogue.h"
#include "platform/controls.h"
#include "platform/real_services.h"
#include "platform/registry.h"
#include "platform/web_view.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Read while the start window is built.
    frmSplash::readAhead();
    // The program ends only where it quits on purpose (Exit, Quit, a fatal database error).
    QApplication::setQuitOnLastWindowClosed(false);
    platform::installRealServices();
    platform::installRealWebView();
    platform::setPictureSource(&look::PictureCatalogue::byName);
    platform::setPictureReadAhead(&look::PictureCatalogue::readAhead);
    // Without an application-wide menu bar a program with no window left could not be reached.
    app::quitWhenLastWindowCloses();
    // Started from the event loop, so that a quit asked for while the start
    // window opens is not lost.
    QTimer::singleShot(0, [] { platform::form<frmSplash>(); });
    return app.exec();
}

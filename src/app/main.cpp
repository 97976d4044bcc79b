#include "platform/real_services.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The program ends only where it quits on purpose (Exit, Quit, a fatal database error).
    QApplication::setQuitOnLastWindowClosed(false);
    platform::installRealServices();
    return app.exec();
}

#include "study/frm_main.h"

#include "contents/other_windows.h"
#include "look/media_files.h"
#include "platform/controls.h"
#include "platform/paths.h"
#include "platform/services.h"

#include <QFileInfo>

namespace {

using look::mediaFile;
using look::readPicture;

} // namespace

void frmMain::cmdPicture_Action()
{
    auto *canvas = ctl<platform::Canvas>(u"Canvas4");
    if (!canvas)
        return;
    if (ownVisible(u"Canvas4")) {
        setControlVisible(u"Canvas4", false);
        return;
    }
    const QString name = m_visit.shown().aids().picture;
    const platform::Picture picture = readPicture(mediaFile(QStringLiteral("Pictures"), name));
    if (!picture) {
        // A stored name may name a file that lies elsewhere: say so, and go on.
        if (!name.isEmpty())
            platform::dialogs().notice(
                QStringLiteral("The picture \"%1\" cannot be shown: it is not in the Pictures folder or is "
                               "not a picture.")
                    .arg(name));
        return;
    }
    // At its own size from the top left corner, over the window's other
    // controls; whatever lies beyond the window is cut off.
    canvas->resize(picture->size());
    canvas->setBackdrop(picture);
    canvas->raise();
    setControlVisible(u"Canvas4", true);
}

bool frmMain::Canvas4_MouseDown(int, int)
{
    setControlVisible(u"Canvas4", false);
    // The click is the picture's alone: it must not reach the window's own mouse handling.
    return true;
}

void frmMain::cmdVideo_Action()
{
    auto *player = ctl<platform::MoviePlayer>(u"mov1");
    if (!player)
        return;
    // Hidden, the player stops by itself.
    if (ownVisible(u"mov1")) {
        setControlVisible(u"mov1", false);
        return;
    }
    const QString name = m_visit.shown().aids().video;
    const QString path = mediaFile(QStringLiteral("Video"), name);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        if (!name.isEmpty())
            platform::dialogs().notice(
                QStringLiteral("The video \"%1\" cannot be shown: it is not in the Video folder.").arg(name));
        return;
    }
    // The player reads the file after this handler: a file it cannot play is
    // reported then, and the player goes away again.
    disconnect(player, &platform::MoviePlayer::failed, this, nullptr);
    connect(player, &platform::MoviePlayer::failed, this, [this, name, player] {
        setControlVisible(u"mov1", false);
        const QString why = player->unavailable();
        platform::dialogs().notice(
            QStringLiteral("The video \"%1\" cannot be shown: %2")
                .arg(name, why.isEmpty() ? QStringLiteral("it is not a movie that can be played.") : why));
    });
    // Loaded afresh on every showing, not started.
    player->setMovie(QString());
    player->setMovie(path);
    setControlVisible(u"mov1", true);
}

// The about and web-page windows are shown through the same hand-over as
// from the table of contents.
void frmMain::_HelpAboutVentrel5_Action()
{
    contents::showAboutWindow();
}

void frmMain::_HelpTessarineWebsite_Action()
{
    contents::showWebWindow();
}

#include "study/editing/frm_image.h"

#include "look/media_files.h"

#include "platform/controls.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "platform/window_classes.h"
#include "study/frm_main.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

using namespace platform;

namespace {

// clang-format off
constexpr ControlDecl kControls[] = {
    //   name              kind              left  top width height parent      caption, flags, events
    decl("Canvas3",        Kind::Canvas,        2,   0, 1082, 698)              .picture("White"),
    decl("txtImage",       Kind::EditField,    25,  46,  226,  20).in("Canvas3"),
    decl("cmdLoad",        Kind::PushButton,   25, 640,  103,  20).in("Canvas3").text("Load Image").on("Action"),
    decl("Canvas1",        Kind::Canvas,       25,  78,  409, 317).in("Canvas3"),
    decl("cmdDelete",      Kind::PushButton,  140, 640,  103,  20).in("Canvas3").text("Delete Image").on("Action"),
    decl("StaticText1",    Kind::Label,        27,  24,  224,  17).in("Canvas3").text("Image File Name"),
    decl("cmdLoadVideo",   Kind::PushButton,  509, 640,  103,  20).in("Canvas3").text("Load Video").on("Action"),
    decl("txtVideo",       Kind::EditField,   509,  46,  226,  21).in("Canvas3"),
    decl("StaticText2",    Kind::Label,       509,  23,  244,  18).in("Canvas3").text("Video File Name"),
    decl("mov1",           Kind::MoviePlayer, 509,  78,  402, 317).in("Canvas3").flags(NoBorder),
    decl("cmdDeleteVideo", Kind::PushButton,  624, 640,  103,  20).in("Canvas3").text("Delete Video").on("Action"),
    decl("cmdRead",        Kind::PushButton,  810, 640,   69,  20).in("Canvas3").text("Help").on("Action"),
    decl("cmdExit",        Kind::PushButton,  905, 640,   58,  20).in("Canvas3").text("OK").on("Action"),
};
// clang-format on

const QString kHelp[] = {
    QStringLiteral(
        "Pictures and videos must be stored in specific folders in order for this feature to work "
        "correctly.  Images should be stored in the pictures folder in the main application "
        "directory.  Likewise videos are stored in the video directory of the application folder.  "
        "If you would like to add images or videos to your questions, you must first copy your "
        "source files to their prospective directories."),
    QStringLiteral(
        "To add a picture, click on the load image button, and select your image from the Pictures "
        "folder.  Likewise to add a video to a question, click on the Load Video button and select "
        "the desired file from the Videos folder"),
    QStringLiteral(
        "The image or video file name will be stored in the database and attached to the question.  "
        "To play, click on the P button to display a picture, and the V button to display a video "
        "on the main test page."),
};

using look::mediaFile;
using look::mediaFolder;
using look::readPicture;

// Table and ID: a saved session's row can bear the ID of a question of the bank.
QString questionId(const frmMain &study)
{
    return study.standsOnShownQuestion() ? study.shownTable() + QLatin1Char(':') + study.shownId()
                                         : QString();
}

} // namespace

struct frmImage::Media
{
    // The name's field, here and in the study window.
    const char16_t *field;
    const char16_t *deleteButton;
    // A Canvas or a MoviePlayer.
    const char16_t *preview;
    // The study window's "P" or "V".
    const char16_t *studyButton;
    // The name as the study window's shown question holds it, and how it takes another.
    QString study::QuestionAids::*aid;
    void (study::ShownQuestion::*take)(const QString &);
    const char *chooserFilter;
    const char *chooserTitle;
    const char *confirmDelete;
    // What the not-stored notice names.
    const char *storedWhat;
    const char *column;
    const char *folder;
    // Load shows the preview before the chooser opens, whatever its outcome.
    bool previewShownByLoad;
    bool studyButtonHiddenByDelete;
};

// The picture chooser offers JPEG and PNG: the diagrams the program ships
// in its Pictures folder are PNG files.
// clang-format off
const frmImage::Media frmImage::kPicture = {
    .field = u"txtImage", .deleteButton = u"cmdDelete", .preview = u"Canvas1", .studyButton = u"cmdPicture",
    .aid = &study::QuestionAids::picture, .take = &study::ShownQuestion::takePicture,
    .chooserFilter = "Pictures (*.jpg *.jpeg *.png *.JPG *.JPEG *.PNG)", .chooserTitle = "Choose Picture",
    .confirmDelete = "Do you really want to delete this picture? ", .storedWhat = "The picture name",
    .column = "Picture", .folder = "Pictures", .previewShownByLoad = true, .studyButtonHiddenByDelete = true};

// The video chooser has no title and admits every file. A player hidden by
// Delete stays hidden after a Load.
const frmImage::Media frmImage::kVideo = {
    .field = u"txtVideo", .deleteButton = u"cmdDeleteVideo", .preview = u"mov1", .studyButton = u"cmdVideo",
    .aid = &study::QuestionAids::video, .take = &study::ShownQuestion::takeVideo,
    .chooserFilter = "", .chooserTitle = "",
    .confirmDelete = "Do you really want to delete this video? ", .storedWhat = "The video name",
    .column = "Video", .folder = "Video", .previewShownByLoad = false, .studyButtonHiddenByDelete = false};
// clang-format on

frmImage::frmImage() = default;

frmImage::~frmImage() = default;

STUDIARY_WINDOW(frmImage);

FrameDecl frmImage::frame() const
{
    return {.title = "Add Images And Videos To Questions",
            .width = 1084,
            .height = 694,
            .resizable = false,
            .closeBox = true,
            .minimizeBox = true,
            .zoomBox = false};
}

QList<std::span<const ControlDecl>> frmImage::declarations() const
{
    return {kControls};
}

QList<HandlerEntry> frmImage::handlers()
{
    return {STUDIARY_HANDLER(cmdLoad_Action),      STUDIARY_HANDLER(cmdDelete_Action),
            STUDIARY_HANDLER(cmdLoadVideo_Action), STUDIARY_HANDLER(cmdDeleteVideo_Action),
            STUDIARY_HANDLER(cmdRead_Action),      STUDIARY_HANDLER(cmdExit_Action),
            STUDIARY_HANDLER(_Untitled_Action)};
}

void frmImage::Event_Open()
{
    showQuestion(existing<frmMain>());
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        adjustSize();
        move(screen->geometry().center() - rect().center());
    }
    show();
}

void frmImage::showQuestion(frmMain *study)
{
    m_questionId = study ? questionId(*study) : QString();
    for (const Media *kind : {&kPicture, &kVideo}) {
        const QString name = study ? study->m_visit.shown().aids().*(kind->aid) : QString();
        setText(kind->field, name);
        setControlEnabled(kind->deleteButton, !name.isEmpty());
        setControlVisible(kind->preview, true);
        const QString file = name.isEmpty() ? QString() : mediaFile(QLatin1String(kind->folder), name);
        preview(*kind, QFileInfo(file).isFile() ? file : QString());
    }
}

void frmImage::preview(const Media &kind, const QString &file)
{
    if (auto *picture = ctl<Canvas>(kind.preview))
        picture->setBackdrop(readPicture(file));
    else if (auto *player = ctl<MoviePlayer>(kind.preview))
        player->setMovie(file);
}

frmMain *frmImage::writableStudy()
{
    frmMain *study = existing<frmMain>();
    // The study window was left: the question the dialog was opened for is gone.
    if (!study) {
        closeWindow();
        return nullptr;
    }
    // While a new question is typed the set still stands on the question shown
    // before: a name written now would land on that one.
    if (study->refusedWhileNew(QStringLiteral("The picture or video was not stored")))
        return nullptr;
    if (!study->standsOnShownQuestion()) {
        dialogs().notice(QStringLiteral("There is no question to attach a picture or video to."));
        return nullptr;
    }
    // The study window moved on while the dialog stayed open: show the names
    // of the question it shows now rather than change them unseen.
    if (questionId(*study) != m_questionId) {
        showQuestion(study);
        dialogs().notice(QStringLiteral("The study window now shows another question.  Its picture and video "
                                        "are shown here now; press the button again to change them."));
        return nullptr;
    }
    return study;
}

bool frmImage::storeName(frmMain &study, const Media &kind, const QString &name)
{
    return study.storeIntoShownQuestion({{QLatin1String(kind.column), name}}, QLatin1String(kind.storedWhat));
}

void frmImage::cmdLoad_Action()
{
    load(kPicture);
}

void frmImage::cmdDelete_Action()
{
    remove(kPicture);
}

void frmImage::cmdLoadVideo_Action()
{
    load(kVideo);
}

void frmImage::cmdDeleteVideo_Action()
{
    remove(kVideo);
}

void frmImage::load(const Media &kind)
{
    if (kind.previewShownByLoad)
        setControlVisible(kind.preview, true);
    frmMain *study = writableStudy();
    if (!study)
        return;
    mFile = dialogs().openFile(mediaFolder(QLatin1String(kind.folder)), QLatin1String(kind.chooserFilter),
                               QLatin1String(kind.chooserTitle));
    // Only the bare name is kept: the file is looked for in the media folder.
    const QString name = QFileInfo(mFile).fileName();
    if (name.isEmpty())
        return;
    setText(kind.field, name);
    preview(kind, mFile);

    // Stored now: Update does not write the video.
    const QString stored = name.trimmed();
    if (!storeName(*study, kind, stored))
        return;
    (study->m_visit.shown().*(kind.take))(stored);
    study->showAids();
    study->setControlEnabled(u"cmdSave2", true);
    const bool updated = study->updateShownQuestion();
    study->setControlVisible(kind.studyButton, true);
    // A refused Update has told the student already: one notice for one press.
    if (updated)
        study->press(kind.studyButton);
}

void frmImage::remove(const Media &kind)
{
    if (!text(kind.field).isEmpty())
        setControlEnabled(kind.deleteButton, false);
    frmMain *study = writableStudy();
    if (!study)
        return;
    if (!dialogs().confirm(QLatin1String(kind.confirmDelete), Dialogs::Default::No))
        return;
    if (!storeName(*study, kind, QString()))
        return;
    setText(kind.field, QString());
    (study->m_visit.shown().*(kind.take))(QString());
    study->showAids();
    study->setControlEnabled(u"cmdSave2", true);
    study->updateShownQuestion();
    // Hidden with its picture or movie still loaded: a cancelled Load of a
    // picture shows it again.
    setControlVisible(kind.preview, false);
    if (kind.studyButtonHiddenByDelete)
        study->setControlVisible(kind.studyButton, false);
}

void frmImage::cmdRead_Action()
{
    if (m_help.press()) {
        for (const QString &help : kHelp)
            speech().speak(help, false);
    } else {
        speech().speak(QStringLiteral(" "), true);
    }
    setText(u"cmdRead", m_help.caption());
}

void frmImage::cmdExit_Action()
{
    closeWindow();
}

void frmImage::_Untitled_Action() {}

// "Images": a dialog already open is only brought forward; its names are not read again.
void frmMain::cmdImage_Action()
{
    frmImage &dialog = form<frmImage>();
    dialog.bringForward();
}

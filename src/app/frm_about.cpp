#include "app/frm_about.h"

#include "platform/window_classes.h"

#include <QGuiApplication>
#include <QScreen>

using namespace platform;

namespace {

constexpr QRgb kGrey = 0x666666;

// clang-format off
constexpr ControlDecl kControls[] = {
    //   name           kind             left  top width height tab caption, flags, events
    decl("Canvas1",     Kind::Canvas,     236,  11, 391, 281)       .flags(NoFocus).picture("AboutQVR1D"),
    decl("cmdExit",     Kind::PushButton, 686, 594,  71,  20).tab(0).text("OK").on("Action"),
    decl("StaticText1", Kind::Label,       34, 304, 546,  32)       .textSize(20).bold().textColor(kGrey).align(Align::Left).flags(MultiLine)
        .text("Quorvane Veldrin Rostage Studiary Version 1.0"),
    // width: wide enough for the line at the program's font
    decl("StaticText2", Kind::Label,       34, 334, 172,  24)       .text("Apple OS X  Version").textSize(15).bold().textColor(kGrey).align(Align::Left).flags(MultiLine),
    decl("StaticText3", Kind::Label,       34, 590, 480,  24)       .textSize(15).textColor(kGrey).align(Align::Left).flags(MultiLine)
        .text("Build 1.06  -  last updated March 12, 2009"),
    decl("StaticText6", Kind::Label,       34, 505, 708,  52)       .textSize(13).textColor(kGrey).align(Align::Left).flags(MultiLine)
        .text("Our thanks go to Maren Ostrowe, whose question pools and patient testing shaped this "
              "program.\nHer notes on how students really study made it better in every chapter."),
    decl("StaticText7", Kind::Label,       34, 415, 708,  87)       .textSize(13).textColor(kGrey).align(Align::Left).flags(MultiLine)
        .text("Tessarine Learning Systems  -  www.tessarine.example\n"
              "\n"
              "Sales: (555) 010-4400\n"
              "Technical support: (555) 010-4401\n"
              "Code sealed on March 12, 2009\n"),
    decl("StaticText4", Kind::Label,       34, 360, 564,  22)       .textSize(15).bold().textColor(kGrey).align(Align::Left).flags(MultiLine)
        .text("Copyright 2009 Tessarine Learning Systems.  All rights reserved."),
    decl("StaticText5", Kind::Label,       34, 387, 518,  24)       .textSize(15).textColor(kGrey).align(Align::Left).flags(MultiLine)
        .text("Written by Quill Anders and Ivo Remetsch"),
};
// clang-format on

} // namespace

frmAbout::frmAbout() = default;
frmAbout::~frmAbout() = default;

STUDIARY_WINDOW(frmAbout);

FrameDecl frmAbout::frame() const
{
    return {.title = "About Quorvane Veldrin Rostage Studiary Version 1.0 For Apple",
            .width = 863,
            .height = 672,
            .resizable = false,
            .closeBox = true,
            .minimizeBox = true,
            .zoomBox = false,
            .backdrop = "White"};
}

QList<std::span<const ControlDecl>> frmAbout::declarations() const
{
    return {kControls};
}

QList<HandlerEntry> frmAbout::handlers()
{
    return {STUDIARY_HANDLER(cmdExit_Action)};
}

void frmAbout::completeControls()
{
    // A modeless dialog: the other windows stay usable while it is open.
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    setWindowModality(Qt::NonModal);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        adjustSize();
        move(screen->geometry().center() - rect().center());
    }
}

void frmAbout::cmdExit_Action()
{
    closeWindow();
}

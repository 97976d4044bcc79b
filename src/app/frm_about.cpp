#include "app/frm_about.h"

#include <QGuiApplication>
#include <QScreen>

using namespace platform;

namespace {

constexpr QRgb kGrey = 0x666666;

constexpr ControlDecl kControls[] = {
    {.name = "Canvas1",
     .kind = Kind::Canvas,
     .left = 236,
     .top = 11,
     .width = 391,
     .height = 281,
     .flags = NoFocus,
     .picture = "AboutQVR1D"},
    {.name = "cmdExit",
     .kind = Kind::PushButton,
     .left = 686,
     .top = 594,
     .width = 71,
     .height = 20,
     .tab = 0,
     .text = "OK",
     .events = "Action"},
    {.name = "StaticText1",
     .kind = Kind::Label,
     .left = 34,
     .top = 304,
     .width = 546,
     .height = 32,
     .text = "Quorvane Veldrin Rostage Studiary Version 1.0",
     .textSize = 20,
     .bold = true,
     .textColor = kGrey,
     .align = Align::Left,
     .flags = MultiLine},
    {.name = "StaticText2",
     .kind = Kind::Label,
     .left = 34,
     .top = 334,
     .width = 172, // wide enough for the line at the program's font
     .height = 24,
     .text = "Apple OS X  Version",
     .textSize = 15,
     .bold = true,
     .textColor = kGrey,
     .align = Align::Left,
     .flags = MultiLine},
    {.name = "StaticText3",
     .kind = Kind::Label,
     .left = 34,
     .top = 590,
     .width = 480,
     .height = 24,
     .text = "Build 1.06  -  last updated March 12, 2009",
     .textSize = 15,
     .textColor = kGrey,
     .align = Align::Left,
     .flags = MultiLine},
    {.name = "StaticText6",
     .kind = Kind::Label,
     .left = 34,
     .top = 505,
     .width = 708,
     .height = 52,
     .text = "Our thanks go to Maren Ostrowe, whose question pools and patient testing shaped this "
             "program.\nHer notes on how students really study made it better in every chapter.",
     .textSize = 13,
     .textColor = kGrey,
     .align = Align::Left,
     .flags = MultiLine},
    {.name = "StaticText7",
     .kind = Kind::Label,
     .left = 34,
     .top = 415,
     .width = 708,
     .height = 87,
     .text = "Tessarine Learning Systems  -  www.tessarine.example\n"
             "\n"
             "Sales: (555) 010-4400\n"
             "Technical support: (555) 010-4401\n"
             "Code sealed on March 12, 2009\n",
     .textSize = 13,
     .textColor = kGrey,
     .align = Align::Left,
     .flags = MultiLine},
    {.name = "StaticText4",
     .kind = Kind::Label,
     .left = 34,
     .top = 360,
     .width = 564,
     .height = 22,
     .text = "Copyright 2009 Tessarine Learning Systems.  All rights reserved.",
     .textSize = 15,
     .bold = true,
     .textColor = kGrey,
     .align = Align::Left,
     .flags = MultiLine},
    {.name = "StaticText5",
     .kind = Kind::Label,
     .left = 34,
     .top = 387,
     .width = 518,
     .height = 24,
     .text = "Written by Quill Anders and Ivo Remetsch",
     .textSize = 15,
     .textColor = kGrey,
     .align = Align::Left,
     .flags = MultiLine},
};

} // namespace

frmAbout::frmAbout() = default;
frmAbout::~frmAbout() = default;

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

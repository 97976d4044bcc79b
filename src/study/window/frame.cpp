#include "study/window/layout.h"

namespace studywindow {

// A fixed-size document window: no close box (the way out is cmdExit), no zoom.
// The white colour is declared but off; the backdrop fills the window.
const platform::FrameDecl frame = {
    .title = "Quorvane Veldrin Rostage Studiary Version 1.0 - Apple Version",
    .width = 1277,
    .height = 765,
    .resizable = false,
    .closeBox = false,
    .minimizeBox = true,
    .zoomBox = false,
    .backdrop = "TessarineNite",
    .backColor = 0xFFFFFF,
    .hasBackColor = false,
};

} // namespace studywindow

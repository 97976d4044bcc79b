#pragma once

#include "platform/control_decl.h"

#include <QList>

#include <span>

// The study window's declared controls, one table per window region, and its
// menu bar. Controls are created in the order of regions(): containers come
// before what they hold, and a later control lies above an earlier one, so the
// panels follow the question canvas and cover it when shown.
namespace studywindow {

extern const platform::FrameDecl frame; // see frm_main frame()
extern const std::span<const platform::ControlDecl> statusBar;
extern const std::span<const platform::ControlDecl> scoreBox;
extern const std::span<const platform::ControlDecl> memoriesBox;
extern const std::span<const platform::ControlDecl> procedures;
extern const std::span<const platform::ControlDecl> toolBar;
extern const std::span<const platform::ControlDecl> header;
extern const std::span<const platform::ControlDecl> notesPanel;
extern const std::span<const platform::ControlDecl> quizwrightPanel;
extern const std::span<const platform::ControlDecl> searchField;
extern const std::span<const platform::ControlDecl> questionCanvas;
extern const std::span<const platform::ControlDecl> randomTestPanel;
extern const std::span<const platform::ControlDecl> navigationBar;
extern const std::span<const platform::ControlDecl> editingBar;
extern const std::span<const platform::ControlDecl> answerRow;
extern const std::span<const platform::ControlDecl> typeFacePanel;
extern const std::span<const platform::ControlDecl> savedSessionPanel;
extern const std::span<const platform::ControlDecl> pictureView;
extern const std::span<const platform::MenuDecl> MenuBar2;

// Every region's table, in creation order.
inline QList<std::span<const platform::ControlDecl>> regions()
{
    // clang-format off
    return {
        statusBar,
        scoreBox,
        memoriesBox,
        procedures,
        toolBar,
        header,
        notesPanel,
        quizwrightPanel,
        searchField,
        questionCanvas,
        randomTestPanel,
        navigationBar,
        editingBar,
        answerRow,
        typeFacePanel,
        savedSessionPanel,
        pictureView,
    };
    // clang-format on
}

} // namespace studywindow

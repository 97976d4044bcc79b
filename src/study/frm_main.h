#pragma once

#include "platform/form.h"

// The study window: one question set studied at a time. Its controls are
// declared in study/window/, its handlers live with the feature they serve.
class frmMain : public platform::Form
{
    Q_OBJECT
    using Self = frmMain;

public:
    frmMain();
    ~frmMain() override;

protected:
    platform::FrameDecl frame() const override;
    QList<std::span<const platform::ControlDecl>> declarations() const override;
    std::span<const platform::MenuDecl> menu() const override;
    QList<platform::HandlerEntry> handlers() override;

private:
    // Handler lists, one per region of the window's declarations.
    QList<platform::HandlerEntry> handlersOfGroups0to2();
    QList<platform::HandlerEntry> handlersOfGroups3to4();
    QList<platform::HandlerEntry> handlersOfMenu();

public:
    // ---- Handlers bound by control groups 1 to 3 (_CreateControls0.._CreateControls2) ----

    // ---- Handlers bound by control groups 4 and 5 (_CreateControls3, _CreateControls4) ----

    // ---- Menu handlers (MenuBar2) ----
};

#pragma once

#include "platform/form.h"

// The teach-text dialog: the shown question's teach text is typed or pasted
// here, read aloud, and stored through the study window's "Update".
class frmTeach : public platform::Form
{
    Q_OBJECT
    using Self = frmTeach;

public:
    frmTeach();
    ~frmTeach() override;

    void Event_Open() override;
    void cmdRead_Action();
    void cmdPaste_Action();
    void cmdSave_Action();
    void cmdCancel_Action();

protected:
    platform::FrameDecl frame() const override;
    QList<std::span<const platform::ControlDecl>> declarations() const override;
    QList<platform::HandlerEntry> handlers() override;
};

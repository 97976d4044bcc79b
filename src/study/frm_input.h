#pragma once

#include "data/database.h"
#include "platform/form.h"

// The count prompt: asks how many questions a random test shall have and
// hands the number to the study window. txtTrace says which test it serves:
// "1" the current chapter, "2" the whole bank.
class frmInput : public platform::Form
{
    Q_OBJECT
    using Self = frmInput;

public:
    frmInput();
    ~frmInput() override;

    void Event_Open() override;
    void cmdOK_Action();
    void cmdCancel_Action();

    // The prompt's own connection, opened by Ok.
    data::Database QVR1D;

    static constexpr const char *kTitle = "How Many Questions Would Like For This Test?";

protected:
    platform::FrameDecl frame() const override;
    QList<std::span<const platform::ControlDecl>> declarations() const override;
    QList<platform::HandlerEntry> handlers() override;
};

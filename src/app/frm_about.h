#pragma once

#include "platform/form.h"

// Says which program this is: the product picture, title, platform, rights,
// authors, contact and build lines. It holds nothing and changes nothing.
class frmAbout : public platform::Form
{
    Q_OBJECT
    using Self = frmAbout;

public:
    frmAbout();
    ~frmAbout() override;

    void cmdExit_Action();

protected:
    platform::FrameDecl frame() const override;
    QList<std::span<const platform::ControlDecl>> declarations() const override;
    QList<platform::HandlerEntry> handlers() override;
    void completeControls() override;
};

#pragma once

#include "platform/form.h"

#include <QStringList>

// A study window whose report buttons only record that they were pressed: the
// real window's reports print, which the table of contents' tests do not need.
class frmStudyStandIn : public platform::Form
{
    Q_OBJECT
    using Self = frmStudyStandIn;

public:
    // What happened, in order: "open:<txtK>", "<button>:<txtK>".
    static QStringList log;
    // Installs this window as the table of contents' study window.
    static void install();

    void Event_Open() override;

    void cmdReport_Action();
    void cmdReport2_Action();

protected:
    platform::FrameDecl frame() const override;
    QList<std::span<const platform::ControlDecl>> declarations() const override;
    QList<platform::HandlerEntry> handlers() override;

private:
    void record(const QString &what);
};

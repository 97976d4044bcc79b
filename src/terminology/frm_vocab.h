#pragma once

#include "data/database.h"
#include "data/record_set.h"
#include "platform/form.h"

// The vocabulary test builder: the one custom test (table Vocab), assembled by
// moving terms over from the library. Every change is committed at once.
class frmVocab : public platform::Form
{
    Q_OBJECT
    using Self = frmVocab;

public:
    frmVocab();
    ~frmVocab() override;

    data::Database QVR1D;
    data::RecordSet rs;
    data::RecordSet cs;
    qint32 N = 0;

    void Event_Open() override;
    void List1_Open();
    void List1_Change();
    void List1_DoubleClick();
    void List2_Change();
    void List2_DoubleClick();
    void cmdClear_Action();
    void cmdPirint_Action();
    void cmdHelp_Action();
    void cmdExit_Action();

protected:
    platform::FrameDecl frame() const override;
    QList<std::span<const platform::ControlDecl>> declarations() const override;
    QList<platform::HandlerEntry> handlers() override;
    void completeControls() override;
};

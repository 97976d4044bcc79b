#pragma once

#include "data/database.h"
#include "data/record_set.h"
#include "platform/form.h"

// The terminology library: the glossary in table Terms, browsed through a
// sorted list and a card, read aloud, and extended, changed and pruned. It is
// the only window that writes Terms.
class frmTerms : public platform::Form
{
    Q_OBJECT
    using Self = frmTerms;

public:
    frmTerms();
    ~frmTerms() override;

    data::Database QVR1D;
    data::RecordSet rs;

    void Event_Open() override;
    void UpDateDisplay();
    void List1_Change();
    void txtTerm_KeyUp(const QString &key);
    void txtDef_KeyUp(const QString &key);
    void cmdRead_Action();
    void cmdUnlock_Action();
    void cmdNew_Action();
    void cmdSave_Action();
    void cmdDelete_Action();
    void cmdCreate_Action();
    void cmdExit_Action();

protected:
    platform::FrameDecl frame() const override;
    QList<std::span<const platform::ControlDecl>> declarations() const override;
    QList<platform::HandlerEntry> handlers() override;

private:
    void keepDefinitionOnCard();
    void setFieldsEditable(bool editable);
    void setEditButtons(bool newOn, bool saveOn, bool deleteOn);
    // A fresh connection in place of QVR1D; false, said as "<what> could not be opened: …", when none opens.
    bool connect(const QString &what);

    // The row Update may change: set by Open and by a pick, gone after a delete.
    bool m_hasShownRow = false;
    // Our own removals from the list must not count as the student's pick.
    bool m_changingList = false;
};

#pragma once

#include "data/database.h"
#include "data/record_set.h"
#include "platform/form.h"
#include "platform/handler_gate.h"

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

    // True while the fields hold typing that neither Update stored nor a pick,
    // New or a store put there.
    bool typedChangeWaits() const;
    // Before something replaces or closes the fields: asks about typing that
    // waits, and stores it (Yes) or drops it (No). False when the road must
    // stop there, the text still on screen: Cancel, or a store the bank refused.
    bool typedChangeSettled();
    // True when the typing that waits is about term (its stored or typed name).
    bool typedChangeConcerns(const QString &term) const;

    // Before each input of the window's own handlers (m_inputLook) and when the
    // window comes to the front: when another connection committed since the window
    // read the library, the list and the count are read again, and the term shown too
    // unless typing waits on it (Update meets the change and asks). False when the
    // bank refused them: the window stays as it was and nothing is told (the input's
    // own read or write meets the refusal and tells it).
    bool followBank();

protected:
    platform::FrameDecl frame() const override;
    QList<std::span<const platform::ControlDecl>> declarations() const override;
    QList<platform::HandlerEntry> handlers() override;
    // The close box runs Exit, through the handler gates.
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void keepDefinitionOnCard();
    void setFieldsEditable(bool editable);
    void setEditButtons(bool newOn, bool saveOn, bool deleteOn);
    // A fresh connection in place of QVR1D; false, said as "<what> could not be opened: …", when none opens.
    bool reconnect(const QString &what);
    // Stores the fields as Update does; false (told) when nothing was stored.
    bool storeFields();
    // What the fields hold now is what is stored or shown: nothing waits.
    void takeFieldsAsShown();
    // Writes the fields over the row shown, asking first when another program changed it.
    bool updateShownRow(const QString &term, const QString &def);
    bool newEntry() const;
    // The list shows terms (ID and terms), sorted, the selected row kept by its ID.
    void showTermsList(const data::RecordSet &terms);
    void addListRow(const QString &term, const QVariant &id);

    // The row Update may change: set by Open and by a pick, gone after a delete.
    bool m_hasShownRow = false;
    // Our own removals from the list must not count as the student's pick.
    bool m_changingList = false;
    // The fields as last shown or stored; typing that differs waits for Update.
    QString m_shownTerm, m_shownDef;
    // The list row of the term on screen, to go back to when a pick is refused.
    int m_pickedRow = -1;
    // The connection's data version the library was last read at; -1 unknown.
    qint64 m_readAt = -1;
    bool m_following = false;

    // Last, so it goes first: the look at the bank before each input of the window's own.
    platform::InputLook m_inputLook;
};

#pragma once

#include "data/database.h"
#include "data/record_set.h"
#include "platform/form.h"
#include "platform/handler_gate.h"

#include <QSet>

namespace platform {
class ListBox;
}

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

    // Before each input of the window's own handlers (m_inputLook) and when the window
    // comes to the front: when another connection committed since the window read the
    // library and the test, both lists, "Word Count" and "Count" follow the bank, each
    // row by its ID (a term or word deleted leaves its list, one renamed takes its new
    // text, one added is appended); words moved between the lists here stay where they
    // were moved. False when the bank refused the reads: the window stays as it was and
    // nothing is told (the input's own read or write meets the refusal and tells it).
    bool followBank();

protected:
    platform::FrameDecl frame() const override;
    QList<std::span<const platform::ControlDecl>> declarations() const override;
    QList<platform::HandlerEntry> handlers() override;
    void completeControls() override;
    void changeEvent(QEvent *event) override;

private:
    static void addListRow(platform::ListBox *list, const QString &text, const QVariant &id);
    // The connection's data version both lists were last read at; -1 unknown.
    qint64 m_readAt = -1;
    // The library's terms (IDs) as last read: a term not among them is new to the builder.
    QSet<qint64> m_knownTerms;
    bool m_following = false;

    // Last, so it goes first: the look at the bank before each input of the window's own.
    platform::InputLook m_inputLook;
};

#pragma once

#include "data/premise.h"

#include "platform/form.h"

class frmMain;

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

    // The question (table and ID) the text is typed for; Save stores there, over the
    // teach text it holds as the dialog opens (read from db now): another program's
    // teach text stored meanwhile is replaced only when the student says so.
    void rememberQuestion(data::Database &db, const QString &table, const QString &id);

protected:
    platform::FrameDecl frame() const override;
    QList<std::span<const platform::ControlDecl>> declarations() const override;
    QList<platform::HandlerEntry> handlers() override;

private:
    // Writes the text into the remembered row directly, when the study window shows another one.
    bool storeInRemembered(frmMain &study, const QString &teach);

    QString m_table;
    QString m_id;
    data::Premise m_shown; // the question's teach text as the dialog opened
};

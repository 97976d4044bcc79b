#pragma once

#include "data/database.h"
#include "platform/form.h"

#include <QStringList>

// A study window for driving the table of contents: the control names and
// the hand-over behaviour the table of contents relies on (opening on its
// choice, the review buttons, Exit storing the last test), nothing more.
class frmStudyStandIn : public platform::Form
{
    Q_OBJECT
    using Self = frmStudyStandIn;

public:
    // What happened, in order: "open:<txtK>", "<button>:<txtK>", "exit:<txtK>".
    static QStringList log;
    // Installs this window as the table of contents' study window.
    static void install();

    void Event_Open() override;

    void cmdExit_Action();
    void cmdUnanswered_Action();
    void cmdElephant_Action();
    void cmdResume3_Action();
    void cmdFindFast_Action();
    void cmdResume2_Action();
    void cmdReport_Action();
    void cmdReport2_Action();
    void Timer6_Action();

protected:
    platform::FrameDecl frame() const override;
    QList<std::span<const platform::ControlDecl>> declarations() const override;
    QList<platform::HandlerEntry> handlers() override;

private:
    void record(const QString &what);
    void backToContents();
    qint64 count(const QString &sql);

    data::Database m_db;
};

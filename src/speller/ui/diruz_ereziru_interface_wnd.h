#pragma once

#include "platform/form.h"

// The "Spell Check" dialog: one misspelled word at a time with its context
// and suggestions; Replace, Skip, Ignore and "+" hand the word to the
// interactive check, which walks on and fills the dialog again.
class DiruzEreziruInterfaceWnd : public platform::Form
{
    Q_OBJECT
    using Self = DiruzEreziruInterfaceWnd;

public:
    DiruzEreziruInterfaceWnd();
    ~DiruzEreziruInterfaceWnd() override;

    // Set by the walk while it fills the dialog: list changes then are no choice.
    bool gLoadingLst = false;

    void toggleProgress(bool b);
    void toggleControlEnable(bool b);
    void completeSpelling();

    void Event_Open() override;
    void Event_Close() override;
    void replaceBtn_Action();
    void skipBtn_Action();
    void ignoreBtn_Action();
    void addBtn_Action();
    void cancelBtn_Action();
    void DisclosureTriangle1_Action();
    void suggestionsLst_Change();
    bool suggestionsLst_CellClick(int row, int column, int x, int y);
    void replacementEF_SelChange();

    // The button Return presses.
    QString defaultButton() const;

protected:
    platform::FrameDecl frame() const override;
    QList<std::span<const platform::ControlDecl>> declarations() const override;
    QList<platform::HandlerEntry> handlers() override;
    void completeControls() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_tookDoubleClick = false;
};

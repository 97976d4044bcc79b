#pragma once

#include "platform/form.h"
#include "speller/ui/diruz_ereziru_check.h"

// The "Spell Check" dialog: one misspelled word at a time with its context
// and suggestions; Replace, Skip, Ignore and "+" hand the word to the
// interactive check it was made for, which walks on and fills the dialog again.
class DiruzEreziruInterfaceWnd : public platform::Form, public DiruzEreziruCheck::Dialog
{
    Q_OBJECT
    using Self = DiruzEreziruInterfaceWnd;

public:
    explicit DiruzEreziruInterfaceWnd(DiruzEreziruCheck &check);
    ~DiruzEreziruInterfaceWnd() override;

    // Makes the dialog over check and shows it; a dialog that closed itself in
    // its opening (no dictionary) is not shown.
    static void open(DiruzEreziruCheck &check);

    void toggleProgress(bool b) override;
    void toggleControlEnable(bool b) override;
    void clearReplacement() override;
    void showWord(const QString &word, const QString &context, const QStringList &rows) override;
    void completeSpelling() override;
    void spellingEnded() override;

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
    DiruzEreziruCheck &m_check;
    // Set while the walk fills the dialog: list changes then are no choice.
    bool gLoadingLst = false;
    bool m_tookDoubleClick = false;
};

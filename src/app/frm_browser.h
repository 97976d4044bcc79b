#pragma once

#include "app/history_class.h"
#include "platform/form.h"

#include <QRect>

namespace platform {
class WebView;
}

// The program's own small browser for the maker's pages: an address field
// with "Go", back and forward through its own history, five picture buttons
// for fixed pages, and "Cancel".
class frmBrowser : public platform::Form
{
    Q_OBJECT
    using Self = frmBrowser;

public:
    frmBrowser();
    ~frmBrowser() override;

    // The maker's pages; the home page is also the address field's first text.
    static const QString kHomePage;
    static const QString kStorePage;
    static const QString kSupportPage;
    static const QString kBlogPage;
    static const QString kVideoPage;

    void Event_Open() override;
    void Event_Close() override;

    void cmdGo_Action();
    void cmdCancel_Action();
    bool br1_CancelLoad(const QString &URL);
    void br1_DocumentBegin(const QString &URL);
    void br1_DocumentComplete(const QString &URL);
    void backbutton_Action();
    void FwdButton_Action();
    bool canHome_MouseDown(int x, int y);
    bool canStore_MouseDown(int x, int y);
    bool canTech_MouseDown(int x, int y);
    bool canBlog_MouseDown(int x, int y);
    bool Canvas1_MouseDown(int x, int y);
    void canHome_Paint(QPainter &g);
    void Canvas1_Paint(QPainter &g);

    platform::WebView *br1() const;

protected:
    platform::FrameDecl frame() const override;
    QList<std::span<const platform::ControlDecl>> declarations() const override;
    QList<platform::HandlerEntry> handlers() override;
    void completeControls() override;
    QWidget *makeControl(const platform::ControlDecl &decl, QWidget *parent) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setStepButtons();
    bool goTo(const QString &address);
    void followEdges();

    HistoryClass URLhistory;
};

#include "app/frm_browser.h"

#include "contents/frm_contents.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "platform/web_view.h"
#include "platform/window_classes.h"

#include <QEvent>

using namespace platform;

namespace {
constexpr char kHomeAddress[] = "http://www.tessarine.example/";
}

const QString frmBrowser::kHomePage = QString::fromLatin1(kHomeAddress);
const QString frmBrowser::kStorePage = QStringLiteral("http://store.tessarine.example/");
const QString frmBrowser::kSupportPage = QStringLiteral("http://www.tessarine.example/support/");
const QString frmBrowser::kBlogPage = QStringLiteral("http://blog.tessarine.example/");
const QString frmBrowser::kVideoPage = QStringLiteral("http://www.tessarine.example/videos/");

namespace {

constexpr int kDesignWidth = 1280;
constexpr int kDesignHeight = 750;

// clang-format off
constexpr ControlDecl kControls[] = {
    //   name          kind              left  top width height parent        tab    caption, flags, events
    decl("txtWeb",     Kind::EditField,   113,  13,  837,  20)                .tab(0).text(kHomeAddress),
    decl("br1",        Kind::HtmlViewer,   23,  46, 1243, 584)                       .on("CancelLoad DocumentBegin DocumentComplete"),
    decl("cmdGo",      Kind::PushButton,  962,  13,   48,  21)                .tab(1).text("Go").on("Action"),
    decl("cmdCancel",  Kind::PushButton, 1177, 703,   71,  20)                .tab(2).text("Cancel").flags(CancelButton).on("Action"),
    decl("GroupBox1",  Kind::GroupBox,     23, 656,  324,  82),
    decl("canHome",    Kind::Canvas,       35, 671,   50,  52).in("GroupBox1")       .help("Tessarine Main Site").flags(NoFocus).on("Paint MouseDown").picture("Home2"),
    decl("canStore",   Kind::Canvas,       97, 671,   50,  52).in("GroupBox1")       .help("Tessarine Store").flags(NoFocus).on("MouseDown").picture("Cart1"),
    decl("canTech",    Kind::Canvas,      159, 671,   50,  52).in("GroupBox1")       .help("Tessarine Technical Support").flags(NoFocus).on("MouseDown").picture("Help"),
    decl("canBlog",    Kind::Canvas,      221, 671,   50,  52).in("GroupBox1")       .help("Tessarine Blog").flags(NoFocus).on("MouseDown").picture("Blog"),
    decl("Canvas1",    Kind::Canvas,      281, 671,   52,  52).in("GroupBox1")       .help("Instructional Videos").flags(NoFocus).on("Paint MouseDown").picture("TV"),
    decl("backbutton", Kind::PushButton,   23,  13,   33,  20)                .tab(3).text("<").on("Action"),
    decl("FwdButton",  Kind::PushButton,   68,  13,   33,  20)                .tab(4).text(">").on("Action"),
};
// clang-format on

// Which edges a control keeps its distance to when the window is resized.
struct Anchors
{
    const char *name;
    bool left, top, right, bottom;
};

constexpr Anchors kAnchors[] = {
    {"txtWeb", true, true, true, false},     {"br1", true, true, true, true},
    {"cmdGo", false, true, true, false},     {"cmdCancel", false, false, true, true},
    {"GroupBox1", true, false, false, true},
};

} // namespace

frmBrowser::frmBrowser() = default;
frmBrowser::~frmBrowser() = default;

STUDIARY_WINDOW(frmBrowser);

FrameDecl frmBrowser::frame() const
{
    return {.title = "Connect To Tessarine On The Internet",
            .width = kDesignWidth,
            .height = kDesignHeight,
            .resizable = true,
            .closeBox = true,
            .minimizeBox = true,
            .zoomBox = false,
            .backdrop = "beach1"};
}

QList<std::span<const ControlDecl>> frmBrowser::declarations() const
{
    return {kControls};
}

QList<HandlerEntry> frmBrowser::handlers()
{
    return {STUDIARY_HANDLER(cmdGo_Action),         STUDIARY_HANDLER(cmdCancel_Action),
            STUDIARY_HANDLER(br1_CancelLoad),       STUDIARY_HANDLER(br1_DocumentBegin),
            STUDIARY_HANDLER(br1_DocumentComplete), STUDIARY_HANDLER(backbutton_Action),
            STUDIARY_HANDLER(FwdButton_Action),     STUDIARY_HANDLER(canHome_MouseDown),
            STUDIARY_HANDLER(canStore_MouseDown),   STUDIARY_HANDLER(canTech_MouseDown),
            STUDIARY_HANDLER(canBlog_MouseDown),    STUDIARY_HANDLER(Canvas1_MouseDown),
            STUDIARY_HANDLER(canHome_Paint),        STUDIARY_HANDLER(Canvas1_Paint)};
}

QWidget *frmBrowser::makeControl(const ControlDecl &decl, QWidget *parent)
{
    // The page view comes from the installed service, so tests never start a browser engine.
    if (decl.kind == Kind::HtmlViewer)
        return makeWebView(parent);
    return Form::makeControl(decl, parent);
}

WebView *frmBrowser::br1() const
{
    return ctl<WebView>(u"br1");
}

void frmBrowser::completeControls()
{
    if (WebView *view = br1()) {
        view->cancelLoad = [this](const QString &url) { return br1_CancelLoad(url); };
        connect(view, &WebView::loadStarted, this, &frmBrowser::br1_DocumentBegin);
        connect(view, &WebView::loadFinished, this, &frmBrowser::br1_DocumentComplete);
    }
    // Resizable down to 64 x 64; the anchored controls follow the edges.
    content()->setMinimumSize(64, 64);
    content()->setMaximumSize(32000, 32000);
    content()->installEventFilter(this);
    resize(kDesignWidth, kDesignHeight);
}

bool frmBrowser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == content() && event->type() == QEvent::Resize)
        followEdges();
    return Form::eventFilter(watched, event);
}

void frmBrowser::followEdges()
{
    const int dw = content()->width() - kDesignWidth;
    const int dh = content()->height() - kDesignHeight;
    for (const Anchors &a : kAnchors) {
        const QString name = QString::fromLatin1(a.name);
        QWidget *w = control(name);
        const ControlDecl *d = declaration(name);
        if (!w || !d)
            continue;
        QRect r(d->left, d->top, d->width, d->height);
        if (a.left && a.right)
            r.setWidth(qMax(0, d->width + dw));
        else if (a.right)
            r.moveLeft(d->left + dw);
        if (a.top && a.bottom)
            r.setHeight(qMax(0, d->height + dh));
        else if (a.bottom)
            r.moveTop(d->top + dh);
        w->setGeometry(r);
    }
}

void frmBrowser::Event_Open()
{
    // The table of contents' backdrop is the skin in use; copied once, so a
    // later skin change does not reach this window.
    if (frmContents *contents = existing<frmContents>())
        if (auto *canvas = contents->ctl<Canvas>(u"Canvas1"))
            setBackdrop(canvas->backdrop());
    show();
    press(u"cmdGo");
}

void frmBrowser::Event_Close()
{
    // A page still loading stops with the window.
    if (WebView *view = br1())
        view->stop();
}

void frmBrowser::cmdGo_Action()
{
    if (WebView *view = br1())
        view->load(text(u"txtWeb"));
}

void frmBrowser::cmdCancel_Action()
{
    closeWindow();
}

bool frmBrowser::br1_CancelLoad(const QString &URL)
{
    URLhistory.Add(URL);
    setStepButtons();
    return false;
}

void frmBrowser::br1_DocumentBegin(const QString &URL)
{
    setText(u"txtWeb", QStringLiteral(". . . ") + URL);
}

void frmBrowser::br1_DocumentComplete(const QString &URL)
{
    setText(u"txtWeb", URL);
}

void frmBrowser::backbutton_Action()
{
    const QString address = URLhistory.Back();
    if (WebView *view = br1())
        view->load(address);
    setStepButtons();
}

void frmBrowser::FwdButton_Action()
{
    const QString address = URLhistory.Fwd();
    if (WebView *view = br1())
        view->load(address);
    setStepButtons();
}

void frmBrowser::setStepButtons()
{
    setControlEnabled(u"backbutton", URLhistory.validBack());
    setControlEnabled(u"FwdButton", URLhistory.validFwd());
}

bool frmBrowser::goTo(const QString &address)
{
    setText(u"txtWeb", address);
    press(u"cmdGo");
    return false;
}

bool frmBrowser::canHome_MouseDown(int, int)
{
    return goTo(kHomePage);
}
bool frmBrowser::canStore_MouseDown(int, int)
{
    return goTo(kStorePage);
}
bool frmBrowser::canTech_MouseDown(int, int)
{
    return goTo(kSupportPage);
}
bool frmBrowser::canBlog_MouseDown(int, int)
{
    return goTo(kBlogPage);
}
bool frmBrowser::Canvas1_MouseDown(int, int)
{
    return goTo(kVideoPage);
}

// The picture buttons show only their pictures.
void frmBrowser::canHome_Paint(QPainter &) {}
void frmBrowser::Canvas1_Paint(QPainter &) {}

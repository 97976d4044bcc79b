#include "study/frm_input.h"

#include "app/database_guard.h"
#include "data/values.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "platform/window_classes.h"
#include "study/frm_main.h"
#include "study/set_rules.h"

#include <QGuiApplication>
#include <QScreen>

using namespace platform;

namespace {

// clang-format off
constexpr ControlDecl kControls[] = {
    //   name         kind             left  top width height tab caption, flags, events
    decl("txtTrace",  Kind::EditField,  391, 115,  30, 26).tab(11).hidden().readOnly(),
    decl("cmdOK",     Kind::PushButton, 123, 141,  73, 20).tab(8) .text("Ok").flags(DefaultButton).on("Action"),
    decl("cmdCancel", Kind::PushButton, 225, 141,  73, 20).tab(9) .text("Cancel").flags(CancelButton).on("Action"),
    decl("txtInput",  Kind::EditField,  179,  84,  62, 20).tab(7) .align(Align::Center).flags(AcceptTabs),
    decl("lblTitle",  Kind::Label,       20,  22, 381, 25).tab(6) .text("lblTitle").align(Align::Center),
};
// clang-format on

} // namespace

frmInput::frmInput()
{
    setWindowModality(Qt::ApplicationModal);
}

frmInput::~frmInput() = default;

STUDIARY_WINDOW(frmInput);

FrameDecl frmInput::frame() const
{
    return {.title = "Tessarine Software",
            .width = 421,
            .height = 190,
            .resizable = false,
            .closeBox = true,
            .minimizeBox = true,
            .zoomBox = false};
}

QList<std::span<const ControlDecl>> frmInput::declarations() const
{
    return {kControls};
}

QList<HandlerEntry> frmInput::handlers()
{
    return {STUDIARY_HANDLER(cmdOK_Action), STUDIARY_HANDLER(cmdCancel_Action)};
}

void frmInput::serve(Test test)
{
    m_test = test;
    setText(u"txtTrace", test == Test::Chapter     ? QStringLiteral("1")
                         : test == Test::WholeBank ? QStringLiteral("2")
                                                   : QString());
}

void frmInput::Event_Open()
{
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        adjustSize();
        move(screen->geometry().center() - rect().center());
    }
    if (QWidget *field = control(u"txtInput"))
        field->setFocus();
}

void frmInput::cmdOK_Action()
{
    // The prompt stays, with the count typed, while another program holds the bank.
    if (const QString why = app::connectAfterStart(QVR1D); !why.isEmpty()) {
        dialogs().notice(QStringLiteral("The random test was not drawn: ") + why);
        return;
    }
    if (QWidget *field = control(u"txtInput"))
        field->setFocus();
    const QString count = text(u"txtInput");
    if (count.isEmpty())
        return;
    if (!data::isNumeric(count)) {
        dialogs().notice(QString::fromLatin1(study::sets::kNumericValue));
        return;
    }
    // A draw of no question would leave the student an empty set in place of the one studied.
    if (study::sets::countFromText(count) < 1) {
        dialogs().notice(QString::fromLatin1(study::sets::kCountBelowOne));
        return;
    }
    // Without a test to serve the prompt does nothing, rather than draw one nobody asked for.
    if (m_test == Test::None)
        return;
    // The look at the bank before this Ok brought the study window's chapter in step
    // with the bank; a visit it ended has nothing left to draw for.
    frmMain *study = existing<frmMain>();
    if (!study) {
        closeWindow();
        return;
    }
    study->takeRandomCount(count);
    if (m_test == Test::Chapter)
        study->CallRandomChapter();
    else
        study->CallRandomAll();
    closeWindow();
}

void frmInput::cmdCancel_Action()
{
    closeWindow();
}

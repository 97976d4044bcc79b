#include "study_stand_in.h"

#include "contents/frm_contents.h"
#include "contents/study_window.h"
#include "platform/registry.h"
#include "platform/window_classes.h"

using namespace platform;

QStringList frmStudyStandIn::log;

namespace {
constexpr ControlDecl kControls[] = {
    {.name = "txtK", .kind = Kind::EditField, .visible = false},
    {.name = "cmdReport", .kind = Kind::PushButton, .visible = false, .events = "Action"},
    {.name = "cmdReport2", .kind = Kind::PushButton, .visible = false, .events = "Action"},
};
} // namespace

void frmStudyStandIn::install()
{
    log.clear();
    contents::setStudyWindowAccess([]() -> Form & { return form<frmStudyStandIn>(); },
                                   []() -> Form * { return existing<frmStudyStandIn>(); },
                                   [](Form &window, study::Request request) {
                                       // The reports run as the real window runs them: as its buttons'
                                       // handlers.
                                       if (request == study::Request::ResultsReport)
                                           window.press(u"cmdReport");
                                       else if (request == study::Request::WrongAnswersReport)
                                           window.press(u"cmdReport2");
                                   });
}

STUDIARY_WINDOW(frmStudyStandIn);

FrameDecl frmStudyStandIn::frame() const
{
    return {.title = "Study", .width = 200, .height = 100};
}

QList<std::span<const ControlDecl>> frmStudyStandIn::declarations() const
{
    return {kControls};
}

QList<HandlerEntry> frmStudyStandIn::handlers()
{
    return {STUDIARY_HANDLER(cmdReport_Action), STUDIARY_HANDLER(cmdReport2_Action)};
}

void frmStudyStandIn::record(const QString &what)
{
    log << what + QLatin1Char(':') + text(u"txtK");
}

void frmStudyStandIn::Event_Open()
{
    setText(u"txtK", form<frmContents>().text(u"txtK"));
    record(QStringLiteral("open"));
}

void frmStudyStandIn::cmdReport_Action()
{
    record(QStringLiteral("cmdReport"));
}
void frmStudyStandIn::cmdReport2_Action()
{
    record(QStringLiteral("cmdReport2"));
}

#include "study_stand_in.h"

#include "contents/frm_contents.h"
#include "contents/study_window.h"
#include "data/statements.h"
#include "data/values.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "platform/timer.h"

using namespace platform;

QStringList frmStudyStandIn::log;

namespace {
constexpr ControlDecl kControls[] = {
    {.name = "txtK", .kind = Kind::EditField, .visible = false},
    {.name = "txtCorrect", .kind = Kind::EditField, .text = "0", .visible = false},
    {.name = "txtQNUM", .kind = Kind::EditField, .text = "1", .visible = false},
    {.name = "cmdExit",
     .kind = Kind::PushButton,
     .width = 60,
     .height = 20,
     .text = "Exit",
     .events = "Action"},
    {.name = "cmdUnanswered", .kind = Kind::PushButton, .visible = false, .events = "Action"},
    {.name = "cmdElephant", .kind = Kind::PushButton, .visible = false, .events = "Action"},
    {.name = "cmdResume3", .kind = Kind::PushButton, .visible = false, .events = "Action"},
    {.name = "cmdFindFast", .kind = Kind::PushButton, .visible = false, .events = "Action"},
    {.name = "cmdResume2", .kind = Kind::PushButton, .visible = false, .events = "Action"},
    {.name = "cmdReport", .kind = Kind::PushButton, .visible = false, .events = "Action"},
    {.name = "cmdReport2", .kind = Kind::PushButton, .visible = false, .events = "Action"},
    {.name = "Timer6", .kind = Kind::Timer, .events = "Action", .period = 0},
};
} // namespace

void frmStudyStandIn::install()
{
    contents::setStudyWindowAccess([]() -> Form & { return form<frmStudyStandIn>(); },
                                   []() -> Form * { return existing<frmStudyStandIn>(); });
}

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
    return {STUDIARY_HANDLER(cmdExit_Action),     STUDIARY_HANDLER(cmdUnanswered_Action),
            STUDIARY_HANDLER(cmdElephant_Action), STUDIARY_HANDLER(cmdResume3_Action),
            STUDIARY_HANDLER(cmdFindFast_Action), STUDIARY_HANDLER(cmdResume2_Action),
            STUDIARY_HANDLER(cmdReport_Action),   STUDIARY_HANDLER(cmdReport2_Action),
            STUDIARY_HANDLER(Timer6_Action)};
}

void frmStudyStandIn::record(const QString &what)
{
    log << what + QLatin1Char(':') + text(u"txtK");
}

qint64 frmStudyStandIn::count(const QString &sql)
{
    return m_db.select(sql).recordCount();
}

void frmStudyStandIn::backToContents()
{
    form<frmContents>().show();
    closeWindow();
}

void frmStudyStandIn::Event_Open()
{
    m_db.open(Paths::databaseFile());
    setText(u"txtK", form<frmContents>().text(u"txtK"));
    record(QStringLiteral("open"));
    if (count(data::statements::chapterOrAll(text(u"txtK"))) == 0 &&
        !dialogs().confirm(QStringLiteral("There are no questions in Chapter ") + text(u"txtK") +
                           QStringLiteral(", would you like to add some?"))) {
        form<frmContents>().show();
        timer(u"Timer6")->setMode(TimerMode::Single);
    }
}

void frmStudyStandIn::Timer6_Action()
{
    press(u"cmdExit");
}

void frmStudyStandIn::cmdExit_Action()
{
    record(QStringLiteral("exit"));
    m_db.execute(QStringLiteral("UPDATE Settings1 SET Chapter = '") + data::EscapeSQLData(text(u"txtK")) +
                 QStringLiteral("', Correct = '") + text(u"txtCorrect") + QStringLiteral("'"));
    m_db.commit();
    frmContents &contents = form<frmContents>();
    contents.show();
    closeWindow();
    contents.GetScore();
    contents.press(u"cmdGet");
}

void frmStudyStandIn::cmdUnanswered_Action()
{
    record(QStringLiteral("cmdUnanswered"));
    const QString choice =
        data::isAll(form<frmContents>().text(u"txtK")) ? QStringLiteral("All") : text(u"txtK");
    if (count(data::statements::unanswered(choice)) == 0) {
        dialogs().notice(QStringLiteral("You have no unanswered questions currently stored."));
        backToContents();
    }
}

void frmStudyStandIn::cmdElephant_Action()
{
    record(QStringLiteral("cmdElephant"));
}
void frmStudyStandIn::cmdResume3_Action()
{
    record(QStringLiteral("cmdResume3"));
}
void frmStudyStandIn::cmdFindFast_Action()
{
    log << QStringLiteral("cmdFindFast:") + form<frmContents>().text(u"txtQuestion");
}
void frmStudyStandIn::cmdReport_Action()
{
    record(QStringLiteral("cmdReport"));
}
void frmStudyStandIn::cmdReport2_Action()
{
    record(QStringLiteral("cmdReport2"));
}

void frmStudyStandIn::cmdResume2_Action()
{
    record(QStringLiteral("cmdResume2"));
    if (!dialogs().confirm(QStringLiteral("Are you sure you would like to resume the last saved test? "))) {
        backToContents();
        return;
    }
    setText(u"txtK",
            m_db.select(QStringLiteral("select Chapter from Settings1")).field(QStringLiteral("Chapter")));
    record(QStringLiteral("resumed"));
}

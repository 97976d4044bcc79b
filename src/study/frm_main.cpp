#include "study/frm_main.h"

#include "platform/window_classes.h"
#include "study/window/layout.h"

#include <QPointer>
#include <QScopedValueRollback>

#include <optional>

frmMain::frmMain() = default;
frmMain::~frmMain() = default;

STUDIARY_WINDOW(frmMain);

platform::FrameDecl frmMain::frame() const
{
    return studywindow::frame;
}

QList<std::span<const platform::ControlDecl>> frmMain::declarations() const
{
    return studywindow::regions();
}

std::span<const platform::MenuDecl> frmMain::menu() const
{
    return studywindow::MenuBar2;
}

namespace {

// What the student's action comes before; none for what only shows or times the
// question (the stopwatch, speech, type, colours, pictures, the lists' pointing).
std::optional<frmMain::BankUse> bankUseOf(const QString &handler)
{
    static const QStringList answers = {QStringLiteral("optA_Action"), QStringLiteral("optB_Action"),
                                        QStringLiteral("optC_Action"), QStringLiteral("optD_Action"),
                                        QStringLiteral("cmdAnswer_Action")};
    static const QStringList stores = {QStringLiteral("cmdExit_Action"), QStringLiteral("cmdSave_Action"),
                                       QStringLiteral("cmdSave2_Action"), QStringLiteral("cmdUpdate_Action"),
                                       QStringLiteral("cmdClone_Action")};
    static const QStringList viewOnly = {
        QStringLiteral("cmdRead_Action"), QStringLiteral("cmdStop_Action"),
        QStringLiteral("cmdPicture_Action"), QStringLiteral("cmdVideo_Action"),
        QStringLiteral("cmdTeach2_Action"), QStringLiteral("cmdOk_Action"),
        QStringLiteral("cmdDefaults_Action"), QStringLiteral("cmdColor_Action"),
        QStringLiteral("cmdReset_Action"), QStringLiteral("cmdHelp_Action"),
        QStringLiteral("cmdAnswer2_Action"), QStringLiteral("cmdCheat_Action"),
        // Dialogs that write into the question shown later, over the version shown:
        // their own guarded write meets another program's change and asks.
        QStringLiteral("cmdImage_Action"), QStringLiteral("cmdTeach_Action")};
    if (answers.contains(handler))
        return frmMain::BankUse::Answer;
    if (stores.contains(handler))
        return frmMain::BankUse::Store;
    // The chapter box follows the bank itself: the follow names the visit's chapter
    // in the box again, over the student's choice, which must be read first.
    if (handler == QLatin1String("cmb1_Change"))
        return std::nullopt;
    if (!handler.endsWith(QLatin1String("_Action")) || handler.startsWith(QLatin1String("Timer")) ||
        handler.startsWith(QLatin1String("_Options")) || handler.startsWith(QLatin1String("_Help")) ||
        viewOnly.contains(handler))
        return std::nullopt;
    return frmMain::BankUse::Move;
}

} // namespace

QList<platform::HandlerEntry> frmMain::handlers()
{
    QList<platform::HandlerEntry> all =
        handlersOfQuestionPanels() + handlersOfToolsAndSessions() + handlersOfMenu();
    // Every action of the student that moves, answers, stores or reads a set again
    // first looks whether another connection committed since the set was read.
    for (platform::HandlerEntry &entry : all) {
        const std::optional<BankUse> use = bankUseOf(entry.name);
        auto *action = std::get_if<platform::VoidHandler>(&entry.fn);
        if (!use || !action)
            continue;
        // Save Session tells its outcome in any case, so questions found gone on
        // its way are said in the same notice.
        const bool tellsOutcome = entry.name == QLatin1String("cmdClone_Action");
        entry.fn =
            platform::VoidHandler([inner = std::move(*action), use = *use, tellsOutcome](platform::Form *f) {
                auto *w = static_cast<frmMain *>(f);
                const QPointer<frmMain> alive(w);
                // A road pressed by another road runs inside the outer one's hold.
                const bool outermost = w->m_roadDepth == 0;
                {
                    const QScopedValueRollback<int> depth(w->m_roadDepth, w->m_roadDepth + 1);
                    const QScopedValueRollback<bool> hold(
                        w->m_holdFollowNotice, w->m_holdFollowNotice || w->setMayNotMove() || tellsOutcome);
                    if (w->followBank(use))
                        inner(f);
                }
                if (alive && outermost)
                    w->tellHeldNotice();
            });
    }
    return all;
}

void frmMain::completeControls()
{
    completeFieldsAndLists();
}

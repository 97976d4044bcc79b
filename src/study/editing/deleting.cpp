#include "study/frm_main.h"

#include "contents/frm_contents.h"
#include "platform/services.h"
#include "platform/write_notice.h"

// Delete: the student confirms, the visit deletes the question shown
// (study/visit_deleting.cpp), and the window shows what it left.

void frmMain::cmdDelete_Action()
{
    study::ShownDeleteAsk ask = m_visit.askDeleteShown();
    if (refused(ask.refusal))
        return;
    // Yes deletes the version the question was asked over: changed meanwhile, the
    // student is told, sees it as stored now and is asked again; deleted meanwhile,
    // nothing is left to ask.
    while (ask.asks &&
           platform::dialogs().confirm(QStringLiteral("Do you really want to delete this question? "),
                                       platform::Dialogs::Default::No)) {
        if (showDeleted(m_visit.deleteShown(QVR1D)) != study::ShownDeleted::Result::Changed)
            break;
        ask = m_visit.askDeleteShown();
    }

    // Only a set with no question left asks for new ones: a question that could not
    // be read leaves the fields empty too.
    if (rs.recordCount() > 0)
        return;
    if (platform::dialogs().confirm(study::emptyChapterQuestion(m_visit.scope().chapter()))) {
        setText(u"txtChapter", m_visit.scope().chapter());
        press(u"cmdNew");
        if (QWidget *field = control(u"txtQuestion"))
            field->setFocus();
    } else {
        // The visit ends as every visit ends: its counters are kept as the last test.
        cmdExit_Action();
    }
}

study::ShownDeleted::Result frmMain::showDeleted(const study::ShownDeleted &deleted)
{
    using Result = study::ShownDeleted::Result;
    switch (deleted.result) {
    case Result::Nothing:
        return deleted.result;
    case Result::Changed:
        platform::dialogs().notice(afterHeldNotice(deleted.notice));
        [[fallthrough]];
    case Result::Gone:
        // The screen follows the bank: the question as stored now, or its set without
        // it (the look tells of a question deleted, in its own notice).
        followBank();
        return deleted.result;
    case Result::NotDeleted:
        stored(false, QStringLiteral("The deletion of the question"), deleted.reason);
        return deleted.result;
    case Result::Deleted:
        break;
    }
    stored(deleted.marksStored, platform::plural(QStringLiteral("The counted marks of this set")),
           deleted.marksReason);
    platform::wasRead(deleted.unreadReason.isEmpty(), QStringLiteral("The questions"), deleted.unreadReason);
    // Back to the position shown before the delete: its follower, or the last question.
    showPlace(deleted.row);
    countWholeBank();
    forgetShownAnswer();
    frmContents::markersChanged();
    return deleted.result;
}

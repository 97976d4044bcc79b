#include "study/frm_main.h"

#include "data/statements.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "platform/write_notice.h"

// The window's side of following the bank: the look before every input asks whether
// another connection committed, and the visit (study::Visit::followBank) follows the
// bank, or this program's own chapter change; the window shows what it decided.

namespace {

study::OwnChange ownChange(bool own, contents::ChapterChange change)
{
    if (!own)
        return study::OwnChange::None;
    switch (change) {
    case contents::ChapterChange::Renamed:
        return study::OwnChange::Renamed;
    case contents::ChapterChange::Merged:
        return study::OwnChange::Merged;
    case contents::ChapterChange::Deleted:
        return study::OwnChange::Deleted;
    }
    return study::OwnChange::None;
}

} // namespace

bool frmMain::bankChanged()
{
    if (m_visit.roads().following() || !QVR1D.isOpen())
        return false;
    ++m_bankLooks;
    const qint64 now = QVR1D.dataVersion();

    // The bank file replaced under the program is read again from the new file
    // (every connection follows it in dataVersion); told once for the whole run, by
    // the input whose look shows what the new file holds.
    if (data::Database::takeReplacedNotice())
        tellFromLook(QString::fromLatin1(data::kBankReplaced));

    // Unknown now (a writer is committing): the read that follows waits and meets it.
    return now >= 0 && now != rs.readAtVersion();
}

bool frmMain::followBank()
{
    if (!bankChanged())
        return true;
    // What the student saw and chose, to tell what the look changed under them.
    const study::LookMemory::Screen before = screenOfVisit();
    bool goOn = true;
    {
        const study::RoadNotices::LookBeforeRoad holds(m_visit.roads());
        goOn = followVisit({});
        // What the student answers by is the version the set holds now, wherever the
        // screen's texts came from, unless typing keeps its own.
        if (goOn && !setMayNotMove() && !newQuestionPending() && standsOnShownQuestion()) {
            QStringList stored;
            for (const char *column : {"Question", "A", "B", "C", "D", "Answer", "Picture"})
                stored.append(rs.field(QLatin1String(column)));
            if (stored != answeredTexts()) {
                showPlace(rs.position());
                clearAnswerWidgets(false);
                showQuestionAids(false);
            }
        }
    }
    m_visit.look().looked(before, screenOfVisit(), platform::HandlerScope::shown(),
                          platform::HandlerScope::action());
    return goOn;
}

study::LookMemory::Screen frmMain::screenOfVisit() const
{
    return {
        shownId(),    newQuestionPending(), answeredTexts(), editableFieldTexts(), m_visit.scope().chapter(),
        text(u"cmb1")};
}

bool frmMain::answerMeetsReplacedQuestion()
{
    const study::LookMemory::Shown met =
        m_visit.look().answerMeets(platform::HandlerScope::shown(), shownId(), answeredTexts());
    if (met == study::LookMemory::Shown::Same)
        return false;
    m_visit.answers().refuseChoice();
    if (QWidget *option = control(u"optA"))
        platform::clearRadioGroup(option->parentWidget());
    setRadios(QChar());
    // A question left out is told by the notice of questions found gone.
    if (const QString notice = study::LookMemory::answerNotice(met); !notice.isEmpty())
        platform::dialogs().notice(afterHeldNotice(notice));
    return true;
}

void frmMain::followChapterChange(ChapterChange change, const QString &source, const QString &destination)
{
    if (!QVR1D.isOpen())
        return;
    followVisit({ownChange(true, change), source, destination, {}});
}

bool frmMain::followVisit(study::FollowAsked asked)
{
    const study::RoadNotices::Following busy(m_visit.roads());
    // The chapter field is the student's while editing: typed, or the shown question's.
    asked.chapterTyped = text(u"txtChapter");
    return showFollow(m_visit.followBank(QVR1D, asked));
}

bool frmMain::showFollow(const study::FollowOutcome &outcome)
{
    using Road = study::FollowOutcome::Road;
    using Fate = study::FollowVerdict::TypingFate;
    const study::FollowPlan &plan = outcome.plan;
    if (outcome.road == Road::Refused) {
        // Another program holds the bank: this program's own change is told, a look
        // before a road is not (the road's own read tells it).
        if (outcome.tellRefusal)
            platform::wasRead(false, QStringLiteral("The questions"), outcome.refusal);
        return true;
    }
    if (outcome.road == Road::Followed) {
        if (plan.visitChapter)
            showScope();
        if (plan.typingChapter)
            setText(u"txtChapter", *plan.typingChapter);
        listChapters(outcome.chapters);
    }
    if (outcome.countBank)
        countWholeBank();
    if (outcome.marksWritten)
        stored(outcome.marksStored, platform::plural(QStringLiteral("The counted marks of this set")),
               outcome.marksError);
    if (plan.set == study::FollowPlan::Set::Unread) {
        placeSet();
        return true;
    }

    if (plan.endsVisit) {
        // Exit asks first while typing waits; the student who stays keeps it and a
        // way to store it.
        leaveOnEmptySet(plan.notice);
        if (plan.typing == Fate::BecomesNew && isVisible()) {
            keepTypingAsNew(plan.chapterFieldOpens);
            placeSet();
        }
        return false;
    }
    tellFromLook(plan.notice);

    if (plan.show == study::FollowPlan::Show::AsStored) {
        // An answer given to what was shown before is not judged
        // (answerMeetsReplacedQuestion, after the look).
        showPlace(plan.row);
        clearAnswerWidgets(false);
        showQuestionAids(false);
        return true;
    }
    for (const study::FieldText &field : plan.fields)
        setText(field.field, field.text);
    placeSet();
    if (plan.typing == Fate::BecomesNew)
        keepTypingAsNew(plan.chapterFieldOpens);
    else if (plan.chapterFieldOpens && plan.typing == Fate::Stays)
        openChapterField();
    return true;
}

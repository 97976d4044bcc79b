#include "study/frm_main.h"

#include "platform/services.h"
#include "platform/write_notice.h"

// What every writer of the study window shares: which row the shown question is, the
// check of a question's fields as told, the question asked when another program
// changed the question meanwhile, and the writes of single columns into it.

namespace {

const QString kReplaceChanged = QStringLiteral("Another program changed this question since it was shown.  "
                                               "Replace the stored question with what is on screen?");

} // namespace

bool frmMain::standsOnShownQuestion() const
{
    return rs.hasCurrentRow() && m_visit.shown().isRow(rs.table(), rs.field(QStringLiteral("ID")));
}

bool frmMain::questionFieldsValid(bool emptyLevelPasses)
{
    return toldWrongField(
        study::checkQuestionFields(text(u"txtAnswer"), text(u"txtLevel"), emptyLevelPasses));
}

bool frmMain::toldWrongField(study::WrongField wrong)
{
    if (wrong == study::WrongField::None)
        return true;
    platform::dialogs().notice(afterHeldNotice(study::wrongFieldNotice(wrong)));
    if (QWidget *field = control(wrong == study::WrongField::Answer ? u"txtAnswer" : u"txtLevel"))
        field->setFocus();
    return false;
}

study::Updating frmMain::updateAsked(study::UpdateRequest request)
{
    study::Updating out = m_visit.update(QVR1D, request);
    if (out.result != study::Updating::Result::Changed)
        return out;
    request.replace = platform::dialogs().confirm(kReplaceChanged, platform::Dialogs::Default::No);
    return m_visit.update(QVR1D, request);
}

bool frmMain::storeIntoShownQuestion(const QList<QPair<QString, QString>> &values, const QString &what)
{
    using Result = study::Updating::Result;
    study::UpdateRequest request;
    request.columns = values;
    request.wholeQuestion = false;
    request.notDone = what + QStringLiteral(" was not stored");
    const study::Updating out = updateAsked(std::move(request));
    if (out.result == Result::Refused)
        return !refused(out.notice);
    if (out.result == Result::NoQuestion) {
        platform::dialogs().notice(QStringLiteral("There is no stored question on screen to update."));
        return false;
    }
    return stored(out.result == Result::Updated, what, out.error);
}

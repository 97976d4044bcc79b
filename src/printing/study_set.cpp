#include "printing/study_set.h"

#include "study/frm_main.h"

namespace printing {

bool editPending(const frmMain &study)
{
    return study.setMayNotMove();
}

bool takeSet(frmMain &study, data::RecordSet rows)
{
    // A report with no rows to show (no wrong answers) leaves the visit its set:
    // an empty set would hide questions the bank still holds.
    if (editPending(study) || rows.recordCount() == 0)
        return false;
    study.rs = std::move(rows);
    study.beginSet();
    return true;
}

void showFirstQuestion(frmMain &study)
{
    if (!editPending(study))
        study.showFirstQuestion(false);
}

} // namespace printing

#include "printing/study_set.h"

#include "study/frm_main.h"

namespace printing {

bool editPending(const frmMain &study)
{
    return study.setMayNotMove();
}

bool takeSet(frmMain &study, data::RecordSet rows)
{
    if (editPending(study))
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

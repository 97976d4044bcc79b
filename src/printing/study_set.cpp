#include "printing/study_set.h"

#include "platform/controls.h"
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
    showFirstQuestion(study);
    if (auto *progress = study.ctl<platform::ProgressBar>(u"ProgressBar1"))
        progress->setRawMaximum(study.rs.recordCount());
    return true;
}

void showFirstQuestion(frmMain &study)
{
    if (!editPending(study))
        study.showFirstQuestion(false);
}

} // namespace printing

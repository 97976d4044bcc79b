#include "printing/study_set.h"

#include "study/frm_main.h"

namespace printing {

bool editPending(const frmMain &study)
{
    return study.setMayNotMove();
}

bool takeSet(frmMain &window, data::RecordSet rows)
{
    // The visit decides: no rows, or typing that waits, leave it its set.
    return window.perform(study::ReportRows{std::move(rows)}).next == study::SetOutcome::Next::Begin;
}

void showFirstQuestion(frmMain &study)
{
    if (!editPending(study))
        study.showFirstQuestion(false);
}

} // namespace printing

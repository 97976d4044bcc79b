#include "monkey/study_invariants.h"

#include "platform/registry.h"
#include "study/frm_main.h"

namespace monkey {

namespace {

// Enabled and shown within its window: the student can press it.
bool pressable(const frmMain &w, QStringView name)
{
    const QWidget *button = w.control(name);
    return button && button->isVisibleTo(&w) && button->isEnabled();
}

} // namespace

QList<Breach> studyWindowBreaches()
{
    QList<Breach> breaches;
    const frmMain *w = platform::existing<frmMain>();
    if (!w)
        return breaches;
    if (w->rs.recordCount() > 0) {
        bool setOk = false;
        bool countOk = false;
        const int position = w->text(u"txtSet").toInt(&setOk);
        const int count = w->text(u"txtCount").toInt(&countOk);
        if (!setOk || !countOk || position < 1 || position > count)
            breaches.append({QStringLiteral("position"),
                             QStringLiteral("the study window stands at position \"%1\" of a set of \"%2\"")
                                 .arg(w->text(u"txtSet"), w->text(u"txtCount"))});
    }
    if (w->isVisible() && w->setMayNotMove()) {
        const QStringView store = w->newQuestionPending() ? u"cmdSave" : u"cmdSave2";
        if (!pressable(*w, u"cmdExit") && !pressable(*w, store))
            breaches.append(
                {QStringLiteral("way out"),
                 QStringLiteral("typing waits to be stored, yet neither Exit nor %1 can be pressed")
                     .arg(w->newQuestionPending() ? QStringLiteral("Save") : QStringLiteral("Update"))});
    }
    return breaches;
}

} // namespace monkey

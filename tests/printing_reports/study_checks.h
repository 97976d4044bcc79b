#pragma once

#include "platform/controls.h"
#include "study/frm_main.h"

#include <QTest>

namespace testing {

// The study window holds count questions and shows the first of them, in step
// with its position: position 1, marks on their first row, progress sized to the set.
inline void verifyShowsFirst(frmMain &w, int count, const QString &question)
{
    QCOMPARE(w.rs.recordCount(), count);
    QCOMPARE(w.text(u"txtCount"), QString::number(count));
    QCOMPARE(w.rs.position(), 0);
    QCOMPARE(w.wq.position(), 0);
    QCOMPARE(w.text(u"txtSet"), QStringLiteral("1"));
    QCOMPARE(w.ctl<platform::ProgressBar>(u"ProgressBar1")->rawMaximum(), count);
    QCOMPARE(w.text(u"txtQuestion"), question);
}

} // namespace testing

/*
 * Reads what a study visit has counted, from both the study window's counter boxes and the bank's
 * Mark and Settings1 tables, so cases can compare the two as short strings.
 */
#include "support/visit_probe.h"

#include "platform/registry.h"
#include "study/frm_main.h"
#include "support/program_fixture.h"

#include <QTest>

namespace testing {

QString visitCounters(const frmMain &w)
{
    return w.text(u"txtCorrect") + '|' + w.text(u"txtIncorrect") + '|' + w.text(u"txtCount1");
}

void takeCounters(frmMain &w, const QString &right, const QString &wrong, const QString &answered,
                  const QString &score)
{
    // The visit takes score before answered, the reverse of this helper's parameter order.
    // showCounters then puts the new values on screen.
    w.m_visit.answers().takeLastTest(right, wrong, score, answered);
    w.showCounters();
}

QString countedMarks(const ProgramFixture &program)
{
    return program.rows(QStringLiteral("select ID from Mark where XX = 'X' order by ID")).join(',');
}

QString exitAndStored(frmMain &w, const ProgramFixture &program)
{
    QWidget *exit = w.control(u"cmdExit");
    if (!exit || !exit->isVisible() || !exit->isEnabled())
        return QStringLiteral("<no Exit>");
    QTest::mouseClick(exit, Qt::LeftButton);
    // Waits up to QTest's default timeout for the study window to be gone before the bank is read,
    // so the stored values are the ones Exit wrote.
    if (!QTest::qWaitFor([] { return !platform::existing<frmMain>(); }))
        return QStringLiteral("<not left>");
    return program.cell(QStringLiteral("select Correct || '|' || Incorrect || '|' || Count from Settings1"));
}

} // namespace testing

#include "study/frm_main.h"

#include "data/values.h"
#include "platform/services.h"

#include <QHash>

// The numbering repairs: question numbers or bank numbers 1..N in the order of
// the current set, each row committed by itself.

void frmMain::_RenumberQuestions_Action()
{
    // Question numbers count within a chapter: over the whole bank each
    // chapter is numbered by itself, rather than every chapter losing its numbers.
    const bool all = data::isAll(text(u"txtK"));
    QHash<QString, int> counters;
    int counter = 0;
    for (rs.moveFirst(); !rs.atEnd(); rs.moveNext()) {
        rs.edit();
        const int n = all ? ++counters[data::upperAscii(rs.field(QStringLiteral("Chapter")))] : ++counter;
        setText(u"txtQNUM", data::format0(n));
        rs.setField(QStringLiteral("QNUM"), text(u"txtQNUM").trimmed());
        rs.update();
        QVR1D.commit();
    }
    if (all)
        ReloadDatabase();
    else
        ReloadChapter();
}

void frmMain::_RenumberDatabase_Action()
{
    platform::cursor().setWait(true);
    int counter = 0;
    for (rs.moveFirst(); !rs.atEnd(); rs.moveNext()) {
        rs.edit();
        setText(u"txtCall", data::format0(++counter));
        rs.setField(QStringLiteral("Call"), text(u"txtCall").trimmed());
        rs.update();
        QVR1D.commit();
    }
    rs.moveFirst();
    UpdateDisplay();
    platform::cursor().setWait(false);
    ReloadDatabase();
}

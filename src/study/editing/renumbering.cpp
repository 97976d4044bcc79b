#include "study/frm_main.h"

#include "data/transaction.h"
#include "data/values.h"
#include "platform/services.h"

#include <QHash>

// The numbering repairs: question numbers or bank numbers 1..N in the order of
// the current set, all rows as one change: after a crash the set is wholly
// renumbered or not at all, never left with duplicates and gaps.

namespace {

// Writes number(row) into column of every row of the set through field, in set order.
template <class Number>
bool renumber(frmMain &w, const QString &column, const char16_t *field, Number number, QString *error)
{
    data::Transaction change(w.QVR1D);
    if (!change.begun()) {
        *error = change.lastError();
        return false;
    }
    for (w.rs.moveFirst(); !w.rs.atEnd(); w.rs.moveNext()) {
        bool ok = w.rs.edit();
        w.setText(field, data::format0(number(w.rs)));
        ok = ok && w.rs.setField(column, w.text(field).trimmed()) && w.rs.update();
        if (!ok) {
            *error = w.rs.lastError();
            return false;
        }
    }
    if (!change.commit()) {
        *error = change.lastError();
        return false;
    }
    return true;
}

} // namespace

void frmMain::_RenumberQuestions_Action()
{
    if (refusedWhileNew(QStringLiteral("Nothing was renumbered")))
        return;
    // Question numbers count within a chapter: over the whole bank each
    // chapter is numbered by itself, rather than every chapter losing its numbers.
    const bool all = data::isAll(text(u"txtK"));
    QHash<QString, int> counters;
    int counter = 0;
    QString error;
    const bool ok = renumber(
        *this, QStringLiteral("QNUM"), u"txtQNUM",
        [&](const data::RecordSet &row) {
            return all ? ++counters[data::upperAscii(row.field(QStringLiteral("Chapter")))] : ++counter;
        },
        &error);
    stored(ok, QStringLiteral("The renumbering of the question numbers"), error);
    if (all)
        ReloadDatabase();
    else
        ReloadChapter();
}

void frmMain::_RenumberDatabase_Action()
{
    if (refusedWhileNew(QStringLiteral("Nothing was renumbered")))
        return;
    platform::cursor().setWait(true);
    int counter = 0;
    QString error;
    const bool ok = renumber(
        *this, QStringLiteral("Call"), u"txtCall", [&](const data::RecordSet &) { return ++counter; },
        &error);
    rs.moveFirst();
    UpdateDisplay();
    platform::cursor().setWait(false);
    stored(ok, QStringLiteral("The renumbering of the bank numbers"), error);
    ReloadDatabase();
}

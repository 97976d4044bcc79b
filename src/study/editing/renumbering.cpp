#include "study/frm_main.h"

#include "data/statements.h"
#include "data/transaction.h"
#include "data/values.h"
#include "platform/services.h"

#include <QHash>
#include <QSet>

// The numbering repairs: question numbers or bank numbers 1..N in the order of
// the current set, all rows as one change: after a crash the set is wholly
// renumbered or not at all, never left with duplicates and gaps.

namespace {

// Writes number(row) into column of every row of the set through field, in set order.
// With a statement the set is read again by it first, within the change: numbers
// given over the rows as stored, not over a set another program changed since.
template <class Number>
bool renumber(frmMain &w, const QString &column, const char16_t *field, Number number, QString *error,
              const QString &readAgain = QString())
{
    data::Transaction change(w.QVR1D);
    if (!change.begun()) {
        *error = change.lastError();
        return false;
    }
    if (!readAgain.isEmpty()) {
        data::RecordSet rows = w.QVR1D.select(readAgain);
        if (!w.QVR1D.lastError().isEmpty()) {
            *error = w.QVR1D.lastError();
            return false;
        }
        w.rs = std::move(rows);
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
    if (refusedWhileEditing(QStringLiteral("Nothing was renumbered")))
        return;
    QString error;
    const bool ok = rs.table().compare(QLatin1String("Questions"), Qt::CaseInsensitive) == 0
                        ? renumberChaptersOfSet(&error)
                        : renumber(
                              *this, QStringLiteral("QNUM"), u"txtQNUM",
                              [counter = 0](const data::RecordSet &) mutable { return ++counter; }, &error);
    stored(ok, QStringLiteral("The renumbering of the question numbers"), error);
    if (data::isAll(text(u"txtK")))
        ReloadDatabase();
    else
        ReloadChapter();
    showSetReadAgain();
}

void frmMain::showSetReadAgain()
{
    // The same questions of the same visit, in table order now: what was counted
    // stays counted wherever it stands.
    showPlace(0);
    clearAnswerWidgets(false);
    showQuestionAids(false);
}

// A question is found by its number within its chapter, so numbers are given per
// chapter, and to every question of a chapter the set touches: the set's own rows
// first, in set order, then the chapter's other rows in table order. For a set that
// is one chapter this is the set order; for a review set, a search or the whole bank
// no chapter is left with two questions of one number.
bool frmMain::renumberChaptersOfSet(QString *error)
{
    QStringList chapters;            // in the order the set first names them
    QHash<QString, QStringList> ids; // by upper-cased chapter: the set's rows, in set order
    for (rs.moveFirst(); !rs.atEnd(); rs.moveNext()) {
        const QString chapter = rs.field(QStringLiteral("Chapter"));
        QStringList &rows = ids[data::upperAscii(chapter)];
        if (rows.isEmpty())
            chapters << chapter;
        rows << rs.field(QStringLiteral("ID"));
    }
    data::Transaction change(QVR1D);
    if (!change.begun()) {
        *error = change.lastError();
        return false;
    }
    for (const QString &chapter : chapters) {
        const QStringList &first = ids.value(data::upperAscii(chapter));
        data::RecordSet rows = QVR1D.select(data::statements::chapterSet(chapter));
        // Only the chapter's rows as stored now: a question another program deleted
        // since the set was read takes no number.
        QSet<QString> stored;
        for (rows.moveFirst(); !rows.atEnd(); rows.moveNext())
            stored.insert(rows.field(QStringLiteral("ID")));
        QHash<QString, int> number;
        for (const QString &id : first) {
            if (stored.contains(id))
                number.insert(id, int(number.size()) + 1);
        }
        for (rows.moveFirst(); !rows.atEnd(); rows.moveNext()) {
            const QString id = rows.field(QStringLiteral("ID"));
            if (!number.contains(id))
                number.insert(id, int(number.size()) + 1);
            if (!writeRow(rows, {{QStringLiteral("QNUM"), data::format0(number.value(id))}}, error))
                return false;
        }
    }
    if (!change.commit()) {
        *error = change.lastError();
        return false;
    }
    return true;
}

void frmMain::_RenumberDatabase_Action()
{
    if (refusedWhileEditing(QStringLiteral("Nothing was renumbered")))
        return;
    platform::cursor().setWait(true);
    int counter = 0;
    QString error;
    const bool ok = renumber(
        *this, QStringLiteral("Call"), u"txtCall", [&](const data::RecordSet &) { return ++counter; }, &error,
        data::statements::wholeBank());
    platform::cursor().setWait(false);
    stored(ok, QStringLiteral("The renumbering of the bank numbers"), error);
    // Read again: a refused renumbering rolled back numbers the set had taken.
    ReloadDatabase();
    showSetReadAgain();
}

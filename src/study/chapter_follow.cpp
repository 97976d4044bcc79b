#include "study/frm_main.h"

#include "data/statements.h"
#include "data/transaction.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/services.h"

#include <QSignalBlocker>

// The study window follows the chapter changes this program makes in the table
// of contents (contents::tellStudyWindow). Its set holds each question's chapter
// and number as read; after a rename, a merge or a delete those are no longer
// the bank's, and a move would take the renamed questions for questions another
// program replaced. So the set is read again by ID, in its own order, at once.

namespace {

// Chapters are matched ignoring letter case, as the bank's statements match them.
bool isChapter(const QString &name, const QString &upper)
{
    return data::upperAscii(name) == upper;
}

} // namespace

bool frmMain::rereadSetInOrder(int *droppedRows)
{
    QStringList ids;
    ids.reserve(rs.recordCount());
    data::RecordSet walk = rs;
    for (walk.moveFirst(); !walk.atEnd(); walk.moveNext())
        ids.append(QString::number(walk.field(QStringLiteral("ID")).toLongLong()));
    // json_each keeps the set's order, whatever order the rows have in the table.
    const QString statement = QStringLiteral("SELECT Questions.* FROM json_each('[") +
                              ids.join(QLatin1Char(',')) +
                              QStringLiteral("]') AS InSet JOIN Questions ON Questions.ID = InSet.value "
                                             "ORDER BY InSet.key");
    data::RecordSet set;
    if (!readSet(statement, &set))
        return false;

    // The old position of each row still stored.
    QList<int> kept;
    kept.reserve(set.recordCount());
    int old = 0;
    for (set.moveFirst(); !set.atEnd(); set.moveNext()) {
        const QString id = set.field(QStringLiteral("ID"));
        while (old < ids.size() && ids[old] != id)
            ++old;
        kept.append(old++);
    }
    *droppedRows = int(ids.size() - kept.size());

    if (*droppedRows > 0) {
        // Marks belong to positions: each kept question's mark moves with it, in one change.
        QStringList marks;
        for (wq.moveFirst(); !wq.atEnd(); wq.moveNext())
            marks.append(wq.field(QStringLiteral("XX")));
        QString error;
        bool ok = true;
        {
            data::Transaction change(QVR1D);
            ok = change.begun();
            if (!ok)
                error = change.lastError();
            wq.moveFirst();
            for (int i = 0; ok && i < marks.size(); ++i, wq.moveNext()) {
                const QString moved = i < kept.size() ? marks.value(kept[i]) : QString();
                if (moved != marks[i])
                    ok = writeRow(wq, {{QStringLiteral("XX"), moved}}, &error);
            }
            if (ok && !change.commit()) {
                ok = false;
                error = change.lastError();
            }
        }
        wq = QVR1D.select(data::statements::marks());
        if (!stored(ok, QStringLiteral("The counted marks of the questions after them"), error))
            return false;
    }
    set.moveFirst();
    rs = std::move(set);
    return true;
}

void frmMain::followChapterChange(ChapterChange change, const QString &source, const QString &destination)
{
    if (!QVR1D.isOpen())
        return;
    const QString upper = data::upperAscii(source);
    const bool deleted = change == ChapterChange::Deleted;

    // The choice that reloads, Update's return and Exit name: the chapter as it is now.
    if (isChapter(text(u"txtK"), upper))
        setText(u"txtK", deleted ? QString() : destination);
    if (auto *box = ctl<platform::ComboBox>(u"cmb1")) {
        // A choice made here by the program is no choice of the student's.
        const QSignalBlocker quiet(box);
        // A merged chapter stays in the bank, without questions.
        for (int i = box->count() - 1; i >= 0 && change != ChapterChange::Merged; --i) {
            if (!isChapter(box->itemText(i), upper))
                continue;
            if (deleted)
                box->removeItem(i);
            else
                box->setItemText(i, destination);
        }
        setText(u"cmb1", text(u"txtK"));
    }

    // Only a set of questions that holds the chapter is read again.
    if (rs.table().compare(QLatin1String("Questions"), Qt::CaseInsensitive) != 0)
        return;
    bool holdsChapter = false;
    data::RecordSet walk = rs;
    for (walk.moveFirst(); !walk.atEnd() && !holdsChapter; walk.moveNext())
        holdsChapter = isChapter(walk.field(QStringLiteral("Chapter")), upper);
    if (!holdsChapter)
        return;

    const bool onShown = standsOnShownQuestion();
    const int shownRow = rs.position();
    const QString shownChapter = onShown ? rs.field(QStringLiteral("Chapter")) : QString();
    const QString shownNumber = onShown ? rs.field(QStringLiteral("QNUM")) : QString();
    const data::RecordSet before = rs;
    int dropped = 0;
    if (!rereadSetInOrder(&dropped))
        return;
    // A deleted chapter is no chapter for Exit to store, typed under or not.
    if (deleted && isChapter(text(u"txtChapter"), upper))
        setText(u"txtChapter", QString());

    // The shown question's place now; a deleted one hands its place to its follower.
    int row = -1;
    int follower = 0;
    {
        data::RecordSet old = before;
        old.moveFirst();
        int oldRow = 0;
        for (rs.moveFirst(); !rs.atEnd(); rs.moveNext()) {
            const QString id = rs.field(QStringLiteral("ID"));
            while (!old.atEnd() && old.field(QStringLiteral("ID")) != id) {
                old.moveNext();
                ++oldRow;
            }
            if (oldRow < shownRow)
                ++follower;
            if (onShown && id == m_shownId)
                row = rs.position();
        }
    }
    setText(u"txtCount", data::format0(rs.recordCount()));
    if (auto *progress = ctl<platform::ProgressBar>(u"ProgressBar1"))
        progress->setRawMaximum(rs.recordCount());

    QString notice;
    if (dropped > 0)
        notice = deleted ? QStringLiteral("Chapter ") + source +
                               QStringLiteral(" was deleted: its questions are left out of this set (") +
                               data::format0(dropped) + QStringLiteral(").")
                         : data::format0(dropped) +
                               QStringLiteral(" questions of this set were deleted by another program; they "
                                              "are left out of it.");
    if (rs.recordCount() == 0) {
        // Nothing is left to study: the visit ends as Exit ends it.
        leaveOnEmptySet(notice);
        return;
    }
    if (!notice.isEmpty())
        platform::dialogs().notice(notice);

    if (row < 0)
        row = std::min(follower, rs.recordCount() - 1);
    if (!setMayNotMove()) {
        showPlace(row);
        return;
    }
    // Typing waits on screen: it stays, and only the question's own chapter and
    // number, where the student left them as shown, follow the bank.
    rs.moveToStored(row);
    setText(u"txtSet", data::format0(row + 1));
    wq.moveToFirst(QStringLiteral("ID"), text(u"txtSet"));
    if (!onShown || !standsOnShownQuestion())
        return;
    m_shownSet = rs;
    if (text(u"txtChapter").trimmed() == shownChapter.trimmed())
        setText(u"txtChapter", rs.field(QStringLiteral("Chapter")));
    if (text(u"txtQNUM").trimmed() == shownNumber.trimmed())
        setText(u"txtQNUM", rs.field(QStringLiteral("QNUM")));
}

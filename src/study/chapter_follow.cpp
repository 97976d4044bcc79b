#include "study/frm_main.h"

#include "data/statements.h"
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

bool frmMain::rereadSetInOrder(QList<int> *kept)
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
    kept->clear();
    kept->reserve(set.recordCount());
    int old = 0;
    for (set.moveFirst(); !set.atEnd(); set.moveNext()) {
        const QString id = set.field(QStringLiteral("ID"));
        while (old < ids.size() && ids[old] != id)
            ++old;
        kept->append(old++);
    }

    // Marks belong to positions: those of the questions that stay move up with them,
    // in the visit's own counts and in the table, once.
    std::vector<int> gone;
    for (int i = 0, k = 0; i < int(ids.size()); ++i) {
        if (k < kept->size() && kept->at(k) == i)
            ++k;
        else
            gone.push_back(i);
    }
    set.moveFirst();
    rs = std::move(set);
    if (!gone.empty())
        moveMarksUp(gone);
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
    const int before = rs.recordCount();
    QList<int> kept;
    if (!rereadSetInOrder(&kept))
        return;
    const int dropped = before - int(kept.size());
    if (dropped > 0)
        countWholeBank();
    // A deleted chapter is no chapter for Exit to store, typed under or not.
    if (deleted && isChapter(text(u"txtChapter"), upper))
        setText(u"txtChapter", QString());

    // The shown question's place now; a deleted one hands its place to its follower.
    int row = -1;
    int follower = 0;
    for (rs.moveFirst(); !rs.atEnd(); rs.moveNext()) {
        if (kept[rs.position()] < shownRow)
            ++follower;
        if (onShown && rs.field(QStringLiteral("ID")) == m_shownId)
            row = rs.position();
    }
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
    placeSet();
    if (!onShown || !standsOnShownQuestion())
        return;
    m_shownSet = rs;
    if (text(u"txtChapter").trimmed() == shownChapter.trimmed())
        setText(u"txtChapter", rs.field(QStringLiteral("Chapter")));
    if (text(u"txtQNUM").trimmed() == shownNumber.trimmed())
        setText(u"txtQNUM", rs.field(QStringLiteral("QNUM")));
}

#include "study/frm_main.h"

#include "data/statements.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "platform/write_notice.h"

#include <QHash>
#include <QScopedValueRollback>
#include <QSignalBlocker>

// The visit knows its questions by ID alone. Their chapter and numbers, the chapter
// the visit re-reads by, what its box lists and what Exit stores are the bank's, read
// again whenever another connection committed since the set was read (followBank) or
// this program's table of contents changed a chapter (followChapterChange): a rename
// or a merge is followed, a deletion leaves its questions out with one notice.

namespace {

// Chapters are matched ignoring letter case, as the bank's statements match them.
bool isChapter(const QString &name, const QString &upper)
{
    return data::upperAscii(name.trimmed()) == upper;
}

bool followsById(const data::RecordSet &set)
{
    return set.hasColumn(QStringLiteral("ID")) &&
           (set.table().compare(QLatin1String("Questions"), Qt::CaseInsensitive) == 0 ||
            set.table().compare(QLatin1String("Clone"), Qt::CaseInsensitive) == 0);
}

void standOn(data::RecordSet &set, int row)
{
    set.moveFirst();
    for (int i = 0; i < row && !set.atEnd(); ++i)
        set.moveNext();
}

// What tells a question's place from its content: these may change under it
// (rename, merge, renumbering) while it stays the same question.
bool isPlaceColumn(const QString &column)
{
    for (const char *place : {"Chapter", "QNUM", "Call"})
        if (column.compare(QLatin1String(place), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The visit's chapter as a later rename made it, when the set's rows still carry
// the name of before an earlier rename: a set kept as read while typing waited
// took only the visit's chapter over then. The one chapter of those rows that was
// renamed since is the visit's; with none or several nothing is guessed.
QString renamedFromRowsBefore(const data::RecordSet &old, const QHash<QString, QString> &became,
                              const QString &visitUpper)
{
    data::RecordSet walk = old;
    for (walk.moveFirst(); !walk.atEnd(); walk.moveNext())
        if (isChapter(walk.field(QStringLiteral("Chapter")), visitUpper))
            return QString();
    QString renamed;
    for (auto it = became.cbegin(); it != became.cend(); ++it) {
        if (isChapter(it.value(), it.key()))
            continue;
        if (!renamed.isEmpty() && !isChapter(renamed, data::upperAscii(it.value().trimmed())))
            return QString();
        renamed = it.value();
    }
    return renamed;
}

} // namespace

QString frmMain::deletedQuestionsNotice(const QString &number, const QString &chapter, int count)
{
    const QString name = QStringLiteral("Question ") + number + QStringLiteral(" of chapter ") + chapter;
    const int more = count - 1;
    if (more <= 0)
        return name + QStringLiteral(" was deleted by another program; it is left out of this set.");
    return name + QStringLiteral(" and ") + data::format0(more) +
           (more == 1 ? QStringLiteral(" more question was") : QStringLiteral(" more questions were")) +
           QStringLiteral(" deleted by another program; they are left out of this set.");
}

void frmMain::holdNotice(const QString &text)
{
    m_heldNotice = afterHeldNotice(text);
}

QString frmMain::afterHeldNotice(const QString &text)
{
    const QString held = std::exchange(m_heldNotice, QString());
    return held.isEmpty() ? text : text.isEmpty() ? held : held + QStringLiteral("  ") + text;
}

void frmMain::tellHeldNotice()
{
    if (!m_heldNotice.isEmpty())
        platform::dialogs().notice(std::exchange(m_heldNotice, QString()));
}

bool frmMain::followBank(BankUse use)
{
    if (m_following || !QVR1D.isOpen())
        return true;
    const qint64 now = QVR1D.dataVersion();

    // The bank file replaced under the program is read again from the new file
    // (every connection follows it in dataVersion); told once for the whole run.
    if (data::Database::takeReplacedNotice())
        platform::dialogs().notice(QString::fromLatin1(data::kBankReplaced));

    // Unknown now (a writer is committing): the read that follows waits and meets it.
    if (now < 0 || now == rs.readAtVersion())
        return true;
    return followSet(Follow{}, use);
}

void frmMain::followChapterChange(ChapterChange change, const QString &source, const QString &destination)
{
    if (!QVR1D.isOpen())
        return;
    followSet(Follow{true, change, source, destination}, BankUse::Move);
}

void frmMain::refillChapterBox()
{
    auto *box = ctl<platform::ComboBox>(u"cmb1");
    if (!box)
        return;
    const data::RecordSet chapters = QVR1D.select(data::statements::chapters());
    // A refused read keeps the list shown; the next look reads it again.
    if (QVR1D.lastError().isEmpty()) {
        QStringList names;
        for (data::RecordSet walk = chapters; !walk.atEnd(); walk.moveNext())
            names.append(walk.field(QStringLiteral("Chapter")));
        QStringList listed;
        for (int i = 0; i < box->count(); ++i)
            listed.append(box->itemText(i));
        // "All" and whatever else the box lists ahead of the chapters stay.
        const qsizetype first = listed.size() - qsizetype(chapters.recordCount()) > 0 &&
                                        data::isAll(listed.value(0)) && !names.contains(listed.value(0))
                                    ? 1
                                    : 0;
        if (listed.mid(first) != names) {
            // A choice made here by the program is no choice of the student's.
            const QSignalBlocker quiet(box);
            while (box->count() > first)
                box->removeItem(box->count() - 1);
            for (const QString &name : names)
                box->addRow(name);
        }
    }
    const QSignalBlocker quiet(box);
    setText(u"cmb1", text(u"txtK"));
}

bool frmMain::followSet(const Follow &follow, BankUse use)
{
    const QScopedValueRollback<bool> busy(m_following, true);
    const bool typing = setMayNotMove();
    const QString visitName = text(u"txtK");
    const QString visitUpper = data::upperAscii(visitName.trimmed());
    const bool visitIsAll = data::isAll(text(u"txtK"));

    // The set read again by ID, in its own order (json_each keeps it).
    const data::RecordSet old = rs;
    data::RecordSet fresh;
    bool reread = false;
    if (followsById(old) && old.recordCount() > 0) {
        QStringList ids;
        ids.reserve(old.recordCount());
        data::RecordSet walk = old;
        for (walk.moveFirst(); !walk.atEnd(); walk.moveNext())
            ids.append(QString::number(walk.field(QStringLiteral("ID")).toLongLong()));
        const QString table = old.table();
        fresh = QVR1D.select(QStringLiteral("SELECT ") + table + QStringLiteral(".* FROM json_each('[") +
                             ids.join(QLatin1Char(',')) + QStringLiteral("]') AS InSet JOIN ") + table +
                             QStringLiteral(" ON ") + table +
                             QStringLiteral(".ID = InSet.value ORDER BY InSet.key"));
        if (!QVR1D.lastError().isEmpty()) {
            // Another program holds the bank: this program's own change is told, a
            // look before a road is not (the road's own read tells it).
            if (follow.own)
                platform::wasRead(false, QStringLiteral("The questions"), QVR1D.lastError());
            return true;
        }
        reread = true;
    }

    // What each chapter of the set became: the chapter its questions carry now. A
    // question whose text and place both changed is another record that took the ID
    // of a deleted one (SQLite hands a deleted last ID to the next insert), unless its
    // call number stayed and its chapter is what its old chapter became (a rename
    // with a correction of its text).
    QHash<QString, QString> became;
    if (follow.own && follow.change != ChapterChange::Deleted)
        became.insert(data::upperAscii(follow.source.trimmed()), follow.destination);
    std::vector<int> kept;     // old row of each fresh row
    std::vector<bool> settled; // the fresh row is the same question for sure
    if (reread) {
        kept.reserve(size_t(fresh.recordCount()));
        data::RecordSet was = old;
        was.moveFirst();
        for (data::RecordSet now = fresh; !now.atEnd(); now.moveNext()) {
            const QString id = now.field(QStringLiteral("ID"));
            while (!was.atEnd() && was.field(QStringLiteral("ID")) != id)
                was.moveNext();
            kept.push_back(was.position());
            // A set that keeps no prints of its texts (0) cannot tell an edit from a
            // reused ID: its question is kept, since what the bank holds is never told
            // as deleted.
            const quint64 printWas = was.ownTextPrint();
            const quint64 printNow = now.ownTextPrint();
            const bool sameText = printWas == 0 || printNow == 0 || printWas == printNow;
            const bool samePlace =
                was.field(QStringLiteral("Chapter")) == now.field(QStringLiteral("Chapter")) &&
                was.field(QStringLiteral("Call")) == now.field(QStringLiteral("Call"));
            settled.push_back(sameText || samePlace);
            if (sameText || samePlace) {
                const QString from = data::upperAscii(was.field(QStringLiteral("Chapter")).trimmed());
                if (!became.contains(from))
                    became.insert(from, now.field(QStringLiteral("Chapter")));
            }
            was.moveNext();
        }
    }
    std::vector<int> reused; // fresh rows
    if (reread) {
        data::RecordSet was = old;
        data::RecordSet now = fresh;
        now.moveFirst();
        for (int k = 0; k < fresh.recordCount(); ++k, now.moveNext()) {
            if (settled[size_t(k)])
                continue;
            standOn(was, kept[size_t(k)]);
            const QString from = data::upperAscii(was.field(QStringLiteral("Chapter")).trimmed());
            const bool sameCall = was.field(QStringLiteral("Call")) == now.field(QStringLiteral("Call"));
            const auto to = became.constFind(from);
            const bool renamed = to == became.cend() || isChapter(now.field(QStringLiteral("Chapter")),
                                                                  data::upperAscii(to->trimmed()));
            if (!sameCall || !renamed)
                reused.push_back(k);
        }
    }

    // The old rows no longer in the set, and the first of them for the notice.
    std::vector<int> gone;
    if (reread) {
        std::vector<bool> stays(size_t(old.recordCount()), false);
        for (size_t k = 0; k < kept.size(); ++k)
            if (std::find(reused.begin(), reused.end(), int(k)) == reused.end())
                stays[size_t(kept[k])] = true;
        for (int i = 0; i < old.recordCount(); ++i)
            if (!stays[size_t(i)])
                gone.push_back(i);
        if (!reused.empty()) {
            fresh.leaveOut(reused);
            std::vector<int> keptNow;
            for (size_t k = 0; k < kept.size(); ++k)
                if (std::find(reused.begin(), reused.end(), int(k)) == reused.end())
                    keptNow.push_back(kept[k]);
            kept = std::move(keptNow);
        }
    }

    // The visit's chapter is the one its questions carry now.
    bool chapterGone = false;
    if (!visitIsAll && !visitUpper.isEmpty()) {
        if (follow.own && isChapter(follow.source, visitUpper)) {
            if (follow.change == ChapterChange::Deleted)
                chapterGone = true;
            else
                setText(u"txtK", follow.destination);
        } else if (const auto to = became.constFind(visitUpper); to != became.cend()) {
            if (*to != text(u"txtK"))
                setText(u"txtK", *to);
        } else if (const QString renamed = renamedFromRowsBefore(old, became, visitUpper);
                   !renamed.isEmpty() && chapterNoLongerInBank()) {
            setText(u"txtK", renamed);
        } else if (reread && fresh.recordCount() == 0) {
            // None of its questions is left: gone when the bank lists it no more.
            const data::RowCount listed =
                QVR1D.count(data::statements::chapterNamed(text(u"txtK").trimmed()));
            chapterGone = QVR1D.lastError().isEmpty() && listed.recordCount() == 0;
        }
        if (chapterGone)
            setText(u"txtK", QString());
        // A new question being typed under the visit's chapter goes on under its new name.
        if (!chapterGone && newQuestionPending() && text(u"txtK") != visitName &&
            isChapter(text(u"txtChapter"), visitUpper))
            setText(u"txtChapter", text(u"txtK"));
    }
    refillChapterBox();
    countWholeBank();

    if (!reread) {
        placeSet();
        return true;
    }

    // The question on screen: where it stands now, and whether more than its place changed.
    const bool onShown = standsOnShownQuestion();
    const int shownRow = rs.position();
    int row = -1;
    int follower = 0;
    {
        data::RecordSet now = fresh;
        now.moveFirst();
        for (int k = 0; k < fresh.recordCount(); ++k, now.moveNext()) {
            if (kept[size_t(k)] < shownRow)
                ++follower;
            if (onShown && now.field(QStringLiteral("ID")) == m_shownId)
                row = k;
        }
    }
    bool contentChanged = false;
    if (row >= 0) {
        data::RecordSet now = fresh;
        standOn(now, row);
        for (const QString &column : rs.columnNames())
            if (!isPlaceColumn(column) && rs.field(column) != now.field(column)) {
                contentChanged = true;
                break;
            }
    }

    if (typing && !follow.own && onShown)
        std::erase(gone, shownRow);

    // One notice for all that left the set.
    QString notice;
    if (!gone.empty()) {
        if (chapterGone || (follow.own && follow.change == ChapterChange::Deleted)) {
            data::RecordSet first = old;
            standOn(first, gone.front());
            notice = QStringLiteral("Chapter ") +
                     (follow.own ? follow.source : first.field(QStringLiteral("Chapter"))) +
                     QStringLiteral(" was deleted: its questions are left out of this set (") +
                     data::format0(int(gone.size())) + QStringLiteral(").");
        } else {
            data::RecordSet first = old;
            standOn(first, gone.front());
            const QString was = first.field(QStringLiteral("Chapter"));
            const QString now = became.value(data::upperAscii(was.trimmed()), was);
            notice = deletedQuestionsNotice(first.field(QStringLiteral("QNUM")), now.isEmpty() ? was : now,
                                            int(gone.size()));
        }
    }

    // Typing that waits keeps the version it was begun on: only a change of place is
    // taken over while it waits, so Update still asks before it replaces another
    // program's text.
    // Another program's change met while typing waits leaves the set's version of
    // the typed-over question as it was shown, so Update's guarded write and the
    // answer still meet that change and ask; only this program's own chapter change,
    // which asks nothing, is taken over at once.
    if (typing && (contentChanged || !follow.own)) {
        if (!gone.empty()) {
            rs.leaveOut(gone);
            moveMarksUp(gone);
            placeSet();
        }
    } else {
        rs = fresh;
        if (!gone.empty())
            moveMarksUp(gone);
    }
    if (chapterGone && follow.own) {
        // A deleted chapter is no chapter for Exit to store, typed under or not.
        if (isChapter(text(u"txtChapter"), data::upperAscii(follow.source.trimmed())))
            setText(u"txtChapter", QString());
    }

    if (rs.recordCount() == 0) {
        // Nothing is left to study: the visit ends as Exit ends it. Exit asks first
        // while typing waits; the student who stays keeps it and a way to store it.
        leaveOnEmptySet(notice);
        if (typing && isVisible()) {
            keepTypingAsNew();
            placeSet();
        }
        return false;
    }
    if (m_holdFollowNotice)
        holdNotice(notice);
    else if (!notice.isEmpty())
        platform::dialogs().notice(notice);

    if (row < 0)
        row = std::min(follower, rs.recordCount() - 1);
    if (typing && !follow.own) {
        // The question typed over stays where the set holds it.
        rs.moveToFirst(QStringLiteral("ID"), m_shownId);
        if (rs.atEnd())
            standOn(rs, std::min(row, rs.recordCount() - 1));
        placeSet();
        return true;
    }
    if (typing) {
        standOn(rs, std::min(row, rs.recordCount() - 1));
        placeSet();
        if (!onShown)
            return true;
        if (row < 0 || rs.field(QStringLiteral("ID")) != m_shownId) {
            // The stored question being edited is gone: the typing stays, to be saved
            // as a new question.
            if (storedEditPending())
                keepTypingAsNew();
            return true;
        }
        // Only the question's own place follows, where the student left it as shown.
        if (!contentChanged) {
            for (auto [field, column] : {std::pair{u"txtChapter", "Chapter"}, std::pair{u"txtQNUM", "QNUM"},
                                         std::pair{u"txtCall", "Call"}}) {
                const QString shown =
                    m_shownSet.hasCurrentRow() ? m_shownSet.field(QLatin1String(column)) : QString();
                if (text(field).trimmed() == shown.trimmed())
                    setText(field, rs.field(QLatin1String(column)));
            }
            m_shownSet = rs;
        }
        return true;
    }

    const bool shownGone = row < 0 || [&] {
        data::RecordSet now = rs;
        standOn(now, row);
        return now.field(QStringLiteral("ID")) != m_shownId;
    }();
    if (!onShown) {
        // Nothing stored is on screen (a new question begun): it stays.
        standOn(rs, row);
        placeSet();
        return true;
    }
    if (shownGone || contentChanged) {
        // Shown as stored now: the follower of a question that left, or another
        // program's version of the one shown.
        if (contentChanged && use == BankUse::Answer)
            platform::dialogs().notice(QStringLiteral(
                "Another program changed this question since it was shown, so the answer was not counted.  "
                "It is shown now as it is stored; please answer it again."));
        showPlace(row);
        clearAnswerWidgets(false);
        showQuestionAids(false);
        return use != BankUse::Answer;
    }
    // The same question: only its place is shown anew.
    standOn(rs, row);
    for (auto [field, column] :
         {std::pair{u"txtChapter", "Chapter"}, std::pair{u"txtQNUM", "QNUM"}, std::pair{u"txtCall", "Call"}})
        setText(field, rs.field(QLatin1String(column)));
    m_shownSet = rs;
    placeSet();
    return true;
}

void frmMain::keepTypingAsNew()
{
    // Nothing stored is left to update: what was typed can still be saved as a new
    // question under a chapter of the bank, or left by Exit.
    if (storedEditPending()) {
        m_storedEditPending = false;
        AddMode = true;
        m_newQuestionTyped = true;
        setEditState(EditState::New);
    }
    applyEditButtons();
    setControlEnabled(u"cmdExit", true);
    // Save files it only under a chapter of the bank: one that is gone can be typed over.
    const QString chapter = text(u"txtChapter").trimmed();
    const data::RowCount listed = QVR1D.count(data::statements::chapterNamed(chapter));
    if (chapter.isEmpty() || (QVR1D.lastError().isEmpty() && listed.recordCount() == 0))
        if (QWidget *field = control(u"txtChapter"))
            field->setProperty("readOnly", false);
}

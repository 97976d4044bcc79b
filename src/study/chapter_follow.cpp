#include "study/frm_main.h"

#include "data/statements.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "platform/write_notice.h"
#include "study/follow_verdict.h"
#include "study/visit_follow.h"

#include <QScopedValueRollback>
#include <QSignalBlocker>

// The visit knows its questions by ID alone and its chapter by its Chapters row. Their
// chapter and numbers, the chapter the visit re-reads by, what its box lists and what
// Exit stores are the bank's, read again whenever another connection committed since
// the set was read (followBank) or this program's table of contents changed a chapter
// (followChapterChange); what the rows read again mean is study::followVerdict's.

namespace {

void standOn(data::RecordSet &set, int row)
{
    set.moveFirst();
    for (int i = 0; i < row && !set.atEnd(); ++i)
        set.moveNext();
}

// What the verdict needs of each row of a set, in set order; of the rows at these rows
// alone (ascending), when given.
std::vector<study::FollowRow> followRows(data::RecordSet walk, const std::vector<int> *at = nullptr)
{
    std::vector<study::FollowRow> rows;
    rows.reserve(at ? at->size() : size_t(walk.recordCount()));
    // By column index: the names are looked up once, not on every row.
    const QStringList names = walk.columnNames();
    const auto column = [&names](const char *name) {
        for (int c = 0; c < names.size(); ++c)
            if (names[c].compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return c;
        return -1;
    };
    const int id = column("ID"), chapter = column("Chapter"), qnum = column("QNUM"), call = column("Call");
    const auto text = [&walk](int c) { return c < 0 ? QString() : walk.field(c); };
    int row = 0;
    size_t next = 0;
    for (walk.moveFirst(); !walk.atEnd() && (!at || next < at->size()); walk.moveNext(), ++row) {
        if (at && (*at)[next] != row)
            continue;
        ++next;
        rows.push_back(
            {walk.value(id).toLongLong(), text(chapter), text(qnum), text(call), walk.ownTextPrint()});
    }
    return rows;
}

QString chapterKey(const QString &name)
{
    return data::upperAscii(name.trimmed());
}

// The verdict's input when only the rows the change log names were read again: those
// rows, the row stood on, and the first row not read again of the visit's chapter and of
// each chapter a row read again left (what those chapters became is decided by their
// first question that stays, as over the whole set). Every other row is unchanged.
void givePart(study::FollowInput &in, const data::RecordSet &old, const data::RecordSet &fresh,
              const std::vector<int> &read, const std::vector<int> &left, const QString &visit)
{
    std::vector<int> given = read;
    const auto give = [&](const std::vector<int> &more) {
        given.insert(given.end(), more.begin(), more.end());
        std::sort(given.begin(), given.end());
        given.erase(std::unique(given.begin(), given.end()), given.end());
        // Where each given row stands in fresh, the rows that left it passed over.
        std::vector<int> freshRows;
        for (int row : given) {
            const auto gone = std::lower_bound(left.begin(), left.end(), row);
            if (gone == left.end() || *gone != row)
                freshRows.push_back(row - int(gone - left.begin()));
        }
        in.before = followRows(old, &given);
        in.after = followRows(fresh, &freshRows);
    };
    const int standing = old.position();
    give(standing >= 0 && standing < old.recordCount() ? std::vector<int>{standing} : std::vector<int>{});

    QStringList wanted;
    if (!visit.trimmed().isEmpty() && !data::isAll(visit))
        wanted << chapterKey(visit);
    for (const study::FollowRow &now : in.after) {
        const auto was = std::find_if(in.before.begin(), in.before.end(),
                                      [&now](const study::FollowRow &b) { return b.id == now.id; });
        if (was != in.before.end() && chapterKey(was->chapter) != chapterKey(now.chapter) &&
            !wanted.contains(chapterKey(was->chapter)))
            wanted << chapterKey(was->chapter);
    }
    if (!wanted.isEmpty()) {
        const QStringList names = old.columnNames();
        int chapter = -1;
        for (int c = 0; c < names.size() && chapter < 0; ++c)
            if (names[c].compare(QLatin1String("Chapter"), Qt::CaseInsensitive) == 0)
                chapter = c;
        std::vector<int> first;
        data::RecordSet walk = old;
        int row = 0;
        for (walk.moveFirst(); chapter >= 0 && !walk.atEnd() && !wanted.isEmpty(); walk.moveNext(), ++row) {
            if (!std::binary_search(read.begin(), read.end(), row) &&
                wanted.removeOne(chapterKey(walk.field(chapter))))
                first.push_back(row);
        }
        if (!first.empty())
            give(first);
    }
    in.rowsOfSet = std::move(given);
    in.setSize = old.recordCount();
}

// What the student sees of the current row of set, its place left out.
QStringList seenOf(const data::RecordSet &set)
{
    QStringList seen;
    for (const QString &column : study::seenColumns())
        if (!study::placeColumns().contains(column) && set.hasColumn(column))
            seen.append(set.field(column));
    return seen;
}

study::OwnChange ownChange(bool own, contents::ChapterChange change)
{
    if (!own)
        return study::OwnChange::None;
    switch (change) {
    case contents::ChapterChange::Renamed:
        return study::OwnChange::Renamed;
    case contents::ChapterChange::Merged:
        return study::OwnChange::Merged;
    case contents::ChapterChange::Deleted:
        return study::OwnChange::Deleted;
    }
    return study::OwnChange::None;
}

} // namespace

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

bool frmMain::bankChanged()
{
    if (m_following || !QVR1D.isOpen())
        return false;
    ++m_bankLooks;
    const qint64 now = QVR1D.dataVersion();

    // The bank file replaced under the program is read again from the new file
    // (every connection follows it in dataVersion); told once for the whole run, by
    // the input whose look shows what the new file holds.
    if (data::Database::takeReplacedNotice()) {
        if (m_holdFollowNotice)
            holdNotice(QString::fromLatin1(data::kBankReplaced));
        else
            platform::dialogs().notice(QString::fromLatin1(data::kBankReplaced));
    }

    // Unknown now (a writer is committing): the read that follows waits and meets it.
    return now >= 0 && now != rs.readAtVersion();
}

bool frmMain::followBank()
{
    if (!bankChanged())
        return true;
    // What the student saw and chose, to tell what the look changed under them.
    const QString shownBefore = shownId();
    const QStringList textsBefore = answeredTexts();
    const QList<std::pair<QString, QString>> fieldsBefore = editableFieldTexts();
    const QString visitBefore = m_visit.scope().chapter();
    const QString boxBefore = text(u"cmb1");
    const bool newBefore = newQuestionPending();
    bool goOn = true;
    {
        const QScopedValueRollback<bool> holds(m_lookHoldsNotices, m_holdFollowNotice);
        goOn = followSet(Follow{});
        // What the student answers by is the version the set holds now, wherever the
        // screen's texts came from, unless typing keeps its own.
        if (goOn && !setMayNotMove() && !newQuestionPending() && standsOnShownQuestion()) {
            QStringList stored;
            for (const char *column : {"Question", "A", "B", "C", "D", "Answer", "Picture"})
                stored.append(rs.field(QLatin1String(column)));
            if (stored != answeredTexts()) {
                showPlace(rs.position());
                clearAnswerWidgets(false);
                showQuestionAids(false);
            }
        }
    }
    const quint64 action = platform::HandlerScope::action();
    // Typing over a question that went becomes a new question: nothing stored is answered.
    const bool becameNew = newQuestionPending() && !newBefore;
    if (!shownBefore.isEmpty() && (shownId() != shownBefore || becameNew || answeredTexts() != textsBefore)) {
        m_look.replaced = {shownId() == shownBefore && !becameNew ? Look::Shown::Changed : Look::Shown::Gone,
                           platform::HandlerScope::shown(), shownId(), answeredTexts()};
        m_look.replacedNow = true;
    }
    // A field whose text the look changed takes no input given on what it showed.
    const QList<std::pair<QString, QString>> fieldsAfter = editableFieldTexts();
    for (qsizetype i = 0; i < fieldsAfter.size(); ++i)
        if (fieldsAfter[i] != fieldsBefore.value(i))
            m_look.fieldsNow.append(fieldsAfter[i].first);
    if (text(u"cmb1") != boxBefore)
        m_look.box = {action, visitBefore, boxBefore, text(u"cmb1")};
    return goOn;
}

void frmMain::followChapterChange(ChapterChange change, const QString &source, const QString &destination)
{
    if (!QVR1D.isOpen())
        return;
    followSet(Follow{true, change, source, destination});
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
    setText(u"cmb1", m_visit.scope().chapter());
}

bool frmMain::followsById(const data::RecordSet &set)
{
    return set.hasColumn(QStringLiteral("ID")) &&
           (set.table().compare(QLatin1String("Questions"), Qt::CaseInsensitive) == 0 ||
            set.table().compare(QLatin1String("Clone"), Qt::CaseInsensitive) == 0);
}

bool frmMain::followSet(const Follow &follow)
{
    const QScopedValueRollback<bool> busy(m_following, true);
    // A choice whose chapter row the bank would not give then.
    if (!m_visit.scope().chapterRowKnown())
        m_visit.scope().takeRow(chapterRowNamed(m_visit.scope().chapter()));

    // The set read again by ID, in its own order; only the questions the bank's change
    // log names when it can say which.
    const data::RecordSet old = rs;
    data::RecordSet fresh;
    data::ChangesSince changes;
    std::optional<ReadInPart> part;
    if (!readSetAgain(old, fresh, changes, part)) {
        // Another program holds the bank: this program's own change is told, a
        // look before a road is not (the road's own read tells it).
        if (follow.own)
            platform::wasRead(false, QStringLiteral("The questions"), QVR1D.lastError());
        return true;
    }
    const bool reread = followsById(old) && old.recordCount() > 0;
    if (reread && old.table().compare(QLatin1String("Clone"), Qt::CaseInsensitive) == 0 &&
        sessionDeleted(old))
        return studyOnFromBank(old);
    // Nothing added or deleted: the bank's count stands (once it was taken).
    const bool countAgain = changes.answer != data::ChangesSince::Answer::Answered ||
                            changes.addedOrDeleted || text(u"txtSqlCall").isEmpty();

    const study::FollowInput in = followInput(follow, old, fresh, reread ? &part : nullptr);
    const study::FollowVerdict verdict = study::followVerdict(in);
    const study::FollowPlan plan =
        m_visit.apply(verdict, followFacts(follow, in, old, fresh, verdict, reread));

    showFollowedChapters(plan);
    if (countAgain)
        countWholeBank();

    using Set = study::FollowPlan::Set;
    if (plan.set == Set::Unread) {
        m_changeMark = changes.now;
        placeSet();
        return true;
    }
    if (plan.set == Set::Kept) {
        // The versions kept are read again at the next look: the log's mark moves
        // only with the set read.
        rs.leaveOut(verdict.gone);
    } else {
        fresh.leaveOut(verdict.reused);
        rs = fresh;
        m_changeMark = changes.now;
    }
    if (!verdict.gone.empty())
        moveMarksUp(verdict.gone);

    using Fate = study::FollowVerdict::TypingFate;
    if (plan.endsVisit) {
        // Exit asks first while typing waits; the student who stays keeps it and a
        // way to store it.
        leaveOnEmptySet(plan.notice);
        if (plan.typing == Fate::BecomesNew && isVisible()) {
            keepTypingAsNew(plan.chapterFieldOpens);
            placeSet();
        }
        return false;
    }
    if (m_holdFollowNotice)
        holdNotice(plan.notice);
    else if (!plan.notice.isEmpty())
        platform::dialogs().notice(plan.notice);

    if (plan.standsOnTypedOver)
        rs.moveToFirst(QStringLiteral("ID"), shownId());
    if (!plan.standsOnTypedOver || rs.atEnd())
        standOn(rs, plan.row);
    if (plan.show == study::FollowPlan::Show::AsStored) {
        // An answer given to what was shown before is not judged
        // (answerMeetsReplacedQuestion, after the look).
        showPlace(plan.row);
        clearAnswerWidgets(false);
        showQuestionAids(false);
        return true;
    }
    for (const study::FieldText &field : plan.fields)
        setText(field.field, field.text);
    if (plan.shownFollows)
        m_visit.shown().followed(rs);
    placeSet();
    if (plan.typing == Fate::BecomesNew)
        keepTypingAsNew(plan.chapterFieldOpens);
    else if (plan.chapterFieldOpens && plan.typing == Fate::Stays)
        openChapterField();
    return true;
}

void frmMain::showFollowedChapters(const study::FollowPlan &plan)
{
    if (plan.visitChapter) {
        m_visit.scope().follow(*plan.visitChapter);
        showScope();
    }
    if (plan.typingChapter)
        setText(u"txtChapter", *plan.typingChapter);
    refillChapterBox();
}

study::FollowInput frmMain::followInput(const Follow &follow, const data::RecordSet &old,
                                        const data::RecordSet &fresh, const std::optional<ReadInPart> *part)
{
    study::FollowInput in;
    if (part && *part) {
        givePart(in, old, fresh, (*part)->rows, (*part)->gone, m_visit.scope().chapter());
    } else if (part) {
        in.before = followRows(old);
        in.after = followRows(fresh);
    }
    in.standing = rs.position();
    const qint64 visitRow = m_visit.scope().chapterId();
    in.visit = {visitRow, m_visit.scope().chapter()};
    if (const data::RecordSet chapters = QVR1D.select(data::statements::chapters());
        QVR1D.lastError().isEmpty()) {
        in.chapters.emplace();
        for (data::RecordSet walk = chapters; !walk.atEnd(); walk.moveNext())
            in.chapters->push_back(
                {walk.field(QStringLiteral("ID")).toLongLong(), walk.field(QStringLiteral("Chapter"))});
        // A merge takes the visit along only from a chapter left without questions.
        const auto row = std::find_if(in.chapters->begin(), in.chapters->end(),
                                      [visitRow](const study::ChapterRow &c) { return c.id == visitRow; });
        if (visitRow != 0 && row != in.chapters->end()) {
            const data::RecordSet held =
                QVR1D.select(QStringLiteral("select 1 from Questions where UPPER(Chapter) = ? limit 1"),
                             {data::upperAscii(row->name)});
            if (QVR1D.lastError().isEmpty())
                in.visitHoldsQuestions = !held.atEnd();
        }
    }
    in.own = ownChange(follow.own, follow.change);
    in.ownSource = follow.source;
    in.ownDestination = follow.destination;
    if (part && standsOnShownQuestion()) {
        in.shownId = shownId().toLongLong();
        in.shownSeen = seenOf(rs);
        data::RecordSet now = fresh;
        now.moveToFirst(QStringLiteral("ID"), shownId());
        in.shownSeenNow = seenOf(now);
    }
    const bool typing = setMayNotMove();
    in.typing = storedEditPending()              ? study::Typing::StoredEdit
                : newQuestionPending() && typing ? study::Typing::NewQuestion
                                                 : study::Typing::None;
    if (typing || newQuestionPending())
        in.typingChapter = text(u"txtChapter");
    return in;
}

study::FollowFacts frmMain::followFacts(const Follow &follow, const study::FollowInput &in,
                                        const data::RecordSet &old, const data::RecordSet &fresh,
                                        const study::FollowVerdict &verdict, bool reread) const
{
    const auto placeOf = [](const data::RecordSet &set) {
        return set.hasCurrentRow()
                   ? study::Place{set.field(QStringLiteral("Chapter")), set.field(QStringLiteral("QNUM")),
                                  set.field(QStringLiteral("Call"))}
                   : study::Place{};
    };
    study::FollowFacts facts;
    facts.setReadAgain = reread;
    facts.setSize = old.recordCount();
    facts.own = in.own;
    facts.ownSource = follow.source;
    if (!verdict.gone.empty()) {
        data::RecordSet first = old;
        standOn(first, verdict.gone.front());
        facts.firstGone = placeOf(first);
    }
    facts.typing = in.typing;
    facts.newQuestionBegun = newQuestionPending();
    facts.onScreen = {text(u"txtChapter"), text(u"txtQNUM"), text(u"txtCall")};
    facts.shownThen = placeOf(m_visit.shown().version());
    data::RecordSet now = fresh;
    now.moveToFirst(QStringLiteral("ID"), shownId());
    if (!shownId().isEmpty() && !now.atEnd()) {
        facts.shownNow = placeOf(now);
        for (auto [field, column] : study::kMarkerFields)
            facts.markersNow.append(now.field(QLatin1String(column)));
    }
    return facts;
}

bool frmMain::readSetAgain(const data::RecordSet &old, data::RecordSet &fresh, data::ChangesSince &changes,
                           std::optional<ReadInPart> &part)
{
    // The log first, then the rows: what they hold is at least as new as what it names.
    changes = data::readChangesSince(QVR1D, m_changeMark);
    if (changes.answer == data::ChangesSince::Answer::Refused)
        return false;
    if (!followsById(old) || old.recordCount() == 0)
        return true;
    if (changes.answer == data::ChangesSince::Answer::Answered &&
        old.table().compare(QLatin1String("Questions"), Qt::CaseInsensitive) == 0) {
        ReadInPart read;
        if (std::optional<data::RecordSet> again =
                QVR1D.readAgain(old, changes.ids, &read.rows, &read.gone)) {
            if (!QVR1D.lastError().isEmpty())
                return false;
            fresh = std::move(*again);
            part = std::move(read);
            return true;
        }
    }
    // The whole set, when the log cannot say what changed (no log, entries trimmed
    // since, its triggers dropped or made again, another file) or the set is not of
    // Questions; json_each keeps the set's order.
    QStringList ids;
    ids.reserve(old.recordCount());
    data::RecordSet walk = old;
    for (walk.moveFirst(); !walk.atEnd(); walk.moveNext())
        ids.append(QString::number(walk.field(QStringLiteral("ID")).toLongLong()));
    const QString table = old.table();
    fresh =
        QVR1D.select(QStringLiteral("SELECT ") + table + QStringLiteral(".* FROM json_each('[") +
                     ids.join(QLatin1Char(',')) + QStringLiteral("]') AS InSet JOIN ") + table +
                     QStringLiteral(" ON ") + table + QStringLiteral(".ID = InSet.value ORDER BY InSet.key"));
    return QVR1D.lastError().isEmpty();
}

void frmMain::keepTypingAsNew(bool openChapter)
{
    // Nothing stored is left to update: what was typed is a new question, with what
    // New gives one (unanswered, no memory markers), that Save can store under a
    // chapter of the bank, or Exit can leave.
    if (storedEditPending()) {
        for (auto [field, column] : study::kMarkerFields)
            setText(field, QString());
        setText(u"txtRemember", QStringLiteral("R"));
    }
    showEditLook(m_visit.shown().keepAsNew());
    if (openChapter)
        openChapterField();
}

void frmMain::openChapterField()
{
    if (QWidget *field = control(u"txtChapter"))
        field->setProperty("readOnly", false);
}

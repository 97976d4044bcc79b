/*
 * Checks a question bank against fixed rules by running SQL through its own data::Database
 * connection and turning each broken rule into a Breach. open must come first: it resets the state
 * that check carries from one call to the next. That state is the set of tolerated orphan names,
 * which each check narrows, and the per-chapter prints with the m_first flag, which limit the QNUM
 * check to chapters whose questions changed. lastTestPrint and lastTestBreaches read the Settings1
 * row on their own, apart from check.
 */
#include "monkey/bank_invariants.h"

namespace monkey {

namespace {

// A sound file answers with a single row "ok"; a damaged one answers with rows that describe the
// damage, and check looks only at the first of them.
const QString kIntegrity = QStringLiteral("PRAGMA integrity_check");
// Answers are judged ignoring case, so "b" can be answered right; " b" or "E" never.
const QString kAnswers = QStringLiteral("select count(*), min(quote(Answer)) from Questions "
                                        "where Answer is null or upper(Answer) not in ('A', 'B', 'C', 'D')");
// Exactly one row is expected, so check reports both zero rows and several rows.
const QString kSettings = QStringLiteral("select count(*) from Settings1");
// A chapter name that is blank, "All" in any case, or one that matches another ignoring case and blanks.
const QString kBadChapters = QStringLiteral(
    "select group_concat(quote(substr(Chapter, 1, 60)), ' ') from Chapters where trim(coalesce(Chapter, '')) "
    "= '' "
    "or upper(trim(Chapter)) = 'ALL' or upper(trim(Chapter)) in "
    "(select upper(trim(Chapter)) from Chapters group by upper(trim(Chapter)) having count(*) > 1)");
// kBadChapters scans the Chapters table, while this scans Questions for a blank or "All" chapter
// and gives the count with one example name.
const QString kBadQuestionChapters =
    QStringLiteral("select count(*), min(quote(substr(Chapter, 1, 60))) from Questions "
                   "where trim(coalesce(Chapter, '')) = '' or upper(trim(Chapter)) = 'ALL'");
// Questions filed under a chapter that Chapters does not hold (questions matched
// ignoring case, as the program matches them): reached only through "All".
// Blank and "All" are the rule "chapter"'s.
const QString kOrphans = QStringLiteral(
    "select upper(Chapter), count(*), quote(substr(min(Chapter), 1, 60)) from Questions q "
    "where trim(coalesce(Chapter, '')) <> '' and upper(trim(Chapter)) <> 'ALL' and not exists "
    "(select 1 from Chapters c where upper(c.Chapter) = upper(q.Chapter)) group by upper(Chapter)");
// Two questions with one bank-wide number: a resumed test or a saved session
// finds the first of them, whichever it stored.
const QString kSharedCalls =
    QStringLiteral("select count(*), min(quote(Call)) from (select Call from Questions "
                   "where trim(coalesce(Call, '')) <> '' group by trim(Call) having count(*) > 1)");
// Per chapter: a print of its questions, and whether QNUM runs 1..N.
const QString kNumbering = QStringLiteral(
    "select Chapter, count(*) || '/' || total(ID) || '/' || total(cast(QNUM as integer)) || '/' || "
    "total(length(QNUM)), count(*) = count(distinct cast(QNUM as integer)) and "
    "min(cast(QNUM as integer)) = 1 and max(cast(QNUM as integer)) = count(*) and "
    "sum(QNUM glob '[1-9]*' and cast(QNUM as integer) || '' = QNUM) = count(*) "
    "from Questions group by Chapter");

} // namespace

// Clearing the prints and setting m_first makes the next check test the numbering of every
// chapter. m_looseNames is not cleared, so names passed to tolerateOrphans before open still
// count. Returns whether the database opened.
bool BankInvariants::open(const QString &bankPath)
{
    m_chapterPrints.clear();
    m_first = true;
    return m_db.open(bankPath);
}

void BankInvariants::close()
{
    m_db.close();
}

// The checks run in a fixed order, and integrity comes first because the other queries read the
// same file.
QList<Breach> BankInvariants::check()
{
    QList<Breach> out;
    // Returns the first two fields of the first row, with "" as the second for a one-column query,
    // or an empty list when the query gives no row.
    auto first = [this](const QString &sql) {
        const data::RecordSet rs = m_db.select(sql);
        return rs.atEnd() ? QStringList() : QStringList{rs.field(0), rs.columnCount() > 1 ? rs.field(1) : ""};
    };

    const QStringList integrity = first(kIntegrity);
    // value(0) of an empty list is an empty string, so a query that returns no row is reported as
    // damage as well, with the database's last error appended.
    if (integrity.value(0) != QLatin1String("ok")) {
        out.append({"integrity", integrity.value(0) + m_db.lastError()});
        return out; // the other queries mean nothing on a damaged file
    }
    if (const QStringList a = first(kAnswers); a.value(0) != QLatin1String("0"))
        out.append({"answer", a.value(0) + " questions with an Answer not A-D, e.g. " + a.value(1)});
    if (const QStringList s = first(kSettings); s.value(0) != QLatin1String("1"))
        out.append({"settings", s.value(0) + " rows of Settings1"});
    // group_concat yields NULL when no chapter is bad, and that reads as an empty field, so this
    // tests for emptiness rather than for "0".
    if (const QStringList c = first(kBadChapters); !c.value(0).isEmpty())
        out.append({"chapter", "bad chapter names: " + c.value(0)});
    if (const QStringList q = first(kBadQuestionChapters); q.value(0) != QLatin1String("0"))
        out.append({"chapter", q.value(0) + " questions in chapter " + q.value(1)});

    // loose is rebuilt only from names that are still orphaned. A tolerated name whose questions
    // are gone, or that now has a chapter row, is therefore dropped, and if it is orphaned again
    // later it is reported. field(0) is already upper-cased, which matches how m_looseNames stores
    // names.
    QSet<QString> loose;
    int orphans = 0;
    QString example;
    for (data::RecordSet o = m_db.select(kOrphans); !o.atEnd(); o.moveNext()) {
        if (m_looseNames.contains(o.field(0))) {
            loose.insert(o.field(0));
            continue;
        }
        // Counts from every group that is not tolerated are added together, and the example is the
        // name of the last such group.
        orphans += o.field(1).toInt();
        example = o.field(2);
    }
    m_looseNames = loose;
    if (orphans > 0)
        out.append({"orphan", QString::number(orphans) + " questions under a chapter not in Chapters, e.g. " +
                                  example});
    if (const QStringList c = first(kSharedCalls); c.value(0) != QLatin1String("0"))
        out.append({"call", c.value(0) + " Call numbers held by more than one question, e.g. " + c.value(1)});

    // field(1) joins, with '/', the chapter's question count and its totals of ID, of QNUM as an
    // integer and of QNUM's length. Adding, removing or renumbering a question changes it.
    QHash<QString, QString> prints;
    data::RecordSet rs = m_db.select(kNumbering);
    for (; !rs.atEnd(); rs.moveNext()) {
        const QString chapter = rs.field(0);
        const QString print = rs.field(1);
        prints.insert(chapter, print);
        // A chapter that has no stored print looks up an empty string, which never equals a print,
        // so a new chapter is always checked.
        const bool changed = m_first || m_chapterPrints.value(chapter) != print;
        // field(2) is 1 only when QNUMs are distinct, run from 1 to the count, and are each
        // written as a plain integer. For example, QNUMs 1, 2, 4 in a chapter of three fail
        // because max is 4, not 3, and "01" fails the glob and the round trip back to text. The
        // detail query doubles each apostrophe before splicing the chapter into the SQL.
        if (changed && rs.field(2) != QLatin1String("1"))
            out.append(
                {"qnum", "QNUM of chapter '" + chapter.left(60) + "' does not run 1..N: " +
                             m_db.select("select group_concat(QNUM, ',') from (select QNUM from Questions "
                                         "where Chapter = '" +
                                         QString(chapter).replace('\'', "''") + "' order by ID)")
                                 .field(0)});
    }
    // Replacing the prints wholesale forgets chapters that have disappeared.
    m_chapterPrints = prints;
    m_first = false;
    return out;
}

// Each field is passed through quote() so that NULL and empty text print differently. A caller
// compares this string before and after a step to see whether the step stored a last test.
QString BankInvariants::lastTestPrint()
{
    return m_db
        .select(QStringLiteral("select quote(Chapter) || '/' || quote(Total) || '/' || quote(Count) || '/' "
                               "|| quote(Correct) || '/' || quote(Incorrect) || '/' || quote(Date1) || '/' "
                               "|| quote(Time1) || '/' || quote(balloon) from Settings1"))
        .field(0);
}

QList<Breach> BankInvariants::lastTestBreaches()
{
    const data::RecordSet last = m_db.select(QStringLiteral("select Chapter, Total from Settings1"));
    // A missing row is already reported by check's "settings" rule.
    if (last.atEnd())
        return {}; // the rule "settings"
    const QString chapter = last.field(0).trimmed();
    const QString total = last.field(1).trimmed();
    if (chapter.isEmpty())
        return {}; // no last test: this program's Delete leaves it so
    // Both values are made into SQL string literals with doubled apostrophes, so a name such as
    // O'Brien stays one literal.
    const QString quoted = QLatin1Char('\'') + QString(chapter).replace('\'', "''") + QLatin1Char('\'');
    const QString number = QLatin1Char('\'') + QString(total).replace('\'', "''") + QLatin1Char('\'');
    // No number resumes at the first question (of the chapter, or of the bank for All).
    QString found;
    // For "All" with a number, the test is a question whose trimmed Call equals it; for "All" with
    // no number, found is "1". For a chapter with a number, the test is a question of that
    // chapter, matched ignoring case, whose trimmed QNUM equals it. For a chapter with no number,
    // it is enough that a chapter row or any question bears the name. For example, "safety rules"
    // with Total "" matches a Chapters row "Safety Rules", so there is no breach.
    if (chapter.compare(QLatin1String("All"), Qt::CaseInsensitive) == 0)
        found = total.isEmpty()
                    ? QStringLiteral("1")
                    : m_db.select("select count(*) from Questions where trim(Call) = " + number).field(0);
    else if (!total.isEmpty())
        found = m_db.select("select count(*) from Questions where upper(Chapter) = upper(" + quoted +
                            ") and trim(QNUM) = " + number)
                    .field(0);
    else
        found =
            m_db.select("select (select count(*) from Chapters where upper(Chapter) = upper(" + quoted +
                        ")) + (select count(*) from Questions where upper(Chapter) = upper(" + quoted + "))")
                .field(0);
    // A non-numeric result converts to 0 and so counts as not found.
    if (found.toInt() > 0)
        return {};
    // This count appears only in the message: the whole bank for "All", otherwise the questions of
    // that chapter.
    const QString held =
        chapter.compare(QLatin1String("All"), Qt::CaseInsensitive) == 0
            ? m_db.select(QStringLiteral("select count(*) from Questions")).field(0)
            : m_db.select("select count(*) from Questions where upper(Chapter) = upper(" + quoted + ")")
                  .field(0);
    return {
        {QStringLiteral("last test"),
         QStringLiteral("the study window stored the last test as chapter \"%1\" number \"%2\", which names "
                        "no question of the bank (the chapter holds %3 questions)")
             .arg(chapter.left(60), total, held)}};
}

} // namespace monkey

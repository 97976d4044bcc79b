// The visit's set operations without a window: every request against the bank as it
// may stand when it is read (rows found, none found, held by another connection,
// changed by another connection after the set on screen was read), and typing that
// waits. Each row says what the visit decided, what it tells, and the set it holds.

#include "bank/bank.h"
#include "data/database.h"
#include "study/visit.h"
#include "support/bank_copies.h"
#include "support/busy_bank.h"
#include "support/core_test_main.h"
#include "support/other_writer.h"
#include "support/visit_on_copy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace {

using Next = study::SetOutcome::Next;
using Review = study::sets::Review;

// Texts compared word for word with the outcome's notice fields. kNoIncorrect is expected both
// when wrong answers and when Elephant questions of the visit's chapter come back empty, as in the
// "Elephant of the chapter, none" row.
const QString kNoIncorrect = QStringLiteral("You have no incorrectly answered questions currently stored.");
// Expected as the notice when the table of contents' unanswered choice finds none and the visit
// leaves unstored.
const QString kNoUnanswered = QStringLiteral("You have no unanswered questions currently stored.");
// The notice for an Elephant choice that finds nothing. The \r\r pair separates its two sentences,
// and every row expecting it also expects the whole chapter or bank as the new set, with
// showContents raised.
const QString kElephantFallback =
    QStringLiteral("You have no Elephant Memory questions currently stored.\r\rQuestion Database Resetting.");
// Starts with a colon so it can be appended to a lead-in. Set requests expect "No other questions
// were loaded" plus this text; the find request expects "The question was not shown" plus it.
const QString kWaitsForUpdate =
    QStringLiteral(": the changes to the question on screen are not stored yet.  Please press Update first.");

// Chooses how a test prepares the visit and its bank right before readSet. chapterBoxChoice_data
// stores it in an int column and casts it back.
enum class Bank {
    AsMade, // as the template holds it
    Busy,   // held exclusively by another connection while the request reads
    Typing, // the question on screen edited, waiting for Update
};

// "Wiring" holds IDs 1 to 6 (3 and 5 answered wrongly, 4 kept in the Elephant memory,
// 5 and 6 of level 2, 1 and 2 unanswered), "Meters" IDs 7 to 9 (every one answered
// right, level 1, no memory).
// What the visit decides (nothing said: the set kept, nothing told).
struct Expected
{
    // Keep is the default, so a row written as {} expects the visit to keep its set and position
    // and to tell and refuse nothing, as several find and report rows do.
    Next next = Next::Keep;
    // The visit's IDs are sorted before the comparison, so explicit lists must be written in
    // ascending order. sizeOnly(n) gives {-1, n}, whose second entry is the expected count.
    QList<qint64> ids = {}; // Begin: the new set's IDs in any order; -1 first: only its size (the rest)
    // Each string is compared exactly, so an empty one requires the outcome field to be empty too.
    // unread names what the bank did not give, such as "The questions" or "The question".
    QString notice = {}, refusal = {}, emptyNotice = {}, unread = {};
    // Checked for every row. Only the find-ahead row expects a non-zero value: 3, the fourth
    // Wiring row by ID order, which is ID 4.
    int row = 0;
    // scopeChanged also decides the visit's chapter afterwards: "All" when it is set, otherwise
    // the row's own chapter. showContents is expected only together with the Elephant fallback
    // notice.
    bool scopeChanged = false, showContents = false;
};

// One case of everyRequestOnEveryBank, reached by its index in the static table.
struct Row
{
    // Shown as the data row's name in the test's output.
    const char *name;
    // Chosen by open() on a fresh copy. "All" takes every question, ordered by ID.
    const char *chapter; // the visit's chapter
    // Called with the cell's own connection before other writes, the typing state and the bank
    // hold are applied. A report's rows are therefore read from the bank as made.
    std::function<study::SetRequest(data::Database &)> request;
    Bank bank;
    // nullptr means no other writes. Otherwise the text is SQL that the other connection commits.
    const char *otherWrites; // committed by another connection after the set was read
    Expected expected;
};

// Encodes a count-only expectation for draws whose IDs are random. For example, sizeOnly(4) is
// {-1, 4}, and the test then checks for four distinct IDs.
QList<qint64> sizeOnly(int size)
{
    return {-1, size};
}

// A report's rows: the questions of ids, read as the report reads them.
std::function<study::SetRequest(data::Database &)> reportRows(const QString &ids)
{
    // The ids text is pasted into the IN list as written. "2, 7" yields those two rows, while "0"
    // matches no ID and gives an empty report.
    return [ids](data::Database &db) {
        return study::SetRequest(study::ReportRows{
            db.select(QStringLiteral("select * from Questions where ID in (") + ids + ")")});
    };
}

// Wraps a fixed request and ignores the connection. The lambda holds its own copy of the request,
// so each call hands readSet a fresh value to move from.
template <class R> std::function<study::SetRequest(data::Database &)> ask(R request)
{
    return [request](data::Database &) { return study::SetRequest(request); };
}

// Built once on first use. The data function reads its size and names; the test indexes it.
const QList<Row> &rows()
{
    // The common lead-in of the typing refusals for set requests. It is only read while the static
    // table is first built.
    const QString noOther = QStringLiteral("No other questions were loaded");
    // Designated initializers in each Expected must name fields in the struct's declaration order,
    // as C++20 requires. Fields may be skipped but not reordered.
    static const QList<Row> table = {
        // ---- Review sets of the menu ----
        {"wrong answers of the chapter",
         "Wiring",
         ask(study::ReviewSet{Review::QuestionMemory, false}),
         Bank::AsMade,
         nullptr,
         {.next = Next::Begin, .ids = {3, 5}}},
        {"wrong answers of the bank",
         "Meters",
         ask(study::ReviewSet{Review::QuestionMemory, true}),
         Bank::AsMade,
         nullptr,
         {.next = Next::Begin, .ids = {3, 5}}},
        {"wrong answers, none: the visit ends stored",
         "Meters",
         ask(study::ReviewSet{Review::QuestionMemory, false}),
         Bank::AsMade,
         nullptr,
         {.next = Next::LeaveStoring, .emptyNotice = kNoIncorrect}},
        {"Elephant of the chapter",
         "Wiring",
         ask(study::ReviewSet{Review::Elephant, false}),
         Bank::AsMade,
         nullptr,
         {.next = Next::Begin, .ids = {4}}},
        {"Elephant of the chapter, none",
         "Meters",
         ask(study::ReviewSet{Review::Elephant, false}),
         Bank::AsMade,
         nullptr,
         {.next = Next::LeaveStoring, .emptyNotice = kNoIncorrect}},
        {"wrong answers, cleared by another connection",
         "Wiring",
         ask(study::ReviewSet{Review::QuestionMemory, false}),
         Bank::AsMade,
         "update Questions set X = ''",
         {.next = Next::LeaveStoring, .emptyNotice = kNoIncorrect}},
        {"wrong answers, bank held",
         "Wiring",
         ask(study::ReviewSet{Review::QuestionMemory, false}),
         Bank::Busy,
         nullptr,
         {.unread = "The questions"}},
        {"wrong answers, typing waits",
         "Wiring",
         ask(study::ReviewSet{Review::QuestionMemory, false}),
         Bank::Typing,
         nullptr,
         {.refusal = noOther + kWaitsForUpdate}},
        // ---- Review sets of the table of contents' choice ----
        {"unanswered of the choice",
         "Wiring",
         ask(study::ReviewOfChoice{Review::Unanswered, "Wiring"}),
         Bank::AsMade,
         nullptr,
         {.next = Next::Begin, .ids = {1, 2}}},
        {"unanswered of All",
         "Meters",
         ask(study::ReviewOfChoice{Review::Unanswered, "All"}),
         Bank::AsMade,
         nullptr,
         {.next = Next::Begin, .ids = {1, 2}}},
        {"unanswered, none: back unstored",
         "Meters",
         ask(study::ReviewOfChoice{Review::Unanswered, "Meters"}),
         Bank::AsMade,
         nullptr,
         {.next = Next::LeaveUnstored, .notice = kNoUnanswered}},
        {"wrong answers of the choice, none: back unstored",
         "Meters",
         ask(study::ReviewOfChoice{Review::QuestionMemory, "Meters"}),
         Bank::AsMade,
         nullptr,
         {.next = Next::LeaveUnstored, .notice = kNoIncorrect}},
        {"unanswered, answered by another connection",
         "Wiring",
         ask(study::ReviewOfChoice{Review::Unanswered, "Wiring"}),
         Bank::AsMade,
         "update Questions set Remember = ''",
         {.next = Next::LeaveUnstored, .notice = kNoUnanswered}},
        {"Elephant of the choice",
         "Wiring",
         ask(study::ReviewOfChoice{Review::Elephant, "Wiring"}),
         Bank::AsMade,
         nullptr,
         {.next = Next::Begin, .ids = {4}}},
        {"Elephant, none: the full chapter",
         "Meters",
         ask(study::ReviewOfChoice{Review::Elephant, "Meters"}),
         Bank::AsMade,
         nullptr,
         {.next = Next::Begin, .ids = {7, 8, 9}, .notice = kElephantFallback, .showContents = true}},
        {"Elephant of All, none: the whole bank",
         "Meters",
         ask(study::ReviewOfChoice{Review::Elephant, "All"}),
         Bank::AsMade,
         "update Questions set Elephant = ''",
         {.next = Next::Begin, .ids = sizeOnly(9), .notice = kElephantFallback, .showContents = true}},
        {"Elephant, bank held",
         "Wiring",
         ask(study::ReviewOfChoice{Review::Elephant, "Wiring"}),
         Bank::Busy,
         nullptr,
         {.unread = "The questions"}},
        {"unanswered, typing waits",
         "Wiring",
         ask(study::ReviewOfChoice{Review::Unanswered, "Wiring"}),
         Bank::Typing,
         nullptr,
         {.refusal = noOther + kWaitsForUpdate}},
        // ---- Level filters and the chapter again ----
        {"level 2",
         "Wiring",
         ask(study::LevelSet{2}),
         Bank::AsMade,
         nullptr,
         {.next = Next::Begin, .ids = {5, 6}}},
        {"level 2, none: the visit ends stored",
         "Meters",
         ask(study::LevelSet{2}),
         Bank::AsMade,
         nullptr,
         {.next = Next::LeaveStoring, .emptyNotice = "THERE ARE NO LEVEL 2 QUESTIONS."}},
        {"level 1, bank held",
         "Wiring",
         ask(study::LevelSet{1}),
         Bank::Busy,
         nullptr,
         {.unread = "The questions"}},
        {"both levels again",
         "Wiring",
         ask(study::ChapterAgain{study::ChapterAgain::Order::BothLevels}),
         Bank::AsMade,
         nullptr,
         {.next = Next::Begin, .ids = {1, 2, 3, 4, 5, 6}}},
        {"shuffled again",
         "Wiring",
         ask(study::ChapterAgain{study::ChapterAgain::Order::Shuffled}),
         Bank::AsMade,
         nullptr,
         {.next = Next::Begin, .ids = {1, 2, 3, 4, 5, 6}}},
        {"in order again, its questions moved away by another connection",
         "Meters",
         ask(study::ChapterAgain{study::ChapterAgain::Order::Table}),
         Bank::AsMade,
         "update Questions set Chapter = 'Wiring' where Chapter = 'Meters'",
         {.refusal = "No other questions were loaded: chapter Meters holds no questions now."}},
        {"again, typing waits",
         "Wiring",
         ask(study::ChapterAgain{study::ChapterAgain::Order::Table}),
         Bank::Typing,
         nullptr,
         {.refusal = noOther + kWaitsForUpdate}},
        // ---- Random tests ----
        {"random of the chapter",
         "Wiring",
         ask(study::RandomTest{false, "4"}),
         Bank::AsMade,
         nullptr,
         {.next = Next::Begin, .ids = sizeOnly(4)}},
        {"random of the chapter, a fraction typed",
         "Wiring",
         ask(study::RandomTest{false, "2.9"}),
         Bank::AsMade,
         nullptr,
         {.next = Next::Begin, .ids = sizeOnly(2)}},
        {"random of All from the chapter's test",
         "All",
         ask(study::RandomTest{false, "20"}),
         Bank::AsMade,
         nullptr,
         {.next = Next::Begin, .ids = sizeOnly(9)}},
        {"random of the bank: the visit studies All",
         "Wiring",
         ask(study::RandomTest{true, "5"}),
         Bank::AsMade,
         nullptr,
         {.next = Next::Begin, .ids = sizeOnly(5), .scopeChanged = true}},
        {"random of the bank, bank held: the chapter stays",
         "Wiring",
         ask(study::RandomTest{true, "5"}),
         Bank::Busy,
         nullptr,
         {.unread = "The questions"}},
        {"random, typing waits",
         "Wiring",
         ask(study::RandomTest{false, "3"}),
         Bank::Typing,
         nullptr,
         {.refusal = noOther + kWaitsForUpdate}},
        // ---- The search ----
        {"search",
         "Meters",
         ask(study::SearchSet{"Question 2 of"}),
         Bank::AsMade,
         nullptr,
         {.next = Next::Begin, .ids = {2, 8}}},
        {"search, nothing found: the chapter",
         "Meters",
         ask(study::SearchSet{"nowhere"}),
         Bank::AsMade,
         nullptr,
         {.next = Next::Begin, .ids = {7, 8, 9}}},
        {"search, bank held",
         "Wiring",
         ask(study::SearchSet{"Question"}),
         Bank::Busy,
         nullptr,
         {.unread = "The questions"}},
        {"search, typing waits",
         "Wiring",
         ask(study::SearchSet{"Question"}),
         Bank::Typing,
         nullptr,
         {.refusal = noOther + kWaitsForUpdate}},
        // ---- The question picked in the table of contents, looked for from the position on ----
        {"find a question ahead",
         "Wiring",
         ask(study::FindQuestion{"question 4 OF wiring"}),
         Bank::AsMade,
         nullptr,
         {.next = Next::Stand, .row = 3}},
        {"find a question behind the position",
         "Wiring",
         ask(study::FindQuestion{"Question 1 of Wiring"}),
         Bank::AsMade,
         nullptr,
         {}},
        {"find a question not in the set",
         "Wiring",
         ask(study::FindQuestion{"Question 1 of Meters"}),
         Bank::AsMade,
         nullptr,
         {}},
        {"find a question another connection rewrote",
         "Wiring",
         ask(study::FindQuestion{"Question 4 of Wiring"}),
         Bank::AsMade,
         "update Questions set Question = 'Rewritten' where ID = 4",
         {}},
        {"find a question, bank held",
         "Wiring",
         ask(study::FindQuestion{"Question 4 of Wiring"}),
         Bank::Busy,
         nullptr,
         {.unread = "The question"}},
        {"find a question, typing waits",
         "Wiring",
         ask(study::FindQuestion{"Question 4 of Wiring"}),
         Bank::Typing,
         nullptr,
         {.refusal = "The question was not shown" + kWaitsForUpdate}},
        // ---- A report's rows ----
        {"a report's rows",
         "Wiring",
         reportRows("2, 7"),
         Bank::AsMade,
         nullptr,
         {.next = Next::Begin, .ids = {2, 7}}},
        {"a report without rows", "Wiring", reportRows("0"), Bank::AsMade, nullptr, {}},
        {"a report's rows, typing waits: nothing told",
         "Wiring",
         reportRows("2, 7"),
         Bank::Typing,
         nullptr,
         {}},
    };
    return table;
}

} // namespace

// Runs the visit's set requests on copies of one template built in initTestCase. Each test
// function opens its own local Cell, so one row's writes and locks never reach another row.
class TestVisitSets : public QObject
{
    Q_OBJECT

    testing::BankCopies m_banks;

    // A bank of its own, copied from the template, with a visit on chapter's set
    // standing on its second question.
    using Cell = testing::VisitOnCopy;

    // Leaves the cell on the chapter's rows at position 1. A failed QVERIFY here only returns from
    // open, which is why callers check QTest::currentTestFailed right after.
    void open(Cell &c, const QString &chapter)
    {
        c.open(m_banks);
        study::readQuestionsAsShown(c.db);
        c.visit.scope().choose(chapter, std::nullopt);
        // The chapter is bound as a parameter. Ordering by ID makes row positions follow IDs; for
        // example, row 3 of Wiring is ID 4.
        c.visit.set().take(
            chapter == QLatin1String("All")
                ? c.db.select(QStringLiteral("select * from Questions order by ID"))
                : c.db.select(QStringLiteral("select * from Questions where Chapter = ? order by ID"),
                              {chapter}));
        // At least two rows are needed because the visit is then moved to the second one.
        QVERIFY(c.visit.set().rows().recordCount() >= 2);
        // Standing on row 1 puts question 1 behind the position and questions 3 to 6 ahead, which
        // the find rows rely on.
        c.visit.set().rows().moveTo(1);
    }

    // Copies the set's IDs, in set order, into a QList that QCOMPARE can print. Callers sort the
    // copy when order does not matter.
    static QList<qint64> setIds(const study::Visit &v)
    {
        QList<qint64> ids;
        for (const qint64 id : v.set().ids())
            ids.append(id);
        return ids;
    }

private slots:
    // Builds the template once for all tests. The expectations in rows() rely on Wiring's
    // questions getting IDs 1 to 6 and Meters' questions IDs 7 to 9, in insertion order.
    void initTestCase()
    {
        QVERIFY(m_banks.valid());
        bankgen::Bank bank;
        // The result is used as the index of the chapter's first question in bank.questions, so
        // wiring + i is its (i+1)th question.
        const int wiring = bank.addChapter(QStringLiteral("Wiring"), 6);
        const int meters = bank.addChapter(QStringLiteral("Meters"), 3);
        // A non-empty Remember marks IDs 1 and 2. Clearing Remember across the bank is what makes
        // the "answered by another connection" row find none.
        for (int i : {0, 1})
            bank.questions[wiring + i].remember = QStringLiteral("R");
        for (int i : {2, 3, 4, 5})
            bank.questions[wiring + i].remember = QString();
        // X on IDs 3 and 5 makes them the wrong answers. Elephant on ID 4 and FF "2" on IDs 5 and
        // 6 follow below.
        for (int i : {2, 4})
            bank.questions[wiring + i].x = QStringLiteral("X");
        bank.questions[wiring + 3].elephant = QStringLiteral("X");
        for (int i : {4, 5})
            bank.questions[wiring + i].ff = QStringLiteral("2");
        // Meters' Remember is cleared explicitly, so the unanswered-of-Meters row finds none.
        for (int i : {0, 1, 2})
            bank.questions[meters + i].remember = QString();
        QString error;
        // A failure prints the error text that make reported.
        QVERIFY2(m_banks.make(bank, &error), qPrintable(error));
    }

    void everyRequestOnEveryBank_data()
    {
        // Only the index is passed. The Row, with its std::function, stays in the static table and
        // is looked up again by the test.
        QTest::addColumn<int>("index");
        for (int i = 0; i < rows().size(); ++i)
            QTest::newRow(rows().at(i).name) << i;
    }
    void everyRequestOnEveryBank()
    {
        QFETCH(int, index);
        const Row &r = rows().at(index);
        const Expected &row = r.expected;
        Cell c;
        open(c, QString::fromLatin1(r.chapter));
        // Stops here instead of reading on a half-opened cell, since open's own failures only end
        // open.
        if (QTest::currentTestFailed())
            return;
        // The set and position are taken before anything changes, to prove that every outcome
        // other than Begin leaves both untouched.
        const QList<qint64> before = setIds(c.visit);
        const int position = c.visit.set().rows().position();
        // Built before other writes and locks, so a report's rows come from the bank as made, even
        // in the Typing case.
        study::SetRequest request = r.request(c.db);
        // Commits the row's SQL through another connection after the set was read and the request
        // built, so the visit meets a bank that changed under it.
        if (r.otherWrites)
            testing::verifyOtherWrites(QStringLiteral("foreign"), c.path, QString::fromLatin1(r.otherWrites));
        // Puts the question on screen in its edited state. Set requests are then expected to be
        // refused with the waits-for-update text, except a report's rows, which expect nothing
        // told.
        if (r.bank == Bank::Typing) {
            c.visit.shown().unlock(false);
            c.visit.shown().typed(true);
        }
        // Declared outside the if so that the exclusive hold lasts through readSet and ends at the
        // explicit release.
        testing::BusyBank busy;
        if (r.bank == Bank::Busy)
            QVERIFY(busy.hold(c.path, c.db, testing::BusyBank::Lock::Exclusive));

        const study::SetOutcome out = c.visit.readSet(c.db, std::move(request));
        busy.release();

        QCOMPARE(out.next, row.next);
        QCOMPARE(out.notice, row.notice);
        QCOMPARE(out.refusal, row.refusal);
        QCOMPARE(out.emptyNotice, row.emptyNotice);
        QCOMPARE(out.unread, row.unread);
        // A refused read is told with the bank's reason, never as an empty set.
        QCOMPARE(out.reason.isEmpty(), row.unread.isEmpty());
        QCOMPARE(out.row, row.row);
        QCOMPARE(out.scopeChanged, row.scopeChanged);
        QCOMPARE(out.showContents, row.showContents);
        // For example, "random of the bank" starts on Wiring and must end on All. Every other row
        // keeps its own chapter.
        QCOMPARE(c.visit.scope().chapter(),
                 row.scopeChanged ? QStringLiteral("All") : QString::fromLatin1(r.chapter));
        QList<qint64> ids = setIds(c.visit);
        // For Stand, the outcome names a row (3 for the find-ahead row) while the set's own
        // position must still be 1, so the set itself is not moved.
        if (row.next != Next::Begin) {
            // The visit keeps its set, where it stood.
            QCOMPARE(ids, before);
            QCOMPARE(c.visit.set().rows().position(), position);
            return;
        }
        // sizeOnly rows: "2.9" typed on Wiring must draw 2 questions, and "20" on All must draw
        // the 9 the bank holds. Sorting and then adjacent_find proves that no ID was drawn twice.
        if (row.ids.value(0) == -1) {
            QCOMPARE(ids.size(), row.ids.at(1));
            // Drawn from the visit's chapter, each question once.
            const QList<qint64> drawn = ids;
            std::sort(ids.begin(), ids.end());
            QVERIFY(std::adjacent_find(ids.begin(), ids.end()) == ids.end());
            // Only a Wiring draw that kept its chapter is bounded to IDs 1 to 6. Draws on All, or
            // after the scope moved to All, are checked for size and uniqueness only.
            if (QLatin1String(r.chapter) == QLatin1String("Wiring") && !row.scopeChanged)
                QVERIFY(
                    std::all_of(drawn.begin(), drawn.end(), [](qint64 id) { return id >= 1 && id <= 6; }));
            return;
        }
        // Sorting makes the comparison order-free, which the shuffled row needs.
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids, row.ids);
    }

    // The multi-chapter test reads the chosen chapters by their rows first: one that
    // another connection renamed is drawn from under its new name, one it deleted stops
    // the draw (the lists follow the bank either way); a count refused draws nothing.
    void multiChapterTest_data()
    {
        // Each row gives the count typed, SQL committed by another connection after the picks were
        // filled, whether the bank is held, the expected set size, the notice, whether the count
        // is emptied, and the chosen names after the read.
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("otherWrites");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<int>("drawn"); // -1: nothing drawn
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("countEmptied");
        QTest::addColumn<QStringList>("chosen");
        const QStringList both{"Wiring", "Meters"};
        QTest::newRow("drawn") << "5" << QString() << false << 5 << QString() << false << both;
        // 50 is asked of two chapters holding 6 and 3 questions, so the draw stops at all 9.
        QTest::newRow("more than they hold") << "50" << QString() << false << 9 << QString() << false << both;
        // Both tables are renamed, so the questions still carry their chapter's name. The pick
        // follows the new name and all 9 are drawn.
        QTest::newRow("renamed meanwhile")
            << "9"
            << "update Chapters set Chapter = 'Gauges' where Chapter = 'Meters'; "
               "update Questions set Chapter = 'Gauges' where Chapter = 'Meters'"
            << false << 9 << QString() << false << QStringList{"Wiring", "Gauges"};
        // Only the Chapters row is deleted and its questions stay. The draw stops with a notice,
        // and Meters drops out of the chosen list.
        QTest::newRow("deleted meanwhile")
            << "5"
            << "delete from Chapters where Chapter = 'Meters'" << false << -1
            << "The random test was not drawn: the chapter Meters is no longer in the question bank.  Please "
               "check the chapters to include and create the test again."
            << false << QStringList{"Wiring"};
        // A held bank draws nothing and tells no notice. The refusal shows through refusedByBank
        // instead.
        QTest::newRow("bank held") << "5" << QString() << true << -1 << QString() << false << both;
        // A count that is not a number draws nothing, tells the numeric notice and raises
        // countEmptied.
        QTest::newRow("no number") << "many" << QString() << false << -1 << "You must enter a numeric value."
                                   << true << both;
    }
    void multiChapterTest()
    {
        QFETCH(QString, count);
        QFETCH(QString, otherWrites);
        QFETCH(bool, busy);
        QFETCH(int, drawn);
        QFETCH(QString, notice);
        QFETCH(bool, countEmptied);
        QFETCH(QStringList, chosen);
        Cell c;
        open(c, QStringLiteral("Wiring"));
        if (QTest::currentTestFailed())
            return;
        // The picks are filled from the Chapters rows in ID order, the order the two moves below
        // take from.
        QList<study::ChapterPicks::Pick> listed;
        for (data::RecordSet r = c.db.select(QStringLiteral("select ID, Chapter from Chapters order by ID"));
             !r.atEnd(); r.moveNext())
            listed.append({r.field("ID").toLongLong(), r.field("Chapter")});
        c.visit.picks().fill(listed);
        // Wiring and Meters chosen.
        QVERIFY(c.visit.picks().move(study::ChapterPicks::Side::Available, 0));
        // Index 0 is moved twice: once Wiring has left Available, Meters is the first entry left.
        QVERIFY(c.visit.picks().move(study::ChapterPicks::Side::Available, 0));
        // Taken after the picks but before other writes, so a refused draw is checked against the
        // set open() took.
        const QList<qint64> before = setIds(c.visit);
        if (!otherWrites.isEmpty())
            testing::verifyOtherWrites(QStringLiteral("copy"), c.path, otherWrites);
        testing::BusyBank hold;
        if (busy)
            QVERIFY(hold.hold(c.path, c.db, testing::BusyBank::Lock::Exclusive));

        const study::SetOutcome out = c.visit.readSet(c.db, study::MultiChapterTest{count});
        hold.release();

        // drawn also gives the expected next step: -1 keeps the set, and any count begins a new
        // one.
        QCOMPARE(out.next, drawn < 0 ? Next::Keep : Next::Begin);
        QCOMPARE(out.notice, notice);
        QCOMPARE(out.countEmptied, countEmptied);
        QCOMPARE(out.refusedByBank(), busy);
        // The chosen names are read after the draw, because the read may rename or drop picks to
        // follow the bank.
        QStringList names;
        for (const study::ChapterPicks::Pick &pick : c.visit.picks().chosen())
            names.append(pick.name);
        QCOMPARE(names, chosen);
        if (drawn < 0) {
            QCOMPARE(setIds(c.visit), before);
            return;
        }
        // Only the size is compared, since the draw picks its questions at random.
        QCOMPARE(c.visit.set().rows().recordCount(), drawn);
    }

    // The chapter box's choice: a chapter's set, the whole bank's, or a listed chapter
    // without questions become the visit's, its counters started again (a result kept
    // as the last test first); a text that names no chapter (half typed, or a chapter
    // another connection deleted) is no choice; a held bank, typing that waits or a last
    // test not stored keep the visit as it was.
    void chapterBoxChoice_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("otherWrites");
        QTest::addColumn<int>("bank");          // Bank
        QTest::addColumn<int>("lastTest");      // -1: nothing counted; 0: not stored; 1: stored
        QTest::addColumn<QList<qint64>>("ids"); // Begin: the new set; else none (kept)
        QTest::addColumn<QString>("told");      // the refusal, or what was not read or stored
        QTest::addColumn<QString>("chapter");   // the visit's chapter after it

        // The empty list that marks no choice, except for the "Empty" chapter.
        const QList<qint64> none;
        const int asMade = int(Bank::AsMade);
        const QString noOther = QStringLiteral("No other questions were loaded") + kWaitsForUpdate;
        QTest::newRow("a chapter") << "Meters" << QString() << asMade << -1 << QList<qint64>{7, 8, 9}
                                   << QString() << "Meters";
        QTest::newRow("All") << "All" << QString() << asMade << -1 << QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9}
                             << QString() << "All";
        // An inserted chapter with no questions is a valid choice that begins an empty set. The
        // test recognizes it by its name, since its ids are empty.
        QTest::newRow("a listed chapter without questions")
            << "Empty"
            << "insert into Chapters (Chapter) values ('Empty')" << asMade << -1 << QList<qint64>{}
            << QString() << "Empty";
        // A prefix of a chapter's name names no chapter, so the visit stays on Wiring.
        QTest::newRow("a name half typed: no choice")
            << "Met" << QString() << asMade << -1 << none << QString() << "Wiring";
        // Both the questions and the chapter row are deleted after open, so the box text no longer
        // names a chapter.
        QTest::newRow("a chapter another connection deleted: no choice")
            << "Meters"
            << "delete from Questions where Chapter = 'Meters'; delete from Chapters where Chapter = 'Meters'"
            << asMade << -1 << none << QString() << "Wiring";
        QTest::newRow("bank held") << "Meters" << QString() << int(Bank::Busy) << -1 << none
                                   << "The questions"
                                   << "Wiring";
        QTest::newRow("typing waits")
            << "Meters" << QString() << int(Bank::Typing) << -1 << none << noOther << "Wiring";
        // With lastTest 1, the result is stored once through the callback and then the choice is
        // taken.
        QTest::newRow("counted: kept as the last test first")
            << "Meters" << QString() << asMade << 1 << QList<qint64>{7, 8, 9} << QString() << "Meters";
        // The store callback fails with an error, so the visit keeps Wiring and tells "The last
        // test".
        QTest::newRow("counted, the last test not stored")
            << "Meters" << QString() << asMade << 0 << none << "The last test"
            << "Wiring";
    }
    void chapterBoxChoice()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, otherWrites);
        QFETCH(int, bank);
        QFETCH(int, lastTest);
        QFETCH(QList<qint64>, ids);
        QFETCH(QString, told);
        QFETCH(QString, chapter);
        Cell c;
        open(c, QStringLiteral("Wiring"));
        if (QTest::currentTestFailed())
            return;
        const QList<qint64> before = setIds(c.visit);
        // A found choice is one with expected IDs, or the "Empty" chapter, whose found set is
        // empty. A new row expecting an empty set must be added here too.
        const bool chosenFound = !ids.isEmpty() || chosen == QLatin1String("Empty");
        // Gives the visit a counted result before the choice. lastTest -1 leaves nothing counted.
        if (lastTest >= 0)
            c.visit.answers().takeLastTest(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("66"),
                                           QStringLiteral("3"));
        // A snapshot of the counters, compared when the visit must stay as it was.
        const study::Counters counted = c.visit.answers().counters();
        if (!otherWrites.isEmpty())
            testing::verifyOtherWrites(QStringLiteral("foreign"), c.path, otherWrites);
        if (Bank(bank) == Bank::Typing) {
            c.visit.shown().unlock(false);
            c.visit.shown().typed(true);
        }
        // Counts calls to the store callback, checked below against what was counted and whether
        // the bank gave the rows.
        int stores = 0;
        // The callback receives an error pointer and returns whether the store worked.
        study::ChapterChoice request{chosen, [&](QString *error) {
                                         ++stores;
                                         // The visit has not taken the choice yet: what is stored is
                                         // the visit as it was.
                                         if (c.visit.scope().chapter() != QLatin1String("Wiring"))
                                             return false;
                                         // lastTest 0 fails the store with an error text. The
                                         // outcome then reports "The last test" in notStored.
                                         if (lastTest == 0)
                                             *error = QStringLiteral("database is locked");
                                         return lastTest != 0;
                                     }};
        testing::BusyBank busy;
        if (Bank(bank) == Bank::Busy)
            QVERIFY(busy.hold(c.path, c.db, testing::BusyBank::Lock::Exclusive));

        const study::SetOutcome out = c.visit.readSet(c.db, std::move(request));
        busy.release();

        QCOMPARE(out.next, chosenFound ? Next::Begin : Next::Keep);
        // At most one of the three fields is expected to be non-empty per row, so their joined
        // text equals told. For example, typing gives noOther in refusal and leaves the others
        // empty.
        QCOMPARE(out.refusal + out.unread + out.notStored, told);
        // A reason comes only with what the bank did not give or with a failed store. A typing
        // refusal carries none.
        QCOMPARE(out.reason.isEmpty(), out.unread.isEmpty() && out.notStored.isEmpty());
        QCOMPARE(out.scopeChanged, chosenFound);
        QCOMPARE(c.visit.scope().chapter(), chapter);
        // Stored only when something was counted and the choice holds.
        QCOMPARE(stores, lastTest >= 0 && told != QLatin1String("The questions") ? 1 : 0);
        if (!chosenFound) {
            QCOMPARE(setIds(c.visit), before);
            // The kept visit's earlier result is not cleared.
            QCOMPARE(c.visit.answers().counters(), counted);
            return;
        }
        QList<qint64> got = setIds(c.visit);
        std::sort(got.begin(), got.end());
        QCOMPARE(got, ids);
        // A taken choice starts the counters again from their defaults.
        QCOMPARE(c.visit.answers().counters(), study::Counters());
        // The count is 9 for every taken choice, "Empty" included, since the inserted chapter adds
        // no questions.
        QCOMPARE(c.visit.scope().bankCount(), std::optional<int>(9));
        // The visit knows its chapter by its row: none for "All".
        QCOMPARE(c.visit.scope().chapterId() == 0, chosen == QLatin1String("All"));
    }
};

STUDIARY_CORE_TEST_MAIN(TestVisitSets)
#include "test_visit_sets.moc"

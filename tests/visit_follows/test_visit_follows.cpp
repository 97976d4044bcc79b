// The visit follows the bank without a window: every operation of the model (the
// look, a move through the set's landing, an answer counted with its marks) against
// every change another connection commits, once committed before the look that comes
// before the operation, once between that look and the operation; after each cell the
// rules a walk checks, and for the road the student takes (the look first) the notice,
// the set and the visit's chapter that change gives.

#include "bank/bank.h"
#include "data/database.h"
#include "data/statements.h"
#include "study/visit.h"
#include "support/bank_copies.h"
#include "support/busy_bank.h"
#include "support/core_test_main.h"
#include "support/other_writer.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// What a change leaves of a visit once the look followed it.
struct Expected
{
    QString notice;  // the one notice of the look (empty: none)
    int size = 0;    // the set's rows
    QString chapter; // the visit's chapter
    bool ends() const { return size == 0; }
};

struct Change
{
    const char *name;
    const char *sql;
    bool addsOrDeletes; // rows of Questions added or deleted: "Total Count" is taken again
    Expected chapterVisit, sessionVisit;
};

const QString kGone = QStringLiteral(" was deleted by another program; it is left out of this set.");
const QString kSessionGone =
    QStringLiteral("Saved Session Night was deleted by another program; its questions are "
                   "studied on as the question bank holds them.");

// "Wiring" holds IDs 1 to 6, "Meters" 7 to 9; the saved session "Night" copies Wiring's
// questions. Each visit stands on its third row, its first two answered and marked.
const Change kChanges[] = {
    {"nothing of the set",
     "update Questions set Memo = 'm' where ID = 8",
     false,
     {{}, 6, QStringLiteral("Wiring")},
     {{}, 6, QStringLiteral("Wiring")}},
    {"answered elsewhere",
     "update Questions set X = 'X', E = 'E', Elephant = 'E' where ID in (3, 4)",
     false,
     {{}, 6, QStringLiteral("Wiring")},
     {{}, 6, QStringLiteral("Wiring")}},
    {"the question stood on edited",
     "update Questions set Question = 'Edited', A = 'a' where ID = 3",
     false,
     {{}, 6, QStringLiteral("Wiring")},
     {{}, 6, QStringLiteral("Wiring")}},
    {"a question deleted",
     "delete from Questions where ID = 5",
     true,
     {QStringLiteral("Question 5 of chapter Wiring") + kGone, 5, QStringLiteral("Wiring")},
     {{}, 6, QStringLiteral("Wiring")}},
    {"the question stood on deleted",
     "delete from Questions where ID = 3",
     true,
     {QStringLiteral("Question 3 of chapter Wiring") + kGone, 5, QStringLiteral("Wiring")},
     {{}, 6, QStringLiteral("Wiring")}},
    {"a counted question deleted",
     "delete from Questions where ID = 1",
     true,
     {QStringLiteral("Question 1 of chapter Wiring") + kGone, 5, QStringLiteral("Wiring")},
     {{}, 6, QStringLiteral("Wiring")}},
    {"two questions deleted",
     "delete from Questions where ID in (4, 6)",
     true,
     {QStringLiteral("Question 4 of chapter Wiring and 1 more question were deleted by another program; "
                     "they are left out of this set."),
      4, QStringLiteral("Wiring")},
     {{}, 6, QStringLiteral("Wiring")}},
    {"an ID taken by another record",
     "delete from Questions where ID = 5; insert into Questions (ID, Chapter, QNUM, Call, Question, Answer) "
     "values (5, 'Meters', '4', '50', 'Another', 'A')",
     true,
     {QStringLiteral("Question 5 of chapter Wiring") + kGone, 5, QStringLiteral("Wiring")},
     {{}, 6, QStringLiteral("Wiring")}},
    {"the bank renumbered",
     "update Questions set QNUM = QNUM + 10 where Chapter = 'Wiring'; update Questions set Call = Call + 100",
     false,
     {{}, 6, QStringLiteral("Wiring")},
     {{}, 6, QStringLiteral("Wiring")}},
    {"a question moved to another chapter",
     "update Questions set Chapter = 'Meters', QNUM = '4' where ID = 4",
     false,
     {{}, 6, QStringLiteral("Wiring")},
     {{}, 6, QStringLiteral("Wiring")}},
    {"the chapter renamed",
     "update Chapters set Chapter = 'Circuits' where Chapter = 'Wiring'; "
     "update Questions set Chapter = 'Circuits' where Chapter = 'Wiring'",
     false,
     {{}, 6, QStringLiteral("Circuits")},
     {{}, 6, QStringLiteral("Circuits")}},
    {"the chapter merged",
     "update Questions set Chapter = 'Meters', QNUM = QNUM + 3 where Chapter = 'Wiring'; "
     "delete from Chapters where Chapter = 'Wiring'",
     false,
     {{}, 6, QStringLiteral("Meters")},
     // The saved rows still name the chapter they were saved under.
     {{}, 6, QStringLiteral("Wiring")}},
    {"the chapter deleted",
     "delete from Questions where Chapter = 'Wiring'; delete from Chapters where Chapter = 'Wiring'",
     true,
     {QStringLiteral("Chapter Wiring was deleted: its questions are left out of this set (6)."), 0, {}},
     {{}, 6, QStringLiteral("Wiring")}},
    {"the visit's session deleted",
     "delete from Clone where Bookmark = 'Night'",
     false,
     {{}, 6, QStringLiteral("Wiring")},
     {kSessionGone, 6, QStringLiteral("Wiring")}},
    {"the session and its questions deleted",
     "delete from Clone where Bookmark = 'Night'; delete from Questions where Chapter = 'Wiring'",
     true,
     {QStringLiteral("Question 1 of chapter Wiring and 5 more questions were deleted by another program; "
                     "they are left out of this set."),
      0, QStringLiteral("Wiring")},
     {kSessionGone, 0, QStringLiteral("Wiring")}},
    {"a question added",
     "insert into Questions (Chapter, QNUM, Call, Question, Answer) values ('Wiring', '7', '10', 'New', 'B')",
     true,
     {{}, 6, QStringLiteral("Wiring")},
     {{}, 6, QStringLiteral("Wiring")}},
};

enum class Visit { Chapter, Session };
enum class Operation { Look, Next, Previous, First, Answer };
enum class When { BeforeTheLook, BetweenLookAndOperation };

// The number of questions a notice of questions left out names (0: no such notice).
int leftOutIn(const QString &notice)
{
    static const QRegularExpression one(QStringLiteral("^Question \\S+ of chapter .+ was deleted by another "
                                                       "program; it is left out of this set\\.$"));
    static const QRegularExpression more(
        QStringLiteral("^Question \\S+ of chapter .+ and (\\d+) more questions? "
                       "were deleted by another program; they are left out of "
                       "this set\\.$"));
    static const QRegularExpression chapter(
        QStringLiteral("^Chapter .+ was deleted: its questions are left out of this set \\((\\d+)\\)\\.$"));
    if (one.match(notice).hasMatch())
        return 1;
    if (const QRegularExpressionMatch m = more.match(notice); m.hasMatch())
        return m.captured(1).toInt() + 1;
    if (const QRegularExpressionMatch m = chapter.match(notice); m.hasMatch())
        return m.captured(1).toInt();
    return 0;
}

} // namespace

Q_DECLARE_METATYPE(Visit)
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(When)

class TestVisitFollows : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_template;
    int m_banks = 0;

    // The model and what the window would have shown and told of it, one cell long.
    struct Cell
    {
        data::Database db;
        study::Visit v;
        QStringList notices; // one entry per input that told one
        bool ended = false;  // a look, or a move that left nothing, ended the visit
        bool endedByMove = false;
        bool countedAgain = false;
    };

    // The study window's part of a look: it counts the bank when asked, and shows the
    // question the plan names as stored (UpdateDisplay makes it the version shown).
    void look(Cell &c)
    {
        const study::FollowOutcome out = c.v.followBank(c.db, {});
        QCOMPARE_NE(out.road, study::FollowOutcome::Road::Refused);
        QVERIFY2(out.marksStored, qPrintable(out.marksError));
        if (out.countBank) {
            c.countedAgain = true;
            c.v.scope().countBank(c.db.count(data::statements::wholeBank()).recordCount());
        }
        if (!out.plan.notice.isEmpty())
            c.notices.append(out.plan.notice);
        if (out.plan.endsVisit) {
            c.ended = true;
            return;
        }
        if (out.plan.set != study::FollowPlan::Set::Unread &&
            out.plan.show == study::FollowPlan::Show::AsStored)
            land(c, out.plan.row, +1, true);
    }

    // A move as the window makes it: the set lands, the questions found gone on the way
    // leave with their notice and the counted marks move up with them.
    void land(Cell &c, int row, int step, bool orBefore = false)
    {
        const study::Landing landing = c.v.set().land(row, step, true, orBefore);
        QCOMPARE_NE(landing.result, study::Landing::Result::Refused);
        if (!landing.notice.isEmpty()) {
            c.notices.append(landing.notice);
            QString error;
            QVERIFY2(c.v.set().markCounted(c.db, c.v.answers().counted(), true, &error), qPrintable(error));
        }
        // Every question left found deleted on the way: the window ends the visit.
        if (c.v.set().rows().recordCount() == 0)
            c.ended = c.endedByMove = true;
        else if (landing.result == study::Landing::Result::Yes)
            c.v.shown().shownAnother(&c.v.set().rows());
    }

    // An answer to the question stood on, counted and marked; a question gone by then
    // is followed as the window follows it when its answer meets the deletion.
    void answer(Cell &c)
    {
        data::RecordSet &rows = c.v.set().rows();
        switch (rows.moveToStored(rows.position())) {
        case data::RecordSet::Stored::Refused:
            QFAIL("the bank refused the question");
        case data::RecordSet::Stored::Gone:
            look(c);
            return;
        case data::RecordSet::Stored::Read:
            break;
        }
        const study::AnsweredQuestion question =
            study::AnsweredQuestion::row(rows.table(), rows.field(QStringLiteral("ID")).toLongLong());
        c.v.answers().judge(u'A', rows.field(QStringLiteral("Answer")), question);
        c.v.answers().answer(question, true);
        QString error;
        QVERIFY2(c.v.set().markCounted(c.db, c.v.answers().counted(), false, &error), qPrintable(error));
    }

    void operate(Cell &c, Operation operation)
    {
        const int at = c.v.set().rows().position();
        switch (operation) {
        case Operation::Look:
            look(c);
            break;
        case Operation::Next:
            if (at + 1 < c.v.set().rows().recordCount())
                land(c, at + 1, +1);
            break;
        case Operation::Previous:
            if (at > 0)
                land(c, at - 1, -1);
            break;
        case Operation::First:
            land(c, 0, +1);
            break;
        case Operation::Answer:
            answer(c);
            break;
        }
    }

    void openVisit(Cell &c, Visit visit)
    {
        const QString folder = m_dir.filePath(QString::number(++m_banks));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/QVR1D.rsd");
        QVERIFY(QFile::copy(m_template, path));
        QVERIFY(c.db.open(path));
        study::readQuestionsAsShown(c.db);
        const data::RecordSet wiring =
            c.db.select(QStringLiteral("select ID from Chapters where Chapter = 'Wiring'"));
        c.v.scope().choose(QStringLiteral("Wiring"), wiring.field(QStringLiteral("ID")).toLongLong());
        c.v.set().setChangeMark(data::readChangeMark(c.db));
        c.v.set().take(
            c.db.select(visit == Visit::Chapter
                            ? QStringLiteral("select * from Questions where Chapter = 'Wiring' order by ID")
                            : QStringLiteral("select * from Clone where Bookmark = 'Night' order by ID")));
        QCOMPARE(c.v.set().rows().recordCount(), 6);
        c.v.scope().countBank(c.db.count(data::statements::wholeBank()).recordCount());
        for (int row : {0, 1, 2}) {
            land(c, row, +1);
            if (row < 2)
                answer(c);
        }
        QVERIFY(c.notices.isEmpty());
        QCOMPARE(c.v.answers().counted().size(), 2);
        QCOMPARE(c.v.set().markedPositions(), (std::vector<int>{1, 2}));
    }

    // The rules a walk checks after every step.
    void verifyRules(Cell &c)
    {
        const data::RecordSet &rows = c.v.set().rows();
        const int size = rows.recordCount();
        // The visit ends exactly when nothing is left of its set.
        QCOMPARE(c.ended, size == 0);
        if (size == 0)
            return;
        // It stands on a row of its set, which holds what the bank holds for its ID.
        QVERIFY2(rows.position() >= 0 && rows.position() < size,
                 qPrintable(QString::number(rows.position())));
        const QString table = rows.table();
        const QString id = rows.field(QStringLiteral("ID"));
        const data::RecordSet stored = c.db.select(QStringLiteral("select Question, Chapter, QNUM from ") +
                                                       table + QStringLiteral(" where ID = ?"),
                                                   {id});
        QVERIFY2(!stored.atEnd(), qPrintable(table + QStringLiteral(" ") + id));
        for (const char *column : {"Question", "Chapter", "QNUM"})
            QCOMPARE(rows.field(QLatin1String(column)), stored.field(QLatin1String(column)));
        // Every row of the set is in the bank, as the question it was.
        const std::vector<qint64> ids = c.v.set().ids();
        const QStringList calls = [&rows] {
            QStringList list;
            data::RecordSet walk = rows;
            for (walk.moveFirst(); !walk.atEnd(); walk.moveNext())
                list.append(walk.field(QStringLiteral("Question")));
            return list;
        }();
        for (size_t i = 0; i < ids.size(); ++i) {
            const data::RecordSet row = c.db.select(
                QStringLiteral("select Question from ") + table + QStringLiteral(" where ID = ?"), {ids[i]});
            QVERIFY2(!row.atEnd(),
                     qPrintable(QStringLiteral("row %1 (ID %2) is not in the bank").arg(i).arg(ids[i])));
            QCOMPARE(row.field(QStringLiteral("Question")), calls[qsizetype(i)]);
        }
        // The counted questions are questions of the set, no more than the answers
        // counted, and table Mark marks exactly their positions.
        study::CountedQuestions counted = c.v.answers().counted();
        const std::vector<int> positions = counted.positionsIn(table, ids);
        QCOMPARE(int(positions.size()), counted.size());
        QVERIFY(counted.size() <= c.v.answers().counters().answered.toInt());
        const data::RecordSet marked =
            c.db.select(QStringLiteral("select ID from Mark where XX = 'X' order by ID"));
        std::vector<int> inTable;
        for (data::RecordSet walk = marked; !walk.atEnd(); walk.moveNext())
            inTable.push_back(walk.field(QStringLiteral("ID")).toInt());
        QCOMPARE(inTable, positions);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        bankgen::Bank bank;
        const int first = bank.addChapter(QStringLiteral("Wiring"), 6);
        bank.addChapter(QStringLiteral("Meters"), 3);
        for (int i = first; i < first + 6; ++i) {
            const bankgen::Question &q = bank.questions[i];
            bankgen::CloneRow saved;
            saved.question = q.question;
            saved.answer = q.answer;
            saved.a = q.a;
            saved.b = q.b;
            saved.c = q.c;
            saved.d = q.d;
            saved.chapter = QStringLiteral("Wiring");
            saved.qnum = QString::number(i - first + 1);
            saved.call = QString::number(i - first + 1);
            saved.bookmark = QStringLiteral("Night");
            saved.right = saved.wrong = saved.score = QStringLiteral("0");
            bank.clones.append(saved);
        }
        QString error;
        m_template = bankgen::createProgramFolder(m_dir.filePath(QStringLiteral("template")), bank, &error);
        QVERIFY2(!m_template.isEmpty(), qPrintable(error));
    }

    void everyOperationAfterEveryChange_data()
    {
        QTest::addColumn<Visit>("visit");
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<When>("when");
        QTest::addColumn<int>("change");

        const std::pair<Visit, const char *> visits[] = {{Visit::Chapter, "chapter"},
                                                         {Visit::Session, "session"}};
        const std::pair<Operation, const char *> operations[] = {{Operation::Look, "look"},
                                                                 {Operation::Next, "next"},
                                                                 {Operation::Previous, "previous"},
                                                                 {Operation::First, "first"},
                                                                 {Operation::Answer, "answer"}};
        for (const auto &[visit, visitName] : visits)
            for (const auto &[operation, operationName] : operations)
                for (When when : {When::BeforeTheLook, When::BetweenLookAndOperation}) {
                    // A look alone has no operation to come between.
                    if (operation == Operation::Look && when == When::BetweenLookAndOperation)
                        continue;
                    for (int change = 0; change < int(std::size(kChanges)); ++change)
                        QTest::addRow("%s, %s%s: %s", visitName, operationName,
                                      when == When::BeforeTheLook ? "" : " meeting it", kChanges[change].name)
                            << visit << operation << when << change;
                }
    }
    void everyOperationAfterEveryChange()
    {
        QFETCH(Visit, visit);
        QFETCH(Operation, operation);
        QFETCH(When, when);
        QFETCH(int, change);
        const Change &row = kChanges[change];
        const Expected &expected = visit == Visit::Chapter ? row.chapterVisit : row.sessionVisit;

        Cell c;
        openVisit(c, visit);
        if (QTest::currentTestFailed())
            return;
        if (when == When::BeforeTheLook)
            testing::verifyOtherWrites(QStringLiteral("foreign"), c.db.path(), QString::fromLatin1(row.sql));
        look(c); // the look before the input
        if (when == When::BetweenLookAndOperation)
            testing::verifyOtherWrites(QStringLiteral("foreign"), c.db.path(), QString::fromLatin1(row.sql));
        if (!c.ended)
            operate(c, operation);
        if (!c.ended)
            look(c); // the look before the next input
        if (QTest::currentTestFailed())
            return;
        verifyRules(c);
        if (QTest::currentTestFailed())
            return;
        // "Total Count" is taken again exactly when questions were added or deleted (a
        // visit a move ended shows no count any more).
        if (!c.endedByMove)
            QCOMPARE(c.countedAgain, row.addsOrDeletes);

        if (when == When::BeforeTheLook) {
            // The road the student takes: the look tells what the change did, once.
            QCOMPARE(c.notices.join(QLatin1Char('|')), expected.notice);
            QCOMPARE(c.v.set().rows().recordCount(), expected.size);
            QCOMPARE(c.v.scope().chapter(), expected.chapter);
            if (!c.ended && expected.size == 6 && operation == Operation::Look)
                QCOMPARE(c.v.set().rows().position(), 2);
            return;
        }
        // An operation that met the change first tells it in the notice of its own move,
        // the next look the rest: the questions are told once in all, the set as long.
        QCOMPARE(c.v.set().rows().recordCount(), expected.size);
        QCOMPARE(c.notices.size() <= 2, true);
        if (expected.notice != kSessionGone) {
            int told = 0;
            for (const QString &notice : std::as_const(c.notices)) {
                QVERIFY2(leftOutIn(notice) > 0, qPrintable(notice));
                told += leftOutIn(notice);
            }
            QCOMPARE(told, 6 - expected.size);
        }
    }

    // Another program holds the bank while the visit looks: the visit stays as it was
    // (a refused read is never an empty set), told only when this program's own change
    // asked for the look, and the next look follows what was committed before.
    void aHeldBankLeavesTheVisitAsItWas_data()
    {
        QTest::addColumn<Visit>("visit");
        QTest::addColumn<int>("own"); // study::OwnChange
        QTest::newRow("chapter, another program's change") << Visit::Chapter << int(study::OwnChange::None);
        QTest::newRow("chapter, this program's rename") << Visit::Chapter << int(study::OwnChange::Renamed);
        QTest::newRow("session, another program's change") << Visit::Session << int(study::OwnChange::None);
        QTest::newRow("session, this program's merge") << Visit::Session << int(study::OwnChange::Merged);
    }
    void aHeldBankLeavesTheVisitAsItWas()
    {
        QFETCH(Visit, visit);
        QFETCH(int, own);
        Cell c;
        openVisit(c, visit);
        if (QTest::currentTestFailed())
            return;
        testing::verifyOtherWrites(QStringLiteral("foreign"), c.db.path(),
                                   QStringLiteral("delete from Questions where ID = 5; "
                                                  "delete from Clone where Bookmark = 'Night'"));
        const std::vector<qint64> ids = c.v.set().ids();
        {
            testing::BusyBank busy;
            QVERIFY(busy.hold(c.db.path(), c.db, testing::BusyBank::Lock::Exclusive));
            study::FollowAsked asked;
            asked.own = study::OwnChange(own);
            const study::FollowOutcome out = c.v.followBank(c.db, asked);
            QCOMPARE(out.road, study::FollowOutcome::Road::Refused);
            QVERIFY(!out.refusal.isEmpty());
            QCOMPARE(out.tellRefusal, asked.own != study::OwnChange::None);
            QCOMPARE(c.v.set().ids(), ids);
            QCOMPARE(c.v.set().rows().position(), 2);
            QCOMPARE(c.v.answers().counted().size(), 2);
        }
        look(c);
        verifyRules(c);
        QCOMPARE(c.notices,
                 QStringList{visit == Visit::Chapter ? QStringLiteral("Question 5 of chapter Wiring") + kGone
                                                     : kSessionGone});
    }
};

STUDIARY_CORE_TEST_MAIN(TestVisitFollows)
#include "test_visit_follows.moc"

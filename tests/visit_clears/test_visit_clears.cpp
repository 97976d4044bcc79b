// The clears of the memories without a window: every memory of a chapter and of the
// whole bank, asked and then carried out, against the bank as it may stand (held by
// another connection when asked or when written, changed by another connection
// between the question and the write, typing that waits). Each row reads the markers
// back from the bank: a refused or broken clear writes nothing at all.
//
// Between the question and the write another program may change the chapter. The
// student confirmed clearing the chapter as it was: renamed, deleted or given other
// questions, nothing is cleared and the student is told what changed. An answer stored
// meanwhile into one of its questions is that chapter's memory and is cleared with the
// rest. The whole bank's clears clear whatever the bank holds when they run.

#include "bank/bank.h"
#include "data/database.h"
#include "study/visit.h"
#include "support/bank_copies.h"
#include "support/busy_bank.h"
#include "support/core_test_main.h"
#include "support/other_writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Memory = study::sets::Memory;
using Result = study::ClearOutcome::Result;

const QString kWaitsForUpdate =
    QStringLiteral(": the changes to the question on screen are not stored yet.  Please press Update first.");

enum class Bank {
    AsMade,    // as the template holds it
    HeldAsked, // held exclusively by another connection while the clear is asked
    HeldWrite, // another connection's write pending while the clear writes
    Typing,    // the question on screen edited, waiting for Update
};

// The questions holding any memory, "ID:X/Remember/Elephant/Snoop", in ID order.
// As made: 1 and 3 of Wiring and 7 of Meters.
const char *const kAsMade = "1:X//X/S 3:X/// 7:X//X/S";

} // namespace

Q_DECLARE_METATYPE(Bank)

class TestVisitClears : public QObject
{
    Q_OBJECT

    testing::BankCopies m_banks;

    static QString memories(data::Database &db)
    {
        data::RecordSet rows = db.select(QStringLiteral(
            "select group_concat(line, ' ') from (select ID || ':' || coalesce(X, '') || '/' || "
            "coalesce(Remember, '') || '/' || coalesce(Elephant, '') || '/' || coalesce(Snoop, '') as line "
            "from Questions where coalesce(X, '') <> '' or coalesce(Remember, '') <> 'R' or "
            "coalesce(Elephant, '') <> '' or coalesce(Snoop, '') <> '' order by ID)"));
        return rows.atEnd() ? QString() : rows.field(0);
    }

    static QList<qint64> setIds(const study::Visit &v)
    {
        QList<qint64> ids;
        for (const qint64 id : v.set().ids())
            ids.append(id);
        std::sort(ids.begin(), ids.end());
        return ids;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_banks.valid());
        bankgen::Bank bank;
        const int wiring = bank.addChapter(QStringLiteral("Wiring"), 6);
        const int meters = bank.addChapter(QStringLiteral("Meters"), 3);
        for (int i : {wiring, wiring + 2, meters}) {
            bank.questions[i].x = QStringLiteral("X");
            bank.questions[i].remember = QString();
        }
        for (int i : {wiring, meters}) {
            bank.questions[i].elephant = QStringLiteral("X");
            bank.questions[i].snoop = QStringLiteral("S");
        }
        QString error;
        QVERIFY2(m_banks.make(bank, &error), qPrintable(error));
    }

    void everyClearOnEveryBank_data()
    {
        QTest::addColumn<int>("memory"); // -1: the answered markers
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<Bank>("bank");
        QTest::addColumn<QString>("otherWrites");  // committed between the question and the write
        QTest::addColumn<QString>("refusedAsked"); // the ask's refusal or what it could not read
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("error"); // Changed: what changed
        // The set after: begun on the cleared rows, or kept (empty) when nothing was written.
        QTest::addColumn<QList<qint64>>("set");
        QTest::addColumn<QString>("after");

        const QList<qint64> wiring{1, 2, 3, 4, 5, 6};
        const QList<qint64> every{1, 2, 3, 4, 5, 6, 7, 8, 9};
        const QString noOther = QStringLiteral("No other questions were loaded") + kWaitsForUpdate;
        const auto row = [](const char *name, Memory memory, const char *chapter) {
            return &(QTest::newRow(name) << int(memory) << QString::fromLatin1(chapter));
        };
        const int markers = -1;

        // ---- Each memory, as asked ----
        *row("question memory of the bank", Memory::QuestionBank, "Wiring")
            << Bank::AsMade << QString() << QString() << int(Result::Cleared) << QString() << QList<qint64>{}
            << "1:/R/X/S 7:/R/X/S";
        *row("question memory of the chapter", Memory::QuestionChapter, "Wiring")
            << Bank::AsMade << QString() << QString() << int(Result::Cleared) << QString() << wiring
            << "1:/R/X/S 7:X//X/S";
        *row("Elephant of the bank", Memory::ElephantBank, "Wiring")
            << Bank::AsMade << QString() << QString() << int(Result::Cleared) << QString() << QList<qint64>{}
            << "1:X///S 3:X/// 7:X///S";
        *row("Elephant of the chapter", Memory::ElephantChapter, "Wiring")
            << Bank::AsMade << QString() << QString() << int(Result::Cleared) << QString() << wiring
            << "1:X///S 3:X/// 7:X//X/S";
        *row("snoop of the bank", Memory::Snoop, "Wiring")
            << Bank::AsMade << QString() << QString() << int(Result::Cleared) << QString() << QList<qint64>{}
            << "1:X//X/ 3:X/// 7:X//X/";
        QTest::newRow("markers of the bank")
            << markers << "Wiring" << Bank::AsMade << QString() << QString() << int(Result::Cleared)
            << QString() << every << "1:X/R/X/S 3:X/R// 7:X/R/X/S";
        *row("chapter memory on All: nothing", Memory::QuestionChapter, "All")
            << Bank::AsMade << QString() << QString() << int(Result::NothingToClear) << QString()
            << QList<qint64>{} << kAsMade;
        *row("Elephant of a chapter without questions now", Memory::ElephantChapter, "Meters")
            << Bank::AsMade << "update Questions set Chapter = 'Wiring' where Chapter = 'Meters'" << QString()
            << int(Result::Changed)
            << "Chapter Meters now holds 0 questions (3 when you were asked): another program changed it "
               "meanwhile; no memory was cleared."
            << QList<qint64>{} << kAsMade;

        // ---- Typing that waits: the clears that read the set again are refused ----
        *row("chapter memory, typing waits", Memory::QuestionChapter, "Wiring")
            << Bank::Typing << QString() << noOther << int(Result::Unread) << QString() << QList<qint64>{}
            << kAsMade;
        QTest::newRow("markers, typing waits")
            << markers << "Wiring" << Bank::Typing << QString() << noOther << int(Result::Unread) << QString()
            << QList<qint64>{} << kAsMade;
        *row("bank memory, typing waits: cleared", Memory::QuestionBank, "Wiring")
            << Bank::Typing << QString() << QString() << int(Result::Cleared) << QString() << QList<qint64>{}
            << "1:/R/X/S 7:/R/X/S";

        // ---- A held bank: refused, nothing half-written ----
        *row("chapter memory, held when asked", Memory::QuestionChapter, "Wiring")
            << Bank::HeldAsked << QString() << "The chapter Wiring" << int(Result::Unread) << QString()
            << QList<qint64>{} << kAsMade;
        *row("chapter memory, held when written", Memory::QuestionChapter, "Wiring")
            << Bank::HeldWrite << QString() << QString() << int(Result::NotStored) << QString()
            << QList<qint64>{} << kAsMade;
        *row("bank memory, held when written", Memory::QuestionBank, "Wiring")
            << Bank::HeldWrite << QString() << QString() << int(Result::NotStored) << QString()
            << QList<qint64>{} << kAsMade;
        QTest::newRow("markers, held when written")
            << markers << "Wiring" << Bank::HeldWrite << QString() << QString() << int(Result::NotStored)
            << QString() << QList<qint64>{} << kAsMade;

        // ---- Another connection between the question and the write ----
        *row("chapter memory, a question of it answered meanwhile: cleared too", Memory::QuestionChapter,
             "Wiring")
            << Bank::AsMade << "update Questions set X = 'X', Remember = '' where ID = 2" << QString()
            << int(Result::Cleared) << QString() << wiring << "1:/R/X/S 7:X//X/S";
        *row("chapter memory, another chapter answered meanwhile: kept", Memory::QuestionChapter, "Wiring")
            << Bank::AsMade << "update Questions set X = 'X', Remember = '' where ID = 8" << QString()
            << int(Result::Cleared) << QString() << wiring << "1:/R/X/S 7:X//X/S 8:X///";
        *row("chapter memory, a question added meanwhile: nothing cleared", Memory::QuestionChapter, "Wiring")
            << Bank::AsMade
            << "insert into Questions (Question, Answer, Chapter, X, Remember, Elephant, Snoop) "
               "values ('Added', 'A', 'Wiring', 'X', '', '', '')"
            << QString() << int(Result::Changed)
            << "Chapter Wiring now holds 7 questions (6 when you were asked): another program changed it "
               "meanwhile; no memory was cleared."
            << QList<qint64>{} << "1:X//X/S 3:X/// 7:X//X/S 10:X///";
        *row("Elephant of the chapter, renamed meanwhile: nothing cleared", Memory::ElephantChapter, "Wiring")
            << Bank::AsMade
            << "update Chapters set Chapter = 'Circuits' where Chapter = 'Wiring'; "
               "update Questions set Chapter = 'Circuits' where Chapter = 'Wiring'"
            << QString() << int(Result::Changed)
            << "Another program renamed chapter Wiring to Circuits meanwhile; no memory was cleared."
            << QList<qint64>{} << kAsMade;
        *row("bank memory, a question added meanwhile: cleared too", Memory::QuestionBank, "Wiring")
            << Bank::AsMade
            << "insert into Questions (Question, Answer, Chapter, X, Remember, Elephant, Snoop) "
               "values ('Added', 'A', 'Meters', 'X', '', '', '')"
            << QString() << int(Result::Cleared) << QString() << QList<qint64>{} << "1:/R/X/S 7:/R/X/S";
    }
    void everyClearOnEveryBank()
    {
        QFETCH(int, memory);
        QFETCH(QString, chapter);
        QFETCH(Bank, bank);
        QFETCH(QString, otherWrites);
        QFETCH(QString, refusedAsked);
        QFETCH(int, result);
        QFETCH(QString, error);
        QFETCH(QList<qint64>, set);
        QFETCH(QString, after);

        const QString path = m_banks.copy();
        QVERIFY(!path.isEmpty());
        data::Database db;
        QVERIFY(db.open(path));
        study::Visit visit;
        // A visit on Meters' set, or the chapter the clear is asked on.
        const QString visitChapter = chapter;
        visit.scope().choose(visitChapter, std::nullopt);
        visit.set().take(db.select(QStringLiteral("select * from Questions where ID in (7, 8) order by ID")));
        const QList<qint64> before = setIds(visit);
        if (bank == Bank::Typing) {
            visit.shown().unlock(false);
            visit.shown().typed(true);
        }
        const std::optional<Memory> which =
            memory < 0 ? std::nullopt : std::optional<Memory>(static_cast<Memory>(memory));

        testing::BusyBank busy;
        if (bank == Bank::HeldAsked)
            QVERIFY(busy.hold(path, db, testing::BusyBank::Lock::Exclusive));
        study::ClearAsk ask = visit.askClear(db, which);
        busy.release();
        QCOMPARE(ask.refusal + ask.unread, refusedAsked);
        QCOMPARE(ask.reason.isEmpty(), ask.unread.isEmpty());
        // Every memory asks first; the markers do not.
        QCOMPARE(ask.confirmation.isEmpty(), ask.refused() || !which);

        if (!otherWrites.isEmpty())
            testing::verifyOtherWrites(QStringLiteral("foreign"), path, otherWrites);
        if (bank == Bank::HeldWrite)
            QVERIFY(busy.hold(path, db, testing::BusyBank::Lock::Write));
        const study::ClearOutcome out = visit.clear(db, ask);
        busy.release();

        QCOMPARE(int(out.result), result);
        if (result == int(Result::Changed) || result == int(Result::NotStored))
            QVERIFY(!out.error.isEmpty());
        if (result == int(Result::Changed))
            QCOMPARE(out.error, error);
        QVERIFY(out.unread.isEmpty());
        QCOMPARE(out.begin, !set.isEmpty());
        QCOMPARE(setIds(visit), set.isEmpty() ? before : set);
        QCOMPARE(memories(db), after);
    }
};

STUDIARY_CORE_TEST_MAIN(TestVisitClears)
#include "test_visit_clears.moc"

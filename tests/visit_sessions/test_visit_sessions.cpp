// The saved sessions as the visit's operations, without a window: Save Session, Load
// and Delete against the bank as it may stand when they write (as made, held by
// another connection, changed by another connection between the student's decision
// and the write), and typing that waits. Each row says what the visit did, what it
// tells, and what table Clone and the set hold afterwards.

#include "bank/bank.h"
#include "data/database.h"
#include "data/premise.h"
#include "study/visit.h"
#include "support/bank_copies.h"
#include "support/busy_bank.h"
#include "support/core_test_main.h"
#include "support/other_writer.h"
#include "support/visit_on_copy.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using SaveResult = study::SessionSave::Result;
using LoadResult = study::SessionLoad::Result;
using DeleteResult = study::SessionDelete::Result;

enum class Bank {
    AsMade, // as the template holds it
    Busy,   // held by another connection while the operation writes
    Typing, // the question on screen edited, waiting for Update
};

const QString kWaitsForUpdate =
    QStringLiteral(": the changes to the question on screen are not stored yet.  Please press Update first.");

// The session rows of table Clone, in table order: "bookmark:question" each.
QStringList cloneRows(data::Database &db)
{
    QStringList rows;
    for (data::RecordSet r = db.select(QStringLiteral("select Bookmark, Question from Clone order by ID"));
         !r.atEnd(); r.moveNext())
        rows << r.field(0) + QLatin1Char(':') + r.field(1);
    return rows;
}

QString question(int id)
{
    // As the bank maker writes them: Wiring holds IDs 1 to 6, Meters 7 to 9.
    return id <= 6 ? QStringLiteral("Question %1 of Wiring").arg(id)
                   : QStringLiteral("Question %1 of Meters").arg(id - 6);
}

QStringList sessionOf(const QString &bookmark, const QList<int> &ids)
{
    QStringList rows;
    for (int id : ids)
        rows << bookmark + QLatin1Char(':') + question(id);
    return rows;
}

} // namespace

class TestVisitSessions : public QObject
{
    Q_OBJECT

    testing::BankCopies m_banks;

    using Cell = testing::VisitOnCopy;

    // A bank of its own, copied from the template, with a visit on chapter's set
    // standing on position, shown there, and counters 3 right, 1 wrong, 75.
    void open(Cell &c, const QString &chapter, int position = 1, const QString &before = {})
    {
        c.open(m_banks, before);
        study::readQuestionsAsShown(c.db);
        c.standOn(chapter,
                  {QStringLiteral("select * from Questions where Chapter = ? order by ID"), {chapter}},
                  position);
        c.visit.answers().takeLastTest(QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("75"),
                                       QStringLiteral("4"));
    }

    // Saves v's set as the next session; its number.
    static QString saved(study::Visit &v, data::Database &db)
    {
        return v.saveSession(db, QStringLiteral("d"), QStringLiteral("t")).number;
    }

    static void startTyping(study::Visit &v)
    {
        v.shown().unlock(false);
        v.shown().typed(true);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_banks.valid());
        bankgen::Bank bank;
        bank.addChapter(QStringLiteral("Wiring"), 6);
        bank.addChapter(QStringLiteral("Meters"), 3);
        QString error;
        QVERIFY2(m_banks.make(bank, &error), qPrintable(error));
    }

    // ---- Save Session ----
    void save_data()
    {
        QTest::addColumn<QString>("before");    // sessions stored before the visit reads its set
        QTest::addColumn<QString>("meanwhile"); // another connection's change right before the write
        QTest::addColumn<int>("bank");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QList<int>>("stored"); // the questions of the new session, in set order
        QTest::addColumn<QList<int>>("gone");   // positions left out of the set

        const QList<int> wiring{1, 2, 3, 4, 5, 6};
        QTest::newRow("saved") << QString() << QString() << int(Bank::AsMade) << int(SaveResult::Saved) << "1"
                               << wiring << QList<int>();
        QTest::newRow("after the last session's number, one taken passed over")
            << "insert into Clone (Bookmark, Question) values ('2', 'old'), ('1', 'old')" << QString()
            << int(Bank::AsMade) << int(SaveResult::Saved) << "3" << wiring << QList<int>();
        QTest::newRow("its number taken by another copy meanwhile")
            << QString() << "insert into Clone (Bookmark, Question) values ('1', 'other copy')"
            << int(Bank::AsMade) << int(SaveResult::Saved) << "2" << wiring << QList<int>();
        QTest::newRow("a question deleted meanwhile: left out")
            << QString() << "delete from Questions where ID = 3" << int(Bank::AsMade)
            << int(SaveResult::Saved) << "1" << QList<int>{1, 2, 4, 5, 6} << QList<int>{2};
        QTest::newRow("every question deleted meanwhile: nothing to save")
            << QString() << "delete from Questions where Chapter = 'Wiring'" << int(Bank::AsMade)
            << int(SaveResult::Empty) << QString() << QList<int>() << QList<int>{0, 1, 2, 3, 4, 5};
        QTest::newRow("bank held: nothing written")
            << QString() << QString() << int(Bank::Busy) << int(SaveResult::NotStored) << QString()
            << QList<int>() << QList<int>();
        QTest::newRow("typing waits")
            << QString() << QString() << int(Bank::Typing) << int(SaveResult::Refused) << QString()
            << QList<int>() << QList<int>();
    }
    void save()
    {
        QFETCH(QString, before);
        QFETCH(QString, meanwhile);
        QFETCH(int, bank);
        QFETCH(int, result);
        QFETCH(QString, number);
        QFETCH(QList<int>, stored);
        QFETCH(QList<int>, gone);
        Cell c;
        open(c, QStringLiteral("Wiring"), 1, before);
        if (QTest::currentTestFailed())
            return;
        const QStringList storedBefore = cloneRows(c.db);
        if (bank == int(Bank::Typing))
            startTyping(c.visit);
        testing::BusyBank busy;
        if (bank == int(Bank::Busy))
            QVERIFY(busy.hold(c.path, c.db));
        study::SessionSave out;
        {
            const testing::MeanwhileWrites other(c.path, meanwhile);
            out = c.visit.saveSession(c.db, QStringLiteral("2026-12-15"), QStringLiteral("03:55"));
        }
        busy.release();

        QCOMPARE(int(out.result), result);
        QCOMPARE(out.number, number);
        QCOMPARE(out.gone, std::vector<int>(gone.begin(), gone.end()));
        QCOMPARE(out.refusal.isEmpty(), bank != int(Bank::Typing));
        if (bank == int(Bank::Typing))
            QCOMPARE(out.refusal, QStringLiteral("The session was not saved") + kWaitsForUpdate);
        // A refused save is told with the bank's reason, never as done.
        QCOMPARE(out.reason.isEmpty(), result != int(SaveResult::NotStored));
        // The visit's own set is untouched: what it leaves out is the window's to show.
        QCOMPARE(c.visit.set().rows().recordCount(), 6);

        QStringList expected = storedBefore;
        if (!meanwhile.startsWith(QLatin1String("delete")) && !meanwhile.isEmpty())
            expected << QStringLiteral("1:other copy");
        expected << sessionOf(number, stored);
        QCOMPARE(cloneRows(c.db), expected);
        QCOMPARE(c.visit.scope().savedSession(),
                 result == int(SaveResult::Saved) ? std::optional<QString>(number) : std::nullopt);
        if (result != int(SaveResult::Saved))
            return;
        // Every row carries the visit's counters, date and time and where Load resumes:
        // the question shown (the set's second).
        data::RecordSet rows = c.db.select(
            QStringLiteral(
                "select Right, Wrong, Score, Date, Time, MarkLast, Call from Clone where Bookmark = ?"),
            {number});
        const QString shownCall = c.visit.shown().call();
        QVERIFY(!shownCall.isEmpty());
        for (; !rows.atEnd(); rows.moveNext())
            QCOMPARE(QStringList({rows.field(0), rows.field(1), rows.field(2), rows.field(3), rows.field(4),
                                  rows.field(5)}),
                     QStringList({"3", "1", "75", "2026-12-15", "03:55", shownCall}));
    }

    // ---- Load: a session saved from Wiring at its fourth question, loaded by a visit of Meters ----
    void load_data()
    {
        QTest::addColumn<QString>("asked");     // the session the student chose
        QTest::addColumn<QString>("meanwhile"); // another connection's change while the confirm waits
        QTest::addColumn<int>("bank");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("notice");

        QTest::newRow("loaded") << "1" << QString() << int(Bank::AsMade) << int(LoadResult::Loaded)
                                << QString();
        QTest::newRow("deleted meanwhile")
            << "1"
            << "delete from Clone" << int(Bank::AsMade) << int(LoadResult::Gone)
            << "Another program deleted Saved Session 1 meanwhile; it was not loaded.";
        QTest::newRow("another session saved under its number meanwhile: asked again")
            << "1"
            << "insert into Clone (Bookmark, Chapter, Question) values ('1', 'Meters', 'other copy')"
            << int(Bank::AsMade) << int(LoadResult::AskAgain)
            << "Another program changed Saved Session 1 meanwhile; it was not loaded.";
        QTest::newRow("its chapter deleted meanwhile")
            << "1"
            << "delete from Chapters where Chapter = 'Wiring'; delete from Questions where Chapter = 'Wiring'"
            << int(Bank::AsMade) << int(LoadResult::ChapterGone)
            << "Saved Session 1 was not loaded: its chapter was deleted.";
        QTest::newRow("bank held") << "1" << QString() << int(Bank::Busy) << int(LoadResult::Unread)
                                   << QString();
    }
    void load()
    {
        QFETCH(QString, asked);
        QFETCH(QString, meanwhile);
        QFETCH(int, bank);
        QFETCH(int, result);
        QFETCH(QString, notice);
        Cell c;
        open(c, QStringLiteral("Wiring"), 3);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(saved(c.visit, c.db), QStringLiteral("1"));
        const QString resumeCall = c.visit.shown().call();
        // Another visit, of Meters, loads it.
        study::Visit visit;
        visit.scope().choose(QStringLiteral("Meters"), std::nullopt);
        visit.set().take(c.db.select(QStringLiteral("select * from Questions where Chapter = 'Meters'")));
        study::SessionAsk ask = visit.askLoad(c.db, asked);
        QVERIFY(ask.asked());
        if (!meanwhile.isEmpty())
            testing::verifyOtherWrites(QStringLiteral("foreign"), c.path, meanwhile);
        testing::BusyBank busy;
        if (bank == int(Bank::Busy))
            QVERIFY(busy.hold(c.path, c.db, testing::BusyBank::Lock::Exclusive));
        const study::SessionLoad out = visit.loadSession(c.db, ask);
        busy.release();

        QCOMPARE(int(out.result), result);
        QCOMPARE(out.notice, notice);
        QCOMPARE(out.unread.isEmpty(), result != int(LoadResult::Unread));
        QCOMPARE(out.reason.isEmpty(), result != int(LoadResult::Unread));
        const data::RecordSet &set = visit.set().rows();
        if (result != int(LoadResult::Loaded)) {
            // Nothing loaded: the visit keeps its set.
            QCOMPARE(set.table(), QStringLiteral("Questions"));
            QCOMPARE(set.recordCount(), 3);
            QVERIFY(!visit.scope().sessionOpening());
            return;
        }
        // The session's rows in their order, to begin where it resumes, its counters with them.
        QCOMPARE(set.table().toLower(), QStringLiteral("clone"));
        QStringList loaded;
        for (data::RecordSet walk = set; !walk.atEnd(); walk.moveNext())
            loaded << walk.field(QStringLiteral("Question"));
        QCOMPARE(loaded,
                 QStringList({question(1), question(2), question(3), question(4), question(5), question(6)}));
        QCOMPARE(out.row, 3);
        data::RecordSet walk = set;
        walk.moveTo(out.row);
        QCOMPARE(walk.field(QStringLiteral("Call")), resumeCall);
        QCOMPARE(QStringList({set.field(QStringLiteral("Right")), set.field(QStringLiteral("Wrong")),
                              set.field(QStringLiteral("Score"))}),
                 QStringList({"3", "1", "75"}));
        QVERIFY(visit.scope().sessionOpening());
        QCOMPARE(out.leftOutNotice, QString());
    }

    // Rows of a deleted chapter are left out of a session loaded, and told; a
    // session chosen that is gone before the confirm is told without asking; typing
    // that waits refuses a load before anything is asked.
    void loadAsked_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("typing");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("goneNotice");
        QTest::newRow("gone before asked")
            << "9" << false << QString() << "Saved Session 9 is not stored any more.";
        QTest::newRow("typing waits")
            << "1" << true << "The saved session was not loaded" + kWaitsForUpdate << QString();
    }
    void loadAsked()
    {
        QFETCH(QString, asked);
        QFETCH(bool, typing);
        QFETCH(QString, refusal);
        QFETCH(QString, goneNotice);
        Cell c;
        open(c, QStringLiteral("Wiring"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(saved(c.visit, c.db), QStringLiteral("1"));
        if (typing)
            startTyping(c.visit);
        const study::SessionAsk ask = c.visit.askLoad(c.db, asked);
        QVERIFY(!ask.asked());
        QCOMPARE(ask.refusal, refusal);
        QCOMPARE(ask.goneNotice, goneNotice);
    }

    void loadLeavesOutADeletedChapter()
    {
        Cell c;
        open(c, QStringLiteral("Wiring"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(saved(c.visit, c.db), QStringLiteral("1"));
        // Two rows of the session copied from a chapter since deleted.
        testing::verifyOtherWrites(QStringLiteral("foreign"), c.path,
                                   "update Clone set Chapter = 'Gone', Call = '' where ID in "
                                   "(select ID from Clone order by ID limit 2)");
        study::SessionAsk ask = c.visit.askLoad(c.db, QStringLiteral("1"));
        QVERIFY(ask.asked());
        const study::SessionLoad out = c.visit.loadSession(c.db, ask);
        QCOMPARE(out.result, LoadResult::Loaded);
        QCOMPARE(c.visit.set().rows().recordCount(), 4);
        QCOMPARE(out.leftOutNotice,
                 QStringLiteral(
                     "2 questions of Saved Session 1 belonged to a deleted chapter; they are left out."));
    }

    // ---- Delete: sessions 1 (Wiring) and 2 (Meters) stored ----
    void remove_data()
    {
        QTest::addColumn<QString>("bookmark"); // null: Delete All
        QTest::addColumn<bool>("studied");     // session 1 loaded and studied
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<int>("bank");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QStringList>("left"); // the bookmarks still stored
        QTest::addColumn<bool>("studyChapter");

        QTest::newRow("another one") << "2" << true << QString() << int(Bank::AsMade)
                                     << int(DeleteResult::Deleted) << QString() << QStringList{"1"} << false;
        QTest::newRow("the current one: the chapter studied again")
            << "1" << true << QString() << int(Bank::AsMade) << int(DeleteResult::Deleted) << QString()
            << QStringList{"2"} << true;
        QTest::newRow("one not studied")
            << "1" << false << QString() << int(Bank::AsMade) << int(DeleteResult::Deleted) << QString()
            << QStringList{"2"} << false;
        QTest::newRow("all, the current among them")
            << QString() << true << QString() << int(Bank::AsMade) << int(DeleteResult::Deleted) << QString()
            << QStringList() << true;
        QTest::newRow("already gone")
            << "2" << true << "delete from Clone where Bookmark = '2'" << int(Bank::AsMade)
            << int(DeleteResult::Changed)
            << "Another program deleted Session ID 2 meanwhile; nothing was deleted." << QStringList{"1"}
            << false;
        QTest::newRow("all, one saved meanwhile")
            << QString() << false << "insert into Clone (Bookmark, Question) values ('3', 'other copy')"
            << int(Bank::AsMade) << int(DeleteResult::Changed)
            << "Another program changed the saved sessions meanwhile; nothing was deleted."
            << QStringList{"1", "2", "3"} << false;
        QTest::newRow("bank held") << "2" << true << QString() << int(Bank::Busy)
                                   << int(DeleteResult::NotStored) << QString() << QStringList{"1", "2"}
                                   << false;
    }
    void remove()
    {
        QFETCH(QString, bookmark);
        QFETCH(bool, studied);
        QFETCH(QString, meanwhile);
        QFETCH(int, bank);
        QFETCH(int, result);
        QFETCH(QString, notice);
        QFETCH(QStringList, left);
        QFETCH(bool, studyChapter);
        Cell c;
        open(c, QStringLiteral("Meters"));
        if (QTest::currentTestFailed())
            return;
        study::Visit wiring;
        wiring.scope().choose(QStringLiteral("Wiring"), std::nullopt);
        wiring.set().take(c.db.select(QStringLiteral("select * from Questions where Chapter = 'Wiring'")));
        QCOMPARE(saved(wiring, c.db), QStringLiteral("1"));
        QCOMPARE(saved(c.visit, c.db), QStringLiteral("2"));
        study::Visit &v = wiring;
        if (studied) {
            study::SessionAsk load = v.askLoad(c.db, QStringLiteral("1"));
            QCOMPARE(v.loadSession(c.db, load).result, LoadResult::Loaded);
        }
        study::SessionAsk ask = v.askDelete(c.db, bookmark);
        QVERIFY(ask.asked());
        if (!meanwhile.isEmpty())
            testing::verifyOtherWrites(QStringLiteral("foreign"), c.path, meanwhile);
        testing::BusyBank busy;
        if (bank == int(Bank::Busy))
            QVERIFY(busy.hold(c.path, c.db));
        const study::SessionDelete out = v.deleteSession(c.db, ask);
        busy.release();

        QCOMPARE(int(out.result), result);
        QCOMPARE(out.notice, notice);
        QCOMPARE(out.reason.isEmpty(), result != int(DeleteResult::NotStored));
        QCOMPARE(out.studyChapter, studyChapter);
        QVERIFY(!out.chapterUnread);
        QStringList bookmarks;
        for (data::RecordSet r =
                 c.db.select(QStringLiteral("select distinct Bookmark from Clone order by Bookmark"));
             !r.atEnd(); r.moveNext())
            bookmarks << r.field(0);
        QCOMPARE(bookmarks, left);
        // The set studied gave way to the chapter only when its rows went.
        QCOMPARE(v.set().rows().table().toLower(),
                 studyChapter || !studied ? QStringLiteral("questions") : QStringLiteral("clone"));
        QCOMPARE(v.set().rows().recordCount(), 6);
    }

    // Typing that waits on a row of the session studied refuses its delete before the
    // confirm; a session not studied may go.
    void removeWhileTyping()
    {
        Cell c;
        open(c, QStringLiteral("Wiring"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(saved(c.visit, c.db), QStringLiteral("1"));
        QCOMPARE(saved(c.visit, c.db), QStringLiteral("2"));
        study::SessionAsk load = c.visit.askLoad(c.db, QStringLiteral("1"));
        QCOMPARE(c.visit.loadSession(c.db, load).result, LoadResult::Loaded);
        startTyping(c.visit);
        QCOMPARE(c.visit.askDelete(c.db, QStringLiteral("1")).refusal,
                 QStringLiteral("The session was not deleted") + kWaitsForUpdate);
        QCOMPARE(c.visit.askDelete(c.db, QString()).refusal,
                 QStringLiteral("The sessions were not deleted") + kWaitsForUpdate);
        QVERIFY(c.visit.askDelete(c.db, QStringLiteral("2")).asked());
    }
};

STUDIARY_CORE_TEST_MAIN(TestVisitSessions)
#include "test_visit_sessions.moc"

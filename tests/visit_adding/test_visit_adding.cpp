// New, Save and Delete of a question without a window, against the bank as it may
// stand: a set of part of a chapter, a chapter without questions, a saved session,
// the whole bank, held by another connection, or changed by another connection
// between the student's decision and the write. Each row reads the bank back: a
// refused or broken write leaves nothing of itself, and the numbers a write gives
// stay unique.

#include "bank/bank.h"
#include "data/change_log.h"
#include "data/database.h"
#include "data/premise.h"
#include "study/visit.h"
#include "support/bank_copies.h"
#include "support/busy_bank.h"
#include "support/core_test_main.h"
#include "support/other_writer.h"
#include "support/visit_on_copy.h"

#include <QtTest>

namespace {

using Saved = study::NewSaved::Result;
using Deleted = study::ShownDeleted::Result;

// Chooses which BusyBank lock, if any, is taken just before the visit's call and released right
// after it. Free takes none.
enum class Bank {
    Free,
    HeldAll,   // another connection holds the bank: it can neither be read nor written
    HeldWrite, // another connection's write is pending: it can be read, not written
};

// A foreign question of Wiring that takes the numbers New proposes.
const char *const kTheirs = "insert into Questions (Question, Answer, Chapter, QNUM, Call) "
                            "values ('Theirs', 'A', 'Wiring', '5', '9')";

} // namespace

// Registers Bank as a meta-type so that addColumn<Bank> and QFETCH can carry it through the data
// rows.
Q_DECLARE_METATYPE(Bank)

class TestVisitAdding : public QObject
{
    Q_OBJECT

    testing::BankCopies m_banks;

    using Cell = testing::VisitOnCopy;

    // A bank of its own, with before committed by another connection, and a visit on
    // chapter whose set is what select reads (ordered by ID), standing on position,
    // shown there and unlocked.
    void open(Cell &c, const QString &chapter, const QString &select, int position,
              const QString &before = {})
    {
        // The foreign write is committed before anything is read, so the set and any proposed
        // numbers already see it.
        c.open(m_banks, before);
        study::readQuestionsAsShown(c.db);
        // Ordering by ID makes positions predictable. In Wiring, position 0 is ID 1 and position 1
        // is ID 2, "Question 2 of Wiring".
        c.standOn(chapter, select + QStringLiteral(" order by ID"), position);
        c.visit.shown().unlock(false);
    }

    // Returns the first column of the first row, or an empty string when the query returns no row.
    static QString cell(data::Database &db, const QString &sql)
    {
        data::RecordSet rows = db.select(sql);
        return rows.atEnd() ? QString() : rows.field(0);
    }

    // The texts carry stray spaces so the stored row can prove Save trims them. " a" is stored as
    // "a" and "  Mine " as "Mine", while the kept notes stay "notes ".
    static study::TypedQuestion typed(const QString &chapter)
    {
        study::TypedQuestion t;
        t.question = QStringLiteral("  Mine ");
        t.answer = QStringLiteral("C ");
        t.a = QStringLiteral(" a");
        t.b = QStringLiteral("b");
        t.c = QStringLiteral("c");
        t.d = QStringLiteral("d");
        t.chapter = chapter;
        t.notes = QStringLiteral("notes ");
        t.level = QStringLiteral("2");
        return t;
    }

    // The question the set stands on, by its text.
    static QString standsOn(study::Visit &v)
    {
        // Returns an empty string when the set has no current row, as after deleting the only
        // question of Single.
        data::RecordSet &rows = v.set().rows();
        return rows.hasCurrentRow() ? rows.field(QStringLiteral("Question")) : QString();
    }

private slots:
    void initTestCase()
    {
        // Without a usable place for the copies, no bank can be made and every case below would
        // fail.
        QVERIFY(m_banks.valid());
        bankgen::Bank bank;
        // Wiring: IDs 1-4, QNUM 1-4, Call 1-4, the third on level 2; Meters: 5-7, Call
        // 5-7; Single: 8, Call 8; Empty: no question. Saved Session 1 copies Wiring's
        // first two questions.
        const int wiring = bank.addChapter(QStringLiteral("Wiring"), 4);
        // The third question of Wiring (ID 3) is the only one at level 2, so the set filtered on
        // FF = '2' holds just that one.
        bank.questions[wiring + 2].ff = QStringLiteral("2");
        bank.addChapter(QStringLiteral("Meters"), 3);
        bank.addChapter(QStringLiteral("Single"), 1);
        // Empty is added to the chapters but gets no questions.
        bank.chapters.append(QStringLiteral("Empty"));
        // These two rows become Clone IDs 1 and 2. Their bookmark of "1" is what the saved-session
        // select matches.
        for (int i : {1, 2}) {
            bankgen::CloneRow row;
            row.question = QStringLiteral("Question %1 of Wiring").arg(i);
            row.answer = QStringLiteral("A");
            row.qnum = row.call = QString::number(i);
            row.chapter = QStringLiteral("Wiring");
            row.bookmark = row.markLast = QStringLiteral("1");
            bank.clones.append(row);
        }
        QString error;
        // On failure, the reason from make is printed with the failed check.
        QVERIFY2(m_banks.make(bank, &error), qPrintable(error));
    }

    // ---- New: the numbers it proposes ----
    void newNumbersFromTheBank_data()
    {
        // The chapter the visit is on, which can differ from the chapter of the questions shown.
        QTest::addColumn<QString>("chapter"); // the visit's
        QTest::addColumn<QString>("select");  // its set
        QTest::addColumn<QString>("before");  // committed by another connection first
        QTest::addColumn<Bank>("bank");
        QTest::addColumn<QString>("into"); // the chapter the new question goes into
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("call");
        // The expected reason text when the numbers could not be read. Empty means New began.
        QTest::addColumn<QString>("unread");

        const QString wiring = QStringLiteral("select * from Questions where Chapter = 'Wiring'");
        // Wiring holds QNUM 1-4, so its next number is 5. Call runs across the whole bank and tops
        // out at 8 in Single, so the next call is 9.
        QTest::newRow("whole chapter") << "Wiring" << wiring << QString() << Bank::Free << "Wiring"
                                       << "5"
                                       << "9" << QString();
        // The filtered set holds only ID 3, yet the number still comes from the whole chapter,
        // giving 5, not 2.
        QTest::newRow("a level filter holds part of the chapter")
            << "Wiring" << wiring + " and FF = '2'" << QString() << Bank::Free << "Wiring"
            << "5"
            << "9" << QString();
        // The shown questions belong to Meters, so New goes there. Meters holds QNUM 1-3, giving
        // 4, while the call is still 9 from the bank.
        QTest::newRow("a question of another chapter shown: its chapter")
            << "Wiring" << QStringLiteral("select * from Questions where ID in (5, 6)") << QString()
            << Bank::Free << "Meters"
            << "4"
            << "9" << QString();
        // With no questions in the chapter the number starts at 1, but the call still follows the
        // whole bank.
        QTest::newRow("empty chapter, no question shown")
            << "Empty" << QStringLiteral("select * from Questions where Chapter = 'Empty'") << QString()
            << Bank::Free << "Empty"
            << "1"
            << "9" << QString();
        // The bank's count plus one would be 8, the call Single holds.
        QTest::newRow("after a delete the call does not repeat")
            << "Wiring" << wiring << "delete from Questions where ID = 2" << Bank::Free << "Wiring"
            << "5"
            << "9" << QString();
        // Compared as text, '4' would outrank '10' and '8' would outrank '12', giving 5 and 9. The
        // expected 11 and 13 prove the largest values are taken as numbers.
        QTest::newRow("numbers stored as text rank as numbers")
            << "Wiring" << wiring << "update Questions set QNUM = '10', Call = '12' where ID = 4"
            << Bank::Free << "Wiring"
            << "11"
            << "13" << QString();
        // With the bank held exclusively, no numbers can be read. Both numbers stay empty and the
        // reason names what went unread.
        QTest::newRow("held: nothing begun") << "Wiring" << wiring << QString() << Bank::HeldAll << "Wiring"
                                             << QString() << QString() << "The chapter's question numbers";
    }
    void newNumbersFromTheBank()
    {
        QFETCH(QString, chapter);
        QFETCH(QString, select);
        QFETCH(QString, before);
        QFETCH(Bank, bank);
        QFETCH(QString, into);
        QFETCH(QString, unread);

        Cell c;
        open(c, chapter, select, 0, before);
        // Notes kept by the scope must come back in what New begins.
        c.visit.scope().keepNotes(QStringLiteral("kept"));
        testing::BusyBank busy;
        if (bank == Bank::HeldAll)
            QVERIFY(busy.hold(c.path, c.db, testing::BusyBank::Lock::Exclusive));
        // The lock is held only across beginNew. It is released before the checks below read the
        // bank.
        const study::NewBegun begun = c.visit.beginNew(c.db);
        busy.release();

        QCOMPARE(begun.chapter, into);
        QTEST(begun.numbers.number, "number");
        QTEST(begun.numbers.call, "call");
        QCOMPARE(begun.numbers.unread, unread);
        // A reason is given exactly when something went unread.
        QCOMPARE(begun.numbers.reason.isEmpty(), unread.isEmpty());
        QCOMPARE(begun.begun(), unread.isEmpty());
        QCOMPARE(c.visit.shown().newQuestionPending(), unread.isEmpty());
        // A begun New relabels the look "New". A refused one leaves it "Unlocked".
        QCOMPARE(begun.look.label, unread.isEmpty() ? QStringLiteral("New") : QStringLiteral("Unlocked"));
        if (begun.begun())
            QCOMPARE(begun.notes, QStringLiteral("kept"));
        // Proposing reads: nothing is written.
        QCOMPARE(cell(c.db, QStringLiteral("select count(*) from Questions where Question = 'Mine'")),
                 QStringLiteral("0"));
    }

    // The numbers the read-only place fields show are the visit's: the shown row's, the
    // number another program renumbered the question to, New's proposal. While an edit
    // waits, this program's own rename moves the fields the student left as shown.
    void placeNumbersAreTheVisits()
    {
        Cell c;
        // The visit stands on position 1, which is ID 2.
        open(c, QStringLiteral("Wiring"), QStringLiteral("select * from Questions where Chapter = 'Wiring'"),
             1);
        // The change mark is taken before the foreign writes below, so those writes come after the
        // mark the set holds.
        c.visit.set().setChangeMark(data::readChangeMark(c.db));
        const QString id = c.visit.set().rows().field(QStringLiteral("ID"));
        QCOMPARE(c.visit.shown().numbers().qnum, c.visit.set().rows().field(QStringLiteral("QNUM")));
        QCOMPARE(c.visit.shown().numbers().call, c.visit.set().rows().field(QStringLiteral("Call")));
        // Returns the text the follow plan writes into the named field, or "(not rewritten)" when
        // the plan leaves that field alone.
        const auto planned = [](const study::FollowOutcome &out, const char *name) {
            for (const study::FieldText &f : out.plan.fields)
                if (f.field == QLatin1String(name))
                    return f.text;
            return QStringLiteral("(not rewritten)");
        };
        study::FollowAsked asked;
        asked.chapterTyped = QStringLiteral("Wiring");

        // Another program renumbers the shown question to 40. The plan must write 40 into txtQNUM,
        // and the visit's own numbers must follow.
        testing::verifyOtherWrites(QStringLiteral("foreign"), c.path,
                                   QStringLiteral("update Questions set QNUM = '40' where ID = ") + id);
        const study::FollowOutcome moved = c.visit.followBank(c.db, asked);
        QCOMPARE(planned(moved, "txtQNUM"), QStringLiteral("40"));
        QCOMPARE(c.visit.shown().numbers().qnum, QStringLiteral("40"));

        // Marking the fields as typed leaves an edit waiting, which storedEditPending confirms
        // below.
        c.visit.shown().typed(true);
        testing::verifyOtherWrites(
            QStringLiteral("foreign"), c.path,
            QStringLiteral("update Chapters set Chapter = 'Cabling' where Chapter = 'Wiring'; "
                           "update Questions set Chapter = 'Cabling' where Chapter = 'Wiring'"));
        // This program's own rename of Wiring to Cabling. The foreign write above made the same
        // change in the bank.
        asked.own = study::OwnChange::Renamed;
        asked.source = QStringLiteral("Wiring");
        asked.destination = QStringLiteral("Cabling");
        const study::FollowOutcome renamed = c.visit.followBank(c.db, asked);
        QVERIFY(c.visit.shown().storedEditPending());
        // With an edit pending, the chapter field moves to Cabling, and the renumbered 40 is still
        // planned for txtQNUM.
        QCOMPARE(planned(renamed, "txtChapter"), QStringLiteral("Cabling"));
        QCOMPARE(planned(renamed, "txtQNUM"), QStringLiteral("40"));

        // Once the edit is settled, New can begin, and the visit's numbers take New's proposal in
        // place of the shown row's.
        c.visit.shown().updated();
        const study::NewBegun begun = c.visit.beginNew(c.db);
        QVERIFY(begun.begun());
        QCOMPARE(c.visit.shown().numbers().qnum, begun.numbers.number);
        QCOMPARE(c.visit.shown().numbers().call, begun.numbers.call);
    }

    // ---- Save ----
    void saveFilesTheNewQuestion_data()
    {
        QTest::addColumn<QString>("chapter"); // the visit's
        QTest::addColumn<QString>("select");  // its set
        QTest::addColumn<bool>("begun");      // New pressed first
        QTest::addColumn<QString>("typedChapter");
        QTest::addColumn<QString>("afterNew");  // committed by another connection after New
        QTest::addColumn<QString>("meanwhile"); // committed between the decision and the write
        QTest::addColumn<Bank>("bank");
        QTest::addColumn<Saved>("result");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("stored"); // Chapter/QNUM/Call of the new question; empty: none
        QTest::addColumn<QString>("visitChapter");
        QTest::addColumn<int>("setSize");
        QTest::addColumn<QString>("standsOn"); // the question the set stands on after

        const QString wiring = QStringLiteral("select * from Questions where Chapter = 'Wiring'");
        // A refused save leaves the set at position 0, which stands on this question.
        const QString first = QStringLiteral("Question 1 of Wiring");
        // Fills the first five columns and returns a pointer to the row's stream. Each row then
        // adds the rest with *row(...) << ....
        const auto row = [&](const char *name, const QString &chapter, const QString &select, bool begun,
                             const QString &typed) {
            return &(QTest::newRow(name) << chapter << select << begun << typed);
        };
        // Builds the NoSuchChapter notice for the named chapter.
        const auto refused = [](const char *chapter) {
            return QStringLiteral("The question was not saved: there is no chapter ") +
                   QLatin1String(chapter) +
                   QStringLiteral(".  Please choose a chapter in the table of contents and add the question "
                                  "there.");
        };
        // The notice given both for a blank chapter and for "all".
        const QString noChapter =
            QStringLiteral("The question was not saved: it has no chapter.  Please choose a chapter in the "
                           "table of contents and add the question there.");

        // ---- Stored ----
        *row("into the chapter shown", "Wiring", wiring, true, "Wiring")
            << QString() << QString() << Bank::Free << Saved::Saved << QString() << "Wiring/5/9"
            << "Wiring" << 5 << "Mine";
        *row("a level filter: the whole chapter after", "Wiring", wiring + " and FF = '2'", true, "Wiring")
            << QString() << QString() << Bank::Free << Saved::Saved << QString() << "Wiring/5/9"
            << "Wiring" << 5 << "Mine";
        *row("typed as the bank does not spell it: filed as it does", "Wiring", wiring, true, "  meters ")
            << QString() << QString() << Bank::Free << Saved::Saved << QString() << "Meters/4/9"
            << "Wiring" << 4 << "Question 4 of Wiring";
        *row("a chapter without questions", "Empty",
             QStringLiteral("select * from Questions where Chapter = 'Empty'"), true, "Empty")
            << QString() << QString() << Bank::Free << Saved::Saved << QString() << "Empty/1/9"
            << "Empty" << 1 << "Mine";
        *row("the visit's chapter gone: it goes on in the one saved into", "", wiring, true, "Meters")
            << QString() << QString() << Bank::Free << Saved::Saved << QString() << "Meters/4/9"
            << "Meters" << 4 << "Mine";
        *row("the whole bank: read whole, standing on it", "All", QStringLiteral("select * from Questions"),
             true, "Wiring")
            << QString() << QString() << Bank::Free << Saved::Saved << QString() << "Wiring/5/9"
            << "All" << 9 << "Mine";

        // ---- Another connection adds a question: the numbers stay unique ----
        *row("a question added between New and Save", "Wiring", wiring, true, "Wiring")
            << kTheirs << QString() << Bank::Free << Saved::Saved << QString() << "Wiring/6/10"
            << "Wiring" << 6 << "Mine";
        *row("a question added as Save writes", "Wiring", wiring, true, "Wiring")
            << QString() << kTheirs << Bank::Free << Saved::Saved << QString() << "Wiring/6/10"
            << "Wiring" << 6 << "Mine";

        // ---- Refused: still new, nothing stored, the set as it was ----
        *row("no New: nothing to save", "Wiring", wiring, false, "Wiring")
            << QString() << QString() << Bank::Free << Saved::NotNew << QString() << QString() << "Wiring"
            << 4 << first;
        *row("no chapter", "Wiring", wiring, true, "  ")
            << QString() << QString() << Bank::Free << Saved::NoChapter << noChapter << QString() << "Wiring"
            << 4 << first;
        *row("All is no chapter", "Wiring", wiring, true, "all")
            << QString() << QString() << Bank::Free << Saved::NoChapter << noChapter << QString() << "Wiring"
            << 4 << first;
        *row("no such chapter", "Wiring", wiring, true, " Nowhere")
            << QString() << QString() << Bank::Free << Saved::NoSuchChapter << refused("Nowhere") << QString()
            << "Wiring" << 4 << first;
        *row("the chapter deleted after New", "Wiring", wiring, true, "Wiring")
            << "delete from Chapters where Chapter = 'Wiring'" << QString() << Bank::Free
            << Saved::NoSuchChapter << refused("Wiring") << QString() << "Wiring" << 4 << first;
        *row("the chapter renamed as Save writes", "Wiring", wiring, true, "Wiring")
            << QString()
            << "update Chapters set Chapter = 'Circuits' where Chapter = 'Wiring'; "
               "update Questions set Chapter = 'Circuits' where Chapter = 'Wiring'"
            << Bank::Free << Saved::Changed
            << "Another program renamed chapter Wiring to Circuits meanwhile; the question was not saved."
            << QString() << "Wiring" << 4 << first;
        *row("the chapter deleted as Save writes", "Wiring", wiring, true, "Wiring")
            << QString() << "delete from Chapters where Chapter = 'Wiring'" << Bank::Free << Saved::Changed
            << "Another program deleted chapter Wiring meanwhile; the question was not saved." << QString()
            << "Wiring" << 4 << first;
        *row("held: the chapters unread", "Wiring", wiring, true, "Wiring")
            << QString() << QString() << Bank::HeldAll << Saved::ChaptersUnread << QString() << QString()
            << "Wiring" << 4 << first;
        *row("held for a write: not stored", "Wiring", wiring, true, "Wiring")
            << QString() << QString() << Bank::HeldWrite << Saved::NotStored << QString() << QString()
            << "Wiring" << 4 << first;
    }
    void saveFilesTheNewQuestion()
    {
        QFETCH(QString, chapter);
        QFETCH(QString, select);
        QFETCH(bool, begun);
        QFETCH(QString, typedChapter);
        QFETCH(QString, afterNew);
        QFETCH(QString, meanwhile);
        QFETCH(Bank, bank);
        QFETCH(Saved, result);
        QFETCH(QString, stored);

        Cell c;
        open(c, chapter, select, 0);
        // Rows with begun false call Save without New first, to check that it is refused as
        // NotNew.
        if (begun)
            QVERIFY(c.visit.beginNew(c.db).begun());
        // Committed after New has proposed its numbers. The save must still keep them unique, as
        // the "Wiring/6/10" rows expect.
        if (!afterNew.isEmpty())
            testing::verifyOtherWrites(QStringLiteral("foreign"), c.path, afterNew);

        testing::BusyBank busy;
        // HeldAll takes an exclusive lock and HeldWrite a write lock. Free takes none.
        if (bank != Bank::Free)
            QVERIFY(busy.hold(c.path, c.db,
                              bank == Bank::HeldAll ? testing::BusyBank::Lock::Exclusive
                                                    : testing::BusyBank::Lock::Write));
        study::NewSaved out;
        {
            // The writes are scoped to the saveNew call so they land while Save works. The object
            // goes out of scope before the lock is released.
            testing::MeanwhileWrites other(c.path, meanwhile);
            out = c.visit.saveNew(c.db, typed(typedChapter));
        }
        busy.release();

        QCOMPARE(out.result, result);
        QTEST(out.notice, "notice");
        const bool saved = result == Saved::Saved;
        // Unread text comes only with ChaptersUnread, and a reason with ChaptersUnread or
        // NotStored. No row leaves the set unread.
        QCOMPARE(out.unread.isEmpty(), result != Saved::ChaptersUnread);
        QCOMPARE(out.reason.isEmpty(), result != Saved::ChaptersUnread && result != Saved::NotStored);
        QVERIFY(!out.setUnread);
        // Anything but a save leaves the question new, with everything typed kept.
        QCOMPARE(c.visit.shown().newQuestionPending(), begun && !saved);
        QCOMPARE(out.look.label, saved   ? QStringLiteral("Unlocked")
                                 : begun ? QStringLiteral("New")
                                         : QStringLiteral("Unlocked"));
        // Joins every stored question named Mine as Chapter/QNUM/Call, for example "Wiring/5/9". A
        // duplicate would show as two joined entries, and none as an empty string.
        QCOMPARE(cell(c.db, QStringLiteral("select group_concat(Chapter || '/' || QNUM || '/' || Call) from "
                                           "Questions where Question = 'Mine'")),
                 stored);
        QTEST(c.visit.scope().chapter(), "visitChapter");
        // The visit's chapter is chosen for it only when it had none, as in the "gone" row, and
        // the save went through.
        QCOMPARE(out.chapterChosen, chapter.isEmpty() && saved);
        QTEST(c.visit.set().rows().recordCount(), "setSize");
        // The reported row is where the set now stands.
        QCOMPARE(out.row, c.visit.set().rows().position());
        QTEST(standsOn(c.visit), "standsOn");
        // Numbers stay unique in the chapter and in the bank.
        QCOMPARE(cell(c.db,
                      QStringLiteral("select count(*) from (select 1 from Questions group by upper(Chapter), "
                                     "cast(QNUM as integer) having count(*) > 1)")),
                 QStringLiteral("0"));
        // Calls must be unique across the whole bank, not just within the chapter.
        QCOMPARE(cell(c.db, QStringLiteral("select count(*) from (select 1 from Questions group by "
                                           "cast(Call as integer) having count(*) > 1)")),
                 QStringLiteral("0"));
        if (!saved)
            return;
        // The texts trimmed, the level as typed, unanswered; the notes kept for the next New.
        QCOMPARE(
            cell(c.db, QStringLiteral("select Question || '|' || Answer || '|' || A || B || C || D || '|' || "
                                      "Memo || '|' || FF || '|' || Remember || '|' || coalesce(X, '') from "
                                      "Questions where Question = 'Mine'")),
            QStringLiteral("Mine|C|abcd|notes|2|R|"));
        // The notes are kept untrimmed for the next New, even though the stored Memo is trimmed.
        QCOMPARE(c.visit.scope().keptNotes(), QStringLiteral("notes "));
        // section('/', 1) of "Wiring/5/9" is "5/9", which must match the number and call Save
        // reports.
        QCOMPARE(out.number + '/' + out.call, stored.section('/', 1));
    }

    // ---- Delete ----
    void deleteTheShownQuestion_data()
    {
        QTest::addColumn<QString>("chapter"); // the visit's
        QTest::addColumn<QString>("select");  // its set
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("typing"); // a new question typed
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<Bank>("bank");
        QTest::addColumn<Deleted>("result");
        QTest::addColumn<QString>("notice");
        // For example, deleting ID 2 gives "1:1:1,3:2:3,4:3:4": later QNUMs close the gap, while
        // calls keep their values.
        QTest::addColumn<QString>("left");     // Wiring's questions afterwards, ID:QNUM:Call
        QTest::addColumn<QString>("sessions"); // IDs of table Clone afterwards
        QTest::addColumn<int>("setSize");
        QTest::addColumn<QString>("standsOn");
        QTest::addColumn<QString>("marks"); // the counted marks' positions in table Mark

        const QString wiring = QStringLiteral("select * from Questions where Chapter = 'Wiring'");
        // Wiring as made, where ID, QNUM and Call are equal for each question.
        const QString asMade = QStringLiteral("1:1:1,2:2:2,3:3:3,4:4:4");
        // Like the Save rows, this fills the first columns and returns the stream for the rest.
        const auto row = [&](const char *name, const QString &chapter, const QString &select, int position) {
            return &(QTest::newRow(name) << chapter << select << position);
        };

        // ---- Deleted: renumbered, the set read again at the same place ----
        *row("middle question, with the saved row that copies it", "Wiring", wiring, 1)
            << false << QString() << Bank::Free << Deleted::Deleted << QString() << "1:1:1,3:2:3,4:3:4"
            << "1" << 3 << "Question 3 of Wiring"
            << "3";
        *row("last question: the one before it", "Wiring", wiring, 3)
            << false << QString() << Bank::Free << Deleted::Deleted << QString() << "1:1:1,2:2:2,3:3:3"
            << "1,2" << 3 << "Question 3 of Wiring" << QString();
        *row("only question of its chapter", "Single", QStringLiteral("select * from Questions where ID = 8"),
             0)
            << false << QString() << Bank::Free << Deleted::Deleted << QString() << asMade << "1,2" << 0
            << QString() << QString();
        *row("a saved session's row: the bank keeps its question", "Wiring",
             QStringLiteral("select * from Clone where Bookmark = '1'"), 0)
            << false << QString() << Bank::Free << Deleted::Deleted << QString() << asMade << "2" << 4
            << "Question 1 of Wiring" << QString();
        *row("answered elsewhere meanwhile: nothing seen changed", "Wiring", wiring, 1)
            << false << "update Questions set X = 'X', Snoop = 'D' where ID = 2" << Bank::Free
            << Deleted::Deleted << QString() << "1:1:1,3:2:3,4:3:4"
            << "1" << 3 << "Question 3 of Wiring"
            << "3";

        // ---- Nothing deleted ----
        *row("changed meanwhile: told, asked again", "Wiring", wiring, 1)
            << false << "update Questions set Question = 'Edited elsewhere' where ID = 2" << Bank::Free
            << Deleted::Changed
            << "Another program changed this question since it was shown; nothing was deleted." << asMade
            << "1,2" << 4 << "Question 2 of Wiring"
            << "4";
        *row("deleted meanwhile: nothing left to ask", "Wiring", wiring, 1)
            << false << "delete from Questions where ID = 2" << Bank::Free << Deleted::Gone << QString()
            << "1:1:1,3:3:3,4:4:4"
            << "1,2" << 4 << "Question 2 of Wiring"
            << "4";
        *row("held for a write", "Wiring", wiring, 1)
            << false << QString() << Bank::HeldWrite << Deleted::NotDeleted << QString() << asMade << "1,2"
            << 4 << "Question 2 of Wiring"
            << "4";
        *row("a new question typed", "Wiring", wiring, 1)
            << true << QString() << Bank::Free << Deleted::Nothing << QString() << asMade << "1,2" << 4
            << "Question 2 of Wiring"
            << "4";
    }
    void deleteTheShownQuestion()
    {
        QFETCH(QString, chapter);
        QFETCH(QString, select);
        QFETCH(int, position);
        QFETCH(bool, typing);
        QFETCH(QString, meanwhile);
        QFETCH(Bank, bank);
        QFETCH(Deleted, result);
        QFETCH(QString, notice);

        Cell c;
        open(c, chapter, select, position);
        // The last question of Wiring was counted in this visit, at position 4.
        const bool ofQuestions = c.visit.set().rows().table() == QLatin1String("Questions");
        if (ofQuestions && chapter == QLatin1String("Wiring")) {
            c.visit.answers().counted().add(QStringLiteral("Questions"), 4);
            QString error;
            QVERIFY2(c.visit.set().markCounted(c.db, c.visit.answers().counted(), false, &error),
                     qPrintable(error));
        }
        // A New begun before Delete must make askDeleteShown refuse instead of asking.
        if (typing)
            QVERIFY(c.visit.beginNew(c.db).begun());

        const study::ShownDeleteAsk ask = c.visit.askDeleteShown();
        // The visit asks only when no new question is typed. Otherwise it gives the refusal text.
        QCOMPARE(ask.asks, !typing);
        QCOMPARE(
            ask.refusal,
            typing ? QStringLiteral("Nothing was deleted: the new question on screen has not been saved yet. "
                                    "Please save it first.")
                   : QString());

        testing::BusyBank busy;
        // Only HeldWrite is used here. The bank stays readable but cannot be written.
        if (bank == Bank::HeldWrite)
            QVERIFY(busy.hold(c.path, c.db, testing::BusyBank::Lock::Write));
        study::ShownDeleted out;
        {
            // The writes land during deleteShown. An edit of the question's text is reported as
            // Changed, while an answer recorded elsewhere still lets the delete go through.
            testing::MeanwhileWrites other(c.path, meanwhile);
            out = c.visit.deleteShown(c.db);
        }
        busy.release();

        QCOMPARE(out.result, result);
        QCOMPARE(out.notice, notice);
        // A reason is given only when the bank refused the write.
        QCOMPARE(out.reason.isEmpty(), result != Deleted::NotDeleted);
        // Every row expects the marks stored and nothing left unread.
        QVERIFY(out.marksStored);
        QVERIFY(out.unreadReason.isEmpty());
        QTEST(cell(c.db,
                   QStringLiteral("select group_concat(ID || ':' || QNUM || ':' || Call) from (select * from "
                                  "Questions where Chapter = 'Wiring' order by ID)")),
              "left");
        // Deleting Wiring's ID 2 also removes Clone row 2, which copies it, leaving "1". The
        // saved-session row deletes the Clone row with ID 1, leaving "2", and keeps the question
        // itself.
        QTEST(cell(c.db, QStringLiteral("select group_concat(ID) from (select ID from Clone order by ID)")),
              "sessions");
        QTEST(c.visit.set().rows().recordCount(), "setSize");
        QTEST(standsOn(c.visit), "standsOn");
        // The mark counted at position 4 moves to 3 when position 1 is deleted. It is gone when
        // the last question is deleted, and stays at 4 when nothing is deleted.
        QTEST(cell(c.db, QStringLiteral("select group_concat(ID) from (select ID from Mark where XX = 'X' "
                                        "order by ID)")),
              "marks");
        // The other chapters keep their questions and numbers.
        QCOMPARE(cell(c.db, QStringLiteral("select group_concat(ID || ':' || QNUM) from (select * from "
                                           "Questions where Chapter = 'Meters' order by ID)")),
                 QStringLiteral("5:1,6:2,7:3"));
        // After a delete, the reported row is 0 when the set is empty, otherwise the set's
        // position.
        if (result == Deleted::Deleted) {
            QCOMPARE(out.row, c.visit.set().rows().recordCount() == 0 ? 0 : c.visit.set().rows().position());
            // No stored question is on screen until the next is shown.
            QVERIFY(c.visit.shown().id().isEmpty());
        } else {
            // When nothing was deleted, the shown question keeps its ID.
            QVERIFY(!c.visit.shown().id().isEmpty());
        }
    }
};

STUDIARY_CORE_TEST_MAIN(TestVisitAdding)
#include "test_visit_adding.moc"

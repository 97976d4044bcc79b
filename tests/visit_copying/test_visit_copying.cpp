// Copy to Chapter and the renumberings as the visit's operations, without a window.
//
// A copy is numbered after its chapter's highest question number and the bank's
// highest call number, both read inside the change that stores it, and starts
// unanswered. Its chapter is one of the bank, as the bank spells it, whether chosen in
// the panel's list or typed. Between the choice and the write another connection may
// rename or delete the chapter, or file a question under it: the choice follows its
// Chapters row, a deleted chapter takes no copy, and the number counts the question
// filed meanwhile. Between the read of the chapter's row and the write, a rename or a
// delete writes nothing and says what changed.
//
// A renumbering gives each chapter the set touches the numbers 1..N (the set's own
// questions first) or the whole bank its calls 1..N, in one change. A question of the
// set moved or deleted between the read and the write renumbers nothing.

#include "bank/bank.h"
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

using CopyResult = study::CopyOutcome::Result;
using RenumberResult = study::Renumbering::Result;

// The visit as the case finds it.
enum class Visit {
    AsShown,       // standing on the question shown
    NewTyped,      // a new question typed after New
    EditWaits,     // the question shown edited, waiting for Update
    NoneShown,     // the question shown was deleted: no stored question on screen
    FieldsInvalid, // the window's check of the fields refuses them
    HeldWrite,     // another connection's write pending when the operation writes
    HeldExclusive, // another connection holds the bank, reads too, when the operation runs
};

const QString kNotCopied = QStringLiteral("The question was not copied");

} // namespace

Q_DECLARE_METATYPE(Visit)

class TestVisitCopying : public QObject
{
    Q_OBJECT

    testing::BankCopies m_banks;

    using Cell = testing::VisitOnCopy;

    // A bank of its own with a visit on set (a select), standing on its row at, shown.
    void open(Cell &c, const QString &chapter, const QString &set, int at = 0)
    {
        c.open(m_banks);
        c.standOn(chapter, set, at);
    }

    static void enter(study::Visit &v, Visit state)
    {
        switch (state) {
        case Visit::NewTyped:
            v.shown().unlock(false);
            v.shown().newQuestion();
            v.shown().typed(true);
            break;
        case Visit::EditWaits:
            v.shown().unlock(false);
            v.shown().typed(true);
            break;
        case Visit::NoneShown:
            v.shown().deleted();
            break;
        default:
            break;
        }
    }

    static QString cells(data::Database &db, const QString &sql)
    {
        QStringList lines;
        for (data::RecordSet r = db.select(sql); !r.atEnd(); r.moveNext())
            lines << r.field(0);
        return lines.join(QLatin1Char(' '));
    }

    // "ID:QNUM" of every question of chapter, in ID order.
    static QString numbers(data::Database &db, const QString &chapter)
    {
        QStringList lines;
        for (data::RecordSet r = db.select(
                 QStringLiteral("select ID || ':' || QNUM from Questions where Chapter = ? order by ID"),
                 {chapter});
             !r.atEnd(); r.moveNext())
            lines << r.field(0);
        return lines.join(QLatin1Char(' '));
    }

    static int listedRow(const study::Visit &v, const QString &name)
    {
        const QList<contents::ListedChapter> &listed = v.copyTarget().listed();
        for (int i = 0; i < listed.size(); ++i)
            if (listed.at(i).name == name)
                return i;
        return -1;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_banks.valid());
        // Wiring: IDs 1-4, QNUM 1-4. Meters: IDs 5-7, its last numbered 5. Ohm's Law:
        // IDs 8-9, the bank's highest call 20 on ID 9. Spare: a chapter without questions.
        bankgen::Bank bank;
        bank.addChapter(QStringLiteral("Wiring"), 4);
        const int meters = bank.addChapter(QStringLiteral("Meters"), 3);
        bank.questions[meters + 2].qnum = QStringLiteral("5");
        const int ohm = bank.addChapter(QStringLiteral("Ohm's Law"), 2);
        bank.questions[ohm + 1].call = QStringLiteral("20");
        bank.chapters << QStringLiteral("Spare");
        // Saved session 1 names Wiring's third and Meters' second question by their calls.
        for (const auto &[call, chapter, question] : {std::tuple{"3", "Wiring", "Question 3 of Wiring"},
                                                      std::tuple{"6", "Meters", "Question 2 of Meters"}}) {
            bankgen::CloneRow row;
            row.question = QString::fromLatin1(question);
            row.chapter = QString::fromLatin1(chapter);
            row.call = QString::fromLatin1(call);
            row.bookmark = QStringLiteral("1");
            bank.clones << row;
        }
        QString error;
        QVERIFY2(m_banks.make(bank, &error), qPrintable(error));
    }

    void cleanup() { data::setBeforeChangeHook({}); }

    // ---- The panel's list and the choice ----

    // The list is read when the panel opens; a click on a row read before another
    // connection's rename chooses the chapter as the bank names it now, counted.
    // Without a commit since, the list is not read again.
    void theChoiceFollowsItsRow_data()
    {
        QTest::addColumn<QString>("meanwhile"); // between the listing and the click
        QTest::addColumn<bool>("readAgain");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("count");
        QTest::newRow("as listed") << QString() << false << "Meters"
                                   << "3";
        QTest::newRow("renamed since listed")
            << "update Chapters set Chapter = 'Gauges' where Chapter = 'Meters';"
               "update Questions set Chapter = 'Gauges' where Chapter = 'Meters'"
            << true << "Gauges"
            << "3";
        QTest::newRow("a question filed under it since")
            << "insert into Questions (Question, Answer, Chapter, QNUM, Call) values ('Theirs', 'A', "
               "'Meters', "
               "'6', '30')"
            << true << "Meters"
            << "4";
    }
    void theChoiceFollowsItsRow()
    {
        QFETCH(QString, meanwhile);
        Cell c;
        open(c, QStringLiteral("Wiring"), QStringLiteral("select * from Questions where Chapter = 'Wiring'"));
        const study::CopyList list = c.visit.listCopyChapters(c.db, QString());
        QVERIFY(list.read);
        QCOMPARE(list.chosen, -1);
        const int row = listedRow(c.visit, QStringLiteral("Meters"));
        QVERIFY(row >= 0);
        if (!meanwhile.isEmpty())
            testing::verifyOtherWrites(QStringLiteral("foreign"), c.path, meanwhile);
        const study::CopyChoice choice = c.visit.chooseCopyChapter(c.db, QString(), row);
        QTEST(choice.list.read, "readAgain");
        QCOMPARE(choice.list.chosen, row);
        QVERIFY(choice.chosen);
        QVERIFY(choice.unread.isEmpty());
        QTEST(c.visit.copyTarget().target(), "target");
        QTEST(c.visit.copyTarget().listedName(row), "target");
        QVERIFY(c.visit.copyTarget().chapterCount().has_value());
        QTEST(QString::number(*c.visit.copyTarget().chapterCount()), "count");
    }

    // A list the bank refuses is not shown as a bank without chapters: the rows read
    // before stay.
    void aRefusedListKeepsTheRowsRead()
    {
        Cell c;
        open(c, QStringLiteral("Wiring"), QStringLiteral("select * from Questions where Chapter = 'Wiring'"));
        QVERIFY(c.visit.listCopyChapters(c.db, QString()).read);
        const QList<contents::ListedChapter> listed = c.visit.copyTarget().listed();
        testing::verifyOtherWrites(QStringLiteral("foreign"), c.path,
                                   "update Chapters set Chapter = 'Gauges' where Chapter = 'Meters'");
        testing::BusyBank busy;
        QVERIFY(busy.hold(c.path, c.db, testing::BusyBank::Lock::Exclusive));
        const study::CopyList again = c.visit.listCopyChapters(c.db, QString());
        const study::CopyChoice choice =
            c.visit.chooseCopyChapter(c.db, QString(), listedRow(c.visit, QStringLiteral("Meters")));
        busy.release();
        QVERIFY(again.refused());
        QVERIFY(!again.read);
        QVERIFY(!again.reason.isEmpty());
        QCOMPARE(c.visit.copyTarget().listed(), listed);
        // Chosen on the list as read (the copy reads it again), its count not known:
        // told, never shown as none.
        QVERIFY(choice.chosen);
        QCOMPARE(choice.unread, QStringLiteral("The chapter Meters"));
        QVERIFY(!choice.reason.isEmpty());
        QVERIFY(!c.visit.copyTarget().chapterCount().has_value());
    }

    // ---- The copy ----
    void copy_data()
    {
        QTest::addColumn<QString>("chosen");    // the row chosen in the list
        QTest::addColumn<QString>("typed");     // null: the target as chosen
        QTest::addColumn<QString>("afterPick"); // another connection, between the choice and Add
        QTest::addColumn<QString>(
            "meanwhile"); // another connection, between the read of the row and the write
        QTest::addColumn<Visit>("visit");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("told"); // the refusal, the change's error, or what was not read
        // The copy as stored: "Chapter|QNUM|Call|Remember|X|Question"; empty: none.
        QTest::addColumn<QString>("copy");
        // The panel's figures after: the target, its count, the bank's count.
        QTest::addColumn<QString>("figures");

        const QString copyOf2 = QStringLiteral("|R||Question 2 of Wiring");
        const auto row = [](const char *name, const char *chosen, const QString &typed = QString()) {
            return &(QTest::newRow(name) << QString::fromLatin1(chosen) << typed);
        };
        const QString noTarget =
            QStringLiteral("The question was not copied: please choose the chapter to copy it into.");
        const QString renamed =
            QStringLiteral("update Chapters set Chapter = 'Gauges' where Chapter = 'Meters';"
                           "update Questions set Chapter = 'Gauges' where Chapter = 'Meters'");
        const QString deleted = QStringLiteral("delete from Questions where Chapter = 'Meters';"
                                               "delete from Chapters where Chapter = 'Meters'");
        const QString filed = QStringLiteral(
            "insert into Questions (Question, Answer, Chapter, QNUM, Call) values ('Theirs', 'A', "
            "'Meters', '7', '30')");

        // ---- Numbering: after the chapter's highest, after the bank's highest call ----
        *row("after the chapter's highest number", "Meters")
            << QString() << QString() << Visit::AsShown << int(CopyResult::Copied) << QString()
            << "Meters|6|21" + copyOf2 << "Meters/4/10";
        *row("into a chapter without questions", "Spare")
            << QString() << QString() << Visit::AsShown << int(CopyResult::Copied) << QString()
            << "Spare|1|21" + copyOf2 << "Spare/1/10";
        *row("into its own chapter", "Wiring")
            << QString() << QString() << Visit::AsShown << int(CopyResult::Copied) << QString()
            << "Wiring|5|21" + copyOf2 << "Wiring/5/10";

        // ---- The target typed over the choice ----
        *row("typed, spelled as the bank spells it", "Meters", QStringLiteral("  ohm's law "))
            << QString() << QString() << Visit::AsShown << int(CopyResult::Copied) << QString()
            << "Ohm's Law|3|21" + copyOf2 << "Ohm's Law/3/10";
        *row("typed, a name no chapter bears", "Meters", QStringLiteral("Nowhere"))
            << QString() << QString() << Visit::AsShown << int(CopyResult::NoChapter)
            << "The question was not copied: there is no chapter Nowhere.  Please choose a chapter in the "
               "list."
            << QString() << "Nowhere/3/";
        *row("typed All", "Meters", QStringLiteral("all"))
            << QString() << QString() << Visit::AsShown << int(CopyResult::NoTarget) << noTarget << QString()
            << "all/3/";
        *row("emptied", "Meters", QStringLiteral("  "))
            << QString() << QString() << Visit::AsShown << int(CopyResult::NoTarget) << noTarget << QString()
            << "  /3/";

        // ---- Another connection between the choice and Add ----
        *row("renamed after the choice: copied under its new name", "Meters")
            << renamed << QString() << Visit::AsShown << int(CopyResult::Copied) << QString()
            << "Gauges|6|21" + copyOf2 << "Gauges/4/10";
        *row("deleted after the choice: no chapter", "Meters")
            << deleted << QString() << Visit::AsShown << int(CopyResult::NoChapter)
            << "The question was not copied: there is no chapter Meters.  Please choose a chapter in the "
               "list."
            << QString() << "Meters/3/";
        *row("a question filed under it after the choice: numbered after it", "Meters")
            << filed << QString() << Visit::AsShown << int(CopyResult::Copied) << QString()
            << "Meters|8|31" + copyOf2 << "Meters/5/11";

        // ---- Another connection between the read of the chapter's row and the write ----
        *row("renamed meanwhile: nothing copied", "Meters")
            << QString() << renamed << Visit::AsShown << int(CopyResult::Changed)
            << "Another program renamed chapter Meters to Gauges meanwhile; the question was not copied."
            << QString() << "Gauges/3/";
        *row("deleted meanwhile: nothing copied", "Meters")
            << QString() << deleted << Visit::AsShown << int(CopyResult::Changed)
            << "Another program deleted chapter Meters meanwhile; the question was not copied." << QString()
            << "Meters/3/";
        *row("a question filed under it meanwhile: numbered after it", "Meters")
            << QString() << filed << Visit::AsShown << int(CopyResult::Copied) << QString()
            << "Meters|8|31" + copyOf2 << "Meters/5/11";

        // ---- What refuses a copy ----
        *row("a new question typed", "Meters")
            << QString() << QString() << Visit::NewTyped << int(CopyResult::Refused)
            << kNotCopied + ": the new question on screen has not been saved yet. Please save it first."
            << QString() << "Meters/3/";
        *row("no stored question shown", "Meters")
            << QString() << QString() << Visit::NoneShown << int(CopyResult::NoQuestion)
            << "The question was not copied: no stored question is shown." << QString() << "Meters/3/";
        *row("the fields refused", "Meters")
            << QString() << QString() << Visit::FieldsInvalid << int(CopyResult::Invalid) << QString()
            << QString() << "Meters/3/";
        // An edit waiting for Update is copied as the fields show it; Update stores it after.
        *row("an edit waits", "Meters")
            << QString() << QString() << Visit::EditWaits << int(CopyResult::Copied) << QString()
            << "Meters|6|21" + copyOf2 << "Meters/4/10";

        // ---- The bank held ----
        *row("held when written", "Meters")
            << QString() << QString() << Visit::HeldWrite << int(CopyResult::NotStored) << QString()
            << QString() << "Meters/3/";
        *row("held, reads too", "Meters")
            << QString() << QString() << Visit::HeldExclusive << int(CopyResult::Unread) << "The chapters"
            << QString() << "Meters/3/";
    }
    void copy()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, typed);
        QFETCH(QString, afterPick);
        QFETCH(QString, meanwhile);
        QFETCH(Visit, visit);
        QFETCH(int, result);
        QFETCH(QString, told);
        QFETCH(QString, copy);
        QFETCH(QString, figures);

        Cell c;
        open(c, QStringLiteral("Wiring"), QStringLiteral("select * from Questions where Chapter = 'Wiring'"),
             1);
        QVERIFY(c.visit.listCopyChapters(c.db, QString()).read);
        const int row = listedRow(c.visit, chosen);
        QVERIFY(row >= 0);
        QVERIFY(c.visit.chooseCopyChapter(c.db, QString(), row).chosen);
        enter(c.visit, visit);
        if (!afterPick.isEmpty())
            testing::verifyOtherWrites(QStringLiteral("foreign"), c.path, afterPick);

        study::CopyTexts texts;
        texts.target = typed.isNull() ? c.visit.copyTarget().target() : typed;
        texts.chosen = row;
        const data::RecordSet &shown = c.visit.set().rows();
        for (const char *column : {"Question", "Answer", "A", "B", "C", "D", "Memo", "FF"})
            texts.columns.append({QString::fromLatin1(column), shown.field(QString::fromLatin1(column))});
        bool checked = false;
        texts.fieldsValid = [&] {
            checked = true;
            return visit != Visit::FieldsInvalid;
        };
        testing::BusyBank busy;
        if (visit == Visit::HeldWrite || visit == Visit::HeldExclusive)
            QVERIFY(busy.hold(c.path, c.db,
                              visit == Visit::HeldWrite ? testing::BusyBank::Lock::Write
                                                        : testing::BusyBank::Lock::Exclusive));
        study::CopyOutcome out;
        {
            const testing::MeanwhileWrites other(c.path, meanwhile);
            out = c.visit.copyTo(c.db, texts);
        }
        busy.release();

        QCOMPARE(int(out.result), result);
        switch (out.result) {
        case CopyResult::Refused:
        case CopyResult::NoTarget:
        case CopyResult::NoQuestion:
        case CopyResult::NoChapter:
            QCOMPARE(out.refusal, told);
            break;
        case CopyResult::Changed:
            QCOMPARE(out.error, told);
            // The list read again names the chapters as they are now.
            QVERIFY(out.list.read);
            QCOMPARE(listedRow(c.visit, QStringLiteral("Gauges")) >= 0,
                     told.contains(QLatin1String("renamed")));
            break;
        case CopyResult::Unread:
            QCOMPARE(out.unread, told);
            QVERIFY(!out.reason.isEmpty());
            break;
        case CopyResult::NotStored:
            QCOMPARE(out.notStored, QStringLiteral("The copy of the question into Meters"));
            QVERIFY(!out.error.isEmpty());
            break;
        case CopyResult::Invalid:
        case CopyResult::Copied:
            break;
        }
        // The fields are checked once nothing else refuses the copy of the question shown.
        QCOMPARE(checked, result != int(CopyResult::Refused) && result != int(CopyResult::NoTarget) &&
                              result != int(CopyResult::NoQuestion));
        QCOMPARE(
            cells(c.db, QStringLiteral("select Chapter || '|' || QNUM || '|' || Call || '|' || "
                                       "coalesce(Remember, '') || '|' || coalesce(X, '') || '|' || Question "
                                       "from Questions where ID > 9 and Question <> 'Theirs'")),
            copy);
        if (out.result == CopyResult::Copied) {
            QCOMPARE(out.number + '|' + out.call, copy.section('|', 1, 2));
            QCOMPARE(c.visit.copyTarget().copyNumber(), out.number);
            QCOMPARE(c.visit.copyTarget().copyCall(), out.call);
        }
        const study::CopyTarget &target = c.visit.copyTarget();
        QCOMPARE(target.target() + '/' +
                     (target.chapterCount() ? QString::number(*target.chapterCount()) : QString()) + '/' +
                     c.visit.scope().bankCountText(),
                 figures);
        // The set and the question shown are the copy's: a copy changes neither.
        QCOMPARE(c.visit.set().rows().field(QStringLiteral("ID")), QStringLiteral("2"));
    }

    // ---- Renumbering ----
    void renumber_data()
    {
        QTest::addColumn<QString>("chapter"); // the visit's
        QTest::addColumn<QString>("set");     // the visit's set
        QTest::addColumn<bool>("bank");       // Renumber Database (else Renumber Question Numbers)
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<Visit>("visit");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("told");
        // "ID:QNUM" per chapter (Wiring, Meters, Ohm's Law), or "ID:Call" of the bank.
        QTest::addColumn<QString>("after");
        // The set after, its IDs in order: read again, or kept.
        QTest::addColumn<QString>("setAfter");

        const QString wiring = QStringLiteral("select * from Questions where Chapter = 'Wiring' order by ID");
        const QString wiringBackwards =
            QStringLiteral("select * from Questions where Chapter = 'Wiring' order by ID desc");
        const QString spanning =
            QStringLiteral("select * from Questions where ID in (6, 3) order by ID desc");
        const QString session = QStringLiteral("select * from Clone where Bookmark = '1' order by ID");
        const QString whole = QStringLiteral("select * from Questions order by ID");
        const QString asMade = QStringLiteral("1:1 2:2 3:3 4:4 / 5:1 6:2 7:5 / 8:1 9:2");
        const QString calls = QStringLiteral("1:1 2:2 3:3 4:4 5:5 6:6 7:7 8:8 9:20");
        const QString moved =
            QStringLiteral("update Questions set Chapter = 'Meters', QNUM = '9' where ID = 3");
        const QString changed = QStringLiteral(
            "Another program moved or deleted questions of this set meanwhile; nothing was renumbered.");
        const QString waits = QStringLiteral(
            "Nothing was renumbered: the changes to the question on screen are not stored yet.  Please press "
            "Update first.");

        // ---- Renumber Question Numbers ----
        QTest::newRow("a chapter set, in set order")
            << "Wiring" << wiringBackwards << false << QString() << Visit::AsShown
            << int(RenumberResult::Renumbered) << QString() << "1:4 2:3 3:2 4:1 / 5:1 6:2 7:5 / 8:1 9:2"
            << "1 2 3 4";
        QTest::newRow("a review set spanning chapters: each chapter 1..N")
            << "Wiring" << spanning << false << QString() << Visit::AsShown << int(RenumberResult::Renumbered)
            << QString() << "1:2 2:3 3:1 4:4 / 5:2 6:1 7:3 / 8:1 9:2"
            << "1 2 3 4";
        QTest::newRow("a saved session's set: its rows follow")
            << "Wiring" << session << false << QString() << Visit::AsShown << int(RenumberResult::Renumbered)
            << QString() << "1:2 2:3 3:1 4:4 / 5:2 6:1 7:3 / 8:1 9:2"
            << "1 2 3 4";
        QTest::newRow("the whole bank")
            << "All" << whole << false << QString() << Visit::AsShown << int(RenumberResult::Renumbered)
            << QString() << "1:1 2:2 3:3 4:4 / 5:1 6:2 7:3 / 8:1 9:2"
            << "1 2 3 4 5 6 7 8 9";
        QTest::newRow("a question moved meanwhile: nothing renumbered")
            << "Wiring" << wiringBackwards << false << moved << Visit::AsShown << int(RenumberResult::Changed)
            << changed << "1:1 2:2 4:4 / 3:9 5:1 6:2 7:5 / 8:1 9:2"
            << "4 3 2 1";
        QTest::newRow("a question deleted meanwhile: nothing renumbered")
            << "Wiring" << spanning << false << "delete from Questions where ID = 6" << Visit::AsShown
            << int(RenumberResult::Changed) << changed << "1:1 2:2 3:3 4:4 / 5:1 7:5 / 8:1 9:2"
            << "6 3";
        QTest::newRow("another chapter's question moved meanwhile: renumbered")
            << "Wiring" << wiringBackwards << false
            << "update Questions set Chapter = 'Meters', QNUM = '6' where ID = 9" << Visit::AsShown
            << int(RenumberResult::Renumbered) << QString() << "1:4 2:3 3:2 4:1 / 5:1 6:2 7:5 9:6 / 8:1"
            << "1 2 3 4";
        QTest::newRow("typing waits") << "Wiring" << wiringBackwards << false << QString() << Visit::EditWaits
                                      << int(RenumberResult::Refused) << waits << asMade << "4 3 2 1";
        QTest::newRow("held when written")
            << "Wiring" << wiringBackwards << false << QString() << Visit::HeldWrite
            << int(RenumberResult::NotStored) << QString() << asMade << "4 3 2 1";

        // ---- Renumber Database ----
        QTest::newRow("the bank's calls")
            << "All" << whole << true << QString() << Visit::AsShown << int(RenumberResult::Renumbered)
            << QString() << "1:1 2:2 3:3 4:4 5:5 6:6 7:7 8:8 9:9"
            << "1 2 3 4 5 6 7 8 9";
        QTest::newRow("the bank's calls, a question added meanwhile numbered too")
            << "All" << whole << true
            << "insert into Questions (Question, Answer, Chapter, QNUM, Call) values ('Theirs', 'A', "
               "'Meters', "
               "'6', '9')"
            << Visit::AsShown << int(RenumberResult::Renumbered) << QString()
            << "1:1 2:2 3:3 4:4 5:5 6:6 7:7 8:8 9:9 10:10"
            << "1 2 3 4 5 6 7 8 9 10";
        QTest::newRow("the bank's calls, typing waits")
            << "All" << whole << true << QString() << Visit::EditWaits << int(RenumberResult::Refused)
            << waits << calls << "1 2 3 4 5 6 7 8 9";
        QTest::newRow("the bank's calls, held when written")
            << "All" << whole << true << QString() << Visit::HeldWrite << int(RenumberResult::NotStored)
            << QString() << calls << "1 2 3 4 5 6 7 8 9";
    }
    void renumber()
    {
        QFETCH(QString, chapter);
        QFETCH(QString, set);
        QFETCH(bool, bank);
        QFETCH(QString, meanwhile);
        QFETCH(Visit, visit);
        QFETCH(int, result);
        QFETCH(QString, told);
        QFETCH(QString, after);
        QFETCH(QString, setAfter);

        Cell c;
        open(c, chapter, set, 1);
        const bool session = set.contains(QLatin1String("Clone"));
        // The question shown counted: it stays counted wherever the set read again holds it.
        const QString table = c.visit.set().rows().table();
        const qint64 counted = c.visit.set().rows().field(QStringLiteral("ID")).toLongLong();
        c.visit.answers().counted().add(table, counted);
        enter(c.visit, visit);
        testing::BusyBank busy;
        if (visit == Visit::HeldWrite)
            QVERIFY(busy.hold(c.path, c.db));
        study::Renumbering out;
        {
            const testing::MeanwhileWrites other(c.path, meanwhile);
            out = bank ? c.visit.renumberBank(c.db) : c.visit.renumberQuestions(c.db);
        }
        busy.release();

        QCOMPARE(int(out.result), result);
        QCOMPARE(out.refusal, result == int(RenumberResult::Refused) ? told : QString());
        if (result == int(RenumberResult::Changed))
            QCOMPARE(out.error, told);
        if (result == int(RenumberResult::NotStored))
            QVERIFY(!out.error.isEmpty());
        QCOMPARE(out.readAgain, result == int(RenumberResult::Renumbered));
        QVERIFY(out.unread.isEmpty());

        if (bank)
            QCOMPARE(cells(c.db, QStringLiteral("select ID || ':' || Call from Questions order by ID")),
                     after);
        else
            QCOMPARE(numbers(c.db, QStringLiteral("Wiring")) + " / " +
                         numbers(c.db, QStringLiteral("Meters")) + " / " +
                         numbers(c.db, QStringLiteral("Ohm's Law")),
                     after);
        QStringList ids;
        for (const qint64 id : c.visit.set().ids())
            ids << QString::number(id);
        if (session && !out.readAgain)
            QCOMPARE(c.visit.set().rows().table(), QStringLiteral("Clone"));
        else
            QCOMPARE(ids.join(' '), setAfter);
        if (out.readAgain) {
            // Read again, standing on its first question, what was counted still counted.
            QCOMPARE(c.visit.set().rows().position(), 0);
            QVERIFY(c.visit.answers().counted().contains(table, counted) || session);
        }
        // No chapter holds two questions of one number, and a saved session's rows
        // name their questions as they are numbered now.
        QCOMPARE(cells(c.db, QStringLiteral("select count(*) from (select 1 from Questions group by "
                                            "upper(Chapter), QNUM having count(*) > 1)")),
                 QStringLiteral("0"));
        if (session && out.readAgain)
            QCOMPARE(cells(c.db, QStringLiteral(
                                     "select group_concat(c.QNUM = q.QNUM) from Clone c join Questions q "
                                     "on q.Call = c.Call and q.Chapter = c.Chapter")),
                     QStringLiteral("1,1"));
    }
};

STUDIARY_CORE_TEST_MAIN(TestVisitCopying)
#include "test_visit_copying.moc"

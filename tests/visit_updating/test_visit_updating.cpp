// Update and the writes into the question shown, without a window: what the bank holds
// afterwards (read back), where the set stands, and what the window is told, on a bank
// another connection changes or deletes the question in between the look and the write,
// or holds busy. Only the columns the student changed are written, its place never.

#include "bank/bank.h"
#include "data/database.h"
#include "data/premise.h"
#include "data/record_set.h"
#include "study/visit.h"
#include "support/bank_copies.h"
#include "support/busy_bank.h"
#include "support/core_test_main.h"
#include "support/other_writer.h"
#include "support/visit_on_copy.h"

#include <QtTest>

namespace {

using Result = study::Updating::Result;
using study::SetAfterUpdate;
using study::WrongField;

// The set the visit studies when Update is pressed.
enum class Set {
    Chapter, // Wiring's questions
    Review,  // Wiring's fourth and second question, in that order
    Search,  // Meters' second question alone, found while the visit's chapter is Wiring
    Session, // the saved session: a copy of Wiring's third question in Clone
    Bank,    // the whole bank ("All")
};

// The shown question's edit state.
enum class State {
    Locked,    // nothing typed (a dialog's Update)
    Typing,    // the fields edited, waiting for Update
    New,       // a new question typed
    KeptAsNew, // the edited question went; the typing stays as a new one
    Elsewhere, // the set stands on another row than the one on screen
};

enum class Hold { None, Write };

// Which columns a test reads back of the written row.
const char *const kReadBack = "Question, A, B, Answer, QNUM, Chapter, FF, Memo, Teach, XX, X";

} // namespace

Q_DECLARE_METATYPE(Set)
Q_DECLARE_METATYPE(State)

class TestVisitUpdating : public QObject
{
    Q_OBJECT

    testing::BankCopies m_banks;

    using Cell = testing::VisitOnCopy;

    void open(Cell &c, Set set)
    {
        c.open(m_banks);
        study::readQuestionsAsShown(c.db);
        const char *statement = "select * from Questions where Chapter = 'Wiring' order by ID";
        int position = 1; // Wiring's second question (ID 2)
        switch (set) {
        case Set::Chapter:
            break;
        case Set::Review:
            statement = "select * from Questions where ID in (4, 2) order by ID desc";
            break;
        case Set::Search:
            statement = "select * from Questions where ID = 6";
            position = 0;
            break;
        case Set::Session:
            statement = "select * from Clone";
            position = 0;
            break;
        case Set::Bank:
            statement = "select * from Questions order by ID";
            break;
        }
        c.standOn(set == Set::Bank ? QStringLiteral("All") : QStringLiteral("Wiring"),
                  QString::fromLatin1(statement), position);
        QVERIFY(c.visit.set().rows().hasCurrentRow());
    }

    // What the window gathers of the fields showing the row on screen, then edits
    // ("Column=text;..."), as Update's columns.
    static study::UpdateRequest request(const study::Visit &v, const QString &edits)
    {
        const data::RecordSet &shown = v.shown().version();
        study::UpdateRequest r;
        for (const char *column : {"Question", "Answer", "QNUM", "Call", "A", "B", "C", "D", "Chapter",
                                   "Memo", "Teach", "XX", "Picture"})
            r.columns.append(
                {QString::fromLatin1(column), shown.field(QString::fromLatin1(column)).trimmed()});
        r.columns.append({QStringLiteral("FF"), shown.field(QStringLiteral("FF")).trimmed()});
        // The visit fills these from what it holds, not from the fields.
        for (auto &[column, value] : r.columns) {
            if (column == QLatin1String("Teach") || column == QLatin1String("XX") ||
                column == QLatin1String("Picture"))
                value.clear();
        }
        for (const QString &edit : edits.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString column = edit.section(QLatin1Char('='), 0, 0);
            const QString value = edit.section(QLatin1Char('='), 1);
            for (auto &[name, typed] : r.columns)
                if (name == column)
                    typed = value;
        }
        for (const auto &[name, typed] : std::as_const(r.columns)) {
            if (name == QLatin1String("Answer"))
                r.answerTyped = typed;
            if (name == QLatin1String("FF"))
                r.levelTyped = typed;
        }
        r.notes = QStringLiteral("notes kept");
        return r;
    }

    static void enterState(study::Visit &v, State state)
    {
        switch (state) {
        case State::Locked:
            break;
        case State::Typing:
            v.shown().unlock(false);
            v.shown().typed(true);
            break;
        case State::New:
            v.shown().unlock(false);
            v.shown().newQuestion();
            v.shown().typed(true);
            break;
        case State::KeptAsNew:
            v.shown().unlock(false);
            v.shown().typed(true);
            v.shown().keepAsNew();
            break;
        case State::Elsewhere:
            v.set().rows().moveTo(v.set().rows().position() == 0 ? 1 : 0);
            break;
        }
    }

    // The written row read back: kReadBack's columns joined by '|'.
    static QString row(data::Database &db, const QString &table, qint64 id)
    {
        data::RecordSet r = db.select(QStringLiteral("select ") + QString::fromLatin1(kReadBack) +
                                          QStringLiteral(" from ") + table + QStringLiteral(" where ID = ?"),
                                      {id});
        if (r.atEnd())
            return QStringLiteral("(none)");
        QStringList texts;
        for (int i = 0; i < r.columnCount(); ++i)
            texts.append(r.field(i));
        return texts.join(QLatin1Char('|'));
    }

    // Another program commits steps[0] right before the next change begins (after the
    // look that decided it), steps[1] right before the one after, and so on.
    static void commitBeforeChanges(const QString &path, const QString &steps)
    {
        if (steps.isEmpty())
            return;
        auto left = std::make_shared<QStringList>(steps.split(QStringLiteral(" >> ")));
        data::setBeforeChangeHook([path, left](data::Database &) {
            if (!left->isEmpty())
                testing::verifyOtherWrites(QStringLiteral("foreign"), path, left->takeFirst());
        });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_banks.valid());
        // Wiring: IDs 1 to 4 (QNUM 1 to 4); Meters: IDs 5 to 7. The saved session holds
        // a copy of Wiring's third question.
        bankgen::Bank bank;
        bank.addChapter(QStringLiteral("Wiring"), 4);
        bank.addChapter(QStringLiteral("Meters"), 3);
        bankgen::CloneRow copy;
        copy.chapter = QStringLiteral("Wiring");
        copy.qnum = QStringLiteral("3");
        copy.call = QStringLiteral("3");
        copy.question = QStringLiteral("Question 3 of Wiring");
        copy.answer = QStringLiteral("C");
        copy.a = QStringLiteral("A 3 of Wiring");
        copy.b = QStringLiteral("B 3 of Wiring");
        copy.memo = QString();
        bank.clones.append(copy);
        QString error;
        QVERIFY2(m_banks.make(bank, &error), qPrintable(error));
    }

    void cleanup() { data::setBeforeChangeHook(nullptr); }

    // Every outcome of Update: the row as stored afterwards, where the set stands and
    // what the window is told. between is committed by another connection right
    // before the write (" >> " the next part before the second write once the student
    // answered);
    // replace is the student's answer when asked (-1: never asked).
    void update_data()
    {
        QTest::addColumn<Set>("set");
        QTest::addColumn<State>("state");
        QTest::addColumn<QString>("edits");
        QTest::addColumn<QString>("between");
        QTest::addColumn<int>("replace");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("hold");
        QTest::addColumn<Result>("result");   // once the student answered
        QTest::addColumn<QString>("stored");  // the row read back (kReadBack)
        QTest::addColumn<int>("setSize");     // after
        QTest::addColumn<qint64>("standsOn"); // the ID the set stands on after

        const QString none;
        const int reloaded = int(SetAfterUpdate::ChapterReloaded);
        const int kept = int(SetAfterUpdate::Kept);
        const int free = int(Hold::None);
        const QString asMade =
            QStringLiteral("Question 2 of Wiring|A 2 of Wiring|B 2 of Wiring|B|2|Wiring|1||||");
        const QString mine = QStringLiteral("Mine|A 2 of Wiring|B 2 of Wiring|B|2|Wiring|1||||");

        // ---- Stored: the set read again standing on the written row, or kept ----
        QTest::newRow("chapter set") << Set::Chapter << State::Typing << "Question=Mine" << none << -1
                                     << reloaded << free << Result::Updated << mine << 4 << qint64(2);
        QTest::newRow("review set: the chapter read again at the question")
            << Set::Review << State::Typing << "Question=Mine" << none << -1 << reloaded << free
            << Result::Updated << mine << 4 << qint64(2);
        QTest::newRow("review set kept") << Set::Review << State::Typing << "Question=Mine" << none << -1
                                         << kept << free << Result::Updated << mine << 2 << qint64(2);
        QTest::newRow("whole bank: read again whole")
            << Set::Bank << State::Typing << "Question=Mine" << none << -1 << reloaded << free
            << Result::Updated << mine << 7 << qint64(2);
        QTest::newRow("a question of another chapter: its set stays")
            << Set::Search << State::Typing << "Question=Mine" << none << -1 << reloaded << free
            << Result::Updated << "Mine|A 2 of Meters|B 2 of Meters|B|2|Meters|1||||" << 1 << qint64(6);
        QTest::newRow("a dialog's Update, nothing typed")
            << Set::Chapter << State::Locked << none << none << -1 << reloaded << free << Result::Updated
            << asMade << 4 << qint64(2);
        QTest::newRow("answer typed in lower case, level emptied")
            << Set::Chapter << State::Typing << "Answer=d;FF=" << none << -1 << reloaded << free
            << Result::Updated << "Question 2 of Wiring|A 2 of Wiring|B 2 of Wiring|d|2|Wiring|||||" << 4
            << qint64(2);

        // ---- Its place is never written: the fields show it read-only ----
        QTest::newRow("place typed: not written")
            << Set::Chapter << State::Typing << "Question=Mine;QNUM=9;Chapter=Meters;Call=77" << none << -1
            << reloaded << free << Result::Updated << mine << 4 << qint64(2);

        // ---- Refused: nothing written, the set as it was ----
        QTest::newRow("a new question typed")
            << Set::Chapter << State::New << "Question=Mine" << none << -1 << reloaded << free
            << Result::Refused << asMade << 4 << qint64(2);
        QTest::newRow("typing kept as new")
            << Set::Chapter << State::KeptAsNew << "Question=Mine" << none << -1 << reloaded << free
            << Result::Refused << asMade << 4 << qint64(2);
        QTest::newRow("no stored question on screen")
            << Set::Chapter << State::Elsewhere << "Question=Mine" << none << -1 << reloaded << free
            << Result::NoQuestion << asMade << 4 << qint64(1);
        QTest::newRow("answer letter E")
            << Set::Chapter << State::Typing << "Question=Mine;Answer=E" << none << -1 << reloaded << free
            << Result::FieldWrong << asMade << 4 << qint64(2);
        QTest::newRow("level 3") << Set::Chapter << State::Typing << "Question=Mine;FF=3" << none << -1
                                 << reloaded << free << Result::FieldWrong << asMade << 4 << qint64(2);

        // ---- Another program changed the question between the look and the write ----
        const char *theirB = "update Questions set B = 'Their B' where ID = 2";
        QTest::newRow("changed, replaced: their column left alone survives")
            << Set::Chapter << State::Typing << "Question=Mine" << theirB << 1 << reloaded << free
            << Result::Updated << "Mine|A 2 of Wiring|Their B|B|2|Wiring|1||||" << 4 << qint64(2);
        QTest::newRow("changed, kept theirs")
            << Set::Chapter << State::Typing << "Question=Mine" << theirB << 0 << reloaded << free
            << Result::KeptTheirs << "Question 2 of Wiring|A 2 of Wiring|Their B|B|2|Wiring|1||||" << 4
            << qint64(2);
        QTest::newRow("the same column changed, replaced: mine")
            << Set::Chapter << State::Typing << "Question=Mine"
            << "update Questions set Question = 'Theirs' where ID = 2" << 1 << reloaded << free
            << Result::Updated << mine << 4 << qint64(2);
        QTest::newRow("renumbered, replaced: their number stays")
            << Set::Chapter << State::Typing << "Question=Mine"
            << "update Questions set QNUM = '12' where ID = 2" << 1 << reloaded << free << Result::Updated
            << "Mine|A 2 of Wiring|B 2 of Wiring|B|12|Wiring|1||||" << 4 << qint64(2);
        QTest::newRow("answered by another copy: no question asked")
            << Set::Chapter << State::Typing << "Question=Mine"
            << "update Questions set X = 'X' where ID = 2" << -1 << reloaded << free << Result::Updated
            << "Mine|A 2 of Wiring|B 2 of Wiring|B|2|Wiring|1||||X" << 4 << qint64(2);

        // ---- Deleted between the look and the write ----
        const char *deleted = "delete from Questions where ID = 2";
        QTest::newRow("deleted under an edit: kept as new")
            << Set::Chapter << State::Typing << "Question=Mine" << deleted << -1 << reloaded << free
            << Result::Gone << "(none)" << 4 << qint64(2);
        QTest::newRow("deleted under a dialog's Update: not stored")
            << Set::Chapter << State::Locked << none << deleted << -1 << reloaded << free << Result::NotStored
            << "(none)" << 4 << qint64(2);
        QTest::newRow("changed, then deleted before the replace")
            << Set::Chapter << State::Typing << "Question=Mine"
            << "update Questions set B = 'Their B' where ID = 2 >> delete from Questions where ID = 2" << 1
            << reloaded << free << Result::Gone << "(none)" << 4 << qint64(2);

        // ---- A saved session's row: written in Clone, the bank's question untouched ----
        QTest::newRow("saved session") << Set::Session << State::Typing << "Question=Mine" << none << -1
                                       << reloaded << free << Result::Updated << "(clone)" << 1 << qint64(1);

        // ---- The bank held: nothing stored, the typing stays ----
        QTest::newRow("bank held") << Set::Chapter << State::Typing << "Question=Mine" << none << -1
                                   << reloaded << int(Hold::Write) << Result::NotStored << asMade << 4
                                   << qint64(2);
    }
    void update()
    {
        QFETCH(Set, set);
        QFETCH(State, state);
        QFETCH(QString, edits);
        QFETCH(QString, between);
        QFETCH(int, replace);
        QFETCH(int, after);
        QFETCH(int, hold);
        QFETCH(Result, result);
        QFETCH(QString, stored);
        QFETCH(int, setSize);
        QFETCH(qint64, standsOn);
        Cell c;
        open(c, set);
        if (QTest::currentTestFailed())
            return;
        study::Visit &v = c.visit;
        const QString table = v.set().rows().table();
        const qint64 id = v.set().rows().field(QStringLiteral("ID")).toLongLong();
        study::UpdateRequest asked = request(v, edits);
        asked.after = SetAfterUpdate(after);
        enterState(v, state);
        const bool editWaited = v.shown().storedEditPending();

        commitBeforeChanges(c.path, between);
        testing::BusyBank busy;
        if (hold != int(Hold::None))
            QVERIFY(busy.hold(c.path, c.db, testing::BusyBank::Lock::Write));

        study::Updating out = v.update(c.db, asked);
        if (replace >= 0) {
            QCOMPARE(out.result, Result::Changed);
            QVERIFY(out.error.startsWith(QStringLiteral("Another program changed this question")));
            asked.replace = replace == 1;
            out = v.update(c.db, asked);
        }
        busy.release();
        data::setBeforeChangeHook(nullptr);

        QCOMPARE(out.result, result);
        QCOMPARE(out.notice.isEmpty(), result != Result::Refused);
        QCOMPARE(out.error.isEmpty(),
                 result != Result::NotStored && result != Result::KeptTheirs && result != Result::Gone);
        if (stored == QLatin1String("(clone)")) {
            // Written in the session's row; the question it copies is as it was.
            QCOMPARE(table, QStringLiteral("Clone"));
            QCOMPARE(c.db.select(QStringLiteral("select Question from Clone where ID = 1")).field(0),
                     QStringLiteral("Mine"));
            QCOMPARE(row(c.db, QStringLiteral("Questions"), 3),
                     QStringLiteral("Question 3 of Wiring|A 3 of Wiring|B 3 of Wiring|C|3|Wiring|1||||"));
        } else {
            QCOMPARE(row(c.db, table, id), stored);
        }
        QCOMPARE(v.set().rows().recordCount(), setSize);
        QCOMPARE(v.set().rows().field(QStringLiteral("ID")).toLongLong(), standsOn);
        QCOMPARE(out.reloaded,
                 result == Result::Updated && setSize != 1 && after == int(SetAfterUpdate::ChapterReloaded));
        if (out.reloaded)
            QCOMPARE(out.row, v.set().rows().position());
        // Stored: the edit waits no more; otherwise it still waits (Gone leaves the
        // window to turn it into a new question).
        QCOMPARE(v.shown().storedEditPending(), editWaited && result != Result::Updated);
        // Past the check: the number the walk back shows; the notes kept for New.
        const bool checked =
            result != Result::Refused && result != Result::NoQuestion && result != Result::FieldWrong;
        QCOMPARE(out.number.isEmpty(), !checked);
        QCOMPARE(v.scope().keptNotes(), result == Result::Refused ? QString() : QStringLiteral("notes kept"));
        if (result == Result::FieldWrong)
            QVERIFY(out.field != WrongField::None);
        if (result == Result::Gone)
            QVERIFY(!out.openChapter); // Wiring is still a chapter of the bank
    }

    // A question deleted under an edit: the new question it becomes opens the Chapter
    // field only when the chapter it was shown in is no chapter of the bank now.
    void goneOpensChapter_data()
    {
        QTest::addColumn<QString>("between");
        QTest::addColumn<bool>("openChapter");
        QTest::newRow("its chapter listed") << "delete from Questions where ID = 2" << false;
        QTest::newRow("its chapter gone too")
            << "delete from Questions where ID = 2; delete from Chapters where Chapter = 'Wiring'" << true;
    }
    void goneOpensChapter()
    {
        QFETCH(QString, between);
        QFETCH(bool, openChapter);
        Cell c;
        open(c, Set::Chapter);
        if (QTest::currentTestFailed())
            return;
        study::UpdateRequest asked = request(c.visit, QStringLiteral("Question=Mine"));
        enterState(c.visit, State::Typing);
        commitBeforeChanges(c.path, between);
        const study::Updating out = c.visit.update(c.db, asked);
        QCOMPARE(out.result, Result::Gone);
        QCOMPARE(out.openChapter, openChapter);
    }

    // Only the columns the student changed from the version shown are written: a column
    // another program changed meanwhile and the student left alone keeps theirs, with
    // the student's Replace as without a question (a teach text and a picture held by
    // the visit count as typed).
    void onlyChangedColumns_data()
    {
        QTest::addColumn<QString>("edits");
        QTest::addColumn<QString>("teach"); // taken by the visit (teach dialog, notes copy)
        QTest::addColumn<QString>("between");
        QTest::addColumn<QString>("stored");
        QTest::newRow("nothing changed: theirs whole")
            << ""
            << ""
            << "update Questions set Question = 'Theirs', Memo = 'Their memo' where ID = 2"
            << "Theirs|A 2 of Wiring|B 2 of Wiring|B|2|Wiring|1|Their memo|||";
        QTest::newRow("an option changed: theirs around it")
            << "A=My A"
            << ""
            << "update Questions set Question = 'Theirs', Memo = 'Their memo' where ID = 2"
            << "Theirs|My A|B 2 of Wiring|B|2|Wiring|1|Their memo|||";
        QTest::newRow("the teach text taken: only it")
            << ""
            << "  Say this  "
            << "update Questions set Question = 'Theirs' where ID = 2"
            << "Theirs|A 2 of Wiring|B 2 of Wiring|B|2|Wiring|1||Say this||";
        QTest::newRow("their teach text: kept")
            << "Question=Mine"
            << ""
            << "update Questions set Teach = 'Their teach' where ID = 2"
            << "Mine|A 2 of Wiring|B 2 of Wiring|B|2|Wiring|1||Their teach||";
    }
    void onlyChangedColumns()
    {
        QFETCH(QString, edits);
        QFETCH(QString, teach);
        QFETCH(QString, between);
        QFETCH(QString, stored);
        Cell c;
        open(c, Set::Chapter);
        if (QTest::currentTestFailed())
            return;
        study::UpdateRequest asked = request(c.visit, edits);
        asked.replace = true;
        if (!teach.isEmpty())
            c.visit.shown().takeTeach(teach);
        testing::verifyOtherWrites(QStringLiteral("foreign"), c.path, between);
        const study::Updating out = c.visit.update(c.db, asked);
        QCOMPARE(out.result, Result::Updated);
        QCOMPARE(row(c.db, QStringLiteral("Questions"), 2), stored);
    }

    // The teach dialog's premise: its text as it opened. Another program's teach text
    // stored meanwhile is asked about like a change of the question.
    void alsoPremise()
    {
        Cell c;
        open(c, Set::Chapter);
        if (QTest::currentTestFailed())
            return;
        study::UpdateRequest asked = request(c.visit, QString());
        QVERIFY(asked.also.read(c.db, data::Query(QStringLiteral("SELECT Teach FROM Questions WHERE ID = 2")),
                                [](const data::Premise::Rows &, const data::Premise::Rows &) {
                                    return QStringLiteral("Their teach text.");
                                }));
        c.visit.shown().takeTeach(QStringLiteral("Mine"));
        // Stored by another program in a way the shown question's premise would not see.
        testing::verifyOtherWrites(QStringLiteral("foreign"), c.path,
                                   "update Questions set Teach = 'Theirs' where ID = 2");
        study::Updating out = c.visit.update(c.db, asked);
        QCOMPARE(out.result, Result::Changed);
        QCOMPARE(c.db.select(QStringLiteral("select Teach from Questions where ID = 2")).field(0),
                 QStringLiteral("Theirs"));
        asked.replace = true;
        out = c.visit.update(c.db, asked);
        QCOMPARE(out.result, Result::Updated);
        QCOMPARE(c.db.select(QStringLiteral("select Teach from Questions where ID = 2")).field(0),
                 QStringLiteral("Mine"));
    }

    // The counted mark stored into XX: "X" where this visit counted the question.
    void countedMark()
    {
        Cell c;
        open(c, Set::Chapter);
        if (QTest::currentTestFailed())
            return;
        c.visit.answers().counted().add(QStringLiteral("Questions"), 2);
        const study::Updating out = c.visit.update(c.db, request(c.visit, QString()));
        QCOMPARE(out.result, Result::Updated);
        QCOMPARE(c.db.select(QStringLiteral("select XX from Questions where ID = 2")).field(0),
                 QStringLiteral("X"));
    }

    // Single columns written into the question shown (a picture or video name, the copy
    // panel's markers): only they, under the version shown; the set is not read again.
    void columns_data()
    {
        QTest::addColumn<State>("state");
        QTest::addColumn<QString>("between");
        QTest::addColumn<int>("replace");
        QTest::addColumn<Result>("result");
        QTest::addColumn<QString>("video"); // read back
        const QString none;
        QTest::newRow("stored") << State::Locked << none << -1 << Result::Updated << "clip.mp4";
        QTest::newRow("while typing waits: stored")
            << State::Typing << none << -1 << Result::Updated << "clip.mp4";
        QTest::newRow("a new question typed") << State::New << none << -1 << Result::Refused << "";
        QTest::newRow("no stored question on screen")
            << State::Elsewhere << none << -1 << Result::NoQuestion << "";
        QTest::newRow("changed, replaced")
            << State::Locked << "update Questions set Question = 'Theirs' where ID = 2" << 1
            << Result::Updated << "clip.mp4";
        QTest::newRow("changed, kept theirs")
            << State::Locked << "update Questions set Question = 'Theirs' where ID = 2" << 0
            << Result::KeptTheirs << "";
        QTest::newRow("deleted") << State::Locked << "delete from Questions where ID = 2" << -1
                                 << Result::NotStored << "(none)";
    }
    void columns()
    {
        QFETCH(State, state);
        QFETCH(QString, between);
        QFETCH(int, replace);
        QFETCH(Result, result);
        QFETCH(QString, video);
        Cell c;
        open(c, Set::Chapter);
        if (QTest::currentTestFailed())
            return;
        enterState(c.visit, state);
        study::UpdateRequest asked;
        asked.wholeQuestion = false;
        asked.columns = {{QStringLiteral("Video"), QStringLiteral("clip.mp4")}};
        asked.notDone = QStringLiteral("The video name was not stored");
        commitBeforeChanges(c.path, between);
        study::Updating out = c.visit.update(c.db, asked);
        if (replace >= 0) {
            QCOMPARE(out.result, Result::Changed);
            asked.replace = replace == 1;
            out = c.visit.update(c.db, asked);
        }
        QCOMPARE(out.result, result);
        if (result == Result::Refused)
            QVERIFY(out.notice.startsWith(asked.notDone));
        data::RecordSet stored =
            c.db.select(QStringLiteral("select Video, Question from Questions where ID = 2"));
        QCOMPARE(stored.atEnd() ? QStringLiteral("(none)") : stored.field(0), video);
        if (replace == 0)
            QCOMPARE(stored.field(1), QStringLiteral("Theirs"));
        // Nothing else written, nothing read again, the edit as it was.
        QCOMPARE(c.visit.set().rows().recordCount(), 4);
        QCOMPARE(c.visit.shown().storedEditPending(), state == State::Typing);
        QVERIFY(c.visit.scope().keptNotes().isEmpty());
    }

    // The mark row of the position: written whatever it holds, while it is there.
    void markRow_data()
    {
        QTest::addColumn<QString>("between");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("error");
        QTest::newRow("written") << QString() << true << QString();
        QTest::newRow("cleared by another copy: written")
            << "update Mark set XX = 'Y' where ID = 2" << true << QString();
        QTest::newRow("deleted by another copy")
            << "delete from Mark where ID = 2" << false << "The row no longer exists.";
    }
    void markRow()
    {
        QFETCH(QString, between);
        QFETCH(bool, ok);
        QFETCH(QString, error);
        Cell c;
        open(c, Set::Chapter);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(c.visit.set().readMark(c.db, 2).isEmpty());
        if (!between.isEmpty())
            testing::verifyOtherWrites(QStringLiteral("foreign"), c.path, between);
        QString why;
        QCOMPARE(c.visit.set().writeMark(c.db, &why), ok);
        QCOMPARE(why, error);
        if (ok)
            QCOMPARE(c.db.select(QStringLiteral("select XX from Mark where ID = 2")).field(0),
                     QStringLiteral("X"));
    }

    // The check of the typed fields, as Update (an empty level passes) and Save (it
    // does not) make it.
    void fieldCheck_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("emptyLevelPasses");
        QTest::addColumn<WrongField>("wrong");
        QTest::newRow("A, 1") << "A"
                              << "1" << false << WrongField::None;
        QTest::newRow("d, 2, blanks around") << " d "
                                             << " 2 " << false << WrongField::None;
        QTest::newRow("empty level, Update") << "C"
                                             << "" << true << WrongField::None;
        QTest::newRow("empty level, Save") << "C"
                                           << "" << false << WrongField::Level;
        QTest::newRow("level 1.5") << "B"
                                   << "1.5" << true << WrongField::Level;
        QTest::newRow("level 3") << "B"
                                 << "3" << true << WrongField::Level;
        QTest::newRow("letter E") << "E"
                                  << "1" << true << WrongField::Answer;
        QTest::newRow("no letter") << ""
                                   << "1" << true << WrongField::Answer;
        QTest::newRow("two letters") << "AB"
                                     << "1" << true << WrongField::Answer;
        QTest::newRow("a digit") << "1"
                                 << "1" << true << WrongField::Answer;
        QTest::newRow("both wrong: the answer first") << "X"
                                                      << "9" << true << WrongField::Answer;
    }
    void fieldCheck()
    {
        QFETCH(QString, answer);
        QFETCH(QString, level);
        QFETCH(bool, emptyLevelPasses);
        QFETCH(WrongField, wrong);
        QCOMPARE(study::checkQuestionFields(answer, level, emptyLevelPasses), wrong);
        const QString notice = study::wrongFieldNotice(wrong);
        switch (wrong) {
        case WrongField::None:
            QVERIFY(notice.isEmpty());
            break;
        case WrongField::Answer:
            QCOMPARE(notice, QStringLiteral("Please enter a letter answer in the answer box."));
            break;
        case WrongField::Level:
            QCOMPARE(notice, QStringLiteral("You must enter a level of either 1 or 2."));
            break;
        }
    }
};

STUDIARY_CORE_TEST_MAIN(TestVisitUpdating)
#include "test_visit_updating.moc"

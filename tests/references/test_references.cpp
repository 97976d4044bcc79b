#include "reference_bank.h"

#include "app/bank_schema.h"
#include "bank/bank.h"
#include "contents/chapter_rules.h"
#include "contents/last_session.h"
#include "contents/statistics.h"
#include "data/database.h"
#include "data/premise.h"
#include "data/references.h"
#include "data/row_writes.h"
#include "data/statements.h"
#include "data/transaction.h"
#include "data/values.h"
#include "support/core_test_main.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace data;
namespace refs = data::references;

namespace {

// Every question's markers by ID: X, E, Elephant, Snoop and Remember.
QHash<qint64, QString> markers(Database &db)
{
    QHash<qint64, QString> byId;
    RecordSet set = db.select(QStringLiteral("SELECT ID, X, E, Elephant, Snoop, Remember FROM Questions"));
    for (; !set.atEnd(); set.moveNext()) {
        QStringList values;
        for (int c = 1; c < 6; ++c)
            values << set.field(c);
        byId.insert(set.field(0).toLongLong(), values.join(QLatin1Char('|')));
    }
    return byId;
}

QHash<qint64, QString> texts(Database &db)
{
    QHash<qint64, QString> byId;
    for (RecordSet set = db.select(QStringLiteral("SELECT ID, Question FROM Questions")); !set.atEnd();
         set.moveNext())
        byId.insert(set.field(0).toLongLong(), set.field(1));
    return byId;
}

// The question Resume Test lands on, found as it finds it; 0 without a last test.
qint64 resumedQuestion(Database &db)
{
    const RecordSet settings = db.select(QStringLiteral("SELECT Chapter, Total FROM Settings1"));
    const QString chapter = settings.field(0);
    if (chapter.trimmed().isEmpty())
        return 0;
    RecordSet set = db.select(statements::chapterOrAll(chapter));
    const int row = contents::resumeRow(set, isAll(chapter), settings.field(1));
    if (row < 0)
        return 0;
    set.moveFirst();
    for (int i = 0; i < row; ++i)
        set.moveNext();
    return set.field(QStringLiteral("ID")).toLongLong();
}

// The text of the question each session's Load lands on, by session, found as Load
// finds it: the first row bearing MarkLast's Call, else the first.
QHash<QString, QString> sessionLandings(Database &db)
{
    QHash<QString, QString> landed;
    RecordSet rows =
        db.select(QStringLiteral("SELECT Bookmark, Call, MarkLast, Question FROM Clone ORDER BY ID"));
    QSet<QString> found;
    for (; !rows.atEnd(); rows.moveNext()) {
        const QString session = rows.field(0);
        if (found.contains(session))
            continue;
        if (!landed.contains(session))
            landed.insert(session, rows.field(3));
        if (rows.field(1) == rows.field(2)) {
            landed.insert(session, rows.field(3));
            found.insert(session);
        }
    }
    return landed;
}

// The figures the table of contents shows for each listed chapter and "All",
// against what its questions hold now.
void verifyFigures(Database &db)
{
    struct Counts
    {
        qint64 count = 0, wrong = 0, answered = 0, unanswered = 0;
    };
    QHash<QString, Counts> byChoice;
    for (RecordSet set = db.select(QStringLiteral("SELECT Chapter, X, Remember FROM Questions"));
         !set.atEnd(); set.moveNext()) {
        const bool wrong = set.field(1) == QLatin1String("X");
        const bool answered = wrong || set.field(2) == QLatin1String("X");
        for (const QString &choice : {QStringLiteral("ALL"), upperAscii(set.field(0))}) {
            Counts &c = byChoice[choice];
            ++c.count;
            c.wrong += wrong;
            c.answered += answered;
            c.unanswered += !answered;
        }
    }
    QStringList choices{QStringLiteral("All")};
    for (RecordSet set = db.select(QStringLiteral("SELECT Chapter FROM Chapters")); !set.atEnd();
         set.moveNext())
        choices << set.field(0);
    for (const QString &choice : std::as_const(choices)) {
        const contents::Statistics s = contents::readStatistics(db, choice);
        const Counts expected = byChoice.value(upperAscii(choice));
        QVERIFY2(s.error.isEmpty(), qPrintable(s.error));
        QCOMPARE(s.choiceCount(), expected.count);
        QCOMPARE(s.counts.wrong, expected.wrong);
        QCOMPARE(s.counts.answered, expected.answered);
        QCOMPARE(s.counts.unanswered, expected.unanswered);
    }
}

} // namespace

class TestReferences : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_banks = 0;

    QString makeBank(const bankgen::Bank &bank)
    {
        const QString path = m_dir.filePath(QStringLiteral("bank%1.rsd").arg(++m_banks));
        QString error;
        if (!bankgen::createBank(path, bank, &error))
            qFatal("%s", qPrintable(error));
        return path;
    }

    // Runs a key change in its own transaction and commits it.
    static void runKeyChange(Database &db, const std::function<bool(Transaction &, QString *)> &change)
    {
        Transaction t(db, Premise::notNeeded());
        QVERIFY(t.begun());
        QString error;
        QVERIFY2(change(t, &error), qPrintable(error));
        QVERIFY2(t.commit(), qPrintable(t.lastError()));
    }

    static const refs::KeyChange *keyChange(const QString &name)
    {
        for (const refs::KeyChange &change : refs::keyChanges()) {
            if (change.name == name)
                return &change;
        }
        return nullptr;
    }

private slots:
    // ---- The table and the registry ----

    void referenceTableNamesColumnsOfTheBank()
    {
        QVERIFY(refs::referenceTable().size() >= 7);
        for (const refs::Reference &r : refs::referenceTable()) {
            QVERIFY2(app::bankColumns(QString::fromLatin1(r.table)).contains(QString::fromLatin1(r.column)),
                     r.column);
            QVERIFY2(app::bankTableNames().contains(QString::fromLatin1(r.names)), r.names);
        }
        // Forgetting a last test forgets what the table of contents shows of it.
        QStringList shown;
        for (const contents::LastTestColumn &c : contents::kLastTestColumns)
            shown << QString::fromLatin1(c.column);
        QCOMPARE(refs::lastTestColumns(), shown);
    }

    // Every function of the references header that writes is a key change of the
    // registry, and nothing else is: a new one without its entry fails here.
    void everyKeyChangeIsRegistered()
    {
        QFile header(QStringLiteral(STUDIARY_SOURCE_DIR "/src/data/references.h"));
        QVERIFY(header.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(header.readAll());
        text.remove(QRegularExpression(QStringLiteral("//[^\n]*")));
        QStringList declared;
        const QRegularExpression writer(QStringLiteral("\\bbool\\s+(\\w+)\\s*\\(\\s*Transaction\\s*&[^;{]*"
                                                       "QString\\s*\\*\\s*error\\s*\\)\\s*;"));
        for (auto m = writer.globalMatch(text); m.hasNext();)
            declared << m.next().captured(1);
        QStringList registered;
        for (const refs::KeyChange &change : refs::keyChanges())
            registered << change.name;
        declared.sort();
        registered.sort();
        QVERIFY(declared.size() >= 8);
        QCOMPARE(registered, declared);
    }

    // ---- The check catches what it is there to catch ----

    void checkTellsEachBrokenRule_data()
    {
        QTest::addColumn<QString>("damage"); // statements on a sound bank; empty: none
        QTest::addColumn<QString>("said");   // a part of the one fault told; empty: nothing is told
        QTest::newRow("sound") << ""
                               << "";
        QTest::newRow("a number twice") << "UPDATE Questions SET QNUM = '1' WHERE ID = 2"
                                        << "\"Safety Rules\" is numbered 1, 1, 3, 4, not 1 to 4";
        QTest::newRow("a gap in the numbers") << "UPDATE Questions SET QNUM = '9' WHERE ID = 3"
                                              << "is numbered 1, 2, 9, 4, not 1 to 4";
        QTest::newRow("a bank number twice") << "UPDATE Questions SET Call = '5' WHERE ID = 1"
                                             << "Bank number 5 is held by 2 questions";
        QTest::newRow("no bank number") << "UPDATE Questions SET Call = '' WHERE ID = 1"
                                        << "Question 1 of \"Safety Rules\" has no bank number";
        QTest::newRow("a chapter without its row")
            << "DELETE FROM Chapters WHERE Chapter = 'Road Signs'"
            << "2 question(s) are filed under \"Road Signs\", which no chapter row names";
        QTest::newRow("two settings rows") << "INSERT INTO Settings1 (Chapter) VALUES ('')"
                                           << "Settings1 holds 2 rows";
        QTest::newRow("the last test of a chapter without its row")
            << "UPDATE Settings1 SET Chapter = 'Gone', Total = ''"
            << "The last test names chapter \"Gone\"";
        QTest::newRow("the last test past the chapter's end") << "UPDATE Settings1 SET Total = '4'"
                                                              << "stands on question 4 of \"Ohm's Law\"";
        QTest::newRow("bank numbers given anew, sessions left")
            << "UPDATE Questions SET Call = CAST(ID AS TEXT)"
            << "names bank number 14";
        QTest::newRow("a saved row on another question")
            << "UPDATE Questions SET Call = CASE ID WHEN 5 THEN '17' ELSE '14' END WHERE ID IN (5, 6)"
            << "names bank number 14, which holds \"Question 2 of Ohm's Law\"";
        QTest::newRow("a saved row under another chapter")
            << "UPDATE Clone SET Chapter = 'Safety Rules' WHERE Call = '26'"
            << "names chapter \"Safety Rules\"; its question stands in \"Road Signs\"";
        QTest::newRow("a saved row under another number") << "UPDATE Clone SET QNUM = '7' WHERE Call = '14'"
                                                          << "is question 7; its question is question 1";
        QTest::newRow("a session resuming at no row of it")
            << "UPDATE Clone SET MarkLast = '5' WHERE Bookmark = '1'"
            << "Saved Session 1 resumes at bank number 5";
    }
    void checkTellsEachBrokenRule()
    {
        QFETCH(QString, damage);
        QFETCH(QString, said);
        Database db;
        QVERIFY(db.open(makeBank(refbank::bank(refbank::states().first().second))));
        if (!damage.isEmpty())
            QVERIFY2(db.executeWithoutPremise(damage), qPrintable(db.lastError()));
        const QStringList faults = refs::unresolvedReferences(db, {refbank::kLoose});
        if (said.isEmpty()) {
            QCOMPARE(faults, QStringList());
            // Loose questions are told unless the caller knows of them.
            QCOMPARE(
                refs::unresolvedReferences(db),
                QStringList{"2 question(s) are filed under \"Loose Ends\", which no chapter row names."});
            return;
        }
        QVERIFY2(!faults.filter(said).isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // ---- Every key change from every state ----

    void keyChangesKeepEveryReference_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("state");
        for (const refs::KeyChange &change : refs::keyChanges()) {
            for (const auto &[name, state] : refbank::states())
                QTest::addRow("%s, %s", qPrintable(change.name), qPrintable(name)) << change.name << name;
        }
    }
    void keyChangesKeepEveryReference()
    {
        QFETCH(QString, change);
        QFETCH(QString, state);
        refbank::State start;
        for (const auto &[name, s] : refbank::states()) {
            if (name == state)
                start = s;
        }
        Database db;
        QVERIFY(db.open(makeBank(refbank::bank(start))));
        QCOMPARE(refs::unresolvedReferences(db, {refbank::kLoose}), QStringList());
        const QHash<qint64, QString> markersBefore = markers(db);
        const QHash<qint64, QString> textsBefore = texts(db);
        const qint64 resumed = resumedQuestion(db);
        const QHash<QString, QString> landings = sessionLandings(db);

        runKeyChange(db, [&](Transaction &t, QString *error) {
            return keyChange(change)->run(t, {start.chapter, start.other}, error);
        });

        // Every name and number resolves, to the question it named before.
        const QStringList faults = refs::unresolvedReferences(db, {refbank::kLoose});
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // No key change touches an answer; what it adds is unanswered.
        const QHash<qint64, QString> markersAfter = markers(db);
        for (auto m = markersAfter.cbegin(); m != markersAfter.cend(); ++m)
            QCOMPARE(m.value(), markersBefore.value(m.key(), QStringLiteral("||||R")));
        verifyFigures(db);
        // The last test resumes on its question while it is there; with its chapter
        // it is forgotten, figures and all.
        const RecordSet settings = db.select(QStringLiteral("SELECT Chapter, Correct, Date1 FROM Settings1"));
        if (markersAfter.contains(resumed)) {
            QCOMPARE(resumedQuestion(db), resumed);
            QCOMPARE(settings.field(1), QStringLiteral("3"));
        } else if (settings.field(0).isEmpty()) {
            QCOMPARE(change, QStringLiteral("deleteChapter"));
            QCOMPARE(settings.field(1) + settings.field(2), QString());
        } else {
            QVERIFY(resumedQuestion(db) != 0);
        }
        // A session opens on the question it was saved on while that is there (and
        // its row: deleteSavedRow deletes the row a session resumes at).
        if (change == QLatin1String("deleteSavedRow"))
            return;
        const QHash<QString, QString> landed = sessionLandings(db);
        for (auto l = landings.cbegin(); l != landings.cend(); ++l) {
            if (markersAfter.contains(textsBefore.key(l.value())))
                QCOMPARE(landed.value(l.key()), l.value());
        }
    }

    // Outside a transaction a key change writes nothing at all: stopped half way it
    // would leave names and numbers half moved.
    void keyChangeOutsideATransactionWritesNothing_data()
    {
        QTest::addColumn<QString>("change");
        for (const refs::KeyChange &change : refs::keyChanges())
            QTest::newRow(qPrintable(change.name)) << change.name;
    }
    void keyChangeOutsideATransactionWritesNothing()
    {
        QFETCH(QString, change);
        const refbank::State start = refbank::states().first().second;
        Database db;
        QVERIFY(db.open(makeBank(refbank::bank(start))));
        auto dump = [&] {
            QStringList all;
            for (const char *table : {"Questions", "Chapters", "Clone", "Settings1"})
                for (RecordSet set = db.select(QStringLiteral("SELECT * FROM %1").arg(table)); !set.atEnd();
                     set.moveNext())
                    for (int c = 0; c < set.columnCount(); ++c)
                        all << set.field(c);
            return all;
        };
        const QStringList before = dump();
        // A change whose premise broke before it began is open no more.
        Premise broken;
        broken.expect(QStringLiteral("SELECT 1"), {{QStringLiteral("2")}}, nullptr);
        Transaction unbegun(db, broken);
        QVERIFY(!unbegun.begun() && unbegun.premiseBroken());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("outside a transaction")));
        QString error;
        QVERIFY(!keyChange(change)->run(unbegun, {start.chapter, start.other}, &error));
        QVERIFY(error.contains(QStringLiteral("outside a transaction")));
        QCOMPARE(dump(), before);
    }

    // ---- What each key change does to what names its questions ----

    // A chapter deleted leaves a gap in the bank numbers; renumbering the bank then
    // gives its numbers to other questions. The saved rows of the other chapter and
    // the last test follow their questions; the deleted chapter's session is gone.
    void renumberingAfterADeletedChapterKeepsSessionsOnTheirQuestions()
    {
        Database db;
        QVERIFY(db.open(makeBank(refbank::bank(refbank::states().at(3).second))));
        runKeyChange(db, [&](Transaction &t, QString *error) {
            return refs::deleteChapter(t, QStringLiteral("Road Signs"), error);
        });
        runKeyChange(db, [&](Transaction &t, QString *error) { return refs::renumberCalls(t, error); });

        QCOMPARE(db.select(QStringLiteral("SELECT group_concat(Call, ',') FROM Questions")).field(0),
                 QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12"));
        QCOMPARE(db.select(QStringLiteral(
                               "SELECT group_concat(Bookmark || ':' || Question || ':' || Call || ':' || "
                               "QNUM || ':' || MarkLast, '|') FROM Clone"))
                     .field(0),
                 QStringLiteral("2:Question 1 of Ohm's Law:5:1:7|2:Question 2 of Ohm's Law:6:2:7|"
                                "2:Question 3 of Ohm's Law:7:3:7|3:Question 1 of Loose Ends:11:1:11|"
                                "3:Question 2 of Loose Ends:12:2:11"));
        QCOMPARE(db.select(QStringLiteral("SELECT Chapter || '/' || Total || '/' || Correct FROM Settings1"))
                     .field(0),
                 QStringLiteral("Ohm's Law/3/3"));
    }

    // The last test's chapter emptied by another program: while its row stays, the test
    // stays on it without a number; with its row gone too, the test is forgotten as one
    // of a chapter deleted here, never left naming nothing.
    void lastTestOfAChapterEmptiedElsewhere_data()
    {
        QTest::addColumn<QString>("emptied");
        QTest::addColumn<QString>("lastTest");
        QTest::newRow("its questions deleted, its row kept")
            << "DELETE FROM Questions WHERE Chapter = 'Ohm''s Law'"
            << "Ohm's Law/";
        QTest::newRow("its questions and its row deleted")
            << "DELETE FROM Questions WHERE Chapter = 'Ohm''s Law'; DELETE FROM Chapters WHERE Chapter = "
               "'Ohm''s Law'"
            << "/";
    }
    void lastTestOfAChapterEmptiedElsewhere()
    {
        QFETCH(QString, emptied);
        Database db;
        QVERIFY(db.open(makeBank(refbank::bank(refbank::states().first().second))));
        QCOMPARE(db.select(QStringLiteral("SELECT Chapter || '/' || Total FROM Settings1")).field(0),
                 QStringLiteral("Ohm's Law/2"));
        for (const QString &sql : emptied.split(QLatin1Char(';')))
            QVERIFY2(db.executeWithoutPremise(sql), qPrintable(db.lastError()));
        runKeyChange(db, [&](Transaction &t, QString *error) { return refs::renumberCalls(t, error); });
        QTEST(
            db.select(QStringLiteral("SELECT ifnull(Chapter, '') || '/' || ifnull(Total, '') FROM Settings1"))
                .field(0),
            "lastTest");
    }

    // The deleted question's saved rows go; its session resumes at the row that
    // followed it, else the one before; the last test stands on the question that
    // takes its place in the chapter, else on the one before.
    void deletedQuestionTakesItsReferrersWithIt_data()
    {
        QTest::addColumn<int>("deleted");   // index in the bank
        QTest::addColumn<QString>("clone"); // Question:QNUM:MarkLast of session 1
        QTest::addColumn<QString>("lastTest");
        QTest::newRow("the question shown at the save and at Exit")
            << 5 << "Question 1 of Ohm's Law:1:20|Question 3 of Ohm's Law:2:20"
            << "Ohm's Law/2";
        QTest::newRow("the last of the chapter")
            << 6 << "Question 1 of Ohm's Law:1:17|Question 2 of Ohm's Law:2:17"
            << "Ohm's Law/2";
        QTest::newRow("the first of the chapter")
            << 4 << "Question 2 of Ohm's Law:1:17|Question 3 of Ohm's Law:2:17"
            << "Ohm's Law/1";
        QTest::newRow("of another chapter")
            << 0 << "Question 1 of Ohm's Law:1:17|Question 2 of Ohm's Law:2:17|Question 3 of Ohm's Law:3:17"
            << "Ohm's Law/2";
    }
    void deletedQuestionTakesItsReferrersWithIt()
    {
        QFETCH(int, deleted);
        Database db;
        QVERIFY(db.open(makeBank(refbank::bank(refbank::states().first().second))));
        runKeyChange(
            db, [&](Transaction &t, QString *error) { return refs::deleteQuestion(t, deleted + 1, error); });
        QTEST(db.select(QStringLiteral(
                            "SELECT group_concat(Question || ':' || QNUM || ':' || MarkLast, '|') FROM "
                            "Clone WHERE Bookmark = '1'"))
                  .field(0),
              "clone");
        QTEST(db.select(QStringLiteral("SELECT Chapter || '/' || Total FROM Settings1")).field(0),
              "lastTest");
        QCOMPARE(refs::unresolvedReferences(db, {refbank::kLoose}), QStringList());
    }

    // A rename onto questions filed under the new name without a chapter row joins
    // them; a merge files the questions after the destination's last. Saved rows and
    // the last test take the chapter and numbers their questions take.
    void renameAndMergeMoveTheirReferrers_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("clone"); // Chapter:QNUM of session 1
        QTest::addColumn<QString>("lastTest");
        QTest::newRow("rename") << "rename"
                                << "Kirchhoff"
                                << "Kirchhoff:1|Kirchhoff:2|Kirchhoff:3"
                                << "Kirchhoff/2";
        QTest::newRow("rename onto loose questions") << "rename"
                                                     << "loose ENDS"
                                                     << "loose ENDS:3|loose ENDS:4|loose ENDS:5"
                                                     << "loose ENDS/4";
        QTest::newRow("merge") << "merge"
                               << "Road Signs"
                               << "Road Signs:3|Road Signs:4|Road Signs:5"
                               << "Road Signs/4";
        QTest::newRow("merge into the odd name")
            << "merge" << refbank::kOdd
            << refbank::kOdd + ":4|" + refbank::kOdd + ":5|" + refbank::kOdd + ":6" << refbank::kOdd + "/5";
    }
    void renameAndMergeMoveTheirReferrers()
    {
        QFETCH(QString, change);
        QFETCH(QString, destination);
        Database db;
        QVERIFY(db.open(makeBank(refbank::bank(refbank::states().first().second))));
        runKeyChange(db, [&](Transaction &t, QString *error) {
            return change == QLatin1String("rename")
                       ? refs::renameChapter(t, QStringLiteral("Ohm's Law"), destination, error)
                       : refs::mergeChapter(t, QStringLiteral("Ohm's Law"), destination, error);
        });
        QTEST(db.select(QStringLiteral("SELECT group_concat(Chapter || ':' || QNUM, '|') FROM Clone WHERE "
                                       "Bookmark = '1'"))
                  .field(0),
              "clone");
        QTEST(db.select(QStringLiteral("SELECT Chapter || '/' || Total FROM Settings1")).field(0),
              "lastTest");
        QCOMPARE(
            refs::unresolvedReferences(db, change == QLatin1String("rename") && destination != "Kirchhoff"
                                               ? QStringList()
                                               : QStringList{refbank::kLoose}),
            QStringList());
    }

    // A saved row deleted from a loaded session: the session resumes at the row that
    // followed it, else the one before; the bank keeps its question.
    void deletedSavedRowMovesItsSessionsResumeRow_data()
    {
        QTest::addColumn<int>("deleted");   // the row's place in session 1
        QTest::addColumn<QString>("clone"); // Question:MarkLast of session 1
        QTest::newRow("the row it resumes at")
            << 1 << "Question 1 of Ohm's Law:20|Question 3 of Ohm's Law:20";
        QTest::newRow("a row it does not resume at")
            << 2 << "Question 1 of Ohm's Law:17|Question 2 of Ohm's Law:17";
    }
    void deletedSavedRowMovesItsSessionsResumeRow()
    {
        QFETCH(int, deleted);
        Database db;
        QVERIFY(db.open(makeBank(refbank::bank(refbank::states().first().second))));
        const qint64 row =
            db.select(QStringLiteral("SELECT ID FROM Clone WHERE Bookmark = '1' ORDER BY ID LIMIT 1 "
                                     "OFFSET ?"),
                      {deleted})
                .field(0)
                .toLongLong();
        runKeyChange(db, [&](Transaction &t, QString *error) { return refs::deleteSavedRow(t, row, error); });
        QTEST(
            db.select(QStringLiteral("SELECT group_concat(Question || ':' || MarkLast, '|') FROM Clone WHERE "
                                     "Bookmark = '1'"))
                .field(0),
            "clone");
        QCOMPARE(db.select(QStringLiteral("SELECT count(*) FROM Questions")).field(0), QStringLiteral("14"));
        QCOMPARE(refs::unresolvedReferences(db, {refbank::kLoose}), QStringList());
    }

    // A copy is a new question: its texts and level, after the destination's last
    // question and the bank's highest number, unanswered, with no marker, picture,
    // video or teach text, whatever its source carries.
    void copyStartsAsANewQuestion()
    {
        bankgen::Bank bank = refbank::bank(refbank::states().first().second);
        bankgen::Question &source = bank.questions[5]; // answered wrongly
        source.ff = QStringLiteral("2");
        source.picture = QStringLiteral("volt.png");
        source.video = QStringLiteral("volt.avi");
        source.teach = QStringLiteral("Say it twice");
        source.xx = QStringLiteral("X");
        Database db;
        QVERIFY(db.open(makeBank(bank)));
        const contents::Statistics before = contents::readStatistics(db, QStringLiteral("Road Signs"));
        const RecordSet question = db.select(QStringLiteral("SELECT * FROM Questions WHERE ID = 6"));
        refs::Copied copied;
        runKeyChange(db, [&](Transaction &t, QString *error) {
            return refs::copyQuestion(t, refs::copiedTexts(question), QStringLiteral("Road Signs"), &copied,
                                      error);
        });
        QCOMPARE(copied.number, QStringLiteral("3"));
        QCOMPARE(copied.call, QStringLiteral("42"));
        const QString columns = QStringLiteral("Question, Answer, A, B, C, D, Memo, FF, Chapter, QNUM, Call, "
                                               "Remember, X, E, Elephant, Snoop, XX, "
                                               "Picture, Video, Teach");
        RecordSet copy =
            db.select(QStringLiteral("SELECT %1 FROM Questions WHERE ID = ?").arg(columns), {copied.id});
        RecordSet original = db.select(QStringLiteral("SELECT %1 FROM Questions WHERE ID = 6").arg(columns));
        for (int c = 0; c < 8; ++c)
            QCOMPARE(copy.field(c), original.field(c));
        QCOMPARE(QStringList({copy.field(8), copy.field(9), copy.field(10), copy.field(11)})
                     .join(QLatin1Char('/')),
                 QStringLiteral("Road Signs/3/42/R"));
        for (int c = 12; c < copy.columnCount(); ++c)
            QVERIFY2(copy.value(c).isNull(), qPrintable(copy.columnNames().at(c)));
        const contents::Statistics after = contents::readStatistics(db, QStringLiteral("Road Signs"));
        QCOMPARE(after.counts.answered, before.counts.answered);
        QCOMPARE(after.counts.wrong, before.counts.wrong);
        QCOMPARE(after.counts.unanswered, before.counts.unanswered + 1);
    }

    // The table of contents' Copy copies each question of the chapter once, as a
    // new question, also onto itself.
    void chapterCopyCopiesEachQuestionOnceUnanswered_data()
    {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("numbers"); // QNUM:Call:Remember of the copies
        QTest::newRow("into another chapter") << "Road Signs"
                                              << "3:42:R|4:43:R|5:44:R";
        QTest::newRow("onto itself") << "Ohm's Law"
                                     << "4:42:R|5:43:R|6:44:R";
    }
    void chapterCopyCopiesEachQuestionOnceUnanswered()
    {
        QFETCH(QString, destination);
        Database db;
        QVERIFY(db.open(makeBank(refbank::bank(refbank::states().first().second))));
        runKeyChange(db, [&](Transaction &t, QString *error) {
            return contents::copyEveryQuestion(t, QStringLiteral("Ohm's Law"), destination, error);
        });
        QTEST(
            db.select(QStringLiteral("SELECT group_concat(QNUM || ':' || Call || ':' || Remember, '|') FROM "
                                     "Questions WHERE ID > 14"))
                .field(0),
            "numbers");
        QCOMPARE(refs::unresolvedReferences(db, {refbank::kLoose}), QStringList());
        verifyFigures(db);
    }

    // ---- A change is committed whole ----

    // Inside a data::Transaction nothing but the Transaction commits: a plain commit,
    // a COMMIT statement or a write that commits by itself is refused, loudly, and the
    // change still stands or falls whole.
    void commitInsideATransactionIsRefused_data()
    {
        QTest::addColumn<QString>("commit");
        QTest::addColumn<bool>("thenCommitted");
        for (const char *way : {"commit()", "COMMIT", "end transaction", "updateRow"}) {
            QTest::addRow("%s, then committed", way) << way << true;
            QTest::addRow("%s, then rolled back", way) << way << false;
        }
    }
    void commitInsideATransactionIsRefused()
    {
        QFETCH(QString, commit);
        QFETCH(bool, thenCommitted);
        const QString path = makeBank(bankgen::sampleBank());
        Database db;
        QVERIFY(db.open(path));
        {
            Transaction t(db, Premise::notNeeded());
            QVERIFY(t.begun());
            QVERIFY(t.execute(QStringLiteral("UPDATE Questions SET Memo = 'first' WHERE ID = 1")));
            // A write that is a change of its own is refused as a change begun inside
            // this one; a commit as committing this one half done.
            if (commit == QLatin1String("updateRow"))
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("data::Transaction")));
            else
                QTest::ignoreMessage(QtCriticalMsg,
                                     QRegularExpression(QStringLiteral("inside an open data::Transaction")));
            bool committed = true;
            QString error;
            if (commit == QLatin1String("commit()")) {
                committed = db.commitWithoutPremise();
                error = db.lastError();
            } else if (commit == QLatin1String("updateRow")) {
                RecordSet row = db.select(QStringLiteral("SELECT ID, Memo FROM Questions WHERE ID = 2"));
                committed = updateRow(db, row, {{QStringLiteral("Memo"), QStringLiteral("second")}},
                                      Premise::notNeeded(), &error);
            } else {
                committed = db.executeWithoutPremise(commit);
                error = db.lastError();
            }
            QVERIFY(!committed);
            QCOMPARE(error, QString::fromLatin1(commit == QLatin1String("updateRow") ? kNestedChange
                                                                                     : kCommitInsideChange));
            QVERIFY(db.inTransaction());
            // Another connection sees nothing of the change yet.
            Database other;
            QVERIFY(other.open(path));
            QCOMPARE(other.select(QStringLiteral("SELECT Memo FROM Questions WHERE ID = 1")).field(0),
                     QString());
            if (thenCommitted)
                QVERIFY(t.commit());
        }
        QVERIFY(!db.inTransaction());
        Database other;
        QVERIFY(other.open(path));
        const QString expected = thenCommitted ? QStringLiteral("first|") : QStringLiteral("|");
        QCOMPARE(other
                     .select(QStringLiteral(
                         "SELECT group_concat(Memo, '|') FROM (SELECT Memo FROM Questions WHERE "
                         "ID IN (1, 2) ORDER BY ID)"))
                     .field(0),
                 expected);
        // Once the change is over, a write commits by itself again.
        RecordSet row = db.select(QStringLiteral("SELECT ID, Memo FROM Questions WHERE ID = 3"));
        QString error;
        QVERIFY2(updateRow(db, row, {{QStringLiteral("Memo"), QStringLiteral("third")}}, Premise::notNeeded(),
                           &error),
                 qPrintable(error));
    }
};

STUDIARY_CORE_TEST_MAIN(TestReferences)
#include "test_references.moc"

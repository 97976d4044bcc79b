#include "reference_bank.h"

#include "contents/chapter_rules.h"
#include "data/database.h"
#include "data/premise.h"
#include "data/references.h"
#include "data/row_writes.h"
#include "data/transaction.h"
#include "study/premises.h"
#include "support/core_test_main.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace data;
namespace refs = data::references;

namespace {

// Every row of the tables a write can touch, so "nothing was written" is a comparison.
QStringList dump(Database &db)
{
    QStringList all;
    for (const char *table : {"Questions", "Chapters", "Clone", "Settings1", "Terms", "Vocab"}) {
        for (RecordSet set = db.select(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
             !set.atEnd(); set.moveNext()) {
            QStringList row;
            for (int c = 0; c < set.columnCount(); ++c)
                row << set.field(c);
            all << QLatin1String(table) + QLatin1Char(':') + row.join(QLatin1Char('|'));
        }
    }
    return all;
}

// What another program commits between a decision and its write, on the chapter the
// write acts on (Ohm's Law: IDs 5-7) and the one beside it (Road Signs: IDs 8-9).
struct Change
{
    const char *name;
    const char *sql;
    bool breaksChapter;  // the premise of an operation on Ohm's Law
    bool breaksQuestion; // the premise of a write of question 6 as shown
};

const Change kChanges[] = {
    {"question text edited", "UPDATE Questions SET Question = 'Edited elsewhere' WHERE ID = 6", false, true},
    {"question deleted", "DELETE FROM Questions WHERE ID = 6", true, true},
    {"question moved to another chapter", "UPDATE Questions SET Chapter = 'Road Signs' WHERE ID = 6", true,
     true},
    {"chapter renamed",
     "UPDATE Questions SET Chapter = 'Ohm''s Rules' WHERE Chapter = 'Ohm''s Law';"
     "UPDATE Chapters SET Chapter = 'Ohm''s Rules' WHERE Chapter = 'Ohm''s Law'",
     true, true},
    {"another chapter merged into it",
     "UPDATE Questions SET Chapter = 'Ohm''s Law', QNUM = CAST(QNUM AS INTEGER) + 3 WHERE Chapter = 'Road "
     "Signs'",
     true, false},
    {"chapter grown",
     "INSERT INTO Questions (Question, Answer, Chapter, QNUM, Call) VALUES ('New', 'A', 'Ohm''s Law', '4', "
     "'900')",
     true, false},
    {"chapter deleted",
     "DELETE FROM Questions WHERE Chapter = 'Ohm''s Law'; DELETE FROM Chapters WHERE Chapter = 'Ohm''s Law'",
     true, true},
    {"its key taken", "UPDATE Questions SET QNUM = '9', Call = '901' WHERE ID = 6", false, true},
    // What the student does not see of a question, and another chapter, break nothing.
    {"question answered elsewhere", "UPDATE Questions SET X = 'X', Snoop = 'B' WHERE ID = 6", false, false},
    {"another chapter edited", "UPDATE Questions SET Question = 'Elsewhere' WHERE ID = 9", false, false},
};

} // namespace

class TestPremises : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_banks = 0;

    QString makeBank()
    {
        const QString path = m_dir.filePath(QStringLiteral("bank%1.rsd").arg(++m_banks));
        QString error;
        if (!bankgen::createBank(path, refbank::bank(refbank::states().first().second), &error))
            qFatal("%s", qPrintable(error));
        return path;
    }

    // Another connection commits sql right before the write's change begins; returns
    // what the bank holds just after it, for the comparison with what the write left.
    static void commitBeforeTheWrite(const QString &path, const QString &sql, QStringList *afterOther)
    {
        setBeforeChangeHook([path, sql, afterOther](Database &) {
            Database other;
            QVERIFY(other.open(path));
            QVERIFY2(other.executeWithoutPremise(QStringLiteral("BEGIN IMMEDIATE;") + sql +
                                                 QStringLiteral(";COMMIT")),
                     qPrintable(other.lastError()));
            *afterOther = dump(other);
        });
    }

    // A write decided on premise, run after the other program's change: it writes
    // nothing exactly when the change broke the premise, and then says what changed.
    static void verifyWrite(Database &db, const QString &path, const Change &change, bool breaks,
                            Premise &premise, const std::function<bool(QString *)> &write)
    {
        QStringList afterOther;
        commitBeforeTheWrite(path, QString::fromLatin1(change.sql), &afterOther);
        QString error;
        const bool written = write(&error);
        setBeforeChangeHook(nullptr);
        QVERIFY(!afterOther.isEmpty());
        if (breaks) {
            QVERIFY2(!written, "written over a changed premise");
            QVERIFY(premise.broken());
            QVERIFY2(!error.isEmpty() && error == premise.whatChanged(), qPrintable(error));
            QCOMPARE(dump(db), afterOther);
        } else {
            QVERIFY2(written, qPrintable(error));
            QVERIFY(!premise.broken());
            QVERIFY(dump(db) != afterOther);
        }
    }

private slots:
    void cleanup() { setBeforeChangeHook(nullptr); }

    // Every key change, carrying the premise of its chapter (its row and the questions
    // a confirm counted), against every change another program can commit meanwhile.
    void keyChangesCarryTheirChapter_data()
    {
        QTest::addColumn<QString>("keyChange");
        QTest::addColumn<int>("change");
        for (const refs::KeyChange &keyChange : refs::keyChanges()) {
            for (int c = 0; c < int(std::size(kChanges)); ++c)
                QTest::addRow("%s, %s", qPrintable(keyChange.name), kChanges[c].name) << keyChange.name << c;
        }
    }
    void keyChangesCarryTheirChapter()
    {
        QFETCH(QString, keyChange);
        QFETCH(int, change);
        const QString path = makeBank();
        Database db;
        QVERIFY(db.open(path));
        const refs::Scene scene{QStringLiteral("Ohm's Law"), QStringLiteral("Safety Rules")};
        Premise premise;
        QVERIFY(contents::readChapterPremise(db, scene.chapter, QStringLiteral("the chapter was not changed"),
                                             &premise));
        const refs::KeyChange *run = nullptr;
        for (const refs::KeyChange &k : refs::keyChanges())
            run = k.name == keyChange ? &k : run;
        QVERIFY(run);
        verifyWrite(db, path, kChanges[change], kChanges[change].breaksChapter, premise, [&](QString *error) {
            return inOneTransaction(
                db, premise, [&](Transaction &t, QString *why) { return run->run(t, scene, why); }, error);
        });
    }

    // The single-row writes of a question as shown (an answer, an edit, a delete),
    // carrying the version on screen.
    void rowWritesCarryTheVersionShown_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<int>("change");
        for (const char *write : {"updateRow", "deleteRow", "deleteQuestion"}) {
            for (int c = 0; c < int(std::size(kChanges)); ++c)
                QTest::addRow("%s, %s", write, kChanges[c].name) << QString::fromLatin1(write) << c;
        }
    }
    void rowWritesCarryTheVersionShown()
    {
        QFETCH(QString, write);
        QFETCH(int, change);
        const QString path = makeBank();
        Database db;
        QVERIFY(db.open(path));
        RecordSet shown = db.select(QStringLiteral("SELECT * FROM Questions WHERE ID = 6"));
        QVERIFY(shown.hasCurrentRow());
        Premise premise = study::shownQuestion(shown, QStringLiteral("nothing was stored"));
        verifyWrite(
            db, path, kChanges[change], kChanges[change].breaksQuestion, premise, [&](QString *error) {
                if (write == QLatin1String("updateRow"))
                    return updateRow(db, shown, {{QStringLiteral("Memo"), QStringLiteral("mine")}}, premise,
                                     error);
                if (write == QLatin1String("deleteRow"))
                    return deleteRow(db, shown, premise, error);
                return inOneTransaction(
                    db, premise,
                    [&](Transaction &t, QString *why) { return refs::deleteQuestion(t, 6, why); }, error);
            });
    }

    // A name decided to be free (a new chapter, a destination made with a merge) is
    // not made twice when another program made it meanwhile.
    void aNewChapterCarriesItsFreeName()
    {
        const QString path = makeBank();
        Database db;
        QVERIFY(db.open(path));
        Premise premise;
        QVERIFY(contents::readNoChapterPremise(db, QStringLiteral("Antennas"),
                                               QStringLiteral("the chapter was not made"), &premise));
        const Change made{"chapter made", "INSERT INTO Chapters (Chapter) VALUES ('ANTENNAS')", true, true};
        verifyWrite(db, path, made, true, premise, [&](QString *error) {
            return insertRow(db, QStringLiteral("Chapters"),
                             {{QStringLiteral("Chapter"), QStringLiteral("Antennas")}}, premise, error);
        });
        QVERIFY(premise.whatChanged().contains(QStringLiteral("Antennas")));
    }

    // A column that names another row is written by the registered writers alone: any
    // other write of one in a change of the program is refused, whatever its name or
    // file, so a new writer that forgets what names the row fails its first test.
    void aReferenceIsWrittenByItsRegisteredWritersAlone_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("reference");
        QTest::newRow("a question's chapter")
            << "UPDATE Questions SET Chapter = 'Road Signs' WHERE ID = 6" << true;
        QTest::newRow("a question's number") << "UPDATE Questions SET QNUM = '7' WHERE ID = 6" << true;
        QTest::newRow("a question's bank number") << "UPDATE Questions SET Call = '999' WHERE ID = 6" << true;
        QTest::newRow("a chapter's name") << "UPDATE Chapters SET Chapter = 'Ohm' WHERE ID = 2" << true;
        QTest::newRow("a saved row's place") << "UPDATE Clone SET QNUM = '9'" << true;
        QTest::newRow("the last test") << "UPDATE Settings1 SET Total = '3'" << true;
        QTest::newRow("a question's text") << "UPDATE Questions SET Question = 'Mine' WHERE ID = 6" << false;
        QTest::newRow("the last test's figures") << "UPDATE Settings1 SET Correct = '3'" << false;
    }
    void aReferenceIsWrittenByItsRegisteredWritersAlone()
    {
        QFETCH(QString, sql);
        QFETCH(bool, reference);
        const QString path = makeBank();
        Database db;
        QVERIFY(db.open(path));
        const QStringList before = dump(db);
        {
            Transaction change(db, Premise::notNeeded());
            if (reference)
                QTest::ignoreMessage(QtCriticalMsg,
                                     QRegularExpression(QStringLiteral("outside a registered writer")));
            QCOMPARE(change.execute(sql), !reference);
        }
        // Refused on purpose here: the run's end must not count it.
        QCOMPARE(refs::ReferenceWrite::refused() > 0, reference);
        refs::ReferenceWrite::forgetRefused();
        QCOMPARE(dump(db), before);
        // The same statement inside a registered writer goes through.
        Transaction change(db, Premise::notNeeded());
        const refs::ReferenceWrite writer("storeLastTest");
        QVERIFY2(change.execute(sql), qPrintable(db.lastError()));
    }

    // The words say what changed and what was not done: the question asked again shows
    // the bank's figures.
    void theNoticeSaysWhatChanged_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("told");
        QTest::newRow("renamed")
            << "UPDATE Chapters SET Chapter = 'Ohm''s Rules' WHERE Chapter = 'Ohm''s Law'"
            << "Another program renamed chapter Ohm's Law to Ohm's Rules meanwhile; the chapter was not "
               "deleted.";
        QTest::newRow("deleted") << "DELETE FROM Chapters WHERE Chapter = 'Ohm''s Law'"
                                 << "Another program deleted chapter Ohm's Law meanwhile; the chapter was "
                                    "not deleted.";
        QTest::newRow("grown")
            << "UPDATE Questions SET Chapter = 'Ohm''s Law' WHERE Chapter = 'Road Signs'"
            << "Chapter Ohm's Law now holds 5 questions (3 when you were asked): another program changed it "
               "meanwhile; the chapter was not deleted.";
    }
    void theNoticeSaysWhatChanged()
    {
        QFETCH(QString, sql);
        QFETCH(QString, told);
        const QString path = makeBank();
        Database db;
        QVERIFY(db.open(path));
        Premise premise;
        QVERIFY(contents::readChapterPremise(db, QStringLiteral("Ohm's Law"),
                                             QStringLiteral("the chapter was not deleted"), &premise));
        QCOMPARE(contents::premiseQuestionCount(premise), 3);
        QStringList afterOther;
        commitBeforeTheWrite(path, sql, &afterOther);
        Transaction change(db, premise);
        QVERIFY(!change.begun());
        QVERIFY(change.premiseBroken());
        QCOMPARE(change.lastError(), told);
        QVERIFY(!db.inTransaction());
    }
};

STUDIARY_CORE_TEST_MAIN(TestPremises)
#include "test_premises.moc"

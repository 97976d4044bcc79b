// A question of a set stays the question it was while another writer renames its
// chapter, renumbers the bank or edits its text; a row whose ID now holds another
// question (in a bank made before IDs were given once, SQLite hands a deleted last ID
// to the next insert) never passes for it.

#include "bank/bank.h"
#include "data/database.h"
#include "data/statements.h"
#include "study/visit_opening.h"
#include "support/bank_copies.h"
#include "support/core_test_main.h"
#include "support/other_writer.h"
#include "support/write_now.h"

#include <QTemporaryDir>
#include <QtTest>

using data::RecordSet;

namespace {

// The columns of a question, what it shows of itself, in one line.
QString shown(const RecordSet &set)
{
    QStringList fields;
    for (const char *column : {"ID", "Chapter", "Call", "QNUM", "Question", "A", "Answer"})
        fields.append(set.field(QLatin1String(column)));
    return fields.join(QLatin1Char('|'));
}

// Inserts a question into the bank the foreign way, with every other column empty.
QString insertQuestion(const QString &chapter, int call, const QString &text)
{
    return QStringLiteral("insert into Questions (Question, Answer, QNUM, A, B, C, D, Chapter, Call, X, "
                          "Remember) values ('%3', 'A', '1', 'a', 'b', 'c', 'd', '%1', '%2', '', 'R')")
        .arg(chapter)
        .arg(call)
        .arg(text);
}

} // namespace

class TestQuestionIdentity : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_banks = 0;

    // Safety Rules: ID 1-4, Ohm's Law: ID 5-7, Road Signs: ID 8-9 (the last); Call = ID.
    // Made as banks were before IDs were given once, so a deleted last ID is given again.
    QString newBank()
    {
        QString error;
        bankgen::Bank bank = bankgen::sampleBank();
        bank.idsGivenOnce = false;
        const QString path =
            bankgen::createProgramFolder(m_dir.filePath(QString::number(++m_banks)), bank, &error);
        if (path.isEmpty())
            qFatal("fixture: %s", qPrintable(error));
        return path;
    }

    // Runs the statements as a foreign program (no hook of this program sees them) or as
    // a second copy of this program (a connection of its own, hooks and all).
    static void otherWrites(const QString &writer, const QString &path, const QString &sql)
    {
        const QString error = testing::otherWrites(writer, path, sql);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // The set stands on the bank's first question; the other writer changes the last one
    // (ID 9, Road Signs, Call 9); then the set moves there.
    void aQuestionIsToldByWhatItIs_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("before"); // what this set does first: "", "hold", "own edit"
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("found");
        QTest::addColumn<QString>("shows"); // when read: the question as stored now

        const QString last = QStringLiteral("9|Road Signs|9|2|Question 2 of Road Signs|A 2 of Road Signs|B");
        const QString reused = QStringLiteral("delete from Questions where ID = 9; ");
        const struct
        {
            const char *name;
            QString change;
            RecordSet::Stored found;
            QString shows;
        } cases[] = {
            {"unchanged", QString(), RecordSet::Stored::Read, last},
            {"chapter renamed", "update Questions set Chapter = 'Signs' where Chapter = 'Road Signs'",
             RecordSet::Stored::Read, "9|Signs|9|2|Question 2 of Road Signs|A 2 of Road Signs|B"},
            {"bank renumbered", "update Questions set Call = Call + 100, QNUM = QNUM + 10",
             RecordSet::Stored::Read, "9|Road Signs|109|12|Question 2 of Road Signs|A 2 of Road Signs|B"},
            {"renamed and renumbered", "update Questions set Chapter = 'Signs', Call = 1 where ID = 9",
             RecordSet::Stored::Read, "9|Signs|1|2|Question 2 of Road Signs|A 2 of Road Signs|B"},
            {"text edited", "update Questions set Question = 'Mended', Answer = 'C' where ID = 9",
             RecordSet::Stored::Read, "9|Road Signs|9|2|Mended|A 2 of Road Signs|C"},
            {"deleted", "delete from Questions where ID = 9", RecordSet::Stored::Gone, QString()},
            {"last ID reused, same chapter, new Call", reused + insertQuestion("Road Signs", 10, "Intruder"),
             RecordSet::Stored::Gone, QString()},
            {"last ID reused, same Call, another chapter",
             reused + insertQuestion("Safety Rules", 9, "Intruder"), RecordSet::Stored::Gone, QString()},
            {"last ID reused, same chapter and Call", reused + insertQuestion("Road Signs", 9, "Intruder"),
             // Nothing tells it from an edit of the text; it is shown as it is stored now.
             RecordSet::Stored::Read, "9|Road Signs|9|1|Intruder|a|A"},
            // A sync tool that writes the question anew: the same question, renumbered.
            {"last ID reused by the same question",
             reused + "insert into Questions (Question, Answer, QNUM, A, B, C, D, Chapter, Call) values "
                      "('Question 2 of Road Signs', 'B', '2', 'A 2 of Road Signs', 'B 2 of Road Signs', "
                      "'C 2 of Road Signs', 'D 2 of Road Signs', 'Road Signs', '11')",
             RecordSet::Stored::Read, "9|Road Signs|11|2|Question 2 of Road Signs|A 2 of Road Signs|B"},
        };
        for (const char *writer : {"foreign", "copy"}) {
            for (const char *before : {"", "hold", "own edit"}) {
                for (const auto &c : cases) {
                    RecordSet::Stored found = c.found;
                    QString shows = c.shows;
                    // After this set wrote the question's text itself, the question it holds is the
                    // one written: a row that comes back with the old text and a new number is
                    // another one.
                    if (QLatin1String(before) == QLatin1String("own edit") && !shows.isEmpty()) {
                        if (c.change.contains(QLatin1String("'Question 2 of Road Signs'")))
                            found = RecordSet::Stored::Gone;
                        else
                            shows.replace(QLatin1String("|Question 2 of Road Signs|"),
                                          QLatin1String("|Own question|"));
                    }
                    QTest::addRow("%s, %s, %s", writer, *before ? before : "read", c.name)
                        << writer << before << c.change << int(found) << shows;
                }
            }
        }
    }
    void aQuestionIsToldByWhatItIs()
    {
        QFETCH(QString, writer);
        QFETCH(QString, before);
        QFETCH(QString, change);
        QFETCH(int, found);
        QFETCH(QString, shows);
        const QString path = newBank();
        data::Database db;
        QVERIFY(db.open(path));
        study::readQuestionsAsShown(db);
        RecordSet set = db.select(data::statements::wholeBank());
        QCOMPARE(set.recordCount(), 9);
        if (before == QLatin1String("hold")) {
            QVERIFY(set.holdOnDemandColumns());
        } else if (before == QLatin1String("own edit")) {
            // This set's own write: the question it then holds is the one it wrote.
            QCOMPARE(set.moveToStored(8), RecordSet::Stored::Read);
            QVERIFY(set.edit());
            QVERIFY(set.setField(QStringLiteral("Question"), QStringLiteral("Own question")));
            QVERIFY(testing::writeNow(db, [&](data::Transaction &t) { return set.update(t); }));
        }
        QCOMPARE(set.moveToStored(0), RecordSet::Stored::Read);
        if (!change.isEmpty())
            otherWrites(writer, path, change);
        if (change.contains(QLatin1String("insert"))) // the insert took the deleted last ID
            QCOMPARE(db.select(QStringLiteral("select max(ID) from Questions")).field(0),
                     QStringLiteral("9"));

        QCOMPARE(int(set.moveToStored(8)), found);
        if (RecordSet::Stored(found) == RecordSet::Stored::Gone) {
            QCOMPARE(set.position(), 0); // stays on the question it showed
            QCOMPARE(set.field(QStringLiteral("Question")), QStringLiteral("Question 1 of Safety Rules"));
            return;
        }
        QCOMPARE(shown(set), shows);
        // What it holds is refreshed too: read again with nothing changed, it is the same
        // question, and a guarded write finds the row as the set shows it.
        QCOMPARE(set.moveToStored(0), RecordSet::Stored::Read);
        QCOMPARE(set.moveToStored(8), RecordSet::Stored::Read);
        QCOMPARE(shown(set), shows);
        QVERIFY(set.edit());
        QVERIFY(set.setField(QStringLiteral("Snoop"), QStringLiteral("A")));
        QVERIFY2(testing::writeNow(
                     db, [&](data::Transaction &t) { return set.update(t, RecordSet::Guard::IfUnchanged); }),
                 qPrintable(set.lastError()));
    }

    // A connection that names no text of the record keeps the strict rule: any change
    // of identity is another record.
    void withoutOwnTextAnyNewIdentityIsAnotherRecord()
    {
        const QString path = newBank();
        data::Database db;
        QVERIFY(db.open(path));
        db.readOnDemand(QStringLiteral("Questions"), {QStringLiteral("Question")},
                        {QStringLiteral("Chapter"), QStringLiteral("Call")});
        RecordSet set = db.select(data::statements::wholeBank());
        otherWrites(QStringLiteral("foreign"), path,
                    QStringLiteral("update Questions set Call = 99 where ID = 9"));
        QCOMPARE(set.moveToStored(8), RecordSet::Stored::Gone);
        QCOMPARE(set.moveToStored(7), RecordSet::Stored::Read);
    }
};

STUDIARY_CORE_TEST_MAIN(TestQuestionIdentity)
#include "test_question_identity.moc"

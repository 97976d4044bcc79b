// The look's reads without a window: the visit's set read again by ID after another
// program's change (only the rows the change log names when it can say which, else
// the whole set), and what the verdict is given of it, the bank's chapters with it.

#include "bank/bank.h"
#include "data/database.h"
#include "study/follow_read.h"
#include "study/visit.h"
#include "support/core_test_main.h"
#include "support/other_writer.h"

#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(std::vector<int>)

class TestFollowRead : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_banks = 0;

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // The visit studies "Wiring" (ID 1 to 6) standing on its third question; "Meters"
    // (ID 7 and 8) is the bank's other chapter.
    void readsWhatChanged_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("inPart");           // the log named what changed
        QTest::addColumn<std::vector<int>>("read"); // the rows of the set read again
        QTest::addColumn<std::vector<int>>("gone"); // the verdict's rows gone
        QTest::addColumn<QString>("chapters");      // the chapters the verdict is given
        QTest::addColumn<QString>("visit");         // the visit's chapter as the verdict follows it

        const QString both = QStringLiteral("Wiring|Meters");
        QTest::newRow("nothing of the set")
            << QStringLiteral("update Questions set Memo = 'm' where ID = 7") << true << std::vector<int>{}
            << std::vector<int>{} << both << QStringLiteral("Wiring");
        QTest::newRow("a question deleted")
            << QStringLiteral("delete from Questions where ID = 4") << true << std::vector<int>{3}
            << std::vector<int>{3} << both << QStringLiteral("Wiring");
        QTest::newRow("two questions deleted, the one stood on too")
            << QStringLiteral("delete from Questions where ID in (3, 6)") << true << std::vector<int>{2, 5}
            << std::vector<int>{2, 5} << both << QStringLiteral("Wiring");
        QTest::newRow("the chapter renamed")
            << QStringLiteral("update Chapters set Chapter = 'Circuits' where Chapter = 'Wiring'; "
                              "update Questions set Chapter = 'Circuits' where Chapter = 'Wiring'")
            << true << std::vector<int>{0, 1, 2, 3, 4, 5} << std::vector<int>{}
            << QStringLiteral("Circuits|Meters") << QStringLiteral("Circuits");
        // The log cannot say what changed since the set was read: the whole set is read.
        QTest::newRow("the schema changed")
            << QStringLiteral("delete from Questions where ID = 4; create table Extra (x)") << false
            << std::vector<int>{} << std::vector<int>{3} << both << QStringLiteral("Wiring");
    }
    void readsWhatChanged()
    {
        QFETCH(QString, change);
        QFETCH(bool, inPart);
        QFETCH(std::vector<int>, read);
        QFETCH(std::vector<int>, gone);
        QFETCH(QString, chapters);
        QFETCH(QString, visit);

        QString error;
        bankgen::Bank bank;
        bank.addChapter(QStringLiteral("Wiring"), 6);
        bank.addChapter(QStringLiteral("Meters"), 2);
        const QString path =
            bankgen::createProgramFolder(m_dir.filePath(QString::number(++m_banks)), bank, &error);
        QVERIFY2(!path.isEmpty(), qPrintable(error));
        data::Database db;
        QVERIFY(db.open(path));

        study::Visit v;
        const data::RecordSet wiring =
            db.select(QStringLiteral("select ID from Chapters where Chapter = 'Wiring'"));
        v.scope().choose(QStringLiteral("Wiring"), wiring.field(QStringLiteral("ID")).toLongLong());
        v.set().setChangeMark(data::readChangeMark(db));
        v.set().take(
            db.select(QStringLiteral("select * from Questions where Chapter = 'Wiring' order by ID")));
        v.set().rows().moveFirst();
        v.set().rows().moveNext();
        v.set().rows().moveNext();
        testing::verifyOtherWrites(QStringLiteral("foreign"), path, change);

        study::SetReadAgain again;
        QVERIFY2(study::readSetAgain(db, v, &again), qPrintable(db.lastError()));
        QVERIFY(again.byId);
        QCOMPARE(again.part.has_value(), inPart);
        if (inPart)
            QCOMPARE(again.part->rows, read);
        const study::FollowInput in = study::followInput(db, v, again, study::FollowAsked{});
        QCOMPARE(in.standing, 2);
        QVERIFY(in.chapters);
        QStringList names;
        for (const study::ChapterRow &chapter : *in.chapters)
            names.append(chapter.name);
        QCOMPARE(names.join(QLatin1Char('|')), chapters);
        const study::FollowVerdict verdict = study::followVerdict(in);
        QCOMPARE(verdict.gone, gone);
        QCOMPARE(verdict.visit.name, visit);
    }

    // A set not read by ID (a saved session's or the questions' rows are) follows only
    // its chapter: nothing of it is read again.
    void aSetNotOfQuestionsIsNotReadAgain()
    {
        QString error;
        bankgen::Bank bank;
        bank.addChapter(QStringLiteral("Wiring"), 2);
        const QString path =
            bankgen::createProgramFolder(m_dir.filePath(QString::number(++m_banks)), bank, &error);
        QVERIFY2(!path.isEmpty(), qPrintable(error));
        data::Database db;
        QVERIFY(db.open(path));
        study::Visit v;
        v.set().setChangeMark(data::readChangeMark(db));
        v.set().take(db.select(QStringLiteral("select * from Terms")));
        study::SetReadAgain again;
        QVERIFY(study::readSetAgain(db, v, &again));
        QVERIFY(!again.byId);
        QCOMPARE(again.fresh.recordCount(), 0);
        QVERIFY(study::followInput(db, v, again, study::FollowAsked{}).after.empty());
    }
};

STUDIARY_CORE_TEST_MAIN(TestFollowRead)
#include "test_follow_read.moc"

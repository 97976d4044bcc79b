// Opening the visit, without a window: the chapter chosen in the table of contents read
// as the set (or found empty, or gone), the counted marks cleared, the answer mode
// taken from the settings row, on a bank another connection changed before, or holds
// busy.

#include "bank/bank.h"
#include "data/database.h"
#include "data/settings_row.h"
#include "study/visit.h"
#include "support/bank_copies.h"
#include "support/busy_bank.h"
#include "support/core_test_main.h"
#include "support/other_writer.h"
#include "support/visit_on_copy.h"

#include <QtTest>

namespace {

using Result = study::Opening::Result;

enum class Hold { None, Write, Exclusive };

int countedMarks(data::Database &db)
{
    return int(db.count(QStringLiteral("select ID from Mark where XX = 'X'")).recordCount());
}

} // namespace

class TestVisitOpening : public QObject
{
    Q_OBJECT

    testing::BankCopies m_banks;

private slots:
    void initTestCase()
    {
        QVERIFY(m_banks.valid());
        // Wiring: 4 questions; Meters: 3; Empty: a chapter row with none; Loose: one
        // question filed under no chapter row. Stored mode: Bypass Answer Button.
        bankgen::Bank bank;
        bank.addChapter(QStringLiteral("Wiring"), 4);
        bank.addChapter(QStringLiteral("Meters"), 3);
        bank.addChapter(QStringLiteral("Empty"), 0);
        bank.addQuestions(QStringLiteral("Loose"), 1);
        bank.settings.state = QStringLiteral("Bypass Answer Button");
        QString error;
        QVERIFY2(m_banks.make(bank, &error), qPrintable(error));
    }

    void open_data()
    {
        QTest::addColumn<QString>("choice"); // the table of contents' chapter
        QTest::addColumn<QString>("before"); // committed by another connection after it listed the chapter
        QTest::addColumn<int>("hold");       // the bank held by another connection while the visit opens
        QTest::addColumn<Result>("result");
        QTest::addColumn<int>("questions");  // the set's rows
        QTest::addColumn<QString>("told");   // the question, the notice, or what was not read or stored
        QTest::addColumn<bool>("marksLeft"); // the counted marks another visit left are still there

        const QString none;
        const QString counted = QStringLiteral("update Mark set XX = 'X' where ID in (1, 3);");
        const int free = int(Hold::None);
        QTest::newRow("a chapter") << "Wiring" << counted << free << Result::Begun << 4 << none << false;
        QTest::newRow("the whole bank") << "All" << none << free << Result::Begun << 8 << none << false;
        QTest::newRow("a chapter with no row, carried by a question")
            << "Loose" << none << free << Result::Begun << 1 << none << false;
        QTest::newRow("an empty chapter")
            << "Empty" << counted << free << Result::Empty << 0
            << "There are no questions in Chapter Empty, would you like to add some?" << false;
        QTest::newRow("emptied since listed, its row kept")
            << "Meters"
            << "delete from Questions where Chapter = 'Meters';" << free << Result::Empty << 0
            << "There are no questions in Chapter Meters, would you like to add some?" << false;
        QTest::newRow("deleted since listed")
            << "Meters"
            << "delete from Questions where Chapter = 'Meters'; delete from Chapters where Chapter = "
               "'Meters';"
            << free << Result::ChapterGone << 0
            << "Chapter Meters is not in the bank any more, so it cannot be opened." << false;
        QTest::newRow("the questions' table refused")
            << "Wiring"
            << "drop table Questions;" << free << Result::Unread << 0 << "The questions" << false;
        // Marks left counted must be cleared: a bank held for writing refuses it.
        QTest::newRow("marks left, held for writing")
            << "Wiring" << counted << int(Hold::Write) << Result::MarksRefused << 0
            << "The clearing of the counted marks" << true;
        // Nothing to clear: reading is all the opening needs.
        QTest::newRow("nothing counted, held for writing")
            << "Wiring" << none << int(Hold::Write) << Result::Begun << 4 << none << false;
        QTest::newRow("held exclusively") << "Wiring" << counted << int(Hold::Exclusive)
                                          << Result::MarksRefused << 0 << "The counted marks" << true;
    }

    void open()
    {
        QFETCH(QString, choice);
        QFETCH(QString, before);
        QFETCH(int, hold);
        QFETCH(Result, result);
        QFETCH(int, questions);
        QFETCH(QString, told);
        QFETCH(bool, marksLeft);

        testing::VisitOnCopy c;
        c.open(m_banks, before);
        // A question counted in an earlier set of this program is no longer counted.
        c.visit.answers().counted().add(QStringLiteral("Questions"), 1);
        testing::BusyBank busy;
        if (hold != int(Hold::None))
            QVERIFY(busy.hold(c.path, c.db,
                              hold == int(Hold::Write) ? testing::BusyBank::Lock::Write
                                                       : testing::BusyBank::Lock::Exclusive));

        const study::Opening out = c.visit.open(c.db, choice);
        busy.release();

        QCOMPARE(out.result, result);
        QCOMPARE(c.visit.set().rows().recordCount(), questions);
        switch (result) {
        case Result::Empty:
            QCOMPARE(out.question, told);
            break;
        case Result::ChapterGone:
            QCOMPARE(out.notice, told);
            break;
        case Result::Unread:
        case Result::MarksRefused:
            QCOMPARE(out.unread.isEmpty() ? out.unstored : out.unread, told);
            QVERIFY(!out.reason.isEmpty());
            break;
        case Result::Begun:
            QCOMPARE(c.visit.set().rows().position(), 0);
            break;
        }
        // Only an opening that got past its marks begins the visit's count anew.
        QCOMPARE(countedMarks(c.db) > 0, marksLeft);
        QCOMPARE(c.visit.answers().counted().isEmpty(), !marksLeft);
        const bool unopened = result == Result::Unread || result == Result::MarksRefused;
        QCOMPARE(c.visit.unopened(), unopened);
        if (result == Result::MarksRefused)
            return;
        QCOMPARE(c.visit.scope().chapter(), choice);
        QCOMPARE(c.visit.answers().counters().answered, QStringLiteral("0"));
        QCOMPARE(c.visit.answers().mode(), study::AnswerMode::BypassAnswerButton);
        QVERIFY(out.settingsReason.isEmpty());
    }

    // The chapter box lists what the bank holds when the visit opens; "Total Count" is
    // the bank's questions then.
    void listsAndCountsTheBankAsItIsNow()
    {
        testing::VisitOnCopy c;
        c.open(m_banks, QStringLiteral("insert into Chapters (Chapter) values ('Added'); "
                                       "delete from Questions where Chapter = 'Wiring' and QNUM = '4';"));
        const study::Opening out = c.visit.open(c.db, QStringLiteral("Meters"));
        QCOMPARE(out.result, Result::Begun);
        QCOMPARE(out.chapters, (QStringList{"Wiring", "Meters", "Empty", "Added"}));
        QCOMPARE(c.visit.scope().bankCount(), std::optional<int>(7));
        QVERIFY(c.visit.scope().chapterRowKnown());
    }

    // A bank that lost its settings row is studied in a new bank's answer mode, and the
    // opening says so once.
    void settingsRowGone()
    {
        testing::VisitOnCopy c;
        c.open(m_banks, QStringLiteral("delete from Settings1;"));
        const study::Opening out = c.visit.open(c.db, QStringLiteral("Wiring"));
        QCOMPARE(out.result, Result::Begun);
        QVERIFY2(out.settingsReason.startsWith(QString::fromLatin1(data::kNoSettingsRow)),
                 qPrintable(out.settingsReason));
        // Stored: Bypass Answer Button; a new bank's: Use Answer Button.
        QCOMPARE(c.visit.answers().mode(), study::AnswerMode::UseAnswerButton);
    }
};

STUDIARY_CORE_TEST_MAIN(TestVisitOpening)
#include "test_visit_opening.moc"

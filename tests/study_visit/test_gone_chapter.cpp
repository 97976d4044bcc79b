// A chapter another program deleted while the table of contents still lists it is
// no chapter to study: the study window does not open on it (a visit named after it
// would offer to add questions that belong to no chapter, and its set falls empty
// whatever the student then loads), and the list no longer offers it. A chapter
// that is only empty still opens with the offer to add questions. The visit's chapter
// follows renames while typing waits, and what it counted is kept by question, not
// by an ID another record took.

#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "study/frm_main.h"
#include "support/other_writer.h"
#include "support/program_fixture.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/window_test.h"

using namespace platform;

class TestGoneChapter : public testing::WindowTest
{
    Q_OBJECT

private slots:
    void aGoneChapterIsNotOpened_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("button");
        QTest::newRow("Study, another program's delete") << "foreign"
                                                         << "cmdLoadChapter";
        QTest::newRow("Load Elephant, another program's delete") << "foreign"
                                                                 << "PushButton2";
        QTest::newRow("Load Elephant, a second copy's delete") << "copy"
                                                               << "PushButton2";
        QTest::newRow("the list's row double-clicked, another program's delete") << "foreign"
                                                                                 << "List1";
        QTest::newRow("Study Mistakes, a second copy's delete") << "copy"
                                                                << "cmdMistakes";
    }
    void aGoneChapterIsNotOpened()
    {
        QFETCH(QString, writer);
        QFETCH(QString, button);
        const QString bank = m_program.makeProgramFolder(testing::fixtureBank());
        frmContents &contents = form<frmContents>();
        contents.show();
        QVERIFY(testing::settle());
        testing::chooseChapter(contents, QStringLiteral("Road Signs"));
        const QString settings = m_program.rows("select * from Settings1").join('\n');

        for (const char *sql : {"delete from Questions where Chapter = 'Road Signs'",
                                "delete from Chapters where Chapter = 'Road Signs'"}) {
            const QString error = testing::otherWrites(writer, bank, QString::fromLatin1(sql));
            QVERIFY2(error.isEmpty(), qPrintable(error));
        }
        QVERIFY(testing::listRows(contents, u"List1").contains(QStringLiteral("Road Signs")));

        if (button == QLatin1String("List1")) {
            // The chapter's row double-clicked, as the list still shows it.
            auto *list = contents.ctl<platform::ListBox>(u"List1");
            QVERIFY(list && list->currentItem());
            const QPoint row = list->visualItemRect(list->currentItem()).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
        } else {
            QWidget *load = contents.control(button);
            QVERIFY(load && load->isVisible() && load->isEnabled());
            QTest::mouseClick(load, Qt::LeftButton);
        }
        QVERIFY(testing::settle());

        QCOMPARE(m_doubles.dialogs->notices,
                 QStringList{"Chapter Road Signs is not in the bank any more, so it cannot be opened."});
        QCOMPARE(m_doubles.dialogs->confirms, QStringList());
        QVERIFY(!existing<frmMain>());
        QVERIFY(contents.isVisible());
        QVERIFY(!testing::listRows(contents, u"List1").contains(QStringLiteral("Road Signs")));
        QVERIFY(contents.text(u"txtK") != QLatin1String("Road Signs"));
        // Nothing stored: no last test of the gone chapter, no question under its name.
        QCOMPARE(m_program.rows("select * from Settings1").join('\n'), settings);
        QCOMPARE(m_program.cell("select count(*) from Questions where Chapter = 'Road Signs'"),
                 QStringLiteral("0"));

        // The list's next choice opens as ever.
        frmMain *w = testing::studyChapter(contents, QStringLiteral("Safety Rules"));
        QVERIFY(w);
        QCOMPARE(w->rs.recordCount(), 4);
    }

    // Typing waits while another program renames the visit's chapter twice: the set
    // kept as it was read still carries the first name, and the visit's chapter
    // follows the second rename too, so Update reads the chapter's questions again
    // by the name they carry.
    void theVisitFollowsTwoRenamesWhileTypingWaits_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::newRow("another program") << "foreign";
        QTest::newRow("a second copy") << "copy";
    }
    void theVisitFollowsTwoRenamesWhileTypingWaits()
    {
        QFETCH(QString, writer);
        const QString bank = m_program.makeProgramFolder(testing::fixtureBank());
        frmMain &w = testing::openActiveStudyWindow(QStringLiteral("Safety Rules"));
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        QTest::keyClicks(w.control(u"txtQuestion"), QStringLiteral("Noted "));
        QVERIFY(w.setMayNotMove());

        const auto rename = [&](const QString &from, const QString &to) {
            for (const QString &table : {QStringLiteral("Questions"), QStringLiteral("Chapters")}) {
                const QString error = testing::otherWrites(
                    writer, bank,
                    QStringLiteral("update %1 set Chapter = '%2' where Chapter = '%3'").arg(table, to, from));
                QVERIFY2(error.isEmpty(), qPrintable(error));
            }
            // A road that reads the set again looks at the bank first, then is refused while typing waits.
            w.menuItem(u"QuestionsOrderQuestions")->trigger();
            QVERIFY(testing::settle());
        };
        rename(QStringLiteral("Safety Rules"), QStringLiteral("Safety One"));
        QCOMPARE(w.text(u"txtK"), QStringLiteral("Safety One"));
        rename(QStringLiteral("Safety One"), QStringLiteral("Safety Two"));
        QCOMPARE(w.text(u"txtK"), QStringLiteral("Safety Two"));
        QVERIFY(w.setMayNotMove());

        QWidget *update = w.control(u"cmdSave2");
        QVERIFY(update && update->isVisible() && update->isEnabled());
        QTest::mouseClick(update, Qt::LeftButton);
        QVERIFY(testing::settle());
        QCOMPARE(w.rs.recordCount(), 4);
        QCOMPARE(w.text(u"txtK"), QStringLiteral("Safety Two"));
        QCOMPARE(m_program.cell("select count(*) from Questions where Chapter = 'Safety Two'"),
                 QStringLiteral("4"));
        for (const QString &told : std::as_const(m_doubles.dialogs->notices))
            QVERIFY2(!told.contains(QLatin1String("deleted")), qPrintable(told));
    }

    // What the visit counted is kept by ID; in a bank made before IDs were given once,
    // not yet brought to it, SQLite gives a deleted last ID to the next insert. A
    // question found to be another record under a counted ID is not counted, while the
    // same question corrected stays counted.
    void aReusedIdIsNotACountedQuestion_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("mark");  // lblX on ID 9 after the renumbering
        QTest::addColumn<QString>("count"); // Count once ID 9 is answered again
        const QString reuse = QStringLiteral(
            "delete from Questions where ID = 9;"
            "insert into Questions (Question, Answer, A, B, C, D, Chapter, QNUM, Call) values "
            "('Which sign warns of a bend?', 'A', 'a', 'b', 'c', 'd', 'Road Signs', '2', '20')");
        const QString correct =
            QStringLiteral("update Questions set Question = 'Corrected text' where ID = 9");
        QTest::newRow("another program reuses the ID") << "foreign" << reuse << ""
                                                       << "2";
        QTest::newRow("a second copy reuses the ID") << "copy" << reuse << ""
                                                     << "2";
        QTest::newRow("another program corrects the question") << "foreign" << correct << "X"
                                                               << "1";
    }
    void aReusedIdIsNotACountedQuestion()
    {
        QFETCH(QString, writer);
        QFETCH(QString, change);
        bankgen::Bank madeBefore = testing::fixtureBank();
        madeBefore.idsGivenOnce = false;
        const QString bank = m_program.makeProgramFolder(madeBefore);
        frmMain &w = testing::openActiveStudyWindow(QStringLiteral("Road Signs"));
        testing::nextQuestion(w);
        QCOMPARE(w.rs.field(QStringLiteral("ID")), QStringLiteral("9"));
        testing::clickRadio(w, w.text(u"txtAnswer"));
        QTest::mouseClick(w.control(u"cmdAnswer2"), Qt::LeftButton);
        QCOMPARE(w.text(u"txtCount1"), QStringLiteral("1"));

        for (const QString &sql : change.split(QLatin1Char(';'))) {
            const QString error = testing::otherWrites(writer, bank, sql);
            QVERIFY2(error.isEmpty(), qPrintable(error));
        }
        QCOMPARE(m_program.cell("select count(*) from Questions where ID = 9"), QStringLiteral("1"));
        // The renumbering reads the chapter again, the new question with it.
        w.menuItem(u"RenumberQuestions")->trigger();
        QVERIFY(testing::settle());
        QCOMPARE(w.rs.recordCount(), 2);
        w.press(u"cmdFirst");
        testing::nextQuestion(w);
        QCOMPARE(w.rs.field(QStringLiteral("ID")), QStringLiteral("9"));
        QTEST(w.text(u"lblX"), "mark");
        testing::clickRadio(w, w.text(u"txtAnswer"));
        QTest::mouseClick(w.control(u"cmdAnswer2"), Qt::LeftButton);
        QTEST(w.text(u"txtCount1"), "count");
    }

    // An empty chapter the bank lists is no gone one: the offer to add questions stands.
    void anEmptyChapterStillOffersToAddQuestions()
    {
        m_program.makeProgramFolder(testing::fixtureBank(testing::EmptyChapter::Yes));
        frmContents &contents = form<frmContents>();
        contents.show();
        QVERIFY(testing::settle());
        m_doubles.dialogs->answers.enqueue(true);
        frmMain *w = testing::studyChapter(contents, QStringLiteral("Empty Chapter"));
        QVERIFY(testing::settle());
        QCOMPARE(m_doubles.dialogs->confirms,
                 QStringList{"There are no questions in Chapter Empty Chapter, would you like to add some?"});
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
        QVERIFY(w && existing<frmMain>() == w && w->isVisible());
        QCOMPARE(w->text(u"lblState"), QStringLiteral("New"));
        QCOMPARE(w->text(u"txtChapter"), QStringLiteral("Empty Chapter"));
    }
};

STUDIARY_TEST_MAIN(TestGoneChapter)
#include "test_gone_chapter.moc"

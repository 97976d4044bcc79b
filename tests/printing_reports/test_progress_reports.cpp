#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "report_test.h"
#include "study/frm_main.h"
#include "study_checks.h"
#include "support/busy_bank.h"
#include "support/pdf_printing.h"
#include "support/program_fixture.h"
#include "support/settle.h"
#include "support/test_main.h"

#include <QCheckBox>

using namespace platform;

namespace {

const QString CR(QChar(13));
const QColor kRed(255, 0, 0);
const QColor kDarkGrey(51, 51, 51);

// Ohm's Law: 50 questions, the first three answered wrongly (a correct letter
// in lower case, one that names no option, a plain one). Road Signs: 2
// questions, none wrong. The last test: 12 right and 8 wrong in Ohm's Law.
bankgen::Bank reportBank()
{
    bankgen::Bank bank;
    const int ohm = bank.addChapter(QStringLiteral("Ohm's Law"), 50);
    bank.addChapter(QStringLiteral("Road Signs"), 2);
    auto wrong = [&](int i, const char *answer, const char *chosen, const char *notes) {
        bankgen::Question &q = bank.questions[ohm + i];
        q.x = QStringLiteral("X");
        q.remember = QStringLiteral("X");
        q.answer = QString::fromLatin1(answer);
        q.snoop = QString::fromLatin1(chosen);
        q.memo = QString::fromLatin1(notes);
    };
    wrong(0, "b", "A", "Use V = I R");
    wrong(1, "E", "", "");
    wrong(2, "C", "D", "Resistance opposes current.");
    bank.settings.lastChapter = QStringLiteral("Ohm's Law");
    bank.settings.correct = QStringLiteral("12");
    bank.settings.incorrect = QStringLiteral("8");
    bank.settings.score = QStringLiteral("60");
    bank.settings.count = QStringLiteral("20");
    bank.settings.balloon = QStringLiteral("03:15");
    bank.settings.date1 = QStringLiteral("Saturday, December 12, 2026");
    bank.settings.time1 = QStringLiteral("8:30:00 AM");
    bank.settings.first = QStringLiteral("Ada");
    bank.settings.user = QStringLiteral("Quill");
    return bank;
}

// The wrong-answer blocks of the bank's three questions, numbered 1 to 3.
QStringList ohmBlocks()
{
    return {"1) Question 1 of Ohm's Law",
            "A) A 1 of Ohm's Law",
            "B) B 1 of Ohm's Law",
            "C) C 1 of Ohm's Law",
            "D) D 1 of Ohm's Law",
            "You Selected--> A",
            "The Correct Answer--> b  -  B 1 of Ohm's Law",
            "Notes: Use V = I R",
            "2) Question 2 of Ohm's Law",
            "A) A 2 of Ohm's Law",
            "B) B 2 of Ohm's Law",
            "C) C 2 of Ohm's Law",
            "D) D 2 of Ohm's Law",
            "You Selected--> ",
            "The Correct Answer--> E  -  ",
            "Notes: ",
            "3) Question 3 of Ohm's Law",
            "A) A 3 of Ohm's Law",
            "B) B 3 of Ohm's Law",
            "C) C 3 of Ohm's Law",
            "D) D 3 of Ohm's Law",
            "You Selected--> D",
            "The Correct Answer--> C  -  C 3 of Ohm's Law",
            "Notes: Resistance opposes current."};
}

} // namespace

class TestProgressReports : public testing::ReportTest
{
    Q_OBJECT

    frmContents &contents(const testing::BankChange &adjust = {})
    {
        m_print.program().makeProgramFolder(reportBank(), adjust);
        return form<frmContents>();
    }
    frmMain *study() { return existing<frmMain>(); }

    // Title, footer and page number of every page, in the reports' colours.
    void verifyFrames(const QStringList &titles)
    {
        const SurfaceRecord &r = record();
        QCOMPARE(r.pages, titles.size());
        for (int page = 1; page <= titles.size(); ++page) {
            QList<Drawn> frame;
            for (const Drawn &d : r.onPage(page))
                if (d.kind == Drawn::Text && (d.y == 20 || d.y == 730))
                    frame.append(d);
            QCOMPARE(frame.size(), 3);
            QCOMPARE(frame[0].text, titles[page - 1]);
            QCOMPARE(QPoint(frame[0].x, frame[0].y), QPoint(50, 20));
            QCOMPARE(frame[0].size, 15);
            QCOMPARE(frame[0].color, kRed);
            QCOMPARE(frame[1].text, QStringLiteral("Tessarine Software"));
            QCOMPARE(QPoint(frame[1].x, frame[1].y), QPoint(50, 730));
            QCOMPARE(frame[1].size, 10);
            QCOMPARE(frame[1].color, kRed);
            QCOMPARE(frame[2].text, QString::number(page));
            QCOMPARE(QPoint(frame[2].x, frame[2].y), QPoint(300, 730));
            QCOMPARE(frame[2].color, kDarkGrey);
        }
    }
    // The body texts of a page: everything but its frame.
    QStringList body(int page)
    {
        QStringList texts;
        for (const Drawn &d : record().onPage(page))
            if (d.kind == Drawn::Text && d.y != 20 && d.y != 730)
                texts.append(d.text);
        return texts;
    }

private slots:
    void resultsReport_data()
    {
        QTest::addColumn<bool>("listed");
        QTest::newRow("with the wrong answers") << true;
        QTest::newRow("summary only") << false;
    }
    void resultsReport()
    {
        QFETCH(bool, listed);
        frmContents &home = contents();
        home.ctl<QCheckBox>(u"chkQuestions")->setChecked(listed);
        home.press(u"cmdPrint");
        frmMain *w = study();
        QVERIFY(w && w->isVisible());
        QVERIFY(home.isVisible());
        QCOMPARE(m_pdf->jobs.size(), 1);

        const QString summary =
            "Chapter Name: Ohm's Law" + CR + CR + "Date Of Access:  Saturday, December 12, 2026" + CR +
            "Time Of Access: 8:30:00 AM" + CR + "Time Duration:  03:15" + CR + CR +
            "Number Of Questions Answered Correctly: 12" + CR +
            "Number Of Questions Answered Incorrectly:  8" + CR + CR +
            "Total Number Of Questions Answered:  20" + CR + "Total Number Of Questions Not Answered:  30" +
            CR + CR + "Score:  60" + CR + "Last Question Answered:  20" + CR + CR +
            "Ohm's Law Has A Total Of 50 Questions." + CR +
            "Total Number Of Incorrectly Answered Questions Since Last Reset: 3" + CR + CR +
            "Total Number Of Questions In Application:52" + CR;
        const QString user = QStringLiteral("Report For User: Ada Quill");
        verifyFrames(listed ? QStringList{"Ohm's Law", user} : QStringList{user});
        if (listed)
            QCOMPARE(body(1), ohmBlocks());
        const int last = listed ? 2 : 1;
        QCOMPARE(body(last).size(), 1);
        QCOMPARE(testing::textLines(body(last).first()), testing::textLines(summary));
        for (const Drawn &d : record().onPage(last))
            if (d.y == 150) {
                QCOMPARE(d.x, 50);
                QCOMPARE(d.size, 12);
                QCOMPARE(d.color, QColor(Qt::black));
            }

        // The PDF reads the same.
        const QStringList pages = testing::pdfPagesText(m_pdf->jobs[0].file);
        QCOMPARE(pages.size(), last);
        QVERIFY(pages.last().contains("Ohm's Law Has A Total Of 50 Questions."));
        QVERIFY(pages.last().contains(user));
        if (listed) {
            // pdftotext lays blanks out by position; the recorded texts above keep them exactly.
            QVERIFY(pages.first().simplified().contains("The Correct Answer--> b - B 1 of Ohm's Law"));
            QCOMPARE(w->text(u"txtN"), QStringLiteral("3"));
            QCOMPARE(w->text(u"txtP"), QStringLiteral("2"));
            QCOMPARE(w->text(u"txtSnoop2"), QStringLiteral("C 3 of Ohm's Law"));
        }
        testing::verifyShowsFirst(*w, 3, "Question 1 of Ohm's Law");
    }

    // A session in progress keeps its counters; the summary counts the last
    // test's chapter in the bank, not the set the study window holds.
    void resultsReportLeavesTheSessionsCounters()
    {
        frmContents &home = contents();
        frmMain *w = testing::studyChapter(home, "Road Signs");
        QVERIFY(w);
        const QString wrongLetter = testing::wrongLetter(w->text(u"txtAnswer"));
        testing::clickRadio(*w, wrongLetter);
        w->press(u"cmdAnswer2");
        const QStringList live{w->text(u"txtCorrect"), w->text(u"txtIncorrect"), w->text(u"txtScore"),
                               w->text(u"txtCount1"),  w->text(u"txtQNUMLook"),  w->text(u"txtChapterLook")};
        QCOMPARE(live.mid(0, 4), QStringList({"0", "1", "0", "1"}));

        home.show();
        home.ctl<QCheckBox>(u"chkQuestions")->setChecked(true);
        home.press(u"cmdPrint");
        QCOMPARE(study(), w);
        QCOMPARE(QStringList({w->text(u"txtCorrect"), w->text(u"txtIncorrect"), w->text(u"txtScore"),
                              w->text(u"txtCount1"), w->text(u"txtQNUMLook"), w->text(u"txtChapterLook")}),
                 live);
        QCOMPARE(m_pdf->jobs.size(), 1);
        const QStringList summary = testing::textLines(body(record().pages).first());
        QVERIFY(summary.contains("Total Number Of Questions Not Answered:  30"));
        QVERIFY(summary.contains("Ohm's Law Has A Total Of 50 Questions."));
        // The wrong answers of the last test's chapter, not of the chapter chosen in the list.
        QVERIFY(summary.contains("Total Number Of Incorrectly Answered Questions Since Last Reset: 3"));
        // The list is of the study window's chapter: the question just answered wrongly.
        QCOMPARE(body(1).first(), QStringLiteral("1) Question 1 of Road Signs"));
        testing::verifyShowsFirst(*w, 1, "Question 1 of Road Signs");
    }

    void wrongAnswersReport()
    {
        frmContents &home = contents();
        home.ctl<QCheckBox>(u"chkQuestions")->setChecked(false); // not read by this report
        home.press(u"cmdReport2");
        frmMain *w = study();
        QVERIFY(w);
        QCOMPARE(m_pdf->jobs.size(), 1);
        verifyFrames({"Ohm's Law", "Report For User: Ada Quill"});
        QCOMPARE(body(1), ohmBlocks());
        QCOMPARE(body(2).size(), 1);
        QCOMPARE(testing::textLines(body(2).first()), testing::textLines(home.text(u"staCount")));
        QCOMPARE(testing::pdfPagesText(m_pdf->jobs[0].file).size(), 2);
        testing::verifyShowsFirst(*w, 3, "Question 1 of Ohm's Law");
    }

    // The wrongly answered questions' texts are read with them, before the dialog: a
    // bank another program takes once the report has begun cannot cut it short.
    void bankTakenWhilePrintingCannotCutItShort()
    {
        frmContents &home = contents();
        testing::BusyBank busy;
        bool taken = false;
        m_pdf->observer = [&](const Drawn &) {
            if (!taken)
                taken = busy.hold(m_print.program().bankFile(), study()->QVR1D,
                                  testing::BusyBank::Lock::Exclusive);
        };
        home.press(u"cmdReport2");
        m_pdf->observer = nullptr;
        busy.release();
        QVERIFY(taken);
        QVERIFY2(m_doubles.dialogs->notices.isEmpty(), qPrintable(m_doubles.dialogs->notices.join(u'\n')));
        QCOMPARE(body(1), ohmBlocks());
    }

    // Over the whole bank each question page bears the chapter of its first question.
    void wholeBankPagesBearTheirChapters()
    {
        frmContents &home = contents([](bankgen::Bank &bank) {
            bank.addQuestions(QStringLiteral("Road Signs"), 10); // enough to begin a page
            for (bankgen::Question &q : bank.questions)
                q.x = QStringLiteral("X");
        });
        home.press(u"cmdLoadAll");
        frmMain *w = study();
        QVERIFY(w);
        home.show();
        home.press(u"cmdReport2");
        QCOMPARE(m_pdf->jobs.size(), 1);
        const SurfaceRecord &r = record();
        QSet<QString> titles;
        for (int page = 1; page < r.pages; ++page) {
            const QString title = r.onPage(page).first().text;
            const QString first = body(page).first();
            QVERIFY2(first.endsWith(" of " + title), qPrintable(first));
            titles.insert(title);
        }
        QCOMPARE(titles, QSet<QString>({"Ohm's Law", "Road Signs"}));
        QCOMPARE(w->text(u"txtN"), QStringLiteral("62"));
        testing::verifyShowsFirst(*w, 62, "Question 1 of Ohm's Law");
    }

    // Without wrong answers both reports print their last page alone, as page 1,
    // and the study window keeps its set.
    void reportsWithoutWrongAnswers_data()
    {
        QTest::addColumn<QString>("launcher");
        QTest::newRow("Print Test Results") << "cmdPrint";
        QTest::newRow("Print") << "cmdReport2";
    }
    void reportsWithoutWrongAnswers()
    {
        QFETCH(QString, launcher);
        frmContents &home =
            contents([](bankgen::Bank &bank) { bank.settings.lastChapter = QStringLiteral("Road Signs"); });
        home.ctl<QCheckBox>(u"chkQuestions")->setChecked(true);
        home.press(launcher);
        QCOMPARE(m_pdf->jobs.size(), 1);
        verifyFrames({"Report For User: Ada Quill"});
        const QStringList pages = testing::pdfPagesText(m_pdf->jobs[0].file);
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages[0].contains(launcher == "cmdPrint" ? "Road Signs Has A Total Of 2 Questions."
                                                         : "Road Signs has 2 questions."));
        // No list to show: the window keeps the chapter's questions, not an empty set.
        frmMain *w = study();
        QCOMPARE(w->rs.recordCount(), 2);
        QCOMPARE(w->text(u"txtCount"), QStringLiteral("2"));
        QCOMPARE(w->text(u"txtSet"), QStringLiteral("1"));
    }

    // A cancelled dialog prints nothing; the set is the report's all the same,
    // and the window is in step with it.
    void cancelledReportKeepsTheNewSet()
    {
        frmContents &home = contents();
        frmMain *w = testing::studyChapter(home, "Road Signs");
        w->press(u"cmdNext");
        QVERIFY(testing::settle());
        QCOMPARE(w->text(u"txtSet"), QStringLiteral("2"));
        w->chooseVisitChapter(QStringLiteral("Ohm's Law"));
        m_pdf->answers.enqueue(false);
        home.show();
        home.press(u"cmdReport2");
        QCOMPARE(m_pdf->dialogs, 1);
        QVERIFY(m_pdf->jobs.isEmpty());
        testing::verifyShowsFirst(*w, 3, "Question 1 of Ohm's Law");
    }

    // A bank that will not even be read (another program holds it exclusively)
    // ends either report with a notice before the dialog: nothing printed, and
    // the study window keeps its set and the question it shows.
    void busyBankEndsTheReportBeforeItPrints_data()
    {
        QTest::addColumn<QString>("launcher");
        QTest::addColumn<bool>("listed");
        QTest::newRow("Print Test Results, with the list") << "cmdPrint" << true;
        QTest::newRow("Print Test Results, summary only") << "cmdPrint" << false;
        QTest::newRow("Print") << "cmdReport2" << true;
    }
    void busyBankEndsTheReportBeforeItPrints()
    {
        QFETCH(QString, launcher);
        QFETCH(bool, listed);
        frmContents &home = contents();
        frmMain *w = testing::studyChapter(home, "Road Signs");
        QVERIFY(w);
        w->press(u"cmdNext");
        QVERIFY(testing::settle());
        QCOMPARE(w->text(u"txtSet"), QStringLiteral("2"));
        home.show();
        home.ctl<QCheckBox>(u"chkQuestions")->setChecked(listed);
        testing::BusyBank busy;
        QVERIFY(busy.hold(m_print.program().bankFile(), w->QVR1D, testing::BusyBank::Lock::Exclusive));
        home.QVR1D.setBusyTimeout(20);
        home.press(launcher);
        busy.release();
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        // The report's first read is of the stored last test it reports on.
        QVERIFY2(
            m_doubles.dialogs->notices[0].startsWith("The last test could not be read: database is locked."),
            qPrintable(m_doubles.dialogs->notices[0]));
        QCOMPARE(m_pdf->dialogs, 0);
        QVERIFY(m_pdf->jobs.isEmpty());
        QCOMPARE(w->rs.recordCount(), 2);
        QCOMPARE(w->rs.position(), 1);
        QCOMPARE(w->text(u"txtSet"), QStringLiteral("2"));
        QCOMPARE(w->text(u"txtQuestion"), QStringLiteral("Question 2 of Road Signs"));

        // The same press once the bank is free prints the report.
        home.show();
        home.press(launcher);
        QCOMPARE(m_pdf->jobs.size(), 1);
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
    }

    // Blocks that wrap over many lines go on at the next page's top; nothing
    // reaches into the footer, and every word is printed once.
    void longBlocksStayAboveTheFooter()
    {
        QStringList words;
        for (int i = 1; i <= 900; ++i)
            words.append(QStringLiteral("w%1").arg(i, 3, 10, QLatin1Char('0')));
        frmContents &home = contents([&](bankgen::Bank &bank) {
            bank.questions[0].memo = words.join(' ');
            bank.questions[2].c = words.mid(0, 300).join(' ');
        });
        home.press(u"cmdReport2");
        QCOMPARE(m_pdf->jobs.size(), 1);
        const SurfaceRecord &r = record();
        QVERIFY(r.pages >= 4);
        for (const Drawn &d : r.texts())
            if (d.y != 730)
                QVERIFY2(d.y + d.height <= 730, qPrintable(QStringLiteral("page %1 y %2 height %3: %4")
                                                               .arg(d.page)
                                                               .arg(d.y)
                                                               .arg(d.height)
                                                               .arg(d.text.left(40))));
        QString printed;
        for (const QString &page : testing::pdfPagesText(m_pdf->jobs[0].file))
            printed += page;
        const QStringList tokens = printed.simplified().split(' ');
        QStringList seen;
        for (const QString &t : tokens)
            if (t.size() == 4 && t.startsWith('w'))
                seen.append(t);
        // Option C is also the correct answer's text.
        QCOMPARE(seen, words + words.mid(0, 300) + words.mid(0, 300));
    }

    // While a new question is typed the report prints, but the window keeps
    // its set and the typed text.
    void reportLeavesATypedQuestionAlone()
    {
        frmContents &home = contents();
        frmMain *w = testing::studyChapter(home, "Road Signs");
        w->menuItem(u"QuestionsUnlockQuestions")->trigger();
        w->press(u"cmdNew");
        // Typed into the new question's empty field, as the student does.
        w->control(u"txtQuestion")->setFocus();
        QTest::keyClicks(w->control(u"txtQuestion"), QStringLiteral("What does a red octagon mean?"));
        QVERIFY(w->setMayNotMove());
        home.show();
        home.press(u"cmdPrint");
        QCOMPARE(m_pdf->jobs.size(), 1);
        QCOMPARE(w->text(u"txtQuestion"), QStringLiteral("What does a red octagon mean?"));
        QCOMPARE(w->rs.recordCount(), 2);
        QVERIFY(w->newQuestionPending());
    }
};

STUDIARY_TEST_MAIN(TestProgressReports)
#include "test_progress_reports.moc"

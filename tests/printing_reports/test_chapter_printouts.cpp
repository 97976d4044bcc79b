/*
 * Tests the study window's chapter printouts (in lines, with notes, and in blocks) against a PDF
 * print service. Each case builds a fresh bank through study(), presses one of the window's print
 * buttons, and then checks the first job's record: texts, positions, sizes, colours and pages. It
 * also reads the PDF back to compare page counts. Other cases cover a refused all-chapters set, a
 * cancelled dialog, a locked bank, a landscape page and an empty chapter. Most cases end by
 * checking the window's set and the question it shows.
 */
#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "report_test.h"
#include "study/frm_main.h"
#include "study_checks.h"
#include "support/busy_bank.h"
#include "support/program_fixture.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/write_now.h"

using namespace platform;
using testing::chooseChapter;

namespace {

const QChar CR(13);

// Ohm's Law: 50 questions with notes, the first three answered wrongly;
// Road Signs: 2 questions; Empty Chapter: none.
bankgen::Bank chapterBank()
{
    bankgen::Bank bank;
    const int ohm = bank.addChapter(QStringLiteral("Ohm's Law"), 50);
    bank.addChapter(QStringLiteral("Road Signs"), 2);
    // Appended straight to the chapter list rather than through addChapter, so no questions belong
    // to it.
    bank.chapters.append(QStringLiteral("Empty Chapter"));
    for (int i = 0; i < 50; ++i)
        bank.questions[ohm + i].memo = QStringLiteral("Note %1").arg(i + 1);
    // Marking questions 1 to 3 with "X" makes them the three that cmdResume3 loads.
    for (int i = 0; i < 3; ++i)
        bank.questions[ohm + i].x = QStringLiteral("X");
    bank.settings.lastChapter = QStringLiteral("Ohm's Law");
    return bank;
}

QString ohm(const char *what, int k)
{
    // For example, ohm("Question", 3) gives "Question 3 of Ohm's Law".
    return QStringLiteral("%1 %2 of Ohm's Law").arg(QLatin1String(what)).arg(k);
}

// The lines of the question numbered item, the bank's question k of Ohm's Law.
QStringList questionLines(int item, int k)
{
    // The item number and k differ when a printout starts mid-chapter: questionLines(1, 5) begins
    // "1) Question 5 of Ohm's Law" and then lists "A) A 5 of Ohm's Law" through "D) D 5 of Ohm's
    // Law".
    return {QStringLiteral("%1) ").arg(item) + ohm("Question", k), "A) " + ohm("A", k), "B) " + ohm("B", k),
            "C) " + ohm("C", k), "D) " + ohm("D", k)};
}

} // namespace

class TestChapterPrintouts : public testing::ReportTest
{
    Q_OBJECT

    // The study window on chapter, opened from the table of contents.
    frmMain &study(const QString &chapter)
    {
        // The program folder is built from chapterBank before the contents form is opened, so
        // every case starts from the same bank.
        m_print.program().makeProgramFolder(chapterBank());
        frmContents &home = form<frmContents>();
        // "All" loads every chapter at once; any other name is first chosen in the contents list.
        if (chapter == "All") {
            home.press(u"cmdLoadAll");
        } else {
            chooseChapter(home, chapter);
            home.press(u"cmdLoadChapter");
        }
        frmMain *w = existing<frmMain>();
        Q_ASSERT(w);
        return *w;
    }
    QStringList allTexts()
    {
        QStringList texts;
        // Texts of the first job only, in drawing order across all of its pages.
        for (const Drawn &d : record().texts())
            texts.append(d.text);
        return texts;
    }

private slots:
    void allChaptersAreRefused_data()
    {
        QTest::addColumn<QString>("button");
        // Each row names one printout button; every one of them must refuse the all-chapters set.
        QTest::newRow("Print") << "cmdPrint2";
        QTest::newRow("Print Nootes") << "PushButton2";
        QTest::newRow("Print in blocks") << "cmdPrint";
    }
    void allChaptersAreRefused()
    {
        QFETCH(QString, button);
        frmMain &w = study("All");
        // The mixed case checks that the all-chapters choice is recognised whatever its case.
        w.chooseVisitChapter(QStringLiteral("aLL"));
        // Moving to the second question lets the checks below show that the refusal left the
        // window where it was.
        w.press(u"cmdNext");
        QVERIFY(testing::settle());
        w.press(button);
        QCOMPARE(m_doubles.dialogs->notices,
                 QStringList{"Tessarine Recommends That You Print One Chapter At A Time"});
        QCOMPARE(m_pdf->dialogs, 0);
        // 52 = 50 questions of Ohm's Law + 2 of Road Signs + none of Empty Chapter.
        QCOMPARE(w.rs.recordCount(), 52);
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("2"));
        QCOMPARE(w.rs.position(), 1);
    }

    // The whole chapter in lines, without a frame, five lines kept free below a
    // question; a question never starts where it would not fit with them.
    void chapterInLines()
    {
        frmMain &w = study("Ohm's Law");
        // Although the window holds only three questions here, the printout must still cover all
        // 50 questions of the chapter.
        w.press(u"cmdResume3"); // the three wrong ones
        QCOMPARE(w.rs.recordCount(), 3);
        // The marks set is copied before printing so that its write can be tried after the
        // printout.
        data::RecordSet marks = w.wq;
        w.press(u"cmdPrint2");
        QCOMPARE(m_pdf->jobs.size(), 1);
        QStringList expected;
        for (int k = 1; k <= 50; ++k)
            expected += questionLines(k, k);
        QCOMPARE(allTexts(), expected);
        const SurfaceRecord &r = record();
        // Fifty questions of five lines each, each printed without a break, need more than two
        // pages.
        QVERIFY(r.pages > 2);
        int lastPage = 0;
        for (const Drawn &d : r.texts()) {
            QCOMPARE(d.size, 10);
            QCOMPARE(d.color, QColor(Qt::black));
            QCOMPARE(d.x, 50);
            // The first text drawn on each new page has to be a question line at the top margin.
            if (d.page != lastPage) {
                QCOMPARE(d.y, 50); // each page starts with a question at the top
                QVERIFY(d.text.contains(") Question"));
                lastPage = d.page;
            }
        }
        // The PDF read back must have as many pages as the record counted.
        QCOMPARE(testing::pdfPagesText(m_pdf->jobs[0].file).size(), r.pages);
        testing::verifyShowsFirst(w, 50, "Question 1 of Ohm's Law");
        QCOMPARE(w.text(u"txtN"), QStringLiteral("50"));
        // The window kept its connection: sets opened through it still write.
        QVERIFY(marks.edit());
        QVERIFY(marks.setField(QStringLiteral("XX"), QStringLiteral("X")));
        // The write goes through QVR1D, the window's connection, after the printout.
        QVERIFY(testing::writeNow(w.QVR1D, [&](data::Transaction &t) { return marks.update(t); }));
    }

    void notesFromTheShownQuestion_data()
    {
        QTest::addColumn<int>("start"); // position in the chapter, from 1
        QTest::addColumn<bool>("onePage");
        // "fifth" prints questions 5 to 50, which need several pages; "last" prints only question
        // 50, which fits on one page.
        QTest::newRow("fifth") << 5 << false;
        QTest::newRow("last") << 50 << true;
    }
    void notesFromTheShownQuestion()
    {
        QFETCH(int, start);
        QFETCH(bool, onePage);
        frmMain &w = study("Ohm's Law");
        // Pressing cmdNext start − 1 times shows question start; for "fifth" that is four presses.
        for (int i = 1; i < start; ++i)
            w.press(u"cmdNext");
        QVERIFY(testing::settle());
        w.press(u"PushButton2");
        QCOMPARE(m_pdf->jobs.size(), 1);
        const SurfaceRecord &r = record();
        QCOMPARE(r.pages == 1, onePage);
        // There is no two-page case: 46 questions, each with its notes, must fill at least three
        // pages.
        QVERIFY(r.pages <= 1 || r.pages >= 3);
        QStringList body;
        for (int page = 1; page <= r.pages; ++page) {
            QStringList frame;
            for (const Drawn &d : r.onPage(page)) {
                // Rows 20 and 730 hold the title and the footer; the page number at x 300 is dark
                // grey, and the other frame texts are red.
                if (d.y == 20 || d.y == 730) {
                    frame.append(d.text);
                    QCOMPARE(d.color, d.x == 300 ? QColor(51, 51, 51) : QColor(255, 0, 0));
                } else {
                    body.append(d.text);
                    QCOMPARE(d.color, QColor(51, 51, 51));
                    QCOMPARE(d.size, 10);
                    // Every body text has to end at or above the footer row.
                    QVERIFY(d.y + d.height <= 730);
                }
            }
            // The frame is drawn in this order: chapter title, footer text, then page number.
            QCOMPARE(frame, QStringList({"Ohm's Law", "Tessarine Software", QString::number(page)}));
        }
        QStringList expected;
        for (int k = start; k <= 50; ++k)
            expected += questionLines(k - start + 1, k) << QStringLiteral("Notes) Note %1").arg(k);
        QCOMPARE(body, expected);
        // txtP reports the number of pages printed.
        QCOMPARE(w.text(u"txtP"), QString::number(r.pages));
        testing::verifyShowsFirst(w, 50, "Question 1 of Ohm's Law");
    }

    void cancelledNotesChangeNothing()
    {
        frmMain &w = study("Ohm's Law");
        w.press(u"cmdNext");
        QVERIFY(testing::settle());
        // The queued false answers the print dialog with a cancel.
        m_pdf->answers.enqueue(false);
        w.press(u"PushButton2");
        // The dialog opened once and no job was made, so the window stays on question 2.
        QCOMPARE(m_pdf->dialogs, 1);
        QVERIFY(m_pdf->jobs.isEmpty());
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("2"));
        QCOMPARE(w.rs.position(), 1);
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 2 of Ohm's Law"));
    }

    // One text printed in blocks, one block a page: nothing lost between
    // blocks, no empty last page.
    void chapterInBlocks()
    {
        frmMain &w = study("Ohm's Law");
        w.press(u"cmdResume3");
        w.press(u"cmdPrint");
        QCOMPARE(m_pdf->jobs.size(), 1);
        const SurfaceRecord &r = record();
        const QList<Drawn> blocks = r.texts();
        QVERIFY(r.pages > 3);
        // Each block is one text, and each page holds exactly one block.
        QCOMPARE(blocks.size(), r.pages);
        QStringList printed;
        for (int i = 0; i < blocks.size(); ++i) {
            const Drawn &d = blocks[i];
            QCOMPARE(d.page, i + 1);
            QCOMPARE(QPoint(d.x, d.y), QPoint(50, 50));
            QCOMPARE(d.size, 10);
            // No block may be taller than 540.
            QVERIFY(d.height <= 540);
            QVERIFY(!d.text.trimmed().isEmpty());
            printed += d.text.split('\n');
        }
        QStringList expected;
        for (int k = 1; k <= 50; ++k) {
            const QStringList q = questionLines(k, k);
            // In a block each question gives its question line, a blank line, four option lines
            // and a blank line; question 1 starts "1) Question 1 of Ohm's Law", "", "A) A 1 of
            // Ohm's Law".
            expected << q[0] << QString() << q.mid(1) << QString();
        }
        // The text ends after question 50's options, without a trailing blank line.
        expected.removeLast();
        // A block may begin at a blank line that ended the one before.
        printed.removeAll(QString());
        expected.removeAll(QString());
        QCOMPARE(printed, expected);
        QCOMPARE(testing::pdfPagesText(m_pdf->jobs[0].file).size(), r.pages);
        // txtPrintBox is left empty once the blocks are printed.
        QCOMPARE(w.text(u"txtPrintBox"), QString());
        testing::verifyShowsFirst(w, 50, "Question 1 of Ohm's Law");
    }

    // A bank that will not even be read (another program holds it exclusively)
    // ends the printout with a notice, before the dialog; the window keeps its set.
    void busyBankEndsThePrintoutBeforeItPrints_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Print") << "cmdPrint2";
        QTest::newRow("Print in blocks") << "cmdPrint";
    }
    void busyBankEndsThePrintoutBeforeItPrints()
    {
        QFETCH(QString, button);
        frmMain &w = study("Ohm's Law");
        w.press(u"cmdNext");
        QVERIFY(testing::settle());
        testing::BusyBank busy;
        // The exclusive lock on the bank file, taken through the window's QVR1D, is held while the
        // button is pressed.
        QVERIFY(busy.hold(m_print.program().bankFile(), w.QVR1D, testing::BusyBank::Lock::Exclusive));
        w.press(button);
        // The lock is released as soon as the press returns, before the checks below.
        busy.release();
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QVERIFY2(m_doubles.dialogs->notices[0].startsWith(
                     "The chapter's questions could not be read: database is locked."),
                 qPrintable(m_doubles.dialogs->notices[0]));
        QCOMPARE(m_pdf->dialogs, 0);
        // The set still holds all 50 questions, at position 1.
        QCOMPARE(w.rs.recordCount(), 50);
        QCOMPARE(w.rs.position(), 1);
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("2"));
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 2 of Ohm's Law"));
    }

    // The chapter's texts are read with it, before the dialog: a bank another program
    // takes once the printout has begun cannot cut it short.
    void bankTakenWhilePrintingCannotCutItShort_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Print") << "cmdPrint2";
        QTest::newRow("Print in blocks") << "cmdPrint";
    }
    void bankTakenWhilePrintingCannotCutItShort()
    {
        QFETCH(QString, button);
        frmMain &w = study("Ohm's Law");
        testing::BusyBank busy;
        bool taken = false;
        // Called for each drawn item, this tries to take the lock until it succeeds; by then
        // printing has already begun.
        m_pdf->observer = [&](const Drawn &) {
            if (!taken)
                taken = busy.hold(m_print.program().bankFile(), w.QVR1D, testing::BusyBank::Lock::Exclusive);
        };
        w.press(button);
        // The observer is cleared before the lock is released, so it cannot take the lock again.
        m_pdf->observer = nullptr;
        busy.release();
        QVERIFY(taken);
        QVERIFY2(m_doubles.dialogs->notices.isEmpty(), qPrintable(m_doubles.dialogs->notices.join(u'\n')));
        const QString printed = allTexts().join(u'\n');
        // Questions 1, 2, 49 and 50 cover both ends of the chapter, so any text drawn after the
        // lock was taken must still appear.
        for (int k : {1, 2, 49, 50}) {
            for (const QString &line : questionLines(k, k))
                QVERIFY2(printed.contains(line), qPrintable(line));
        }
    }

    // On a landscape page, shorter than a block, every block stays on its page
    // and every question is printed.
    void blocksStayOnALandscapePage()
    {
        m_print.usePaper(QPageSize::A4, QPageLayout::Landscape);
        // m_pdf is fetched again after usePaper so that it refers to the service now in use.
        m_pdf = &m_print.printing();
        frmMain &w = study("Ohm's Law");
        w.press(u"cmdPrint");
        QCOMPARE(m_pdf->jobs.size(), 1);
        QStringList printed;
        for (const Drawn &d : record().texts()) {
            // 595 is the height of an A4 page in landscape, in points; every block must end 36
            // points above the page's bottom edge.
            QVERIFY2(d.y + d.height <= 595 - 36, qPrintable(QString::number(d.y + d.height)));
            printed += d.text.split('\n');
        }
        QCOMPARE(printed.filter(QStringLiteral(") Question")).size(), 50);
        const QList<testing::PdfPage> pages = testing::pdfWords(m_pdf->jobs[0].file);
        QCOMPARE(pages.size(), record().pages);
        int questions = 0;
        for (const testing::PdfPage &page : pages)
            for (const testing::PdfWord &word : page.words) {
                // The PDF's words must end 18 points above the bottom edge, allowing 0.5 for
                // rounding.
                QVERIFY(word.bottom <= page.height - 18 + 0.5);
                // Counting the word "Question" across the PDF shows that each of the 50 questions
                // was printed once.
                questions += word.text == QLatin1String("Question") ? 1 : 0;
            }
        QCOMPARE(questions, 50);
    }

    void emptyChapterPrintsNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Print") << "cmdPrint2";
        QTest::newRow("Print in blocks") << "cmdPrint";
    }
    void emptyChapterPrintsNothing()
    {
        QFETCH(QString, button);
        frmMain &w = study("Road Signs");
        // The window holds Road Signs while Empty Chapter, which has no questions, is chosen to be
        // printed.
        w.chooseVisitChapter(QStringLiteral("Empty Chapter"));
        w.press(button);
        QCOMPARE(m_pdf->dialogs, 1);
        QCOMPARE(m_pdf->jobs.size(), 1);
        // The dialog was accepted and a job was made, but it drew no pages.
        QCOMPARE(record().pages, 0);
        // Nothing to show: the window keeps the questions it had.
        QCOMPARE(w.rs.recordCount(), 2);
        QCOMPARE(w.text(u"txtCount"), QStringLiteral("2"));
    }
};

STUDIARY_TEST_MAIN(TestChapterPrintouts)
#include "test_chapter_printouts.moc"

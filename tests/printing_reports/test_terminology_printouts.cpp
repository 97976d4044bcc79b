/*
 * Drives the terminology printouts through the frmBuild window end to end. Each test writes a
 * program folder from a sample bank with fixed terms and vocabulary, opens the window through the
 * contents form's load-chapter button, types into its fields, presses a print button, and checks
 * the drawn texts of the recorded job, the notices raised and the window's state afterwards. Frame
 * texts sit at y 20 and 730, and the helpers split them from the body. The checks cover page
 * breaks, refused and accepted random counts, cancelled dialogs, a locked bank and empty
 * libraries.
 */
#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "printing/frm_build.h"
#include "report_test.h"
#include "study/frm_main.h"
#include "support/busy_bank.h"
#include "support/program_fixture.h"
#include "support/test_main.h"
#include "support/write_now.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>

using namespace platform;

namespace {

// Same text as terminology::answerLine: 75 underscores and a space, drawn after every test item.
const QString kLine = QString(75, '_') + ' ';

// Terms in table order; "order by terms" puts capitals first.
bankgen::Bank termBank()
{
    // The mixed-case "ampere" and "AMPERE" show the glossary's sort order: AMPERE, Fuse, Ohm's
    // Law, Voltage, ampere. The three vocabulary entries print in table order in the custom tests.
    bankgen::Bank bank = bankgen::sampleBank();
    bank.terms = {
        {QStringLiteral("Voltage"), QStringLiteral("Electric pressure."), QString()},
        {QStringLiteral("ampere"), QStringLiteral("Unit of current."), QString()},
        {QStringLiteral("Ohm's Law"), QStringLiteral("V = I R"), QString()},
        {QStringLiteral("AMPERE"), QStringLiteral("Second ampere row."), QString()},
        {QStringLiteral("Fuse"), QStringLiteral("Protects a circuit."), QString()},
    };
    bank.vocab = {
        {QStringLiteral("Watt"), QStringLiteral("Unit of power."), QString()},
        {QStringLiteral("Coulomb"), QStringLiteral("Unit of charge."), QString()},
        {QStringLiteral("Farad"), QStringLiteral("Unit of capacitance."), QString()},
    };
    return bank;
}

} // namespace

class TestTerminologyPrintouts : public testing::ReportTest
{
    Q_OBJECT

    frmBuild &printWindow(const testing::BankChange &adjust = {})
    {
        // adjust lets a test change the bank before it is written; pressing cmdLoadChapter on the
        // contents form brings up the frmBuild window fetched below.
        m_print.program().makeProgramFolder(termBank(), adjust);
        form<frmContents>().press(u"cmdLoadChapter");
        frmBuild &w = form<frmBuild>();
        w.show();
        return w;
    }
    // The body texts of a job, page after page, without the frames.
    QStringList body(int job = 0)
    {
        QStringList texts;
        // Anything drawn at y 20 or 730 counts as frame, so a body text drawn at exactly those
        // heights would also be dropped.
        for (const Drawn &d : record(job).texts())
            if (d.y != 20 && d.y != 730)
                texts.append(d.text);
        return texts;
    }
    void verifyFrames(const QString &title, int pages)
    {
        // Checks the default job: the page count first, then on each page the frame texts in
        // order: title, a fixed text and the page number.
        QCOMPARE(record().pages, pages);
        for (int page = 1; page <= pages; ++page) {
            QStringList frame;
            for (const Drawn &d : record().onPage(page))
                if (d.y == 20 || d.y == 730)
                    frame.append(d.text);
            QCOMPARE(frame, QStringList({title, "Tessarine Software", QString::number(page)}));
        }
    }

private slots:
    void customTests_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("test") << "cmCustomTest"
                              << "Custom Vocab Test" << QStringList({"1) Watt", "2) Coulomb", "3) Farad"});
        QTest::newRow("jeopardy") << "cmdCustomJeopardy"
                                  << "Custom Jeopardy Vocab Test"
                                  << QStringList({"1)  The Answer Is -->  Unit of power.",
                                                  "2)  The Answer Is -->  Unit of charge.",
                                                  "3)  The Answer Is -->  Unit of capacitance."});
    }
    // Pressing the button puts the default title into txtTestTitle and prints one single-page job
    // with every vocabulary item followed by an answer line.
    void customTests()
    {
        QFETCH(QString, button);
        QFETCH(QString, title);
        QFETCH(QStringList, items);
        frmBuild &w = printWindow();
        w.press(button);
        QCOMPARE(w.text(u"txtTestTitle"), title);
        QCOMPARE(m_pdf->jobs.size(), 1);
        verifyFrames(title, 1);
        QCOMPARE(body(), QStringList({items[0], kLine, items[1], kLine, items[2], kLine}));
        for (const Drawn &d : record().texts())
            if (d.text == kLine)
                QCOMPARE(d.width, 504);
        // Reading the written PDF back checks that the underscores reach the file and not only the
        // drawing record.
        const QStringList pages = testing::pdfPagesText(m_pdf->jobs[0].file);
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages[0].contains(QString(75, '_')));
        // After printing, txtN and txtTerms hold the last item printed: 3 and "Farad".
        QCOMPARE(w.text(u"txtN"), QStringLiteral("3"));
        QCOMPARE(w.text(u"txtTerms"), QStringLiteral("Farad"));
    }

    void glossary_data()
    {
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("not numbered") << false << "";
        QTest::newRow("numbered") << true << "%1) ";
    }
    void glossary()
    {
        QFETCH(bool, numbered);
        QFETCH(QString, prefix);
        frmBuild &w = printWindow();
        w.ctl<QCheckBox>(u"chkNumbered")->setChecked(numbered);
        w.press(u"cmdGlossary");
        verifyFrames("Glossary", 1);
        const QStringList entries{"AMPERE  -  Second ampere row.", "Fuse  -  Protects a circuit.",
                                  "Ohm's Law  -  V = I R", "Voltage  -  Electric pressure.",
                                  "ampere  -  Unit of current."};
        QStringList expected;
        // The numbered prefix comes from the entry's position in sorted order, e.g. "3) Ohm's Law
        // -  V = I R"; the glossary draws no answer lines.
        for (int i = 0; i < entries.size(); ++i)
            expected.append((numbered ? prefix.arg(i + 1) : QString()) + entries[i]);
        QCOMPARE(body(), expected);
    }

    void randomCountsRefused_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("letters") << "cmdTermTest"
                                 << "txtRanTest"
                                 << "ten";
        QTest::newRow("empty") << "cmdTermTest"
                               << "txtRanTest"
                               << "";
        QTest::newRow("zero") << "cmdRanJep"
                              << "txtJep"
                              << "0";
        QTest::newRow("negative") << "cmdRanJep"
                                  << "txtJep"
                                  << "-2";
        QTest::newRow("fraction") << "cmdTermTest"
                                  << "txtRanTest"
                                  << "2.5";
        // 4294967296 is 2^32, one past the largest 32-bit unsigned value.
        QTest::newRow("past 32 bits") << "cmdRanJep"
                                      << "txtJep"
                                      << "4294967296";
        QTest::newRow("statement text") << "cmdTermTest"
                                        << "txtRanTest"
                                        << "1 union select * from Terms";
    }
    void randomCountsRefused()
    {
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        frmBuild &w = printWindow();
        // The window must be active for the focus check below to see the field get focus back.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.setText(u"txtTestTitle", QStringLiteral("My Title"));
        w.setText(field, typed);
        w.press(button);
        // A refused count raises exactly this notice, returns focus to the field, opens no print
        // dialog and keeps the typed title.
        QCOMPARE(m_doubles.dialogs->notices, QStringList{"You must enter a numeric value."});
        QCOMPARE(QApplication::focusWidget(), w.control(field));
        QCOMPARE(m_pdf->dialogs, 0);
        QCOMPARE(w.text(u"txtTestTitle"), QStringLiteral("My Title"));
        // The window's record set still has the settings column, so it was not replaced by a terms
        // query.
        QVERIFY(w.rs.hasColumn(QStringLiteral("fontmain"))); // still the settings row
    }

    void randomCountsAccepted_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("items");
        // The blanks around " 3 " are accepted; 1000 and the largest count both print all 5 terms.
        QTest::newRow("three") << "cmdTermTest"
                               << "txtRanTest"
                               << " 3 " << 3;
        QTest::newRow("more than the library") << "cmdTermTest"
                                               << "txtRanTest"
                                               << "1000" << 5;
        QTest::newRow("jeopardy, all") << "cmdRanJep"
                                       << "txtJep"
                                       << "2147483647" << 5;
    }
    void randomCountsAccepted()
    {
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, items);
        frmBuild &w = printWindow();
        // A set the window opened before goes on writing through its connection.
        data::RecordSet settings = w.QVR1D.select(QStringLiteral("select * from Settings1"));
        w.setText(field, typed);
        w.press(button);
        QVERIFY(m_doubles.dialogs->notices.isEmpty());
        const bool jeopardy = button == "cmdRanJep";
        const QString title = jeopardy ? "Random Jeopardy Test" : "Random Terminology Test";
        verifyFrames(title, 1);
        const QStringList texts = body();
        QCOMPARE(texts.size(), 2 * items);
        QSet<QString> seen;
        const QStringList definitions{"Electric pressure.", "Unit of current.", "V = I R",
                                      "Second ampere row.", "Protects a circuit."};
        const QStringList terms{"Voltage", "ampere", "Ohm's Law", "AMPERE", "Fuse"};
        for (int i = 0; i < items; ++i) {
            // For item 2 of a jeopardy printout the lead is "2)  The Answer Is -->  "; the
            // remainder must be a definition for jeopardy and a term otherwise.
            const QString lead = QStringLiteral("%1) ").arg(i + 1) + (jeopardy ? " The Answer Is -->  " : "");
            QVERIFY2(texts[2 * i].startsWith(lead), qPrintable(texts[2 * i]));
            const QString entry = texts[2 * i].mid(lead.size());
            QVERIFY((jeopardy ? definitions : terms).contains(entry));
            seen.insert(entry);
            QCOMPARE(texts[2 * i + 1], kLine);
        }
        // Every printed entry is distinct, so no term repeats.
        QCOMPARE(seen.size(), items);
        // Editing and saving the earlier settings set after printing must still work, so printing
        // has to leave the window's connection usable.
        QVERIFY(settings.edit());
        QVERIFY(settings.setField(QStringLiteral("fontbold"), QStringLiteral("0")));
        QVERIFY(testing::writeNow(w.QVR1D, [&](data::Transaction &t) { return settings.update(t); }));
    }

    // A typed title is kept; a cancelled dialog leaves the default title and the entries.
    void titles()
    {
        frmBuild &w = printWindow();
        // Clicking at (5, 5) hits the radio button's indicator, and the check below confirms it
        // took effect.
        QTest::mouseClick(w.control(u"optCustomTitle"), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(w.ctl<QRadioButton>(u"optCustomTitle")->isChecked());
        w.setText(u"txtTestTitle", QStringLiteral("Week 3 Words"));
        w.press(u"cmCustomTest");
        QCOMPARE(w.text(u"txtTestTitle"), QStringLiteral("Week 3 Words"));
        verifyFrames("Week 3 Words", 1);

        QTest::mouseClick(w.control(u"optDefaultTitle"), Qt::LeftButton, {}, QPoint(5, 5));
        // The next print dialog answers false, so the glossary is cancelled and the job count
        // stays at the first printout's 1.
        m_pdf->answers.enqueue(false);
        w.press(u"cmdGlossary");
        QCOMPARE(m_pdf->jobs.size(), 1);
        QCOMPARE(w.text(u"txtTestTitle"), QStringLiteral("Glossary"));
        // Even when cancelled, the window holds the five term rows instead of the settings row.
        QCOMPARE(w.rs.recordCount(), 5);
        QVERIFY(w.rs.hasColumn(QStringLiteral("chapter")));
    }

    // Many items run over pages with the frame on each; no item reaches the footer.
    void pagesOfATest()
    {
        frmBuild &w = printWindow([](bankgen::Bank &bank) {
            bank.vocab.clear();
            // 80 jeopardy items plus 80 answer lines give the 160 body texts checked below.
            for (int i = 1; i <= 80; ++i)
                bank.vocab.append(
                    {QStringLiteral("Word %1").arg(i), QStringLiteral("Meaning %1").arg(i), QString()});
            // A definition of 300 words wraps over many lines, which forces breaks mid-run.
            bank.vocab[10].def = QStringLiteral("long ").repeated(300);
        });
        w.press(u"cmdCustomJeopardy");
        const SurfaceRecord &r = record();
        QVERIFY(r.pages >= 3);
        verifyFrames("Custom Jeopardy Vocab Test", r.pages);
        for (const Drawn &d : r.texts())
            if (d.y != 730)
                QVERIFY(d.y + d.height <= 730);
        QCOMPARE(body().size(), 160);
        // The written PDF must have as many pages as the drawing record.
        QCOMPARE(testing::pdfPagesText(m_pdf->jobs[0].file).size(), r.pages);
    }

    // An item starts a new page when its line and the reserved lines would
    // reach below the page; otherwise it stays.
    void reserveLinesDecideTheBreak_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("reserve");
        // A custom test reserves 10 lines below an item; the random test and the glossary reserve
        // 5.
        QTest::newRow("custom test") << "cmCustomTest" << 10;
        QTest::newRow("random test") << "cmdTermTest" << 5;
        QTest::newRow("glossary") << "cmdGlossary" << 5;
    }
    void reserveLinesDecideTheBreak()
    {
        QFETCH(QString, button);
        QFETCH(int, reserve);
        frmBuild &w = printWindow([](bankgen::Bank &bank) {
            bank.vocab.clear();
            bank.terms.clear();
            for (int i = 1; i <= 90; ++i) {
                bank.vocab.append(
                    {QStringLiteral("Word %1").arg(i), QStringLiteral("Meaning %1").arg(i), QString()});
                // Two-digit padding (Term 01 to Term 90) keeps ordering by term the same as
                // numeric order.
                bank.terms.append({QStringLiteral("Term %1").arg(i, 2, 10, QLatin1Char('0')),
                                   QStringLiteral("Meaning %1").arg(i), QString()});
            }
        });
        w.ctl<QCheckBox>(u"chkNumbered")->setChecked(true);
        // Asking for 90 random terms prints the whole library, which makes the random test as long
        // as the others.
        w.setText(u"txtRanTest", QStringLiteral("90"));
        w.press(button);
        const int pageHeight = m_pdf->open()->pageHeight();
        QList<Drawn> drawn;
        for (const Drawn &d : record().texts())
            if (d.y != 20 && d.y != 730)
                drawn.append(d);
        QVERIFY(record().pages >= 3);
        int end = 50; // where the next item would start on the page of the one before
        for (int i = 0; i < drawn.size(); ++i) {
            const Drawn &d = drawn[i];
            // For example, with a line height of 14 and a reserve of 10, measure is 154, so an
            // item at y 580 stays on a page 742 high (734 <= 742).
            const int line = d.height; // every item's line is one line
            // Only items decide a break; answer lines are skipped here and used only to work out
            // end.
            if (d.text == kLine)
                continue;
            const int measure = line + reserve * line;
            // An item that opened a new page must not have fit where it would have started on the
            // previous page.
            if (i > 0 && d.page != drawn[i - 1].page)
                QVERIFY2(end + measure > pageHeight, qPrintable(d.text));
            else
                QVERIFY2(d.y + measure <= pageHeight, qPrintable(d.text));
            // end is one line below the item's answer line, or below the item itself when no
            // answer line follows, as in the glossary.
            const Drawn &last = i + 1 < drawn.size() && drawn[i + 1].text == kLine ? drawn[i + 1] : d;
            end = last.y + last.height + line;
        }
    }

    // A bank that will not even be read (another program holds it exclusively)
    // ends the printout with a notice of what could not be read, before the
    // dialog; the title and the window's rows stay as they were.
    void busyBankEndsThePrintoutBeforeItPrints_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("what");
        QTest::newRow("custom test") << "cmCustomTest"
                                     << "The custom vocabulary test";
        QTest::newRow("custom jeopardy") << "cmdCustomJeopardy"
                                         << "The custom vocabulary test";
        QTest::newRow("glossary") << "cmdGlossary"
                                  << "The terminology library";
        QTest::newRow("random test") << "cmdTermTest"
                                     << "The terminology library";
        QTest::newRow("random jeopardy") << "cmdRanJep"
                                         << "The terminology library";
    }
    void busyBankEndsThePrintoutBeforeItPrints()
    {
        QFETCH(QString, button);
        QFETCH(QString, what);
        frmBuild &w = printWindow();
        // Both count fields hold a valid count, so the only thing that can stop the random buttons
        // is the lock.
        w.setText(u"txtRanTest", QStringLiteral("3"));
        w.setText(u"txtJep", QStringLiteral("3"));
        const QString title = w.text(u"txtTestTitle");
        testing::BusyBank busy;
        // Holds the bank file exclusively while the window's own connection stays open.
        QVERIFY(busy.hold(m_print.program().bankFile(), w.QVR1D, testing::BusyBank::Lock::Exclusive));
        QTest::mouseClick(w.ctl<QAbstractButton>(button), Qt::LeftButton);
        // Releasing the lock before the second click lets that click read the bank.
        busy.release();
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QVERIFY2(m_doubles.dialogs->notices[0].startsWith(what + " could not be read: database is locked."),
                 qPrintable(m_doubles.dialogs->notices[0]));
        QCOMPARE(m_pdf->dialogs, 0);
        QCOMPARE(w.text(u"txtTestTitle"), title);
        QVERIFY(w.rs.hasColumn(QStringLiteral("fontmain"))); // still the settings row

        // Once released, the same button prints one single-page job and raises no further notice.
        QTest::mouseClick(w.ctl<QAbstractButton>(button), Qt::LeftButton);
        QCOMPARE(m_pdf->jobs.size(), 1);
        QCOMPARE(record().pages, 1);
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
    }

    void nothingToPrint_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("custom test") << "cmCustomTest";
        QTest::newRow("glossary") << "cmdGlossary";
        QTest::newRow("random test") << "cmdTermTest";
    }
    void nothingToPrint()
    {
        QFETCH(QString, button);
        frmBuild &w = printWindow([](bankgen::Bank &bank) {
            bank.terms.clear();
            bank.vocab.clear();
        });
        // A valid count, so the random test gets past validation and reaches the empty library.
        w.setText(u"txtRanTest", QStringLiteral("4"));
        w.press(button);
        // An empty library still opens the print dialog once and produces a job with no pages and
        // nothing drawn.
        QCOMPARE(m_pdf->dialogs, 1);
        QCOMPARE(m_pdf->jobs.size(), 1);
        QCOMPARE(record().pages, 0);
        QVERIFY(record().drawn.isEmpty());
    }
};

// The test class declares Q_OBJECT in this .cpp, so the moc output included after it is required.
STUDIARY_TEST_MAIN(TestTerminologyPrintouts)
#include "test_terminology_printouts.moc"

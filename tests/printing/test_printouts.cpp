/*
 * Qt Test class that checks what each printout of the print window draws. The printing double
 * keeps a record of every item drawn: text or picture, page, position, size, typeface and colour.
 * It also writes a PDF that tests read back as text and as positioned words. Tests open the window
 * on a generated bank, start a printout by pressing a button or calling a Print member, then
 * compare record(), bodyTexts() or the PDF with expected lines. The double also counts print
 * dialogs, takes queued accept or cancel answers, keeps the list of jobs and calls an observer on
 * each drawing, which tests use to lock the bank or post input while a job runs. StudyState
 * snapshots the study window so tests can check whether a printout moved it.
 */
#include "bank/bank.h"
#include "data/premise.h"
#include "data/row_writes.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "print_fixture.h"
#include "printing/frm_build.h"
#include "printing/page_frame.h"
#include "study/frm_main.h"
#include "support/busy_bank.h"
#include "support/settle.h"
#include "support/test_main.h"

#include <QAbstractButton>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>

using namespace platform;

namespace {

// What the study window shows and where it stands.
struct StudyState
{
    // Each field is kept as the text the study window shows; row is the position of its record
    // set.
    QString question, set, progress;
    int row;
    // Defaulted comparison, so QCOMPARE can check a whole snapshot at once.
    bool operator==(const StudyState &) const = default;
};

// The progress bar is read through its raw value and turned into text, so the snapshot compares
// exactly.
StudyState state(frmMain &w)
{
    return {w.text(u"txtQuestion"), w.text(u"txtSet"),
            QString::number(w.ctl<ProgressBar>(u"ProgressBar1")->rawValue()), w.rs.position()};
}

// Qt Test calls this overload to print a StudyState on a failed QCOMPARE and frees the result with
// delete[], hence qstrdup.
char *toString(const StudyState &s)
{
    return qstrdup(QStringLiteral("%1 | set %2 | progress %3 | row %4")
                       .arg(s.question, s.set, s.progress)
                       .arg(s.row)
                       .toUtf8()
                       .constData());
}

// Writes a plain image of the given size in one colour, enough for the printout to load and scale.
void writePicture(const QString &path, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QVERIFY(image.save(path));
}

} // namespace

class TestPrintouts : public QObject
{
    Q_OBJECT

    testing::PrintFixture m_print;
    testing::Doubles m_doubles{};

    frmBuild &open(const bankgen::Bank &bank, const QString &chapter = QStringLiteral("Circuits"))
    {
        return m_print.open(bank, chapter);
    }
    // What the latest printout drew, so a test that runs two printouts reads only the second.
    const SurfaceRecord &record() const { return m_print.record(); }
    // Moves the study window to its n-th question (1-based) with its own "Next".
    void showQuestion(int n)
    {
        // Moves n-1 times with the study window's Next; n of 1 leaves it where it is.
        for (int i = 1; i < n; ++i)
            testing::nextQuestion(m_print.study());
    }

private slots:
    void initTestCase() { testing::ProgramFixture::installPictures(); }
    void init() { m_doubles = m_print.begin(); }
    void cleanup() { m_print.end(); }

    // ---- The four tests ----

    void testBlocksAndNumbering_data()
    {
        QTest::addColumn<QString>("test");
        QTest::addColumn<QStringList>("tail");
        // tail lists the lines each question gets after option D; the answer text is replaced per
        // question below.
        QTest::newRow("without answers") << "PrintQuestions" << QStringList{};
        QTest::newRow("with answers") << "PrintAnswers" << QStringList{"Answer -->  C"};
        QTest::newRow("with notes") << "PrintNotesNoAnswers" << QStringList{"Notes) "};
        QTest::newRow("with notes and answers")
            << "PrintAnswersAndNotes" << QStringList{"Answer -->  C", "Notes) "};
    }
    void testBlocksAndNumbering()
    {
        QFETCH(QString, test);
        QFETCH(QStringList, tail);
        frmBuild &w = open(testing::circuitsBank(3));
        showQuestion(2);
        // Maps a row's name to the frmBuild member to call, so one body drives all four tests.
        const QHash<QString, void (frmBuild::*)()> tests{
            {"PrintQuestions", &frmBuild::PrintQuestions},
            {"PrintAnswers", &frmBuild::PrintAnswers},
            {"PrintNotesNoAnswers", &frmBuild::PrintNotesNoAnswers},
            {"PrintAnswersAndNotes", &frmBuild::PrintAnswersAndNotes}};
        (w.*tests.value(test))();
        // Whichever question was shown, the test begins with the first one.
        QStringList expected;
        // Worked for k = 2: "2) Question 2 of Circuits", "A) A 2 of Circuits" through "D) D 2 of
        // Circuits", then "Answer -->  B" where answers are asked; the answer letter is the k-th
        // of ABCD.
        for (int k = 1; k <= 3; ++k) {
            const QString of = QStringLiteral(" %1 of Circuits").arg(k);
            expected << QStringLiteral("%1) Question").arg(k) + of << "A) A" + of << "B) B" + of
                     << "C) C" + of << "D) D" + of;
            for (QString t : tail)
                expected << (t.startsWith(QLatin1String("Answer"))
                                 ? QStringLiteral("Answer -->  ") + QString("ABCD").at(k - 1)
                                 : t);
        }
        QCOMPARE(m_print.bodyTexts(), expected);
        // Spacing: one line after the question, after option D and after each added line.
        const QList<Drawn> body = record().texts().mid(3);
        // One line is the gap between the question and option A, less the question's height; it
        // must be positive.
        const int line = body[1].y - body[0].y - body[0].height;
        QVERIFY(line > 0);
        // Options follow each other with no gap.
        QCOMPARE(body[2].y, body[1].y + body[1].height);
        // body[4] is option D; whatever follows it stands one line lower.
        QCOMPARE(body[5].y, body[4].y + body[4].height + line);
        QCOMPARE(body[0].x, 50);
        QCOMPARE(body[0].width, 468);
        QCOMPARE(body[0].y, 50);
        // txtN ends at 3, the number of questions printed.
        QCOMPARE(m_print.study().text(u"txtN"), QStringLiteral("3"));
    }

    // The study window's set reads the texts of a question row by row as it is
    // printed: a printout prints them as stored, also those of the question shown,
    // rewritten through the set (as Update and the picture dialog write) while shown.
    void testPrintsTheStoredTexts_data()
    {
        QTest::addColumn<bool>("fromShown");
        QTest::newRow("a test from the first question") << false;
        QTest::newRow("the study window's printout from the question shown") << true;
    }
    void testPrintsTheStoredTexts()
    {
        QFETCH(bool, fromShown);
        frmBuild &w = open(testing::circuitsBank(3));
        showQuestion(2);
        frmMain &study = m_print.study();
        QString error;
        // Questions 2's Question and C columns are rewritten through the study window's own set
        // while it shows that question, as the study window's own edits would be.
        QVERIFY2(data::updateRow(study.QVR1D, study.rs,
                                 {{QStringLiteral("Question"), QStringLiteral("Rewritten question")},
                                  {QStringLiteral("C"), QStringLiteral("Rewritten C")}},
                                 data::Premise::notNeeded(), &error),
                 qPrintable(error));
        // PushButton2 prints from the question shown and adds a Notes line to each question; a
        // test prints from question 1.
        if (fromShown)
            study.press(u"PushButton2");
        else
            w.PrintQuestions();
        QStringList expected;
        // Worked for the shown printout: questions 2 and 3 are numbered 1) and 2), and question 2
        // prints "Rewritten question" and "C) Rewritten C".
        for (int k = fromShown ? 2 : 1; k <= 3; ++k) {
            const QString of = QStringLiteral(" %1 of Circuits").arg(k);
            expected << QStringLiteral("%1) ").arg(fromShown ? k - 1 : k) +
                            (k == 2 ? "Rewritten question" : "Question" + of)
                     << "A) A" + of << "B) B" + of << (k == 2 ? "C) Rewritten C" : "C) C" + of)
                     << "D) D" + of;
            if (fromShown)
                expected << "Notes) ";
        }
        QCOMPARE(m_print.bodyTexts(), expected);
    }

    // The texts of the questions to print are read, all in one read, before the print
    // dialog opens. A bank another program holds then ends the printout with one notice
    // of what could not be read: no dialog, nothing printed, the study window as it was,
    // and the same printout whole once the bank is free. A bank taken once the printout
    // has begun cannot cut it short.
    void printoutsAreWholeOrNotBegun_data()
    {
        QTest::addColumn<QString>("printout");
        QTest::addColumn<bool>("takenWhilePrinting");
        // Each printout runs once with the bank locked before it starts and once with the lock
        // taken while it draws.
        for (const bool whilePrinting : {false, true}) {
            const char *when =
                whilePrinting ? "the bank taken after the first drawing" : "the bank held before";
            QTest::addRow("a test, %s", when) << "test" << whilePrinting;
            QTest::addRow("the study window's printout from the question shown, %s", when)
                << "PushButton2" << whilePrinting;
        }
    }
    void printoutsAreWholeOrNotBegun()
    {
        QFETCH(QString, printout);
        QFETCH(bool, takenWhilePrinting);
        frmBuild &w = open(testing::circuitsBank(3));
        frmMain &study = m_print.study();
        const auto print = [&] {
            if (printout == QLatin1String("test"))
                w.PrintQuestions();
            else
                study.press(printout);
        };
        // A whole printout holds 15 lines for a test (3 questions times 5) and 18 for the shown
        // printout from question 1 (3 times 5 plus Notes).
        const auto verifyWhole = [&] {
            const QStringList body = m_print.bodyTexts();
            QCOMPARE(body.size(), printout == QLatin1String("test") ? 15 : 18);
            QVERIFY(body.contains(QStringLiteral("3) Question 3 of Circuits")));
            QVERIFY(body.contains(QStringLiteral("D) D 3 of Circuits")));
        };
        testing::BusyBank busy;
        bool taken = false;
        if (takenWhilePrinting) {
            // The observer runs on every drawing; only the first takes the exclusive lock, so the
            // lock arrives once drawing has begun.
            m_print.printing().observer = [&](const platform::Drawn &) {
                if (!taken)
                    taken = busy.hold(m_print.program().bankFile(), study.QVR1D,
                                      testing::BusyBank::Lock::Exclusive);
            };
        } else {
            // Held before the printout, so the one read of its questions fails.
            QVERIFY(busy.hold(m_print.program().bankFile(), study.QVR1D, testing::BusyBank::Lock::Exclusive));
        }
        print();
        // Cleared before release so the observer does not act in the retry below.
        m_print.printing().observer = nullptr;
        busy.release();
        // With the lock taken mid-job, the texts were already read, so no notice follows and every
        // line prints.
        if (takenWhilePrinting) {
            QVERIFY(taken);
            QVERIFY2(m_doubles.dialogs->notices.isEmpty(),
                     qPrintable(m_doubles.dialogs->notices.join(u'\n')));
            verifyWhole();
            return;
        }
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QVERIFY2(m_doubles.dialogs->notices[0].startsWith(
                     "The questions to print could not be read: database is locked.  Another program"),
                 qPrintable(m_doubles.dialogs->notices[0]));
        // A failed read opens no dialog and starts no job; the study window keeps its three rows
        // and its first question.
        QCOMPARE(m_print.printing().dialogs, 0);
        QVERIFY(m_print.printing().jobs.isEmpty());
        QCOMPARE(study.rs.recordCount(), 3);
        QCOMPARE(study.text(u"txtSet"), QStringLiteral("1"));
        QCOMPARE(study.text(u"txtQuestion"), QStringLiteral("Question 1 of Circuits"));

        // The same printout with the bank free prints whole and adds no notice.
        print();
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        verifyWhole();
    }

    // Several pages: title, footer and page numbers 1, 2, 3 on each; no block split.
    void testPagesCarryTheFrame()
    {
        // 24 questions at print size 12 need at least three pages.
        bankgen::Bank bank = testing::circuitsBank(24);
        frmBuild &w = open(bank);
        w.setText(u"txtTestTitle", QStringLiteral("Unit Test"));
        w.setText(u"txtPrintFont", QStringLiteral("12"));
        w.PrintQuestions();
        const int pages = record().pages;
        QVERIFY(pages >= 3);
        // Each page starts with title, footer and page number, then a question line, and ends with
        // option D, so no question block is split.
        for (int page = 1; page <= pages; ++page) {
            const QList<Drawn> items = record().onPage(page);
            QCOMPARE(items[0].text, QStringLiteral("Unit Test"));
            QCOMPARE(items[1].text, QStringLiteral("Tessarine Software"));
            QCOMPARE(items[2].text, QString::number(page));
            QVERIFY(items[3].text.contains(QLatin1String(") Question ")));
            QVERIFY(items.constLast().text.startsWith(QLatin1String("D) ")));
            for (const Drawn &d : items.mid(3))
                QVERIFY2(d.y + d.height <= 730 && d.size == 12, qPrintable(d.text));
        }
        // The study window's txtP shows the page count.
        QCOMPARE(m_print.study().text(u"txtP"), QString::number(pages));
        // The PDF must carry the same pages, each with the title and the footer followed by its
        // own page number.
        const QStringList pdf = testing::pdfPagesText(m_print.file());
        QCOMPARE(pdf.size(), pages);
        for (int page = 0; page < pages; ++page) {
            QVERIFY(pdf[page].contains(QLatin1String("Unit Test")));
            QVERIFY(pdf[page].contains(
                QRegularExpression(QStringLiteral("Tessarine Software\\s+%1").arg(page + 1))));
        }
    }

    // A note over many lines is never lost below the page: it goes on at a line
    // boundary on the next page.
    void longNotesGoOnOnTheNextPage()
    {
        bankgen::Bank bank = testing::circuitsBank(2);
        QStringList lines;
        for (int i = 1; i <= 90; ++i)
            lines << QStringLiteral("note%1").arg(i);
        // Ninety note lines are joined with carriage returns, as the bank stores line breaks, on
        // the first question only.
        bank.questions[0].memo = lines.join(QLatin1Char('\r'));
        frmBuild &w = open(bank);
        w.PrintNotesNoAnswers();
        QVERIFY(record().pages >= 2);
        QStringList printed = m_print.bodyLines();
        for (const Drawn &d : record().texts())
            QVERIFY2(d.y == 730 || d.y + d.height <= 730, qPrintable(d.text));
        // Notes follow the first question, so the first note line cannot be at index 0.
        const int first = printed.indexOf(QStringLiteral("Notes) note1"));
        QVERIFY(first > 0);
        // The remaining 89 note lines follow in order across the page break, and question 2 comes
        // right after note90.
        QCOMPARE(printed.mid(first + 1, 89), lines.mid(1));
        QCOMPARE(printed.at(first + 90), QStringLiteral("2) Question 2 of Circuits"));
    }

    // ---- Cancel, empty sets, and the study window afterwards ----

    void cancelledDialogChangesNothing_data()
    {
        QTest::addColumn<QString>("button");
        for (const char *b : {"cmdBuild", "cmdAnswers", "cmdAnswerSheet", "cmdCorrection", "cmdPrintPictures",
                              "cmdFlash1", "cmdFlash2"})
            QTest::newRow(b) << b;
    }
    void cancelledDialogChangesNothing()
    {
        QFETCH(QString, button);
        frmBuild &w = open(testing::circuitsBank(3));
        // A test option is chosen so cmdBuild is enabled, as the print window tests show.
        w.ctl<QAbstractButton>(u"optAnswers")->click();
        showQuestion(2);
        frmMain &study = m_print.study();
        const StudyState before = state(study);
        // Counters the printout would change, kept to check the cancel leaves them.
        const QString n = study.text(u"txtN"), p = study.text(u"txtP"), wp = w.text(u"txtP");
        // A false answer makes the print dialog double act as if the dialog was cancelled.
        m_print.printing().answers.enqueue(false);
        w.press(button);
        // The dialog opened once, but no job was made and nothing in either window moved.
        QCOMPARE(m_print.printing().dialogs, 1);
        QVERIFY(m_print.printing().jobs.isEmpty());
        QCOMPARE(state(study), before);
        QCOMPARE(study.text(u"txtN"), n);
        QCOMPARE(study.text(u"txtP"), p);
        QCOMPARE(w.text(u"txtP"), wp);
    }

    // After a printout of the set the study window shows the set's first
    // question in step with its position; the answer grids leave it as it was.
    void studyWindowAfterAPrintout_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("toFirst");
        QTest::newRow("test") << "cmdBuild" << true;
        QTest::newRow("test with pictures") << "cmdPrintPictures" << true;
        QTest::newRow("flash cards, side 1") << "cmdFlash1" << true;
        QTest::newRow("flash cards, side 2") << "cmdFlash2" << true;
        QTest::newRow("answer key") << "cmdAnswers" << false;
        QTest::newRow("answer sheet") << "cmdAnswerSheet" << false;
        QTest::newRow("correction key") << "cmdCorrection" << false;
    }
    void studyWindowAfterAPrintout()
    {
        QFETCH(QString, button);
        QFETCH(bool, toFirst);
        frmBuild &w = open(testing::circuitsBank(3));
        w.ctl<QAbstractButton>(u"optNoAnswers")->click();
        frmMain &study = m_print.study();
        // Speech is on, so any move that reads the question aloud would leave an utterance.
        study.ctl<QAbstractButton>(u"chkSpeak")->setChecked(true);
        // Third of three, so a move back to the first question is visible.
        showQuestion(3);
        const StudyState before = state(study);
        // Utterances from the moves above are dropped so only the printout's are counted.
        m_doubles.speech->utterances.clear();
        w.press(button);
        const StudyState after = state(study);
        if (toFirst) {
            // Back on the first question: set text 1, progress 1, record set row 0.
            QCOMPARE(after, (StudyState{"Question 1 of Circuits", "1", "1", 0}));
            // The position marks stand on their first row too.
            data::RecordSet marks = study.wq;
            marks.moveFirst();
            QCOMPARE(study.text(u"txtKey"), marks.field(QStringLiteral("ID")));
        } else {
            QCOMPARE(after, before);
        }
        // Without reading the question aloud, as "First" would.
        QVERIFY(m_doubles.speech->utterances.isEmpty());
        // The next move goes on from there.
        testing::nextQuestion(study);
        QCOMPARE(study.text(u"txtQuestion"), toFirst ? QStringLiteral("Question 2 of Circuits")
                                                     : QStringLiteral("Question 3 of Circuits"));
    }

    // The walk leaves the study window's question and position alone; only its
    // progress bar follows the questions' numbers.
    void walkLeavesTheStudyWindowAlone()
    {
        frmBuild &w = open(testing::circuitsBank(5));
        frmMain &study = m_print.study();
        showQuestion(2);
        // A review set of questions 2, 4 and 5: the bar shows their numbers.
        study.rs = study.QVR1D.select(
            QStringLiteral("select * from Questions where Chapter = 'Circuits' and QNUM in ('2', '4', '5')"));
        QStringList shown;
        QList<int> progress;
        // On every drawing, records the shown question and set and each change of the progress
        // value.
        m_print.printing().observer = [&](const Drawn &) {
            shown.append(study.text(u"txtQuestion") + QLatin1Char('/') + study.text(u"txtSet"));
            const int value = study.ctl<ProgressBar>(u"ProgressBar1")->rawValue();
            if (progress.isEmpty() || progress.constLast() != value)
                progress.append(value);
        };
        w.PrintQuestions();
        shown.removeDuplicates();
        // Throughout the printout, the study window keeps question 2 as set 2.
        QCOMPARE(shown, QStringList{"Question 2 of Circuits/2"});
        // The bar takes the questions' numbers 2, 4 and 5 in turn, and the third printed item is
        // numbered 3).
        QCOMPARE(progress, (QList<int>{2, 4, 5}));
        QVERIFY(m_print.bodyTexts().contains(QStringLiteral("3) Question 5 of Circuits")));
    }

    // Typed sizes are read as whole numbers within the shared range; a face
    // that is not installed gives the default face. Title and footer keep 15 and 10.
    void typedSettingsReachThePage_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("size");
        QTest::addColumn<bool>("defaultFace");
        QTest::addColumn<int>("bodySize");
        // "12.7" and "abc" both give size 12, "5000" is held to 72 and 9 is kept; the faces check
        // that an unknown name falls back to the default face.
        QTest::newRow("installed face, fraction") << "DejaVu Serif"
                                                  << "12.7" << false << 12;
        QTest::newRow("letters only: default size") << "DejaVu Serif"
                                                    << "abc" << false << 12;
        QTest::newRow("huge size") << "System"
                                   << "5000" << true << 72;
        QTest::newRow("face not installed") << "No Such Face"
                                            << "9" << true << 9;
    }
    void typedSettingsReachThePage()
    {
        QFETCH(QString, face);
        QFETCH(QString, size);
        QFETCH(bool, defaultFace);
        QFETCH(int, bodySize);
        frmBuild &w = open(testing::circuitsBank(1));
        w.setText(u"txtFont", face);
        w.setText(u"txtPrintFont", size);
        w.PrintQuestions();
        const QList<Drawn> drawn = record().texts();
        // Title at 15 and footer at 10 whatever is typed.
        QCOMPARE(drawn[0].size, 15);
        QCOMPARE(drawn[1].size, 10);
        QCOMPARE(drawn[3].size, bodySize);
        // The chosen face reaches every drawing, frame included, or none.
        for (const Drawn &d : drawn)
            QCOMPARE(d.typeface == QStringLiteral("DejaVu Serif"), !defaultFace);
        // Never one glyph to a line.
        QVERIFY(drawn[3].text.count(QLatin1Char('\n')) <= 1);
        QCOMPARE(QString(drawn[3].text).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                 QStringLiteral("1) Question 1 of Circuits"));
    }

    // An accepted dialog with nothing to print ends the job without a page.
    void emptySetGivesNoPage_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("pages");
        QTest::newRow("test") << "cmdBuild" << 0;
        QTest::newRow("test with pictures") << "cmdPrintPictures" << 0;
        // An empty set gives no page for the question printouts, but the grids still print a frame
        // page.
        QTest::newRow("flash cards") << "cmdFlash1" << 0;
        // The grids print their frame on one page, numbered 1.
        QTest::newRow("answer key") << "cmdAnswers" << 1;
    }
    void emptySetGivesNoPage()
    {
        QFETCH(QString, button);
        QFETCH(int, pages);
        frmBuild &w = open(testing::circuitsBank(3));
        w.ctl<QAbstractButton>(u"optNoAnswers")->click();
        frmMain &study = m_print.study();
        // The condition 0 selects no rows, so the set is empty but the shown question stays.
        study.rs = study.QVR1D.select(QStringLiteral("select * from Questions where 0"));
        const QString shown = study.text(u"txtQuestion");
        w.press(button);
        // The record and the PDF agree on the page count.
        QCOMPARE(record().pages, pages);
        QCOMPARE(testing::pdfPagesText(m_print.file()).size(), pages);
        QCOMPARE(study.text(u"txtQuestion"), shown);
    }

    // No click lands in the middle of a printout: a press of "Exit" made while
    // the job draws is handled after the printout has finished.
    void noInputIsProcessedWhileAPrintoutRuns()
    {
        // Thirty questions make a long enough job to post input in the middle of it.
        frmBuild &w = open(testing::circuitsBank(30));
        w.show();
        bool posted = false;
        auto *exitButton = w.ctl<QAbstractButton>(u"cmdExit");
        const QPoint centre = exitButton->rect().center();
        // On the first drawing, posts a press and a release on Exit; posted events wait in the
        // queue instead of being delivered at once.
        m_print.printing().observer = [&](const Drawn &) {
            if (posted)
                return;
            posted = true;
            for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                QCoreApplication::postEvent(
                    exitButton,
                    new QMouseEvent(type, centre, exitButton->mapToGlobal(centre), Qt::LeftButton,
                                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                    Qt::NoModifier));
        };
        w.press(u"cmdFlash1");
        QVERIFY(posted);
        // The whole set was printed and the window still stands.
        QCOMPARE(record().texts().size(), 30);
        QVERIFY(existing<frmBuild>());
        // Once events run, the queued click closes the window.
        QVERIFY(testing::settle());
        QVERIFY(!existing<frmBuild>());
    }

    // A question being typed in the study window stays there after a printout.
    // Typing on screen that is not stored (a new question, or an edit of the
    // shown question waiting for Update) refuses the printouts that walk the set
    // back to its first question: nothing printed, the typing and its hold stay.
    void printoutWaitsForTypingToBeStored_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("newQuestion");
        for (const char *button : {"cmdBuild", "cmdPrintPictures", "cmdFlash1"}) {
            QTest::addRow("%s, new question", button) << QString::fromLatin1(button) << true;
            QTest::addRow("%s, edit waiting for Update", button) << QString::fromLatin1(button) << false;
        }
    }
    void printoutWaitsForTypingToBeStored()
    {
        QFETCH(QString, button);
        QFETCH(bool, newQuestion);
        frmBuild &w = open(testing::circuitsBank(3));
        frmMain &study = m_print.study();
        // Moves to question 2 so the refusal can be seen to keep the set on 2.
        study.press(u"cmdNext");
        const QString typed = QStringLiteral("Typed but not stored");
        // Triggers the QuestionsUnlockQuestions menu item before typing in the question field.
        study.menuItem(u"QuestionsUnlockQuestions")->trigger();
        if (newQuestion)
            study.press(u"cmdNew");
        // Typed over the whole field, as the student does.
        QWidget *field = study.control(u"txtQuestion");
        field->setFocus();
        // Ctrl+A selects the field so the typed text replaces it.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, typed);
        QCOMPARE(study.text(u"txtQuestion"), typed);
        // An edit of the shown question is pending; a new question is not a pending stored edit.
        QVERIFY(study.storedEditPending() != newQuestion);
        // Jobs so far, to show the refused printout adds none.
        const qsizetype jobs = m_print.printing().jobs.size();

        // Set directly so the option is on before the press.
        w.ctl<QAbstractButton>(u"optNotesAnswers")->setChecked(true);
        w.press(button);

        // No job, one notice beginning "Nothing was printed: ", and the typing, set and pending
        // flags stay as they were.
        QCOMPARE(m_print.printing().jobs.size(), jobs);
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QVERIFY(m_doubles.dialogs->notices.first().startsWith(QLatin1String("Nothing was printed: ")));
        QCOMPARE(study.text(u"txtQuestion"), typed);
        QCOMPARE(study.text(u"txtSet"), QStringLiteral("2"));
        QCOMPARE(study.newQuestionPending(), newQuestion);
        QCOMPARE(study.storedEditPending(), !newQuestion);
        // For an edit, the Update button stays visible and enabled.
        if (!newQuestion)
            QVERIFY(study.ownVisible(u"cmdSave2") && study.isControlEnabled(u"cmdSave2"));
    }

    // ---- Answer key, answer sheet, correction key ----

    void gridLines_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("left");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("defaultFace");
        // The answer key starts at 40 and the other grids at 30; question 2's answer "b" prints as
        // B and question 5's "E" prints as "?", and the correction key marks no option for it.
        QTest::newRow("answer key") << "cmdAnswers" << 40
                                    << QStringList{"1)  A", "2)  B", "3)  C", "4)  D", "5)  ?"} << false;
        QTest::newRow("answer sheet")
            << "cmdAnswerSheet" << 30
            << QStringList{"1)  A   B   C   D", "2)  A   B   C   D", "3)  A   B   C   D", "4)  A   B   C   D",
                           "5)  A   B   C   D"}
            << false;
        QTest::newRow("correction key")
            << "cmdCorrection" << 30
            << QStringList{"1)  X   B   C   D", "2)  A   X   C   D", "3)  A   B   X   D", "4)  A   B   C   X",
                           "5)  A   B   C   D"}
            << true;
    }
    void gridLines()
    {
        QFETCH(QString, button);
        QFETCH(int, left);
        QFETCH(QStringList, lines);
        QFETCH(bool, defaultFace);
        bankgen::Bank bank = testing::circuitsBank(5);
        bank.questions[1].answer = QStringLiteral("b");
        bank.questions[4].answer = QStringLiteral("E");
        bank.settings.fontmain = QStringLiteral("DejaVu Serif");
        bank.settings.fontColor = 0xAA0000;
        bank.settings.backcolor = 0x0000AA;
        frmBuild &w = open(bank);
        // Typed print size 20 is ignored by the grids, whose lines stay at size 10.
        w.setText(u"txtPrintFont", QStringLiteral("20"));
        w.press(button);
        QCOMPARE(m_print.bodyTexts(), lines);
        const QList<Drawn> drawn = record().texts();
        // Title at the left edge and y 20, footer at 730, page number at x 300 beside it.
        QCOMPARE(QPoint(drawn[0].x, drawn[0].y), QPoint(left, 20));
        QCOMPARE(QPoint(drawn[1].x, drawn[1].y), QPoint(left, 730));
        QCOMPARE(QPoint(drawn[2].x, drawn[2].y), QPoint(300, 730));
        // The body lines use backcolor, the stored text colour.
        QCOMPARE(drawn[2].color, QColor(0xAA0000)); // the page number in the title colour
        const Drawn first = drawn[3];
        QCOMPARE(QPoint(first.x, first.y), QPoint(left, 50));
        QCOMPARE(first.size, 10);
        QCOMPARE(first.color, QColor(0x0000AA));
        QCOMPARE(first.typeface == QStringLiteral("DejaVu Serif"), !defaultFace);
        for (const Drawn &d : drawn)
            QCOMPARE(d.typeface, first.typeface);
        // Grid lines are double spaced: two line heights apart.
        QCOMPARE(drawn[4].y - drawn[3].y, 2 * first.height);
        QCOMPARE(w.text(u"txtP"), QStringLiteral("1"));
    }

    // 25 lines to a column, four columns to a page; after 100 lines a new page
    // with its frame only.
    void gridColumnsAndPages_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pages");
        // 26 lines reach the second column; 101 reach a second page.
        QTest::newRow("25") << 25 << 1;
        QTest::newRow("26") << 26 << 1;
        QTest::newRow("100") << 100 << 2;
        QTest::newRow("101") << 101 << 2;
    }
    void gridColumnsAndPages()
    {
        QFETCH(int, count);
        QFETCH(int, pages);
        frmBuild &w = open(testing::circuitsBank(count));
        w.press(u"cmdAnswerSheet");
        QCOMPARE(record().pages, pages);
        // Drops the title at y 20 and the footer and page number at 730, keeping only grid lines.
        const QList<Drawn> lines = [&] {
            QList<Drawn> out;
            for (const Drawn &d : record().texts())
                if (d.y != 20 && d.y != 730)
                    out.append(d);
            return out;
        }();
        QCOMPARE(lines.size(), count);
        const int width = 576 / 4;
        if (count >= 26)
            QCOMPARE(QPoint(lines[25].x, lines[25].y), QPoint(30 + width, 50));
        if (count >= 100) {
            QCOMPARE(QPoint(lines[99].x, lines[99].page), QPoint(30 + 3 * width, 1));
            // Page 2 holds its three frame items plus the lines after 100, and its number is 2.
            QCOMPARE(record().onPage(2).size(), 3 + (count - 100));
            QCOMPARE(record().onPage(2)[2].text, QStringLiteral("2"));
        }
        if (count == 101)
            QCOMPARE(QPoint(lines[100].x, lines[100].y), QPoint(30, 50));
    }

    // ---- Every line on the page, on every paper ----

    // On Letter and A4, upright and in landscape, every printout of the set
    // keeps every line within the printable area: each question or answer
    // once and in order, the footer and page number on every page, and no
    // line over the footer. Upright pages keep the footer at 730.
    void everyLineOnThePage_data()
    {
        QTest::addColumn<QString>("printout");
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("orientation");
        // Six printouts on two papers and two orientations give 24 rows.
        for (const char *printout :
             {"cmdBuild", "cmdAnswers", "cmdAnswerSheet", "cmdCorrection", "cmdPrintPictures", "cmdFlash1"})
            for (const auto &[paper, paperName] :
                 {std::pair{QPageSize::Letter, "Letter"}, {QPageSize::A4, "A4"}})
                for (const auto &[orientation, name] :
                     {std::pair{QPageLayout::Portrait, "upright"}, {QPageLayout::Landscape, "landscape"}})
                    QTest::addRow("%s, %s %s", printout, paperName, name)
                        << printout << int(paper) << int(orientation);
    }
    void everyLineOnThePage()
    {
        QFETCH(QString, printout);
        QFETCH(int, paper);
        QFETCH(int, orientation);
        // 130 questions give every printout more than one page; the grids pass 100 lines.
        constexpr int count = 130;
        constexpr double margin = 18;
        // Chosen before the window opens, so the job prints on this paper.
        m_print.usePaper(QPageSize::PageSizeId(paper), QPageLayout::Orientation(orientation));
        frmBuild &w = open(testing::circuitsBank(count));
        // A test option must be chosen for cmdBuild to print.
        if (printout == QLatin1String("cmdBuild"))
            QTest::mouseClick(w.ctl<QAbstractButton>(u"optNoAnswers"), Qt::LeftButton);
        w.press(printout);
        QCOMPARE(m_print.printing().jobs.size(), 1);
        const bool cards = printout == QLatin1String("cmdFlash1");

        const QList<testing::PdfPage> pages = testing::pdfWords(m_print.file());
        QCOMPARE(pages.size(), record().pages);
        QList<int> numbers;
        static const QRegularExpression numbered(QStringLiteral("^(\\d+)\\)$"));
        for (int p = 0; p < pages.size(); ++p) {
            const testing::PdfPage &page = pages[p];
            QVERIFY(page.width > 0 && page.height > 0);
            // Orientation is read from each PDF page's size.
            QVERIFY(orientation == QPageLayout::Landscape ? page.width > page.height
                                                          : page.width < page.height);
            // Footer top is the top of the first of the two footer words; a page with no footer
            // keeps the page height.
            double footer = page.height;
            for (int i = 0; i + 1 < page.words.size(); ++i)
                if (page.words[i].text == QLatin1String("Tessarine") &&
                    page.words[i + 1].text == QLatin1String("Software"))
                    footer = page.words[i].top;
            // Flash cards print no footer, so only the other printouts must have one.
            if (!cards)
                QVERIFY2(footer < page.height, qPrintable(QStringLiteral("no footer on page %1").arg(p + 1)));
            for (int i = 0; i < page.words.size(); ++i) {
                const testing::PdfWord &word = page.words[i];
                const QString where =
                    QStringLiteral("page %1: %2 at %3").arg(p + 1).arg(word.text).arg(word.top);
                // Each word must lie within the margin of 18 from the top and bottom edge, with
                // half a point of slack.
                QVERIFY2(word.top >= margin - 0.5 && word.bottom <= page.height - margin + 0.5,
                         qPrintable(where));
                // No word may straddle the footer's top line.
                QVERIFY2(word.top >= footer - 0.5 || word.bottom <= footer + 0.5, qPrintable(where));
                // Cards are numbered by the word after "Question"; other printouts by words such
                // as "12)".
                if (cards) {
                    if (word.text == QLatin1String("Question") && i + 1 < page.words.size())
                        numbers.append(page.words[i + 1].text.toInt());
                } else if (const auto m = numbered.match(word.text); m.hasMatch()) {
                    numbers.append(m.captured(1).toInt());
                }
            }
        }
        // A grid reads across its columns.
        if (printout.startsWith(QLatin1String("cmdAnswer")) || printout == QLatin1String("cmdCorrection"))
            std::sort(numbers.begin(), numbers.end());
        QList<int> expected;
        for (int k = 1; k <= count; ++k)
            expected.append(k);
        // Every question from 1 to 130 appears exactly once, in order for all but the grids.
        QCOMPARE(numbers, expected);
        if (cards)
            return;
        // The page numbers stand beside the footer; upright pages keep it where it always stood.
        for (int p = 1; p <= record().pages; ++p) {
            QList<Drawn> footer;
            for (const Drawn &d : record().onPage(p))
                if (d.kind == Drawn::Text && (d.text == QLatin1String("Tessarine Software") || d.x == 300))
                    footer.append(d);
            QCOMPARE(footer.size(), 2);
            QCOMPARE(footer[1].text, QString::number(p));
            QCOMPARE(footer[1].y, footer[0].y);
            if (orientation == QPageLayout::Portrait)
                QCOMPARE(footer[0].y, 730);
        }
    }

    // A long custom title wraps within the page, and every page's grid starts
    // below its last line, on upright and landscape pages alike.
    void gridsStartBelowAWrappedTitle_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("orientation");
        for (const char *button : {"cmdAnswers", "cmdAnswerSheet", "cmdCorrection"})
            for (const auto &[orientation, name] :
                 {std::pair{QPageLayout::Portrait, "upright"}, {QPageLayout::Landscape, "landscape"}})
                QTest::addRow("%s, %s", button, name) << button << int(orientation);
    }
    void gridsStartBelowAWrappedTitle()
    {
        QFETCH(QString, button);
        QFETCH(int, orientation);
        m_print.usePaper(QPageSize::Letter, QPageLayout::Orientation(orientation));
        frmBuild &w = open(testing::circuitsBank(120));
        // The click lands near the option's corner, inside its box.
        QTest::mouseClick(w.control(u"optCustomTitle"), Qt::LeftButton, {}, QPoint(5, 5));
        // Forty words, long enough to wrap over several lines.
        w.setText(u"txtTestTitle", QStringLiteral("Headline ").repeated(40).trimmed());
        w.press(button);
        QVERIFY(record().pages >= 2);
        for (int p = 1; p <= record().pages; ++p) {
            const QList<Drawn> drawn = record().onPage(p);
            // Taller than two title lines of 15.
            QVERIFY(drawn[0].height > 2 * 15);
            // Every grid line stands below the title, and the first one starts just under it.
            for (const Drawn &d : drawn.mid(3))
                QVERIFY2(d.y >= 20 + drawn[0].height,
                         qPrintable(QStringLiteral("%1 at %2").arg(d.text).arg(d.y)));
            if (drawn.size() > 3)
                QCOMPARE(drawn[3].y, 20 + drawn[0].height);
        }
        // In the PDF, the topmost word ending in ")" must start below the lowest title word.
        for (const testing::PdfPage &page : testing::pdfWords(m_print.file())) {
            double titleBottom = 0;
            double gridTop = page.height;
            for (const testing::PdfWord &word : page.words) {
                if (word.text == QLatin1String("Headline"))
                    titleBottom = qMax(titleBottom, word.bottom);
                else if (word.text.endsWith(QLatin1Char(')')))
                    gridTop = qMin(gridTop, word.top);
            }
            QVERIFY(titleBottom > 0);
            QVERIFY2(gridTop >= titleBottom,
                     qPrintable(QStringLiteral("%1 < %2").arg(gridTop).arg(titleBottom)));
        }
    }

    // ---- Test with pictures ----

    void picturesFitScaleOrStayOut()
    {
        // Five cases: a picture that fits, one too big, one not written, one named outside the
        // pictures folder and one that is not an image.
        bankgen::Bank bank = testing::circuitsBank(5);
        bank.questions[0].picture = QStringLiteral("small.png");
        bank.questions[1].picture = QStringLiteral("huge.png");
        bank.questions[2].picture = QStringLiteral("missing.png");
        bank.questions[3].picture = QStringLiteral("../outside.png");
        bank.questions[4].picture = QStringLiteral("broken.png");
        frmBuild &w = open(bank);
        writePicture(QDir(m_print.pictures()).filePath(QStringLiteral("small.png")), {120, 80});
        writePicture(QDir(m_print.pictures()).filePath(QStringLiteral("huge.png")), {2000, 4000});
        writePicture(QDir(m_print.program().folder()).filePath(QStringLiteral("outside.png")), {50, 50});
        // Written as plain text, so it cannot be read as a picture.
        QFile broken(QDir(m_print.pictures()).filePath(QStringLiteral("broken.png")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();
        w.press(u"cmdPrintPictures");

        QList<Drawn> pictures;
        for (const Drawn &d : record().drawn)
            if (d.kind == Drawn::Picture)
                pictures.append(d);
        // Only the fitting and the oversized pictures are drawn.
        QCOMPARE(pictures.size(), 2);
        // The small one keeps its 120 by 80 size at x 50.
        QCOMPARE(QSize(pictures[0].width, pictures[0].height), QSize(120, 80));
        QCOMPARE(pictures[0].x, 50);
        // Scaled to fit a fresh page with its question, aspect kept.
        QVERIFY(pictures[1].height < 730 - 50 && pictures[1].height > 400);
        QVERIFY(qAbs(pictures[1].width * 2 - pictures[1].height) <= 2);
        QCOMPARE(pictures[1].page, 2);
        QVERIFY(pictures[1].y + pictures[1].height <= 730);
        // Question 2 heads the page of its picture.
        QCOMPARE(record().onPage(2)[3].text, QStringLiteral("2) Question 2 of Circuits"));
        // Every item printed, with or without its picture.
        int items = 0;
        // All five questions print, with or without a picture.
        for (const QString &t : m_print.bodyTexts())
            items += t.contains(QLatin1String(") Question ")) ? 1 : 0;
        QCOMPARE(items, 5);
    }

    // A picture that cannot be printed is told once per printout, however many
    // of its questions name it; the items print without it.
    void missingPicturesAreToldOncePerPrintout_data()
    {
        QTest::addColumn<QStringList>("names"); // of the four questions
        QTest::addColumn<QString>("told");
        QTest::newRow("one, named twice") << QStringList{"gone.png", "here.png", "gone.png", ""}
                                          << "The picture \"gone.png\" was not printed: it is not in the "
                                             "Pictures folder or is not a picture.";
        QTest::newRow("several")
            << QStringList{"gone.png", "here.png", "gone.png", "../outside.png"}
            << "The pictures \"gone.png\", \"../outside.png\" were not printed: they are "
               "not in the Pictures folder or are not pictures.";
    }
    void missingPicturesAreToldOncePerPrintout()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, told);
        bankgen::Bank bank = testing::circuitsBank(4);
        for (int i = 0; i < 4; ++i)
            bank.questions[i].picture = names[i];
        frmBuild &w = open(bank);
        writePicture(QDir(m_print.pictures()).filePath(QStringLiteral("here.png")), {40, 40});
        writePicture(QDir(m_print.program().folder()).filePath(QStringLiteral("outside.png")), {40, 40});
        w.press(u"cmdPrintPictures");
        // Printed twice, to show the notice comes once per printout even though gone.png is named
        // twice.
        w.press(u"cmdPrintPictures");
        // One notice each time, the same text both times.
        QCOMPARE(m_doubles.dialogs->notices, (QStringList{told, told}));
        QCOMPARE(m_print.printing().jobs.size(), 2);
        int pictures = 0;
        // In the second job only here.png is drawn.
        for (const Drawn &d : record().drawn)
            pictures += d.kind == Drawn::Picture ? 1 : 0;
        QCOMPARE(pictures, 1);
    }

    void picturePagesTakeTheChapterOfTheirFirstQuestion()
    {
        bankgen::Bank bank = testing::circuitsBank(2);
        bank.questions[0].picture = QStringLiteral("tall.png");
        bank.questions[1].picture = QStringLiteral("tall.png");
        // Index 3 is the question the trailing comment names.
        bank.questions[5 - 4 + 2].picture = QStringLiteral("tall.png"); // Road Signs 1
        // Opened on the whole bank; each of the three tall pictures ends on its own page.
        frmBuild &w = open(bank, QStringLiteral("All"));
        writePicture(QDir(m_print.pictures()).filePath(QStringLiteral("tall.png")), {100, 500});
        w.setText(u"txtTestTitle", QStringLiteral("Everything"));
        w.press(u"cmdPrintPictures");
        QCOMPARE(record().pages, 3);
        // The first page keeps the typed title; later pages take the chapter of their first
        // question.
        QCOMPARE(record().onPage(1)[0].text, QStringLiteral("Everything"));
        QCOMPARE(record().onPage(2)[0].text, QStringLiteral("Circuits"));
        QCOMPARE(record().onPage(3)[0].text, QStringLiteral("Road Signs"));
        QCOMPARE(record().onPage(3)[2].text, QStringLiteral("3"));
        // The study window's txtN shows 4.
        QCOMPARE(m_print.study().text(u"txtN"), QStringLiteral("4"));
    }

    // ---- Flash cards ----

    void flashCardSlotsOnBothSides_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pages");
        QTest::newRow("five cards") << 5 << 2;
        // Four cards fill one sheet, yet the printout still has two pages.
        QTest::newRow("four cards, then a blank page") << 4 << 2;
    }
    void flashCardSlotsOnBothSides()
    {
        QFETCH(int, count);
        QFETCH(int, pages);
        bankgen::Bank bank = testing::circuitsBank(count);
        // A lowercase "b" is read as option B for the back.
        bank.questions[1].answer = QStringLiteral("b");
        frmBuild &w = open(bank);
        // The study window is moved, but the cards still start at question 1.
        showQuestion(2);
        w.press(u"cmdFlash1");
        const QList<Drawn> fronts = record().texts();
        QCOMPARE(record().pages, pages);
        w.press(u"cmdFlash2");
        const QList<Drawn> backs = record().texts();
        QCOMPARE(record().pages, pages);
        QCOMPARE(fronts.size(), count);
        QCOMPARE(backs.size(), count);
        for (int k = 0; k < count; ++k) {
            // Four slots per page: card k sits at x 150, y 75 + (k % 4) * 175, so the fifth card
            // (k = 4) is back at y 75 on page 2.
            const QPoint slot(150, 75 + (k % 4) * 175);
            QCOMPARE(QPoint(fronts[k].x, fronts[k].y), slot);
            QCOMPARE(QPoint(backs[k].x, backs[k].y), slot);
            QCOMPARE(fronts[k].page, k / 4 + 1);
            QCOMPARE(backs[k].page, fronts[k].page);
            QCOMPARE(fronts[k].width, 288);
            QCOMPARE(fronts[k].text, QStringLiteral("Question %1 of Circuits").arg(k + 1));
            const QString letter = QString("ABCD").at(k % 4);
            // The back of card k is the text of its answer option.
            QCOMPARE(backs[k].text, letter + QStringLiteral(" %1 of Circuits").arg(k + 1));
        }
    }

    // A card taller than its slot is set smaller, then cut at a line, never
    // reaching the next card; an answer that names no option leaves the back empty.
    void cardsStayInTheirSlots()
    {
        bankgen::Bank bank = testing::circuitsBank(3);
        // 120 words must shrink below 14 but fit; 2000 words reach the smallest size 6 and are
        // cut; answer "Q" names no option.
        bank.questions[0].question = QStringLiteral("word ").repeated(120);
        bank.questions[1].question = QStringLiteral("word ").repeated(2000);
        bank.questions[2].answer = QStringLiteral("Q");
        frmBuild &w = open(bank);
        w.setText(u"txtPrintFont", QStringLiteral("14"));
        w.press(u"cmdFlash1");
        const QList<Drawn> fronts = record().texts();
        QVERIFY(fronts[0].size < 14 && fronts[0].size >= 6);
        QVERIFY(fronts[0].height <= 175);
        QVERIFY(fronts[0].text.count(QLatin1String("word")) == 120);
        QCOMPARE(fronts[1].size, 6);
        QVERIFY(fronts[1].height <= 175);
        // The cut card keeps its slot at 75 + 175 = 250.
        QCOMPARE(fronts[1].y, 250);
        // A card that fits keeps the typed size 14.
        QCOMPARE(fronts[2].size, 14);
        w.press(u"cmdFlash2");
        QCOMPARE(record().texts()[2].text, QString());
    }

    // A card that does not fit its slot even at the smallest size is cut at a
    // line and ends with "…": the slot keeps its place, the mark stays within
    // it, and what is printed is the beginning of the card's text.
    void cutCardsEndWithAMark_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("slot");
        QStringList lines;
        for (int i = 1; i <= 200; ++i)
            lines.append(QStringLiteral("line %1").arg(i));
        QTest::newRow("many words") << QStringLiteral("word ").repeated(2000) << 1;
        QTest::newRow("one endless word") << QString(6000, QLatin1Char('x')) << 2;
        // Lines joined with carriage return (13), as the bank stores line breaks.
        QTest::newRow("many short lines") << lines.join(QChar(13)) << 3;
        // Slot 4 starts at 75 + 3 * 175 = 600, so its room is 756 - 600 = 156, less than the 175
        // of the other slots.
        QTest::newRow("last slot, shorter on the page") << QStringLiteral("word ").repeated(2000) << 4;
    }
    void cutCardsEndWithAMark()
    {
        QFETCH(QString, text);
        QFETCH(int, slot);
        bankgen::Bank bank = testing::circuitsBank(4);
        bankgen::Question &q = bank.questions[slot - 1];
        // Question and options all hold the long text, so both sides are cut.
        q.question = q.a = q.b = q.c = q.d = text;
        frmBuild &w = open(bank);
        for (QStringView side : {u"cmdFlash1", u"cmdFlash2"}) {
            w.press(side);
            const QList<Drawn> cards = record().texts();
            QCOMPARE(cards.size(), 4);
            for (int k = 0; k < 4; ++k)
                QCOMPARE(QPoint(cards[k].x, cards[k].y), QPoint(150, 75 + k * 175));
            const Drawn &cut = cards[slot - 1];
            QCOMPARE(cut.size, 6);
            // The cut card stays within its slot, or within the room left on the page for the last
            // slot.
            QVERIFY2(cut.height <= qMin(175, 756 - cut.y), qPrintable(QString::number(cut.height)));
            QVERIFY(cut.text.endsWith(QStringLiteral("\u2026")));
            // Line breaks aside, the card shows the text's beginning.
            const auto unbroken = [](QString t) {
                return t.remove(QRegularExpression(QStringLiteral("\\s")));
            };
            const QString shown = unbroken(cut.text.chopped(1));
            // More than 100 characters printed, so the cut happens at the smallest size and not
            // much earlier.
            QVERIFY(shown.size() > 100);
            QVERIFY2(unbroken(text).startsWith(shown), qPrintable(shown.right(40)));
            // Only the cut card carries the mark.
            for (int k = 0; k < 4; ++k)
                if (k != slot - 1)
                    QVERIFY(!cards[k].text.contains(QStringLiteral("\u2026")));
        }
    }

    void helpSpeaksTheDirectionsAndStopEndsThem()
    {
        frmBuild &w = open(testing::circuitsBank(1));
        // Help queues five utterances without interrupting and turns its label to Stop.
        QTest::mouseClick(w.ctl<QAbstractButton>(u"cmdRead"), Qt::LeftButton);
        QCOMPARE(w.text(u"cmdRead"), QStringLiteral("Stop"));
        const auto &said = m_doubles.speech->utterances;
        QCOMPARE(said.size(), 5);
        for (const auto &u : said)
            QVERIFY(!u.interrupt);
        QVERIFY(said[0].text.startsWith(QLatin1String("When making flashcards it is important")));
        QVERIFY(said[0].text.contains(QLatin1String("for you.  Its simply reads")));
        QCOMPARE(said[2].text,
                 QStringLiteral(" Place the next sheet in the stack on top of the sheet on the table.  "
                                "Repeat this until all the sheets are on the table."));
        QCOMPARE(
            said[3].text,
            QStringLiteral("The paper should now placed back into the print in the correct orientation."));
        QCOMPARE(said[4].text, QStringLiteral("Print side two.  You paper should be in the correct order."));
        // A second press speaks one space with interrupt set, ending the directions, and the label
        // returns to Help.
        QTest::mouseClick(w.ctl<QAbstractButton>(u"cmdRead"), Qt::LeftButton);
        QCOMPARE(w.text(u"cmdRead"), QStringLiteral("Help"));
        QCOMPARE(said.size(), 6);
        QCOMPARE(said[5].text, QStringLiteral(" "));
        QVERIFY(said[5].interrupt);
    }
};

STUDIARY_TEST_MAIN(TestPrintouts)
#include "test_printouts.moc"

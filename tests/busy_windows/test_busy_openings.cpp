// Windows and actions that open a connection of their own after the start,
// met by a bank another program holds wholly (nobody may even read it): each
// waits as a read waits, then says the bank is busy and does not open; the
// program and the study visit go on, and the same click opens the window once
// the bank is free.

#include "app/database_guard.h"
#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "data/database.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "printing/frm_build.h"
#include "study/frm_input.h"
#include "study/frm_main.h"
#include "support/busy_bank.h"
#include "support/program_fixture.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/window_test.h"
#include "terminology/frm_terms.h"
#include "terminology/frm_vocab.h"

#include <QAction>

using namespace platform;

namespace {

const QString kBusy =
    QStringLiteral(" could not be opened: Another program is using the question bank QVR1D.rsd; please try "
                   "again in a moment.");

// What the study visit shows: the question, its place and the counters.
const char16_t *const kVisit[] = {u"txtQuestion",  u"txtSet",   u"txtCount",  u"txtCorrect",
                                  u"txtIncorrect", u"txtScore", u"txtCount1", u"lblX"};

QStringList visit(const Form &study)
{
    QStringList shown;
    for (const char16_t *field : kVisit)
        shown << study.text(field);
    return shown;
}

} // namespace

class TestBusyOpenings : public testing::WindowTest
{
    Q_OBJECT

public:
    TestBusyOpenings() : WindowTest(testing::ProgramFixture::OtherPictures::OnePerName) {}

private:
    testing::BusyBank m_busy;
    int m_openWait = 0;

    QStringList notices() const { return m_doubles.dialogs->notices; }

    // The window each road starts from, made while the bank is free.
    Form &startFrom(const QString &from)
    {
        m_program.makeProgramFolder(bankgen::sampleBank());
        frmContents &contents = form<frmContents>();
        contents.show();
        if (from == QLatin1String("study")) {
            testing::studyChapter(contents, QStringLiteral("Ohm's Law"));
            frmMain &study = form<frmMain>();
            // An answer given and counted, so the visit has counters to lose.
            testing::clickRadio(study, testing::wrongLetter(study.text(u"txtAnswer")));
            study.press(u"cmdAnswer2");
            return study;
        }
        if (from == QLatin1String("terms")) {
            QTest::mouseClick(contents.control(u"cmdTerms"), Qt::LeftButton);
            return form<frmTerms>();
        }
        return contents;
    }

    // The click (or menu choice) of the road.
    void take(const QString &road, Form &from)
    {
        if (road == QLatin1String("random test")) {
            // The prompt opens without a connection; its Ok opens one. A prompt
            // left open keeps the count typed into it.
            frmInput *prompt = existing<frmInput>();
            if (!prompt) {
                from.menuItem(u"RandomFromCurrent")->trigger();
                prompt = existing<frmInput>();
                QVERIFY(prompt);
                QTest::keyClicks(prompt->control(u"txtInput"), QStringLiteral("2"));
            }
            QTest::mouseClick(prompt->control(u"cmdOK"), Qt::LeftButton);
        } else if (road == QLatin1String("new chapter")) {
            if (!from.isControlEnabled(u"cmdSave")) {
                QTest::mouseClick(from.control(u"cmdNew"), Qt::LeftButton);
                QTest::keyClicks(from.control(u"txtNewChapter"), QStringLiteral("Magnetism"));
            }
            QTest::mouseClick(from.control(u"cmdSave"), Qt::LeftButton);
        } else {
            QTest::mouseClick(from.control(road), Qt::LeftButton);
        }
        QVERIFY(testing::settle());
    }

    // Whether the road's window (or its result) is there.
    bool opened(const QString &window)
    {
        if (window == QLatin1String("frmBuild"))
            return existing<frmBuild>() && existing<frmBuild>()->isVisible();
        if (window == QLatin1String("frmTerms"))
            return existing<frmTerms>() && existing<frmTerms>()->isVisible();
        if (window == QLatin1String("frmVocab"))
            return existing<frmVocab>() && existing<frmVocab>()->isVisible();
        if (window == QLatin1String("frmMain"))
            return existing<frmMain>() && existing<frmMain>()->isVisible();
        if (window == QLatin1String("random test"))
            return !existing<frmInput>() && existing<frmMain>()->text(u"txtCount") == QLatin1String("2");
        if (window == QLatin1String("chapter"))
            return m_program.cell("select count(*) from Chapters where Chapter = 'Magnetism'") == "1";
        return false;
    }

private slots:
    void init()
    {
        WindowTest::init();
        m_openWait = app::openWaitMs;
        app::openWaitMs = 20;
    }
    void cleanup()
    {
        m_busy.release();
        app::openWaitMs = m_openWait;
        WindowTest::cleanup();
    }

    void busyBankIsNeverFatal_data()
    {
        QTest::addColumn<QString>("from");   // the window the road starts in
        QTest::addColumn<QString>("road");   // the button clicked, or the action
        QTest::addColumn<QString>("window"); // what opens once the bank is free
        QTest::addColumn<QString>("said");
        QTest::newRow("study window, Print") << "study"
                                             << "cmdBuild"
                                             << "frmBuild"
                                             << "The print window" + kBusy;
        QTest::newRow("study window, Terminology") << "study"
                                                   << "cmdTerms"
                                                   << "frmTerms"
                                                   << "The terminology library" + kBusy;
        QTest::newRow("study window, random test prompt's Ok")
            << "study"
            << "random test"
            << "random test"
            << "The random test was not drawn: Another program is using the question bank QVR1D.rsd; please "
               "try again in a moment.";
        QTest::newRow("table of contents, Terminology") << "contents"
                                                        << "cmdTerms"
                                                        << "frmTerms"
                                                        << "The terminology library" + kBusy;
        QTest::newRow("table of contents, Load Chapter") << "contents"
                                                         << "cmdLoadChapter"
                                                         << "frmMain"
                                                         << "The study window" + kBusy;
        QTest::newRow("table of contents, chapter Save")
            << "contents"
            << "new chapter"
            << "chapter"
            << "The new chapter Magnetism was not stored: Another program is using the question bank "
               "QVR1D.rsd; please try again in a moment.";
        QTest::newRow("terminology library, Create Custom Test") << "terms"
                                                                 << "cmdCreate"
                                                                 << "frmVocab"
                                                                 << "The vocabulary test builder" + kBusy;
    }
    void busyBankIsNeverFatal()
    {
        QFETCH(QString, from);
        QFETCH(QString, road);
        QFETCH(QString, window);
        QFETCH(QString, said);
        Form &start = startFrom(from);
        if (from == QLatin1String("contents") && road == QLatin1String("cmdLoadChapter"))
            testing::chooseChapter(start, QStringLiteral("Ohm's Law"));
        frmMain *study = existing<frmMain>();
        const QStringList shown = study ? visit(*study) : QStringList{};
        const QStringList chapters = m_program.rows("select Chapter from Chapters order by ID");
        QCOMPARE(notices(), QStringList{});

        auto *connection = from == QLatin1String("study")   ? &form<frmMain>().QVR1D
                           : from == QLatin1String("terms") ? &form<frmTerms>().QVR1D
                                                            : &form<frmContents>().QVR1D;
        QVERIFY(m_busy.hold(m_program.bankFile(), *connection, testing::BusyBank::Lock::Exclusive));
        take(road, start);

        QCOMPARE(notices(), QStringList{said});
        QCOMPARE(m_program.quits(), QList<int>{});
        QVERIFY(!opened(window));
        QVERIFY(start.isVisible());
        if (study) {
            QCOMPARE(existing<frmMain>(), study);
            QCOMPARE(visit(*study), shown);
            QVERIFY(study->isControlEnabled(u"cmdNext"));
        }

        // The same click once the bank is free: what the student typed was kept for it.
        m_busy.release();
        take(road, start);
        QCOMPARE(notices(), QStringList{said});
        QVERIFY(opened(window));
        QCOMPARE(m_program.quits(), QList<int>{});
        if (window != QLatin1String("chapter"))
            QCOMPARE(m_program.rows("select Chapter from Chapters order by ID"), chapters);
    }

    // Load All Chapters beside an open study window, the bank held: the statistics
    // and the questions are refused alike, and the student hears of it once. The
    // window keeps its visit; with typing waiting there it is only brought forward.
    void loadAllOnAHeldBankTellsOnce_data()
    {
        QTest::addColumn<bool>("typingWaits");
        QTest::addColumn<QString>("said");
        QTest::newRow("visit open") << false << "The questions could not be read: ";
        QTest::newRow("typing waits") << true << "The statistics of All could not be read: ";
    }
    void loadAllOnAHeldBankTellsOnce()
    {
        QFETCH(bool, typingWaits);
        QFETCH(QString, said);
        frmMain &study = static_cast<frmMain &>(startFrom(QStringLiteral("study")));
        if (typingWaits) {
            study.menuItem(u"QuestionsUnlockQuestions")->trigger();
            QTest::mouseClick(study.control(u"txtQuestion"), Qt::LeftButton);
            QTest::keyClicks(study.control(u"txtQuestion"), QStringLiteral(" kept"));
            QVERIFY(study.storedEditPending());
        }
        const QStringList shown = visit(study);
        frmContents &contents = form<frmContents>();
        contents.show();
        QVERIFY(QTest::qWaitForWindowExposed(&contents));
        QCOMPARE(notices(), QStringList{});

        QVERIFY(m_busy.hold(m_program.bankFile(), contents.QVR1D, testing::BusyBank::Lock::Exclusive));
        QTest::mouseClick(contents.control(u"cmdLoadAll"), Qt::LeftButton);
        QVERIFY(testing::settle());

        QVERIFY2(notices().size() == 1, qPrintable(notices().join(QLatin1Char('\n'))));
        QVERIFY2(notices()[0].startsWith(said), qPrintable(notices()[0]));
        QCOMPARE(existing<frmMain>(), &study);
        QVERIFY(study.isVisible());
        QCOMPARE(visit(study), shown);
        QCOMPARE(m_program.quits(), QList<int>{});
        if (!typingWaits) {
            // The statistics box says what was refused.
            QVERIFY(contents.isVisible());
            QVERIFY2(contents.text(u"staCount").contains(QLatin1String("could not be read")),
                     qPrintable(contents.text(u"staCount")));

            // Once the bank is free the same click loads the whole bank.
            m_busy.release();
            QTest::mouseClick(contents.control(u"cmdLoadAll"), Qt::LeftButton);
            QVERIFY(testing::settle());
            QCOMPARE(notices().size(), 1);
            QVERIFY(existing<frmMain>() && existing<frmMain>()->isVisible());
            QCOMPARE(existing<frmMain>()->text(u"txtK"), QStringLiteral("All"));
        }
    }
};

STUDIARY_TEST_MAIN(TestBusyOpenings)
#include "test_busy_openings.moc"

/*
 * Qt Test class that drives the print window (frmBuild) as a user would, covering its declared
 * controls, the settings it loads when it opens, the test options and the Build button, the title
 * choices, the colour swatches, the typeface and sizes, and its ways in and out. Before each slot,
 * init starts the print fixture and keeps the doubles it returns, and cleanup ends it. Tests open
 * the window on a bank made by circuitsBank(3), act on it, then read back both the screen and the
 * Settings1 row through cell(), so they check what was really written. The dialog double returns
 * colours queued into it, and a picker call with nothing queued is treated as cancelled. It also
 * records every notice, which lets tests count reports exactly.
 */
#include "bank/bank.h"
#include "data/database.h"
#include "data/settings_row.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "print_fixture.h"
#include "printing/build_controls.h"
#include "printing/frm_build.h"
#include "study/frm_main.h"
#include "support/busy_bank.h"
#include "support/declared_controls.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "terminology/frm_terms.h"
#include "terminology/frm_vocab.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTextEdit>

using namespace platform;

class TestPrintWindow : public QObject
{
    Q_OBJECT

    testing::PrintFixture m_print;
    // Reassigned in init() from m_print.begin() before every slot; tests queue picker answers into
    // its dialogs and read recorded notices, prompts and font lists back from it.
    testing::Doubles m_doubles{};
    // Expected declaration of every control, built once in initTestCase from
    // printing::buildControls() and shared by the declaration tests.
    QList<testing::ExpectedControl> m_expected;

    // Opens the window on a fresh three-question bank; "all" in any case opens it on the whole
    // bank, as the opening test's data rows show.
    frmBuild &open(const QString &chapter = QStringLiteral("Circuits"))
    {
        return m_print.open(testing::circuitsBank(3), chapter);
    }
    // Runs one query against the program's bank and returns its single value as text, so tests see
    // the stored value and not what the screen shows.
    QString cell(const QString &sql) { return m_print.program().cell(sql); }
    // The column name is pasted into the SQL text, so callers pass only known Settings1 columns.
    QString setting(const char *column)
    {
        return cell(QStringLiteral("select %1 from Settings1").arg(QLatin1String(column)));
    }
    // Clicks the option with the mouse, as the student does, so any handler tied to the click runs
    // along with the change of check state.
    static void choose(frmBuild &w, QStringView option)
    {
        QTest::mouseClick(w.ctl<QAbstractButton>(option), Qt::LeftButton);
    }
    static QColor swatch(const frmBuild &w, QStringView name) { return w.ctl<ColorRect>(name)->fillColor(); }

private slots:
    // Runs once before every slot of the class; the picture install and the adjusted declarations
    // serve all tests.
    void initTestCase()
    {
        testing::ProgramFixture::installPictures(testing::ProgramFixture::OtherPictures::OnePerName);
        // The declaration leaves the pop-up menu without text, so the row the window adds at run
        // time is patched in here; without it the popFont row of controlStandsAsDeclared would
        // fail.
        m_expected = testing::expectedControls({printing::buildControls()});
        // The window gives the pop-up menu its one row when it completes its controls.
        for (testing::ExpectedControl &e : m_expected)
            if (e.name == QLatin1String("popFont"))
                e.text = QStringLiteral("Change Font");
    }
    void init() { m_doubles = m_print.begin(); }
    void cleanup() { m_print.end(); }

    // ---- Declarations ----

    void declaredFrameAndEveryBindingHandled()
    {
        // Built without going through the study window, so only what the declaration itself gives
        // is checked.
        frmBuild &w = formUnopened<frmBuild>();
        QCOMPARE(w.objectName(), QStringLiteral("frmBuild"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Tessarine Printing Center"));
        QCOMPARE(w.content()->size(), QSize(1280, 479));
        QVERIFY(w.isVisible());
        QVERIFY(w.backdrop());
        // An empty list means every handler the declaration names is connected to code.
        QCOMPARE(w.unboundHandlers(), QStringList());
        // Names and their order must match the declaration exactly; an added or dropped control
        // fails here before the per-control rows run.
        QCOMPARE(w.controlNames(), testing::controlNames(m_expected));
    }

    // One data row per expected control, so a failure names the control that differs.
    void controlStandsAsDeclared_data() { testing::addControlRows(m_expected); }
    void controlStandsAsDeclared()
    {
        QFETCH(int, row);
        testing::verifyControl(formUnopened<frmBuild>(), m_expected[row]);
    }

    // ---- Opening ----

    void opensWithTheSetsTitleAndTheStoredSettings_data()
    {
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("count");
        // Both rows use one bank from circuitsBank(3): three questions in Circuits and five in
        // all, so the count tells the chapter filter from the whole bank.
        QTest::newRow("a chapter") << "Circuits"
                                   << "Circuits"
                                   << "3";
        QTest::newRow("the whole bank, any case") << "all"
                                                  << "All Chapters"
                                                  << "5";
    }
    void opensWithTheSetsTitleAndTheStoredSettings()
    {
        QFETCH(QString, chapter);
        QFETCH(QString, title);
        QFETCH(QString, count);
        // Settings are written into the bank before it is opened: fontmain is the typeface,
        // fontbold the screen size shown in txtFontSize, and fontItal the print size shown in
        // txtPrintFont.
        bankgen::Bank bank = testing::circuitsBank(3);
        bank.settings.fontmain = QStringLiteral("DejaVu Serif");
        bank.settings.fontbold = QStringLiteral("14");
        bank.settings.fontItal = QStringLiteral("11");
        // fontColor fills the title swatch and backcolor the text swatch, as the checks below
        // show.
        bank.settings.fontColor = 0x102030;
        bank.settings.backcolor = 0x405060;
        frmBuild &w = m_print.open(bank, chapter);
        QCOMPARE(w.text(u"txtTestTitle"), title);
        QCOMPARE(w.text(u"txtFont"), QStringLiteral("DejaVu Serif"));
        QCOMPARE(w.text(u"txtFontSize"), QStringLiteral("14"));
        QCOMPARE(w.text(u"txtPrintFont"), QStringLiteral("11"));
        QCOMPARE(swatch(w, u"recTitleColor"), QColor(0x102030));
        QCOMPARE(swatch(w, u"recTextColor"), QColor(0x405060));
        QCOMPARE(w.text(u"txtCount"), count);
        // Build stays disabled until a test option is chosen, even though the default title option
        // is already checked.
        QVERIFY(!w.isControlEnabled(u"cmdBuild"));
        QVERIFY(w.ctl<QAbstractButton>(u"optDefaultTitle")->isChecked());
        QCOMPARE(w.ctl<ComboBox>(u"popFont")->itemText(0), QStringLiteral("Change Font"));
        // One fixed first row plus one row per face the dialog double offers.
        QCOMPARE(w.ctl<ComboBox>(u"popFont")->count(), 1 + m_doubles.dialogs->fonts.size());
        QCOMPARE(w.text(u"popFont"), QStringLiteral("Change Font"));
        // Opening stores nothing.
        QCOMPARE(setting("fontmain"), QStringLiteral("DejaVu Serif"));
    }

    // Without a settings row the window opens on the defaults, writes nothing and says so.
    void missingSettingsRowGivesDefaultsAndTellsEachChangeNotStored()
    {
        // Builds the program folder directly, then empties Settings1 before any window reads it.
        m_print.program().makeProgramFolder(testing::circuitsBank(3));
        {
            // The inner scope closes this connection before the window opens the same file.
            data::Database db;
            QVERIFY(db.open(m_print.program().folder() + QStringLiteral("/QVR1D.rsd")));
            QVERIFY(db.executeWithoutPremise(QStringLiteral("delete from Settings1")));
        }
        // Opened through the normal path, so the study window's own notice about the missing row
        // is recorded first.
        frmBuild &w = form<frmBuild>();
        QCOMPARE(w.text(u"txtFont"), QStringLiteral("System"));
        QCOMPARE(w.text(u"txtFontSize"), QStringLiteral("0"));
        QCOMPARE(w.text(u"txtPrintFont"), QStringLiteral("10"));
        QCOMPARE(swatch(w, u"recTitleColor"), QColor(Qt::black));
        QCOMPARE(swatch(w, u"recTextColor"), QColor(Qt::black));
        // Three actions that would each store settings: Change, Defaults and a title colour, with
        // red queued so the picker returns a colour.
        w.press(u"cmdChange");
        w.press(u"cmdRestore");
        m_doubles.dialogs->colors.enqueue(QColor(Qt::red));
        w.press(u"cmdTitleColor");
        // No action may insert a row in place of the missing one.
        QCOMPARE(cell(QStringLiteral("select count(*) from Settings1")), QStringLiteral("0"));
        // The study window it opened over said once that the row is missing; each
        // change that stored nothing says so.
        QCOMPARE(m_doubles.dialogs->notices.size(), 4);
        QVERIFY2(m_doubles.dialogs->notices[0].startsWith(QLatin1String(
                     "The settings could not be read: The question bank holds no settings row")),
                 qPrintable(m_doubles.dialogs->notices[0]));
        QCOMPARE(m_doubles.dialogs->notices.mid(1),
                 (QStringList{
                     "The typeface and sizes were not stored: " + QString::fromLatin1(data::kNoSettingsRow),
                     "The default typeface and sizes were not stored: " +
                         QString::fromLatin1(data::kNoSettingsRow),
                     "The title colour was not stored: " + QString::fromLatin1(data::kNoSettingsRow)}));
    }

    // ---- Test options and "Build Test " ----

    void eachOptionEnablesBuildTestAndBuildPrintsOnlyTheChosenTest()
    {
        // Any of the test options enables Build; here the notes-and-answers option is used first,
        // then a switch to no answers must drop both added lines.
        frmBuild &w = open();
        choose(w, u"optNotesAnswers");
        QVERIFY(w.isControlEnabled(u"cmdBuild"));
        QTest::mouseClick(w.ctl<QAbstractButton>(u"cmdBuild"), Qt::LeftButton);
        // The printing double counts each print dialog opened; one per Build click.
        QCOMPARE(m_print.printing().dialogs, 1);
        QVERIFY(m_print.bodyTexts().contains(QStringLiteral("Notes) ")));
        QVERIFY(m_print.bodyTexts().contains(QStringLiteral("Answer -->  A")));

        choose(w, u"optNoAnswers");
        QTest::mouseClick(w.ctl<QAbstractButton>(u"cmdBuild"), Qt::LeftButton);
        QCOMPARE(m_print.printing().dialogs, 2);
        // Joined so the check spans the whole body, not one exact line.
        QVERIFY(!m_print.bodyTexts().join(QLatin1Char('|')).contains(QLatin1String("Notes)")));
        QVERIFY(!m_print.bodyTexts().join(QLatin1Char('|')).contains(QLatin1String("Answer -->")));
        QVERIFY(w.isControlEnabled(u"cmdBuild"));
    }

    // ---- Title ----

    void titleOptions()
    {
        // Opened on the whole bank so the default title cannot simply equal the chapter the window
        // was opened with.
        frmBuild &w = open(QStringLiteral("All"));
        // The window is shown and activated so that keyboard focus can move into the title field
        // and be checked.
        w.show();
        w.activateWindow();
        choose(w, u"optCustomTitle");
        // Choosing a custom title clears the field and gives it focus, so typing goes straight in.
        QCOMPARE(w.text(u"txtTestTitle"), QString());
        QCOMPARE(w.focusWidget(), w.control(u"txtTestTitle"));
        QTest::keyClicks(w.control(u"txtTestTitle"), QStringLiteral("Quiz 1"));
        // Default: the chapter of the question the study window shows, not "All Chapters".
        choose(w, u"optDefaultTitle");
        QCOMPARE(w.text(u"txtTestTitle"), m_print.study().text(u"txtChapter"));
        QCOMPARE(w.text(u"txtTestTitle"), QStringLiteral("Circuits"));
    }

    // ---- Colours ----

    void colourSwatchesOpenThePickerOnBlackAndStoreTheChoice_data()
    {
        // title swatch maps to fontColor and text swatch to backcolor; the key row checks that
        // Space on the swatch acts like a click.
        QTest::addColumn<QString>("swatch");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<QString>("column");
        QTest::newRow("title colour, click") << "recTitleColor" << false << "fontColor";
        QTest::newRow("text colour, click") << "recTextColor" << false << "backcolor";
        QTest::newRow("text colour, key") << "recTextColor" << true << "backcolor";
    }
    void colourSwatchesOpenThePickerOnBlackAndStoreTheChoice()
    {
        QFETCH(QString, swatch);
        QFETCH(bool, byKey);
        QFETCH(QString, column);
        frmBuild &w = open();
        // The stored value before any action, for the cancelled case to compare against.
        const QString stored = setting(column.toLatin1().constData());
        // One action, by mouse or by Space, repeated for the cancelled and the accepted pick.
        auto act = [&] {
            QWidget *rect = w.control(swatch);
            if (byKey)
                QTest::keyClick(rect, Qt::Key_Space);
            else
                QTest::mouseClick(rect, Qt::LeftButton);
        };
        // Cancelled: nothing changes.
        const QColor before = this->swatch(w, swatch);
        // Nothing is queued, so the picker double returns no colour; the prompt is still recorded
        // once.
        act();
        QCOMPARE(m_doubles.dialogs->colorPrompts, QStringList{QStringLiteral("Choose a color")});
        QCOMPARE(this->swatch(w, swatch), before);
        QCOMPARE(setting(column.toLatin1().constData()), stored);

        // Stored as a decimal number: 0x12, 0x34, 0x56 give 0x123456, which is stored as 1193046.
        m_doubles.dialogs->colors.enqueue(QColor(0x12, 0x34, 0x56));
        act();
        QCOMPARE(this->swatch(w, swatch), QColor(0x12, 0x34, 0x56));
        QCOMPARE(setting(column.toLatin1().constData()), QString::number(0x123456));
    }

    // A setting the busy bank could not take is reported, whether the bank
    // refused the write or already the read of the settings row; what was
    // chosen or typed stays on screen, and the same action stores it once the
    // bank is free.
    void busyBankReportsWhatWasNotStored_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("lock");
        QTest::addColumn<QString>("what");
        // Each row runs twice, once per lock kind, so every action is checked both when the bank
        // refuses the write and when it refuses the settings read before it.
        QTest::addColumn<QString>("shown");  // fontmain|fontbold|fontItal on screen after the refusal
        QTest::addColumn<QString>("stored"); // fontColor|backcolor|fontmain|fontbold|fontItal once stored
        // Blue is 0x0000FF, stored as the text 255, so the title-colour row expects
        // 255|0|System|13|17 once stored.
        const QString blue = QString::number(0x0000FF);
        const auto write = int(testing::BusyBank::Lock::Write);
        const auto exclusive = int(testing::BusyBank::Lock::Exclusive);
        for (const auto &[lock, name] :
             {std::pair{write, "write lock"}, std::pair{exclusive, "read refused"}}) {
            // Row names combine action and lock, for example "Change, write lock".
            auto row = [&name](const char *action) -> QTestData & {
                return QTest::addRow("%s, %s", action, name);
            };
            row("title colour") << "recTitleColor" << lock << "The title colour was"
                                << "System|13|17" << blue + "|0|System|13|17";
            row("text colour") << "recTextColor" << lock << "The text colour was"
                               << "System|13|17"
                               << "0|" + blue + "|System|13|17";
            // Change stores what was typed, so its shown and stored values carry the 19 typed just
            // before the bank is taken.
            row("Change") << "cmdChange" << lock << "The typeface and sizes were"
                          << "System|13|19"
                          << "0|0|System|13|19";
            // Defaults refused leaves the typed sizes on screen; once stored, the screen size
            // becomes 0 and the print size 10.
            row("Defaults") << "cmdRestore" << lock << "The default typeface and sizes were"
                            << "System|13|17"
                            << "0|0|System|0|10";
            // The menu shows the face chosen on the refused try; the second try picks another
            // face, and only that one reaches the bank.
            row("typeface menu") << "popFont" << lock << "The typeface was"
                                 << "DejaVu Serif|13|17"
                                 << "0|0|DejaVu Sans|13|17";
        }
    }
    void busyBankReportsWhatWasNotStored()
    {
        QFETCH(QString, action);
        QFETCH(int, lock);
        QFETCH(QString, what);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        frmBuild &w = open();
        // Sizes 13 and 17 are typed and stored with Change, so every row starts from the known
        // stored row 0|0|System|13|17 checked below.
        w.setText(u"txtFontSize", QStringLiteral("13"));
        w.setText(u"txtPrintFont", QStringLiteral("17"));
        QTest::mouseClick(w.ctl<QAbstractButton>(u"cmdChange"), Qt::LeftButton);
        // Column order matches the stored column of the data rows.
        const auto settings = [this] {
            return QStringList{setting("fontColor"), setting("backcolor"), setting("fontmain"),
                               setting("fontbold"), setting("fontItal")}
                .join(u'|');
        };
        const auto fields = [&w] {
            return QStringList{w.text(u"txtFont"), w.text(u"txtFontSize"), w.text(u"txtPrintFont")}.join(
                u'|');
        };
        // The typeface menu chooses another face on the second try, so that it changes again.
        const auto act = [&](const QString &face) {
            // The menu changes through its index, a swatch is clicked as a plain widget, and the
            // buttons are clicked as buttons.
            if (action == QLatin1String("popFont")) {
                auto *pop = w.ctl<ComboBox>(u"popFont");
                pop->setCurrentIndex(pop->findText(face));
            } else if (action.startsWith(QLatin1String("rec"))) {
                QTest::mouseClick(w.control(action), Qt::LeftButton);
            } else {
                QTest::mouseClick(w.ctl<QAbstractButton>(action), Qt::LeftButton);
            }
        };
        const QString before = settings();
        QCOMPARE(before, QStringLiteral("0|0|System|13|17"));
        // Typed after the baseline is stored, so a refused Change can be seen to keep 19 on screen
        // while the bank still holds 17.
        if (action == QLatin1String("cmdChange"))
            w.setText(u"txtPrintFont", QStringLiteral("19"));
        testing::BusyBank busy;
        // The lock is held against the program's bank file; while it is held, the action must
        // report one notice and store nothing.
        QVERIFY(busy.hold(m_print.program().bankFile(), w.QVR1D, testing::BusyBank::Lock(lock)));
        m_doubles.dialogs->colors.enqueue(QColor(Qt::blue));
        act(QStringLiteral("DejaVu Serif"));
        // Exactly one notice, beginning with the action's own words and the locked-database
        // reason.
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QVERIFY2(m_doubles.dialogs->notices[0].startsWith(what +
                                                          QStringLiteral(" not stored: database is locked")),
                 qPrintable(m_doubles.dialogs->notices[0]));
        // Released before reading, so settings() can read the row the refusal left.
        busy.release();
        QCOMPARE(settings(), before);
        QCOMPARE(fields(), shown);
        // Only the swatch the action picked turns blue; the other stays black.
        QCOMPARE(swatch(w, u"recTitleColor"),
                 action == "recTitleColor" ? QColor(Qt::blue) : QColor(Qt::black));
        QCOMPARE(swatch(w, u"recTextColor"), action == "recTextColor" ? QColor(Qt::blue) : QColor(Qt::black));

        // With the bank free, the same action stores and adds no further notice.
        m_doubles.dialogs->colors.enqueue(QColor(Qt::blue));
        act(QStringLiteral("DejaVu Sans"));
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QCOMPARE(settings(), stored);
    }

    // ---- Typeface and sizes ----

    void typefaceChoiceStoresTypefaceAndScreenSizeOnly()
    {
        frmBuild &w = open();
        w.setText(u"txtFontSize", QStringLiteral("13"));
        w.setText(u"txtPrintFont", QStringLiteral("17"));
        // Choosing from the menu writes the typeface and the screen size at once; the print size
        // keeps its stored 10 although 17 is typed.
        auto *pop = w.ctl<ComboBox>(u"popFont");
        pop->setCurrentIndex(pop->findText(QStringLiteral("DejaVu Serif")));
        QCOMPARE(w.text(u"txtFont"), QStringLiteral("DejaVu Serif"));
        QCOMPARE(setting("fontmain"), QStringLiteral("DejaVu Serif"));
        QCOMPARE(setting("fontbold"), QStringLiteral("13"));
        QCOMPARE(setting("fontItal"), QStringLiteral("10"));
        // The first row is a choice too, and its text is what is stored.
        pop->setCurrentIndex(0);
        QCOMPARE(setting("fontmain"), QStringLiteral("Change Font"));
    }

    void changeStoresAllThreeAsTypedAndDefaultsRestoreThem()
    {
        frmBuild &w = open();
        // A red title colour is set first so that Defaults can be seen to leave colours alone.
        m_doubles.dialogs->colors.enqueue(QColor(Qt::red));
        w.press(u"cmdTitleColor");
        // Values are stored exactly as typed, trailing space and letters included, with no check
        // on the sizes.
        w.setText(u"txtFont", QStringLiteral("DejaVu Sans "));
        w.setText(u"txtFontSize", QStringLiteral("abc"));
        w.setText(u"txtPrintFont", QStringLiteral("12"));
        QTest::mouseClick(w.ctl<QAbstractButton>(u"cmdChange"), Qt::LeftButton);
        QCOMPARE(setting("fontmain"), QStringLiteral("DejaVu Sans "));
        QCOMPARE(setting("fontbold"), QStringLiteral("abc"));
        QCOMPARE(setting("fontItal"), QStringLiteral("12"));

        // Defaults writes System, 0 and 10 both to the bank and to the three fields.
        QTest::mouseClick(w.ctl<QAbstractButton>(u"cmdRestore"), Qt::LeftButton);
        QCOMPARE(setting("fontmain"), QStringLiteral("System"));
        QCOMPARE(setting("fontbold"), QStringLiteral("0"));
        QCOMPARE(setting("fontItal"), QStringLiteral("10"));
        QCOMPARE(w.text(u"txtFont"), QStringLiteral("System"));
        QCOMPARE(w.text(u"txtFontSize"), QStringLiteral("0"));
        QCOMPARE(w.text(u"txtPrintFont"), QStringLiteral("10"));
        QCOMPARE(swatch(w, u"recTitleColor"), QColor(Qt::red));
        // Red is 0xFF0000, stored as 16711680, and still there after Defaults.
        QCOMPARE(setting("fontColor"), QString::number(0xFF0000));
    }

    // ---- Ways in and out ----

    void exitAppliesTheSettingsShowsTheStudyWindowAndCloses()
    {
        frmBuild &w = open();
        frmMain &study = m_print.study();
        // The study window is hidden first, so Exit can be seen to show it again.
        study.hide();
        auto *pop = w.ctl<ComboBox>(u"popFont");
        pop->setCurrentIndex(pop->findText(QStringLiteral("DejaVu Serif")));
        QTest::mouseClick(w.ctl<QAbstractButton>(u"cmdExit"), Qt::LeftButton);
        QVERIFY(!existing<frmBuild>());
        QVERIFY(study.isVisible());
        // Exit also applies the stored typeface to the study window's question field.
        QCOMPARE(study.control(u"txtQuestion")->font().family(), QStringLiteral("DejaVu Serif"));
    }

    void closeBoxOnlyCloses()
    {
        frmBuild &w = open();
        frmMain &study = m_print.study();
        study.hide();
        const QString before = study.control(u"txtQuestion")->font().family();
        auto *pop = w.ctl<ComboBox>(u"popFont");
        pop->setCurrentIndex(pop->findText(QStringLiteral("DejaVu Serif")));
        // The close box closes without showing or restyling the study window.
        w.close();
        // Lets pending events run so the window's deferred teardown is done before existing<>
        // looks for it.
        QVERIFY(testing::settle());
        QVERIFY(!existing<frmBuild>());
        QVERIFY(!study.isVisible());
        QCOMPARE(study.control(u"txtQuestion")->font().family(), before);
    }

    void secondPrintShowsTheSameWindowWithItsTitle()
    {
        frmBuild &w = open();
        w.setText(u"txtTestTitle", QStringLiteral("My Quiz"));
        // A second print request from the study window brings up the same window instance, with
        // the typed title kept.
        m_print.study().press(u"cmdBuild");
        QCOMPARE(existing<frmBuild>(), &w);
        QCOMPARE(w.text(u"txtTestTitle"), QStringLiteral("My Quiz"));
    }

    // From the vocabulary builder with the study window closed: the study window
    // is made (not shown), the builder closes, and "Exit" then shows the study window.
    void vocabularyBuilderOpensThePrintWindow()
    {
        // The program folder is made without opening a study window, so the vocabulary builder is
        // the only way in.
        m_print.program().makeProgramFolder(testing::circuitsBank(3));
        frmVocab &vocab = form<frmVocab>();
        // The button is named cmdPirint in the declaration.
        QTest::mouseClick(vocab.ctl<QAbstractButton>(u"cmdPirint"), Qt::LeftButton);
        // Lets the queued close of the builder and opening of the print window finish.
        QVERIFY(testing::settle());
        QVERIFY(!existing<frmVocab>());
        frmBuild *w = existing<frmBuild>();
        QVERIFY(w && w->isVisible());
        frmMain *study = existing<frmMain>();
        QVERIFY(study && !study->isVisible());
        w->press(u"cmdExit");
        // Exit shows the study window that was made hidden.
        QVERIFY(study->isVisible());
    }
};

STUDIARY_TEST_MAIN(TestPrintWindow)
#include "test_print_window.moc"

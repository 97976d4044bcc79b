#include "bank/bank.h"
#include "data/database.h"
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
    testing::Doubles m_doubles{};
    QList<testing::ExpectedControl> m_expected;

    frmBuild &open(const QString &chapter = QStringLiteral("Circuits"))
    {
        return m_print.open(testing::circuitsBank(3), chapter);
    }
    QString cell(const QString &sql) { return m_print.program().cell(sql); }
    QString setting(const char *column)
    {
        return cell(QStringLiteral("select %1 from Settings1").arg(QLatin1String(column)));
    }
    static void choose(frmBuild &w, QStringView option)
    {
        QTest::mouseClick(w.ctl<QAbstractButton>(option), Qt::LeftButton);
    }
    static QColor swatch(const frmBuild &w, QStringView name) { return w.ctl<ColorRect>(name)->fillColor(); }

private slots:
    void initTestCase()
    {
        testing::ProgramFixture::installPictures(testing::ProgramFixture::OtherPictures::OnePerName);
        m_expected = testing::loadExpectedControls(QStringLiteral(BUILD_CONTROLS_TSV));
        QCOMPARE(m_expected.size(), 53);
    }
    void init() { m_doubles = m_print.begin(); }
    void cleanup() { m_print.end(); }

    // ---- Declarations ----

    void declaredFrameAndEveryBindingHandled()
    {
        frmBuild &w = formUnopened<frmBuild>();
        QCOMPARE(w.objectName(), QStringLiteral("frmBuild"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Tessarine Printing Center"));
        QCOMPARE(w.content()->size(), QSize(1280, 479));
        QVERIFY(w.isVisible());
        QVERIFY(w.backdrop());
        QCOMPARE(w.unboundHandlers(), QStringList());
        QCOMPARE(w.controlNames(), testing::controlNames(m_expected));
        QCOMPARE(testing::declaredNames(printing::buildControls()), testing::controlNames(m_expected));
    }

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
        bankgen::Bank bank = testing::circuitsBank(3);
        bank.settings.fontmain = QStringLiteral("DejaVu Serif");
        bank.settings.fontbold = QStringLiteral("14");
        bank.settings.fontItal = QStringLiteral("11");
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
        QVERIFY(!w.isControlEnabled(u"cmdBuild"));
        QVERIFY(w.ctl<QAbstractButton>(u"optDefaultTitle")->isChecked());
        QCOMPARE(w.ctl<ComboBox>(u"popFont")->itemText(0), QStringLiteral("Change Font"));
        QCOMPARE(w.ctl<ComboBox>(u"popFont")->count(), 1 + m_doubles.dialogs->fonts.size());
        QCOMPARE(w.text(u"popFont"), QStringLiteral("Change Font"));
        // Opening stores nothing.
        QCOMPARE(setting("fontmain"), QStringLiteral("DejaVu Serif"));
    }

    // Without a settings row the window opens on the defaults and writes nothing.
    void missingSettingsRowGivesDefaultsAndWritesNothing()
    {
        m_print.program().makeProgramFolder(testing::circuitsBank(3));
        {
            data::Database db;
            QVERIFY(db.open(m_print.program().folder() + QStringLiteral("/QVR1D.rsd")));
            QVERIFY(db.execute(QStringLiteral("delete from Settings1")));
        }
        frmBuild &w = form<frmBuild>();
        QCOMPARE(w.text(u"txtFont"), QStringLiteral("System"));
        QCOMPARE(w.text(u"txtFontSize"), QStringLiteral("0"));
        QCOMPARE(w.text(u"txtPrintFont"), QStringLiteral("10"));
        QCOMPARE(swatch(w, u"recTitleColor"), QColor(Qt::black));
        QCOMPARE(swatch(w, u"recTextColor"), QColor(Qt::black));
        w.press(u"cmdChange");
        w.press(u"cmdRestore");
        m_doubles.dialogs->colors.enqueue(QColor(Qt::red));
        w.press(u"cmdTitleColor");
        QCOMPARE(cell(QStringLiteral("select count(*) from Settings1")), QStringLiteral("0"));
        QVERIFY(m_doubles.dialogs->notices.isEmpty());
    }

    // ---- Test options and "Build Test " ----

    void eachOptionEnablesBuildTestAndBuildPrintsOnlyTheChosenTest()
    {
        frmBuild &w = open();
        choose(w, u"optNotesAnswers");
        QVERIFY(w.isControlEnabled(u"cmdBuild"));
        QTest::mouseClick(w.ctl<QAbstractButton>(u"cmdBuild"), Qt::LeftButton);
        QCOMPARE(m_print.printing().dialogs, 1);
        QVERIFY(m_print.bodyTexts().contains(QStringLiteral("Notes) ")));
        QVERIFY(m_print.bodyTexts().contains(QStringLiteral("Answer -->  A")));

        choose(w, u"optNoAnswers");
        QTest::mouseClick(w.ctl<QAbstractButton>(u"cmdBuild"), Qt::LeftButton);
        QCOMPARE(m_print.printing().dialogs, 2);
        QVERIFY(!m_print.bodyTexts().join(QLatin1Char('|')).contains(QLatin1String("Notes)")));
        QVERIFY(!m_print.bodyTexts().join(QLatin1Char('|')).contains(QLatin1String("Answer -->")));
        QVERIFY(w.isControlEnabled(u"cmdBuild"));
    }

    // ---- Title ----

    void titleOptions()
    {
        frmBuild &w = open(QStringLiteral("All"));
        w.show();
        w.activateWindow();
        choose(w, u"optCustomTitle");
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
        const QString stored = setting(column.toLatin1().constData());
        auto act = [&] {
            QWidget *rect = w.control(swatch);
            if (byKey)
                QTest::keyClick(rect, Qt::Key_Space);
            else
                QTest::mouseClick(rect, Qt::LeftButton);
        };
        // Cancelled: nothing changes.
        const QColor before = this->swatch(w, swatch);
        act();
        QCOMPARE(m_doubles.dialogs->colorPrompts, QStringList{QStringLiteral("Choose a color")});
        QCOMPARE(this->swatch(w, swatch), before);
        QCOMPARE(setting(column.toLatin1().constData()), stored);

        m_doubles.dialogs->colors.enqueue(QColor(0x12, 0x34, 0x56));
        act();
        QCOMPARE(this->swatch(w, swatch), QColor(0x12, 0x34, 0x56));
        QCOMPARE(setting(column.toLatin1().constData()), QString::number(0x123456));
    }

    // A write the busy bank could not take is reported; what was chosen or typed
    // stays on screen, and the same press stores it once the bank is free.
    void busyBankReportsWhatWasNotStored_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("stored"); // fontColor|fontmain|fontbold|fontItal once stored
        QTest::newRow("title colour") << "cmdTitleColor"
                                      << "The title colour" << QString::number(0x0000FF) + "|System|13|17";
        QTest::newRow("Restore") << "cmdRestore"
                                 << "The default typeface and sizes"
                                 << "0|System|0|10";
    }
    void busyBankReportsWhatWasNotStored()
    {
        QFETCH(QString, button);
        QFETCH(QString, what);
        QFETCH(QString, stored);
        frmBuild &w = open();
        w.setText(u"txtFontSize", QStringLiteral("13"));
        w.setText(u"txtPrintFont", QStringLiteral("17"));
        w.press(u"cmdChange");
        const auto settings = [this] {
            return QStringList{setting("fontColor"), setting("fontmain"), setting("fontbold"),
                               setting("fontItal")}
                .join(u'|');
        };
        const QString before = settings();
        testing::BusyBank busy;
        QVERIFY(busy.hold(m_print.program().bankFile(), w.QVR1D));
        m_doubles.dialogs->colors.enqueue(QColor(Qt::red));
        w.press(button);
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QVERIFY2(m_doubles.dialogs->notices[0].startsWith(
                     what + QStringLiteral(" was not stored: database is locked")),
                 qPrintable(m_doubles.dialogs->notices[0]));
        QCOMPARE(settings(), before);
        QCOMPARE(swatch(w, u"recTitleColor"),
                 button == "cmdTitleColor" ? QColor(Qt::red) : QColor(Qt::black));
        QCOMPARE(w.text(u"txtFontSize"), QStringLiteral("13"));
        QCOMPARE(w.text(u"txtPrintFont"), QStringLiteral("17"));

        busy.release();
        m_doubles.dialogs->colors.enqueue(QColor(Qt::blue));
        w.press(button);
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QCOMPARE(settings(), stored);
    }

    // ---- Typeface and sizes ----

    void typefaceChoiceStoresTypefaceAndScreenSizeOnly()
    {
        frmBuild &w = open();
        w.setText(u"txtFontSize", QStringLiteral("13"));
        w.setText(u"txtPrintFont", QStringLiteral("17"));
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
        m_doubles.dialogs->colors.enqueue(QColor(Qt::red));
        w.press(u"cmdTitleColor");
        w.setText(u"txtFont", QStringLiteral("DejaVu Sans "));
        w.setText(u"txtFontSize", QStringLiteral("abc"));
        w.setText(u"txtPrintFont", QStringLiteral("12"));
        QTest::mouseClick(w.ctl<QAbstractButton>(u"cmdChange"), Qt::LeftButton);
        QCOMPARE(setting("fontmain"), QStringLiteral("DejaVu Sans "));
        QCOMPARE(setting("fontbold"), QStringLiteral("abc"));
        QCOMPARE(setting("fontItal"), QStringLiteral("12"));

        QTest::mouseClick(w.ctl<QAbstractButton>(u"cmdRestore"), Qt::LeftButton);
        QCOMPARE(setting("fontmain"), QStringLiteral("System"));
        QCOMPARE(setting("fontbold"), QStringLiteral("0"));
        QCOMPARE(setting("fontItal"), QStringLiteral("10"));
        QCOMPARE(w.text(u"txtFont"), QStringLiteral("System"));
        QCOMPARE(w.text(u"txtFontSize"), QStringLiteral("0"));
        QCOMPARE(w.text(u"txtPrintFont"), QStringLiteral("10"));
        QCOMPARE(swatch(w, u"recTitleColor"), QColor(Qt::red));
        QCOMPARE(setting("fontColor"), QString::number(0xFF0000));
    }

    // ---- Ways in and out ----

    void exitAppliesTheSettingsShowsTheStudyWindowAndCloses()
    {
        frmBuild &w = open();
        frmMain &study = m_print.study();
        study.hide();
        auto *pop = w.ctl<ComboBox>(u"popFont");
        pop->setCurrentIndex(pop->findText(QStringLiteral("DejaVu Serif")));
        QTest::mouseClick(w.ctl<QAbstractButton>(u"cmdExit"), Qt::LeftButton);
        QVERIFY(!existing<frmBuild>());
        QVERIFY(study.isVisible());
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
        w.close();
        QVERIFY(testing::settle());
        QVERIFY(!existing<frmBuild>());
        QVERIFY(!study.isVisible());
        QCOMPARE(study.control(u"txtQuestion")->font().family(), before);
    }

    void secondPrintShowsTheSameWindowWithItsTitle()
    {
        frmBuild &w = open();
        w.setText(u"txtTestTitle", QStringLiteral("My Quiz"));
        m_print.study().press(u"cmdBuild");
        QCOMPARE(existing<frmBuild>(), &w);
        QCOMPARE(w.text(u"txtTestTitle"), QStringLiteral("My Quiz"));
    }

    // From the vocabulary builder with the study window closed: the study window
    // is made (not shown), the builder closes, and "Exit" then shows the study window.
    void vocabularyBuilderOpensThePrintWindow()
    {
        m_print.program().makeProgramFolder(testing::circuitsBank(3));
        frmVocab &vocab = form<frmVocab>();
        QTest::mouseClick(vocab.ctl<QAbstractButton>(u"cmdPirint"), Qt::LeftButton);
        QVERIFY(testing::settle());
        QVERIFY(!existing<frmVocab>());
        frmBuild *w = existing<frmBuild>();
        QVERIFY(w && w->isVisible());
        frmMain *study = existing<frmMain>();
        QVERIFY(study && !study->isVisible());
        w->press(u"cmdExit");
        QVERIFY(study->isVisible());
    }
};

STUDIARY_TEST_MAIN(TestPrintWindow)
#include "test_print_window.moc"

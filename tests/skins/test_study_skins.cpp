/*
 * Checks that each skin name dresses the study window with its window backdrop, its Canvas1
 * backdrop and its label colours, and that other names keep the layout's look. Each test makes the
 * sample bank's program folder and hands a skin to the table of contents or to frmMain through
 * takeSkin. It then compares the backdrops with the pictures the skin table names, and the label
 * colours with kLabels through wrongColors. init installs one picture per name for every test, so
 * equal backdrops mean the same name was looked up; some tests swap in the real catalogue or a
 * recording source. checkSkin reads the current data row, so it may only be called from a
 * data-driven test.
 */
#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "look/picture_catalogue.h"
#include "platform/controls.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "study/frm_main.h"
#include "support/program_fixture.h"
#include "support/test_main.h"

#include <QDir>
#include <QImage>
#include <QPalette>

using namespace platform;

namespace {

// White and Black paint every label in kLabels that colour. Mixed gives each label its
// whiteWhenMixed colour, with lblSpeak's colour taken from the row's speakWhite.
enum class Colors { White, Black, Mixed };

// The labels a skin paints and their colour in the mixed set; lblSpeak's is
// left out there, as it depends on the skin.
struct LabelCase
{
    const char *name;
    bool whiteWhenMixed;
};

// Both overloads of wrongColors compare every label listed here. lblSpeak's false is never read,
// because under Mixed its colour comes from speakWhite.
const LabelCase kLabels[] = {
    {"lblChapter", true},
    {"lblChapter1", true},
    {"lblChapter2", true},
    {"lblChapter3", true},
    {"lblLevel", true},
    {"lblCount", true},
    {"lblTCount", true},
    {"lblCount2", true},
    {"lblCorrect", true},
    {"lblIncorrect", true},
    {"lblScore", true},
    {"txtOption", false},
    {"txtTimer2", false},
    {"lblDate", false},
    {"lbl2", false},
    {"lblTessarine", false},
    {"lblB", false},
    {"lblState", false},
    {"lblTime", false},
    {"lblChapterName", true},
    {"lblQuestionCount", false},
    {"lblDatabaseCount", false},
    {"lblQuizwright", true},
    {"lblSpeak", false},
    {"lblFont", true},
    {"txtSet", false},
    {"sta11", true},
    {"sta12", true},
    {"lblX", true},
    {"lblSnoop", true},
    {"staChap", true},
    {"staQ", false},
    {"staI", true},
    {"staC", true},
    {"staID", true},
    {"sta15", true},
};

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
// The grey that CallGray must give every label, as eachColourSetPaintsEveryLabel checks.
const QColor kGrey(120, 125, 129);

QColor textColor(const Form &w, const char *label)
{
    const QWidget *l = w.control(QString::fromLatin1(label));
    // A missing control yields an invalid QColor, which equals no wanted colour, so a label absent
    // from the window is reported as wrong.
    return l ? l->palette().color(QPalette::WindowText) : QColor();
}

// The painted labels whose colour differs from what is wanted, as "label: colour, ...".
QString wrongColors(const Form &w, Colors set, bool speakWhite)
{
    QStringList wrong;
    for (const LabelCase &l : kLabels) {
        QColor want = set == Colors::White ? kWhite : kBlack;
        // For example, under Mixed lblChapter must be white and txtOption black. lblSpeak is white
        // only when speakWhite is true, as for Beach 1, and black for Breakers.
        if (set == Colors::Mixed)
            want = (qstrcmp(l.name, "lblSpeak") == 0 ? speakWhite : l.whiteWhenMixed) ? kWhite : kBlack;
        const QColor got = textColor(w, l.name);
        if (got != want)
            wrong.append(QStringLiteral("%1: %2").arg(QLatin1String(l.name), got.name()));
    }
    return wrong.join(u", ");
}

// The single-colour form, used after CallWhite, CallBlack or CallGray and for the layout look.
// Every label, lblSpeak included, must have want.
QString wrongColors(const Form &w, const QColor &want)
{
    QStringList wrong;
    for (const LabelCase &l : kLabels) {
        const QColor got = textColor(w, l.name);
        if (got != want)
            wrong.append(QStringLiteral("%1: %2").arg(QLatin1String(l.name), got.name()));
    }
    return wrong.join(u", ");
}

} // namespace

class TestStudySkins : public QObject
{
    Q_OBJECT

    testing::ProgramFixture m_program;

    // The study window opened on the sample bank with the table of contents' txtSkin set to skin.
    frmMain &open(const QString &skin)
    {
        // The skin goes to the table of contents before the study window is taken, so the window
        // opens already dressed.
        m_program.makeProgramFolder(bankgen::sampleBank());
        form<frmContents>().takeSkin(skin);
        frmMain &w = form<frmMain>();
        w.show();
        return w;
    }

    static Picture canvasBackdrop(const frmMain &w)
    {
        const auto *canvas = w.ctl<Canvas>(u"Canvas1");
        // A null Picture stands for a missing Canvas1, so a missing canvas shows up as an empty
        // backdrop.
        return canvas ? canvas->backdrop() : nullptr;
    }

    // Every skin with its pictures and colour set.
    static void skinTable()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("canvas");
        QTest::addColumn<Colors>("colors");
        QTest::addColumn<bool>("speakWhite");
        // Each row gives the skin name as typed, the window and canvas picture names, the colour
        // set, and lblSpeak's colour for mixed sets. Outside Mixed, wrongColors ignores
        // speakWhite.
        const struct
        {
            const char *skin, *window, *canvas;
            Colors colors;
            bool speakWhite;
        } rows[] = {
            {"Beach 1", "beach1", "beach1C", Colors::Mixed, true},
            {"Apple", "Apple2", "Apple2c", Colors::Black, false},
            {"Bluff", "Bluff", "Bluffc", Colors::White, true},
            {"White", "White", "Whitec", Colors::Black, false},
            {"Tavisel Cherry", "Cherry", "Cherryc", Colors::White, true},
            {"Tessarine 1", "Tessarine13", "Whitec", Colors::Black, false},
            {"Tessarine 2", "TessarineNite", "TessarineNitec", Colors::White, true},
            {"Beach 3", "Beach3", "Beach3c", Colors::White, true},
            {"Beach 4", "Beach4", "Beach4c", Colors::Black, false},
            {"Beach 2", "Beach22", "Beach22c", Colors::White, true},
            {"Dune", "Dune3", "Dune3c", Colors::Black, false},
            {"Breakers", "breakers", "BreakersC", Colors::Mixed, false},
            {"Gray", "Gray", "Grayc", Colors::White, true},
            {"Sunset", "sunset", "sunsetc", Colors::White, true},
            {"Fire", "Fire", "FireC", Colors::White, true},
        };
        for (const auto &r : rows)
            QTest::newRow(r.skin) << QString::fromLatin1(r.skin) << QString::fromLatin1(r.window)
                                  << QString::fromLatin1(r.canvas) << r.colors << r.speakWhite;
    }

    void checkSkin(const frmMain &w)
    {
        QFETCH(QString, window);
        QFETCH(QString, canvas);
        QFETCH(Colors, colors);
        QFETCH(bool, speakWhite);
        // If the skin's picture were absent, two empty pictures would compare equal and the check
        // below would pass; this line fails that case first.
        QVERIFY(picture(window));
        QCOMPARE(w.backdrop(), picture(window));
        QCOMPARE(canvasBackdrop(w), picture(canvas));
        QCOMPARE(wrongColors(w, colors, speakWhite), QString());
    }

    void checkLayoutLook(const frmMain &w)
    {
        // The layout's own backdrops, which any name outside skinTable leaves in place.
        QCOMPARE(w.backdrop(), picture(QStringLiteral("TessarineNite")));
        QCOMPARE(canvasBackdrop(w), picture(QStringLiteral("Bluffc")));
        // Black, as laid out, would be unreadable on the night backdrop.
        QCOMPARE(wrongColors(w, kWhite), QString());
    }

private slots:
    void init()
    {
        // The pictures are installed in init rather than once, so that
        // missingPicturesLeaveEmptyBackdrops, which installs none, cannot affect later tests.
        testing::ProgramFixture::installPictures(testing::ProgramFixture::OtherPictures::OnePerName);
        m_program.begin();
    }
    void cleanup()
    {
        m_program.end();
        // Undoes the resource folder that some tests point at the shipped resources.
        Paths::reset();
    }

    void eachSkinDressesTheWindowAsItOpens_data() { skinTable(); }
    void eachSkinDressesTheWindowAsItOpens()
    {
        QFETCH(QString, skin);
        const frmMain &w = open(skin);
        // The table of contents passes the name on exactly as typed.
        QCOMPARE(w.text(u"txtSkin"), skin);
        checkSkin(w);
    }

    // The names are compared ignoring letter case; "Beach 1" alone makes lblSpeak white.
    void namesMatchInAnyLetterCase_data() { skinTable(); }
    void namesMatchInAnyLetterCase()
    {
        QFETCH(QString, skin);
        // The name arrives in upper case through the table of contents.
        const frmMain &w = open(skin.toUpper());
        checkSkin(w);
        // It then arrives in lower case straight into frmMain, and GetColors re-applies it. Both
        // are checked against the same row.
        form<frmMain>().takeSkin(skin.toLower());
        form<frmMain>().GetColors();
        checkSkin(w);
    }

    // Backdrops of the layout that the skin replaces, or that sit on a hidden
    // panel, are never read: opening decodes only what is seen.
    void replacedBackdropsAreNeverRead()
    {
        // Shared, so that every copy of the lambda appends to the one list that the test reads
        // afterwards.
        auto asked = std::make_shared<QStringList>();
        setPictureSource([asked](const QString &name) {
            asked->append(name);
            return look::PictureCatalogue::byName(name);
        });
        m_program.makeProgramFolder(bankgen::sampleBank());
        Paths::setResourceFolder(QStringLiteral(STUDIARY_RESOURCE_DIR));
        form<frmContents>().takeSkin(QStringLiteral("Tessarine 2"));
        frmMain &w = form<frmMain>();
        w.show();
        // Waiting for exposure and then grabbing makes the window paint, so any backdrop decoded
        // only when drawn has been asked for before the checks.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(!w.grab().isNull());
        QCOMPARE(canvasBackdrop(w), look::PictureCatalogue::byName(QStringLiteral("TessarineNitec")));
        QVERIFY(asked->contains(QStringLiteral("TessarineNitec")));
        // Bluffc is the layout's canvas backdrop, which Tessarine 2 replaces. The list of names
        // asked is printed to help read a failure.
        QVERIFY2(!asked->contains(QStringLiteral("Bluffc")), qPrintable(asked->join(u',')));
        QVERIFY2(!asked->contains(QStringLiteral("Beach3")), qPrintable(asked->join(u',')));
    }

    // A skin applied over another one leaves nothing of the first behind.
    void aSecondSkinReplacesTheFirstEntirely_data() { skinTable(); }
    void aSecondSkinReplacesTheFirstEntirely()
    {
        QFETCH(QString, skin);
        frmMain &w = open(QStringLiteral("Beach 1"));
        // Leaves grey labels and Beach 1's backdrops for the second skin to overwrite, so
        // checkSkin finds only the second skin's look.
        w.CallGray();
        w.takeSkin(skin);
        w.GetColors();
        checkSkin(w);
    }

    // A name outside the table keeps the layout's backdrops, with captions readable on them.
    void otherNamesKeepTheLayoutBackdrops_data()
    {
        // The rows are near misses: a blank at either end, an empty name, a name not in the table,
        // a picture name that only the table of contents uses, and another spelling of Gray.
        QTest::addColumn<QString>("skin");
        QTest::newRow("leading blank") << QStringLiteral(" Beach 1");
        QTest::newRow("trailing blank") << QStringLiteral("Beach 1 ");
        QTest::newRow("empty") << QString();
        QTest::newRow("typed into the combo") << QStringLiteral("Ocean");
        QTest::newRow("table of contents only picture") << QStringLiteral("Dune2");
        QTest::newRow("grey is no skin") << QStringLiteral("Grey");
    }
    void otherNamesKeepTheLayoutBackdrops()
    {
        QFETCH(QString, skin);
        const frmMain &w = open(skin);
        QCOMPARE(w.text(u"txtSkin"), skin);
        checkLayoutLook(w);
    }

    // The shipped bank's skin is "Tessarine 2": the night backdrops and white labels.
    void theShippedSkinDressesTheWindow()
    {
        m_program.makeProgramFolder(bankgen::sampleBank());
        const frmMain &w = form<frmMain>();
        // No skin is taken here, so the name comes from the sample bank's stored settings; the
        // window is compared without being shown.
        QCOMPARE(w.text(u"txtSkin"), QStringLiteral("Tessarine 2"));
        QCOMPARE(w.backdrop(), picture(QStringLiteral("TessarineNite")));
        QCOMPARE(canvasBackdrop(w), picture(QStringLiteral("TessarineNitec")));
        // Colors::White compares every label, lblSpeak too, with white; speakWhite matters only
        // for Mixed.
        QCOMPARE(wrongColors(w, Colors::White, true), QString());
    }

    // "Breakers" and "Beach 1" share every mixed colour but lblSpeak's.
    void mixedSkinsDifferOnlyInTheVoiceAssistLabel()
    {
        frmMain &w = open(QStringLiteral("Breakers"));
        // Breakers' mixed row has speakWhite false.
        QCOMPARE(textColor(w, "lblSpeak"), kBlack);
        // The skin is given in lower case here, so retaking it also relies on case being ignored.
        w.takeSkin(QStringLiteral("beach 1"));
        w.CallMixColors();
        QCOMPARE(textColor(w, "lblSpeak"), kWhite);
        QCOMPARE(wrongColors(w, Colors::Mixed, true), QString());
    }

    void eachColourSetPaintsEveryLabel_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<QColor>("color");
        QTest::newRow("white") << 0 << kWhite;
        QTest::newRow("black") << 1 << kBlack;
        QTest::newRow("grey") << 2 << kGrey;
    }
    void eachColourSetPaintsEveryLabel()
    {
        QFETCH(int, set);
        QFETCH(QColor, color);
        // Open on a mixed skin so that every set has both colours to overwrite.
        frmMain &w = open(QStringLiteral("Beach 1"));
        // 0, 1 and 2 select white, black and grey, matching each row's colour.
        if (set == 0)
            w.CallWhite();
        else if (set == 1)
            w.CallBlack();
        else
            w.CallGray();
        QCOMPARE(wrongColors(w, color), QString());
    }

    // Pictures that cannot be loaded leave the backdrops empty; the labels are still coloured.
    void missingPicturesLeaveEmptyBackdrops()
    {
        // No other pictures are installed, so both backdrop lookups fail while Bluff's colour set
        // still applies.
        testing::ProgramFixture::installPictures(testing::ProgramFixture::OtherPictures::None);
        const frmMain &w = open(QStringLiteral("Bluff"));
        QCOMPARE(w.backdrop(), Picture());
        QCOMPARE(canvasBackdrop(w), Picture());
        QCOMPARE(wrongColors(w, Colors::White, true), QString());
    }

    // The shipped pictures: every skin finds both of its pictures, and three of
    // them are grabbed to the build folder to be looked at.
    void theShippedPicturesDressEverySkin_data() { skinTable(); }
    void theShippedPicturesDressEverySkin()
    {
        QFETCH(QString, skin);
        QFETCH(QString, window);
        QFETCH(QString, canvas);
        // The real catalogue and the resource folder replace the one-per-name pictures, so every
        // name in skinTable must resolve to a shipped picture.
        setPictureSource(&look::PictureCatalogue::byName);
        m_program.makeProgramFolder(bankgen::sampleBank());
        Paths::setResourceFolder(QStringLiteral(STUDIARY_RESOURCE_DIR));
        form<frmContents>().takeSkin(skin);
        frmMain &w = form<frmMain>();
        w.show();
        QVERIFY(w.backdrop());
        QCOMPARE(w.backdrop(), look::PictureCatalogue::byName(window));
        QVERIFY(canvasBackdrop(w));
        QCOMPARE(canvasBackdrop(w), look::PictureCatalogue::byName(canvas));

        // Only these three skins are saved, under names such as skins-tessarine2.png.
        static const QStringList grabbed{QStringLiteral("Tessarine 2"), QStringLiteral("White"),
                                         QStringLiteral("Beach 1")};
        if (!grabbed.contains(skin))
            return;
        const QString file = QDir(QStringLiteral(STUDIARY_SCREENSHOT_DIR))
                                 .filePath(QStringLiteral("skins-%1.png").arg(skin.toLower().remove(u' ')));
        const QImage shot = w.grab().toImage();
        QVERIFY(!shot.isNull());
        // Unlike the contrast test's shots, a shot that cannot be saved fails the test here, with
        // the file path as the message.
        QVERIFY2(shot.save(file), qPrintable(file));
    }
};

STUDIARY_TEST_MAIN(TestStudySkins)
#include "test_study_skins.moc"

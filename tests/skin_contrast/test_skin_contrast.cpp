/*
 * Measures, for each skin, how far the text of every shown, named label stands out from the pixels
 * behind it, in the table of contents and in the study window. poorLabels hides every label's
 * text, grabs the window once as the ground, then restores each label and compares its text colour
 * with that ground inside its text rectangle, using luminance and contrast. makeFolder must run
 * before a window is taken so that the window opens with the stored skin. cleanup resets Paths so
 * that the resource folder set by makeFolder does not carry into the next row.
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
#include <QLabel>
#include <QPalette>
#include <QStyle>

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

// The skins the contrast checks cycle through. tableOfContentsAfterAChoice needs each one to be an
// entry of cmbSkin.
const QStringList kSkins{"Apple",       "Beach 1",     "Beach 2",        "Beach 3", "Beach 4",
                         "Bluff",       "Breakers",    "Dune",           "Fire",    "Gray",
                         "Tessarine 1", "Tessarine 2", "Tavisel Cherry", "Sunset",  "White"};

// Relative luminance of an sRGB colour.
double luminance(QRgb c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        // Each 0–255 channel is made linear before weighting. 255 gives 1.0, while a dark value
        // such as 10 (s ≈ 0.039) falls in the straight part: 0.039 / 12.92 ≈ 0.003.
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(double a, double b)
{
    // The ratio runs from 1, for equal luminances, to 21 for white (1.0) against black (0.0): (1.0
    // + 0.05) / (0.0 + 0.05) = 21. The order of the arguments does not matter.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The labels with text that are shown in the window.
QList<QLabel *> shownLabels(QWidget &window)
{
    QList<QLabel *> labels;
    // findChildren searches the whole tree, so labels inside nested panels are measured too.
    // Unnamed labels are skipped because the report names each label by objectName.
    for (QLabel *label : window.findChildren<QLabel *>())
        if (!label->objectName().isEmpty() && label->isVisible() && !label->text().trimmed().isEmpty())
            labels.append(label);
    return labels;
}

// Where the label's text lies, in window coordinates.
QRect textArea(const QLabel &label, const QWidget &window)
{
    const QRect contents = label.contentsRect();
    const int flags = int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
    // The bounding rectangle follows the label's alignment and word wrapping. It is clipped to the
    // contents rectangle so that text running past the label is not measured against ground
    // outside it.
    const QRect text = label.fontMetrics().boundingRect(contents, flags, label.text()).intersected(contents);
    return text.translated(label.mapTo(&window, QPoint(0, 0)));
}

// The contrast that nine tenths of the ground under the text reach at least.
double groundContrast(const QImage &ground, const QRect &area, QRgb text)
{
    const double lt = luminance(text);
    QList<double> ratios;
    // Pixels outside the grabbed image are dropped, so an area wholly outside it leaves no ratios.
    const QRect r = area.intersected(ground.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ratios.append(contrast(lt, luminance(ground.pixel(x, y))));
    // Having no pixels to judge counts as the best possible contrast, so such a label is never
    // reported.
    if (ratios.isEmpty())
        return 21.0;
    std::sort(ratios.begin(), ratios.end());
    // Ascending order makes this the tenth percentile from the low end. With 200 pixels it takes
    // ratios[20], so up to the 20 worst pixels, such as a stray picture detail, may fall below the
    // limit without failing the label.
    return ratios.at(ratios.size() / 10);
}

// The labels whose text stands out too little from the ground behind it, as
// "label 1.8, ...", the window grabbed without any label text.
QString poorLabels(QWidget &window, double least)
{
    const QList<QLabel *> labels = shownLabels(window);
    QList<QPalette> palettes;
    for (QLabel *label : labels) {
        palettes.append(label->palette());
        QPalette hidden = label->palette();
        // A transparent text colour keeps each label's layout, while the grab below shows only the
        // ground behind its text.
        hidden.setColor(QPalette::WindowText, Qt::transparent);
        label->setPalette(hidden);
    }
    const QImage ground = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QStringList poor;
    for (int i = 0; i < labels.size(); ++i) {
        // palettes runs parallel to labels by index. The saved palette is put back before its text
        // colour is read, so the colour measured is the one the skin gave the label.
        labels[i]->setPalette(palettes[i]);
        const QRgb text = palettes[i].color(QPalette::WindowText).rgb();
        const double c = groundContrast(ground, textArea(*labels[i], window), text);
        if (c < least)
            poor.append(QStringLiteral("%1 %2").arg(labels[i]->objectName()).arg(c, 0, 'f', 2));
    }
    return poor.join(u", ");
}

void saveShot(QWidget &window, const QString &name)
{
    const QString file = QDir(QStringLiteral(STUDIARY_SCREENSHOT_DIR)).filePath(name);
    // The result of save is not checked, so a shot that cannot be written does not fail the test.
    window.grab().save(file);
}

// The lowest contrast ratio a caption's ground may reach, on the scale that runs from 1 to 21.
constexpr double kLeast = 3.0;

} // namespace

// Every skin, and a name outside them, leaves every caption of both windows
// readable on the shipped pictures behind it.
class TestSkinContrast : public QObject
{
    Q_OBJECT

    testing::ProgramFixture m_program;

    // The skin is written into the bank's stored settings before the program folder is made, so
    // windows taken afterwards open with it.
    void makeFolder(const QString &storedSkin)
    {
        bankgen::Bank bank = bankgen::sampleBank();
        bank.questions[0].x = QStringLiteral("X");
        bank.questions[0].remember = QStringLiteral("X");
        bank.settings.lastChapter = QStringLiteral("All");
        bank.settings.skin = storedSkin;
        m_program.makeProgramFolder(bank);
        Paths::setResourceFolder(QStringLiteral(STUDIARY_RESOURCE_DIR));
    }

    static void skins()
    {
        QTest::addColumn<QString>("skin");
        for (const QString &skin : kSkins)
            QTest::newRow(qPrintable(skin)) << skin;
        // "Beac" begins like the Beach skins but equals none of them.
        QTest::newRow("a name outside the skins") << QStringLiteral("Beac");
    }

private slots:
    // The real catalogue pictures are drawn, because the contrast depends on the actual backdrops.
    void initTestCase() { setPictureSource(&look::PictureCatalogue::byName); }
    void init() { m_program.begin(); }
    void cleanup()
    {
        m_program.end();
        Paths::reset();
    }

    // The table of contents as it opens with the stored skin.
    void tableOfContents_data() { skins(); }
    void tableOfContents()
    {
        QFETCH(QString, skin);
        makeFolder(skin);
        frmContents &w = form<frmContents>();
        w.show();
        // The name is lower-cased with its spaces removed, so "Beach 1" is saved as
        // contrast-contents-beach1.png.
        saveShot(w, QStringLiteral("contrast-contents-%1.png").arg(skin.toLower().remove(u' ')));
        QCOMPARE(poorLabels(w, kLeast), QString());
    }

    // The table of contents right after a skin is picked from the combo box.
    void tableOfContentsAfterAChoice_data()
    {
        QTest::addColumn<QString>("skin");
        for (const QString &skin : kSkins)
            QTest::newRow(qPrintable(skin)) << skin;
    }
    void tableOfContentsAfterAChoice()
    {
        QFETCH(QString, skin);
        // Opening on Tessarine 2 makes the combo choice a change from the stored skin, except in
        // Tessarine 2's own row.
        makeFolder(QStringLiteral("Tessarine 2"));
        frmContents &w = form<frmContents>();
        w.show();
        auto *skins = w.ctl<ComboBox>(u"cmbSkin");
        // findText gives -1 for a skin the combo lacks, and that fails the check below instead of
        // selecting nothing.
        const int row = skins->findText(skin);
        QVERIFY(row >= 0);
        skins->setCurrentIndex(row);
        QCOMPARE(poorLabels(w, kLeast), QString());
    }

    void studyWindow_data() { skins(); }
    void studyWindow()
    {
        QFETCH(QString, skin);
        makeFolder(skin);
        // The chapter is chosen in the table of contents before the study window is taken and
        // shown.
        form<frmContents>().chooseChapter(QStringLiteral("Safety Rules"));
        frmMain &w = form<frmMain>();
        w.show();
        saveShot(w, QStringLiteral("contrast-study-%1.png").arg(skin.toLower().remove(u' ')));
        QCOMPARE(poorLabels(w, kLeast), QString());
    }
};

STUDIARY_TEST_MAIN(TestSkinContrast)
#include "test_skin_contrast.moc"

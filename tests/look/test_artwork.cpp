#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTest>
#include <QtEndian>

#include <cmath>

namespace {

const QString kResources = QStringLiteral(STUDIARY_RESOURCE_DIR);
const QString kProgram = QStringLiteral(STUDIARY_PROGRAM_DIR);

QImage readPicture(const QString &file)
{
    QImageReader reader(QDir(kResources).filePath(file));
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

double luminance(QRgb c)
{
    return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
}

double meanLuminance(const QImage &image, const QRect &area)
{
    double sum = 0;
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2) {
        for (int x = area.left(); x <= area.right(); x += 2) {
            sum += luminance(image.pixel(x, y));
            ++n;
        }
    }
    return n ? sum / n : 0;
}

// The 80-bit extended float of an AIFF sample rate.
double extended(const uchar *p)
{
    const int exponent = (qFromBigEndian<quint16>(p) & 0x7fff) - 16383;
    const quint64 mantissa = qFromBigEndian<quint64>(p + 2);
    return std::ldexp(double(mantissa), exponent - 63);
}

} // namespace

class TestArtwork : public QObject
{
    Q_OBJECT

private slots:
    void everyPictureIsAReadableJpegOfItsSize_data();
    void everyPictureIsAReadableJpegOfItsSize();
    void backdropsSuitTheirLabelColours_data();
    void backdropsSuitTheirLabelColours();
    void questionCanvasesAreLightBehindTheOptionLetters_data();
    void questionCanvasesAreLightBehindTheOptionLetters();
    void radioImagesAreClearlyOnAndOff();
    void startSoundIsAShortAiffChime();
};

void TestArtwork::everyPictureIsAReadableJpegOfItsSize_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    const QSize backdrop(1280, 784), canvas(808, 542), button(50, 52);
    const struct
    {
        const char *file;
        QSize size;
    } rows[] = {
        {"Apple2", backdrop},
        {"Apple2c.jpg", canvas},
        {"beach1.jpg", backdrop},
        {"beach1C.jpg", canvas},
        {"Beach22.jpg", backdrop},
        {"Beach22c.jpg", canvas},
        {"Beach3.jpg", backdrop},
        {"Beach3c.jpg", canvas},
        {"Beach4.jpg", backdrop},
        {"Beach4c.jpg", canvas},
        {"Bluff.jpg", backdrop},
        {"Bluffc.jpg", canvas},
        {"breakers", backdrop},
        {"BreakersC", canvas},
        {"Dune2.jpg", backdrop},
        {"Dune3.jpg", backdrop},
        {"Dune3c.jpg", canvas},
        {"Fire.jpg", backdrop},
        {"FireC", canvas},
        {"Gray.jpg", backdrop},
        {"Grayc.jpg", canvas},
        {"Tessarine11.jpg", backdrop},
        {"Tessarine13.jpg", backdrop},
        {"TessarineNite.jpg", backdrop},
        {"TessarineNitec.jpg", canvas},
        {"Cherry.jpg", backdrop},
        {"Cherryc.jpg", canvas},
        {"sunset", backdrop},
        {"sunsetc.jpg", canvas},
        {"White.jpg", backdrop},
        {"Whitec.jpg", canvas},
        {"Bluff_med.jpg", {700, 470}},
        {"gradient.jpg", {1280, 479}},
        {"lighthouseTerms2.jpg", {241, 430}},
        {"Terminology.jpg", {271, 83}},
        {"vocabulary.jpg", {173, 54}},
        {"radOn.jpg", {22, 21}},
        {"radOff.jpg", {22, 21}},
        {"Home2.jpg", button},
        {"Cart.jpg", button},
        {"Help.jpg", button},
        {"Blog.jpg", button},
        {"TV.jpg", {52, 52}},
        {"QVRSplash.jpg", {847, 548}},
        {"About-QVR1.jpg", {391, 281}},
    };
    QCOMPARE(std::size(rows), std::size_t(45));
    for (const auto &row : rows)
        QTest::newRow(row.file) << QString::fromLatin1(row.file) << row.size;
}

void TestArtwork::everyPictureIsAReadableJpegOfItsSize()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QFile device(QDir(kResources).filePath(file));
    QVERIFY2(device.open(QIODevice::ReadOnly), qPrintable(file));
    QCOMPARE(QImageReader::imageFormat(&device), QByteArray("jpeg"));
    const QImage image = readPicture(file);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), size);
}

void TestArtwork::backdropsSuitTheirLabelColours_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<bool>("whiteLabels");
    // The whole picture, and for the two mixed skins the bands where their white and black labels sit.
    const QRect all(0, 0, 1280, 784);
    QTest::newRow("Apple2") << "Apple2" << all << false;
    QTest::newRow("beach1 top") << "beach1.jpg" << QRect(0, 0, 1280, 660) << true;
    QTest::newRow("beach1 status line") << "beach1.jpg" << QRect(0, 715, 1280, 60) << false;
    QTest::newRow("Beach22") << "Beach22.jpg" << all << true;
    QTest::newRow("Beach3") << "Beach3.jpg" << all << true;
    QTest::newRow("Beach3 type panel") << "Beach3.jpg" << QRect(550, 55, 383, 231) << true;
    QTest::newRow("Beach4") << "Beach4.jpg" << all << false;
    QTest::newRow("Bluff") << "Bluff.jpg" << all << true;
    QTest::newRow("breakers top") << "breakers" << QRect(0, 0, 1280, 300) << true;
    QTest::newRow("breakers status line") << "breakers" << QRect(0, 715, 1280, 60) << false;
    QTest::newRow("Dune2") << "Dune2.jpg" << all << false;
    QTest::newRow("Dune3") << "Dune3.jpg" << all << false;
    QTest::newRow("Fire") << "Fire.jpg" << all << true;
    QTest::newRow("Gray") << "Gray.jpg" << all << true;
    QTest::newRow("Tessarine11") << "Tessarine11.jpg" << all << false;
    QTest::newRow("Tessarine13") << "Tessarine13.jpg" << all << false;
    QTest::newRow("TessarineNite") << "TessarineNite.jpg" << all << true;
    QTest::newRow("Cherry") << "Cherry.jpg" << all << true;
    QTest::newRow("sunset") << "sunset" << all << true;
    QTest::newRow("White") << "White.jpg" << all << false;
    QTest::newRow("gradient") << "gradient.jpg" << QRect(0, 0, 1280, 479) << false;
}

void TestArtwork::backdropsSuitTheirLabelColours()
{
    QFETCH(QString, file);
    QFETCH(QRect, area);
    QFETCH(bool, whiteLabels);
    const QImage image = readPicture(file);
    QVERIFY(!image.isNull());
    const double mean = meanLuminance(image, area);
    if (whiteLabels)
        QVERIFY2(mean < 110, qPrintable(QString::number(mean)));
    else
        QVERIFY2(mean > 165, qPrintable(QString::number(mean)));
}

void TestArtwork::questionCanvasesAreLightBehindTheOptionLetters_data()
{
    QTest::addColumn<QString>("file");
    for (const char *file : {"Apple2c.jpg", "beach1C.jpg", "Beach22c.jpg", "Beach3c.jpg", "Beach4c.jpg",
                             "Bluffc.jpg", "BreakersC", "Dune3c.jpg", "FireC", "Grayc.jpg",
                             "TessarineNitec.jpg", "Cherryc.jpg", "sunsetc.jpg", "Whitec.jpg"})
        QTest::newRow(file) << QString::fromLatin1(file);
}

void TestArtwork::questionCanvasesAreLightBehindTheOptionLetters()
{
    // The letters A to D are black and stand at the canvas's left edge; the middle lies under the text.
    QFETCH(QString, file);
    const QImage image = readPicture(file);
    QVERIFY(!image.isNull());
    const double letters = meanLuminance(image, QRect(10, 110, 50, 420));
    const double middle = meanLuminance(image, QRect(200, 150, 400, 240));
    QVERIFY2(letters > 175, qPrintable(QString::number(letters)));
    QVERIFY2(middle > 160, qPrintable(QString::number(middle)));
}

void TestArtwork::radioImagesAreClearlyOnAndOff()
{
    const QImage on = readPicture(QStringLiteral("radOn.jpg"));
    const QImage off = readPicture(QStringLiteral("radOff.jpg"));
    QVERIFY(!on.isNull() && !off.isNull());
    const QRect centre(8, 7, 6, 6);
    const double hollow = meanLuminance(off, centre);
    const double filled = meanLuminance(on, centre);
    QVERIFY2(hollow > 200, qPrintable(QString::number(hollow)));
    QVERIFY2(filled < hollow - 70, qPrintable(QString::number(filled)));
    QVERIFY(meanLuminance(on, QRect(0, 0, 2, 2)) > 200); // both on a light ground
    QVERIFY(meanLuminance(off, QRect(0, 0, 2, 2)) > 200);
}

void TestArtwork::startSoundIsAShortAiffChime()
{
    QFile file(QDir(kProgram).filePath(QStringLiteral("splash1.aif")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    QVERIFY(data.size() > 12);
    QCOMPARE(data.left(4), QByteArray("FORM"));
    QCOMPARE(qFromBigEndian<quint32>(bytes + 4), quint32(data.size() - 8));
    QCOMPARE(data.mid(8, 4), QByteArray("AIFF"));

    int channels = 0, bits = 0;
    quint32 frames = 0;
    double rate = 0;
    QByteArray sound;
    for (qsizetype at = 12; at + 8 <= data.size();) {
        const QByteArray id = data.mid(at, 4);
        const quint32 size = qFromBigEndian<quint32>(bytes + at + 4);
        QVERIFY2(at + 8 + qsizetype(size) <= data.size(), id.constData());
        if (id == "COMM") {
            QCOMPARE(size, quint32(18));
            channels = qFromBigEndian<quint16>(bytes + at + 8);
            frames = qFromBigEndian<quint32>(bytes + at + 10);
            bits = qFromBigEndian<quint16>(bytes + at + 14);
            rate = extended(bytes + at + 16);
        } else if (id == "SSND") {
            const quint32 offset = qFromBigEndian<quint32>(bytes + at + 8);
            sound = data.mid(at + 16 + offset, size - 8 - offset);
        }
        at += 8 + size + (size & 1);
    }
    QCOMPARE(bits, 16);
    QVERIFY(channels >= 1);
    QVERIFY(rate >= 8000 && rate <= 96000);
    QCOMPARE(rate, std::round(rate));
    QCOMPARE(sound.size(), qsizetype(frames) * channels * 2);
    const double seconds = frames / rate;
    QVERIFY2(seconds >= 1.0 && seconds <= 3.0, qPrintable(QString::number(seconds)));

    // Audible, not clipped, and silent at the very end.
    const auto *samples = reinterpret_cast<const uchar *>(sound.constData());
    int peak = 0, tail = 0;
    for (quint32 i = 0; i < frames * channels; ++i) {
        const int v = std::abs(int(qFromBigEndian<qint16>(samples + 2 * i)));
        peak = std::max(peak, v);
        if (i + 100 >= frames * channels)
            tail = std::max(tail, v);
    }
    QVERIFY(peak > 8000);
    QVERIFY(peak < 32767);
    QVERIFY(tail < 200);
}

QTEST_MAIN(TestArtwork)
#include "test_artwork.moc"

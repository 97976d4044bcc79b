/*
 * Tests the picture catalogue against a temporary resource folder that holds only the image files
 * each test writes. init and cleanup reset the catalogue around every test, so no picture loaded
 * by one test reaches the next. The kRows table pairs each catalogue name with the file it should
 * read and its accessor, and it drives both the per-accessor check and the names() order check.
 * The tests cover loading on first call, the same object on later calls, read-ahead that keeps
 * what it read, empty results without warnings for files that can't be loaded, and exact-match
 * lookup by name.
 */
#include "look/picture_catalogue.h"
#include "platform/paths.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <thread>

using look::PictureCatalogue;
using Accessor = PictureCatalogue::Picture (*)();
// Registers the accessor function-pointer type with Qt's meta-type system so a QTest data column
// can carry it.
Q_DECLARE_METATYPE(Accessor)

namespace {

// One catalogue entry: the name byName is asked with, the file it must read under the resource
// folder, and its accessor. Some files have no extension, and Cart1 reads "Cart.jpg".
struct Row
{
    const char *name;
    const char *file;
    Accessor accessor;
};

// Written out here, not taken from the catalogue, so a wrong mapping shows.
const Row kRows[] = {
    {"Apple2", "Apple2", &PictureCatalogue::Apple2},
    {"Apple2c", "Apple2c.jpg", &PictureCatalogue::Apple2c},
    {"beach1", "beach1.jpg", &PictureCatalogue::beach1},
    {"beach1C", "beach1C.jpg", &PictureCatalogue::beach1C},
    {"Beach22", "Beach22.jpg", &PictureCatalogue::Beach22},
    {"Beach22c", "Beach22c.jpg", &PictureCatalogue::Beach22c},
    {"Beach3", "Beach3.jpg", &PictureCatalogue::Beach3},
    {"Beach3c", "Beach3c.jpg", &PictureCatalogue::Beach3c},
    {"Beach4", "Beach4.jpg", &PictureCatalogue::Beach4},
    {"Beach4c", "Beach4c.jpg", &PictureCatalogue::Beach4c},
    {"Bluff", "Bluff.jpg", &PictureCatalogue::Bluff},
    {"Bluffc", "Bluffc.jpg", &PictureCatalogue::Bluffc},
    {"breakers", "breakers", &PictureCatalogue::breakers},
    {"BreakersC", "BreakersC", &PictureCatalogue::BreakersC},
    {"Dune2", "Dune2.jpg", &PictureCatalogue::Dune2},
    {"Dune3", "Dune3.jpg", &PictureCatalogue::Dune3},
    {"Dune3c", "Dune3c.jpg", &PictureCatalogue::Dune3c},
    {"Fire", "Fire.jpg", &PictureCatalogue::Fire},
    {"FireC", "FireC", &PictureCatalogue::FireC},
    {"Gray", "Gray.jpg", &PictureCatalogue::Gray},
    {"Grayc", "Grayc.jpg", &PictureCatalogue::Grayc},
    {"Tessarine11", "Tessarine11.jpg", &PictureCatalogue::Tessarine11},
    {"Tessarine13", "Tessarine13.jpg", &PictureCatalogue::Tessarine13},
    {"TessarineNite", "TessarineNite.jpg", &PictureCatalogue::TessarineNite},
    {"TessarineNitec", "TessarineNitec.jpg", &PictureCatalogue::TessarineNitec},
    {"Cherry", "Cherry.jpg", &PictureCatalogue::Cherry},
    {"Cherryc", "Cherryc.jpg", &PictureCatalogue::Cherryc},
    {"sunset", "sunset", &PictureCatalogue::sunset},
    {"sunsetc", "sunsetc.jpg", &PictureCatalogue::sunsetc},
    {"White", "White.jpg", &PictureCatalogue::White},
    {"Whitec", "Whitec.jpg", &PictureCatalogue::Whitec},
    {"Bluff_med", "Bluff_med.jpg", &PictureCatalogue::Bluff_med},
    {"gradient", "gradient.jpg", &PictureCatalogue::gradient},
    {"lighthouseTerms2", "lighthouseTerms2.jpg", &PictureCatalogue::lighthouseTerms2},
    {"Terminology", "Terminology.jpg", &PictureCatalogue::Terminology},
    {"vocabulary", "vocabulary.jpg", &PictureCatalogue::vocabulary},
    {"radOn", "radOn.jpg", &PictureCatalogue::radOn},
    {"radOff", "radOff.jpg", &PictureCatalogue::radOff},
    {"Home2", "Home2.jpg", &PictureCatalogue::Home2},
    {"Cart1", "Cart.jpg", &PictureCatalogue::Cart1},
    {"Help", "Help.jpg", &PictureCatalogue::Help},
    {"Blog", "Blog.jpg", &PictureCatalogue::Blog},
    {"TV", "TV.jpg", &PictureCatalogue::TV},
    {"QVRSplash", "QVRSplash.jpg", &PictureCatalogue::QVRSplash},
    {"AboutQVR1D", "About-QVR1.jpg", &PictureCatalogue::AboutQVR1D},
};

} // namespace

class TestPictureCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void eachAccessorLoadsItsOwnFile_data();
    void eachAccessorLoadsItsOwnFile();
    void repeatedCallsHandOutTheSameObject();
    void readAheadServesItsOwnPicture();
    void aLaterReadAheadLeavesAnEarlierOneServed();
    void equalFilesStillGiveDistinctObjects();
    void unloadablePictureGivesNoneSilentlyUntilFixed_data();
    void unloadablePictureGivesNoneSilentlyUntilFixed();
    void deletingALoadedFileChangesNothing();
    void nothingIsReadBeforeTheFirstCall();
    void unknownNameGivesNone();

private:
    // Absolute path of a file inside the test's temporary resource folder; usable only between
    // init and cleanup, while m_dir is set.
    QString path(const QString &file) const { return QDir(m_dir->path()).filePath(file); }
    // Saves a solid-colour image under the resource folder; the tests later compare the loaded
    // picture's size to tell which file it came from.
    void write(const QString &file, QSize size, const char *format = "JPEG", QColor colour = Qt::darkCyan);

    std::unique_ptr<QTemporaryDir> m_dir;
};

// Runs before each test: a fresh temporary folder becomes the resource folder, and the catalogue
// is reset after that, so every test starts with nothing read.
void TestPictureCatalogue::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    platform::Paths::setResourceFolder(m_dir->path());
    PictureCatalogue::reset();
}

// Undoes init in reverse order: the catalogue first, then the resource-folder setting, then the
// temporary folder itself.
void TestPictureCatalogue::cleanup()
{
    PictureCatalogue::reset();
    platform::Paths::reset();
    m_dir.reset();
}

void TestPictureCatalogue::write(const QString &file, QSize size, const char *format, QColor colour)
{
    // RGB32 has no alpha channel, so the same image saves as either JPEG or PNG.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path(file), format));
}

// One row per kRows entry. Every third row (i = 0, 3, 6 ...) writes PNG bytes, so "Apple2" and
// "beach1C" get PNG content while "Apple2c" gets JPEG, whatever the extension says.
void TestPictureCatalogue::eachAccessorLoadsItsOwnFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::addColumn<Accessor>("accessor");
    QTest::addColumn<QByteArray>("format");
    int i = 0;
    for (const Row &row : kRows) {
        // Alternate the content's format: the file's content decides, not its name.
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << QString::fromLatin1(row.file)
                                << row.accessor << QByteArray(i++ % 3 == 0 ? "PNG" : "JPEG");
    }
}

void TestPictureCatalogue::eachAccessorLoadsItsOwnFile()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    QFETCH(Accessor, accessor);
    QFETCH(QByteArray, format);
    // Only this one file is present, so the picture can only come from it.
    write(file, QSize(31, 17), format.constData());

    // The accessor runs before byName, so the byName comparison checks that the name lookup
    // returns the object the accessor already loaded.
    const PictureCatalogue::Picture picture = accessor();
    QVERIFY2(picture, qPrintable(file));
    QCOMPARE(picture->size(), QSize(31, 17));
    QCOMPARE(PictureCatalogue::byName(name), picture);
}

void TestPictureCatalogue::repeatedCallsHandOutTheSameObject()
{
    write(QStringLiteral("radOff.jpg"), QSize(22, 21));
    const PictureCatalogue::Picture first = PictureCatalogue::radOff();
    QVERIFY(first);
    QCOMPARE(PictureCatalogue::radOff(), first);
    // Comparing the raw pointers as well shows it is the very same object, not only an equal
    // handle.
    QCOMPARE(PictureCatalogue::radOff().get(), first.get());
    QCOMPARE(PictureCatalogue::byName(QStringLiteral("radOff")), first);
}

// A picture read ahead is the one handed out, once and for good; it serves no other name.
void TestPictureCatalogue::readAheadServesItsOwnPicture()
{
    write(QStringLiteral("radOn.jpg"), QSize(22, 21));
    write(QStringLiteral("radOff.jpg"), QSize(30, 10));
    // radOff is read ahead before radOn is first asked for; radOn must still come from its own
    // 22x21 file, and radOff from its own 30x10 one.
    PictureCatalogue::readAhead(QStringLiteral("radOff"));
    const PictureCatalogue::Picture on = PictureCatalogue::radOn();
    QVERIFY(on);
    QCOMPARE(on->size(), QSize(22, 21));
    const PictureCatalogue::Picture off = PictureCatalogue::radOff();
    QVERIFY(off);
    QCOMPARE(off->size(), QSize(30, 10));
    QCOMPARE(PictureCatalogue::byName(QStringLiteral("radOff")), off);
    // Reading ahead a name that has already been handed out must not replace it: radOff still
    // returns the first object.
    PictureCatalogue::readAhead(QStringLiteral("radOff"));
    QCOMPARE(PictureCatalogue::radOff(), off);
}

// Two pictures read ahead at once are each served from what was read: the second does
// not drop the first, which would then be read again, from the file as it is by then.
void TestPictureCatalogue::aLaterReadAheadLeavesAnEarlierOneServed()
{
    write(QStringLiteral("radOff.jpg"), QSize(30, 10));
    // The first picture comes through a pipe, so that what its read-ahead gets is known.
    QByteArray first;
    {
        QBuffer buffer(&first);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QImage image(QSize(22, 21), QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(&buffer, "JPEG"));
    }
    // radOn.jpg is made a named pipe, so its bytes arrive only through the writer thread.
    const QByteArray pipe = QFile::encodeName(path(QStringLiteral("radOn.jpg")));
    // mkfifo comes from sys/stat.h and creates a pipe that only its owner can read and write; this
    // test needs a POSIX system.
    QVERIFY(mkfifo(pipe.constData(), 0600) == 0);
    // Opening the pipe's writing end waits for the read-ahead to open its reading end.
    std::thread writer([&] {
        QFile end(QString::fromLocal8Bit(pipe));
        if (end.open(QIODevice::WriteOnly))
            end.write(first);
    });
    // If this read-ahead never opened the pipe, the writer's open would never return and join
    // would wait for ever.
    PictureCatalogue::readAhead(QStringLiteral("radOn"));
    // The second read-ahead is the step that must not drop what the first one read.
    PictureCatalogue::readAhead(QStringLiteral("radOff"));
    writer.join();
    // What a read of the file would give from now on.
    QVERIFY(QFile::remove(path(QStringLiteral("radOn.jpg"))));
    // The pipe is replaced by a real 40x30 file. A picture read from disk from now on would be
    // 40x30, so getting 22x21 proves radOn was served from the read-ahead.
    write(QStringLiteral("radOn.jpg"), QSize(40, 30));

    const PictureCatalogue::Picture on = PictureCatalogue::radOn();
    QVERIFY(on);
    QCOMPARE(on->size(), QSize(22, 21));
    const PictureCatalogue::Picture off = PictureCatalogue::radOff();
    QVERIFY(off);
    QCOMPARE(off->size(), QSize(30, 10));
    QCOMPARE(PictureCatalogue::radOn(), on);
}

void TestPictureCatalogue::equalFilesStillGiveDistinctObjects()
{
    // The drawn radio buttons tell on from off by object, so two pictures must never share one.
    write(QStringLiteral("radOn.jpg"), QSize(22, 21));
    write(QStringLiteral("radOff.jpg"), QSize(22, 21));
    QVERIFY(PictureCatalogue::radOn());
    QVERIFY(PictureCatalogue::radOff());
    // Both files hold the same 22x21 dark-cyan JPEG, yet the two accessors must return different
    // objects.
    QVERIFY(PictureCatalogue::radOn() != PictureCatalogue::radOff());
}

void TestPictureCatalogue::unloadablePictureGivesNoneSilentlyUntilFixed_data()
{
    // Four kinds of unloadable radOn.jpg, each run with and without a read-ahead, giving eight
    // rows.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("readAhead");
    const std::pair<const char *, QByteArray> contents[] = {
        {"missing", QByteArray()},
        {"not a picture", QByteArray("this is plain text, not a picture\n")},
        {"empty file", QByteArray("")},
        {"truncated header", QByteArray("\xff\xd8\xff\xe0", 4)}};
    for (const auto &[name, content] : contents) {
        QTest::newRow(name) << content << false;
        QTest::addRow("%s, read ahead", name) << content << true;
    }
}

void TestPictureCatalogue::unloadablePictureGivesNoneSilentlyUntilFixed()
{
    QFETCH(QByteArray, content);
    // A null array means no file is written at all; the "empty file" row's array is empty but not
    // null, so a zero-length file is written.
    if (!content.isNull()) {
        QFile f(path(QStringLiteral("radOn.jpg")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file closes when f goes out of scope, before the catalogue reads it.
        f.write(content);
    }
    QFETCH(bool, readAhead);
    // From here on, any logged warning fails the test, so a bad file may only show as an empty
    // result.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    if (readAhead)
        PictureCatalogue::readAhead(QStringLiteral("radOn"));
    QVERIFY(!PictureCatalogue::radOn());
    // A second call and byName must also give nothing, so the failure holds for every call, not
    // just the first.
    QVERIFY(!PictureCatalogue::radOn());
    QVERIFY(!PictureCatalogue::byName(QStringLiteral("radOn")));

    QFile::remove(path(QStringLiteral("radOn.jpg")));
    // Once a good file is in place, the next call must load it; the failed load is not remembered.
    write(QStringLiteral("radOn.jpg"), QSize(22, 21));
    const PictureCatalogue::Picture placed = PictureCatalogue::radOn();
    QVERIFY(placed);
    QCOMPARE(placed->size(), QSize(22, 21));
    QCOMPARE(PictureCatalogue::radOn(), placed);
}

void TestPictureCatalogue::deletingALoadedFileChangesNothing()
{
    write(QStringLiteral("White.jpg"), QSize(40, 30));
    const PictureCatalogue::Picture loaded = PictureCatalogue::White();
    QVERIFY(loaded);
    QVERIFY(QFile::remove(path(QStringLiteral("White.jpg"))));
    // Once loaded, the picture is held: the same object comes back even though its file is gone.
    QCOMPARE(PictureCatalogue::White(), loaded);
}

void TestPictureCatalogue::nothingIsReadBeforeTheFirstCall()
{
    // A file replaced after the catalogue was used for every other picture, but before its own
    // first call, must come out as the replacement.
    for (const Row &row : kRows)
        write(QString::fromLatin1(row.file), QSize(12, 12));
    // Every accessor except sunset is called while all files are 12x12. sunset, which has no
    // extension, is then rewritten at 64x48, and it must come out 64x48, so no earlier call read
    // it.
    for (const Row &row : kRows) {
        if (qstrcmp(row.name, "sunset") != 0)
            QVERIFY(row.accessor());
    }
    write(QStringLiteral("sunset"), QSize(64, 48), "JPEG", Qt::red);
    const PictureCatalogue::Picture sunset = PictureCatalogue::sunset();
    QVERIFY(sunset);
    QCOMPARE(sunset->size(), QSize(64, 48));
}

// Lookup is by exact name: "help" in lower case, the file name "Help.jpg" and a null QString all
// give nothing, while "Help" finds the picture.
void TestPictureCatalogue::unknownNameGivesNone()
{
    write(QStringLiteral("Help.jpg"), QSize(50, 52));
    QVERIFY(!PictureCatalogue::byName(QStringLiteral("help")));
    QVERIFY(!PictureCatalogue::byName(QStringLiteral("Help.jpg")));
    QVERIFY(!PictureCatalogue::byName(QString()));
    QVERIFY(PictureCatalogue::byName(QStringLiteral("Help")));

    QStringList expected;
    for (const Row &row : kRows)
        expected << QString::fromLatin1(row.name);
    // names() must list every name in exactly the order of kRows.
    QCOMPARE(PictureCatalogue::names(), expected);
}

QTEST_MAIN(TestPictureCatalogue)
#include "test_picture_catalogue.moc"

#include "bank/bank.h"
#include "bank/diagram_pictures.h"
#include "bank/hamexam_import.h"
#include "contents/frm_contents.h"
#include "platform/registry.h"
#include "study/editing/frm_image.h"
#include "study/frm_main.h"
#include "support/program_fixture.h"
#include "support/test_main.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>

using namespace platform;

namespace {

// A white sheet of size with a black block drawn at ink.
QImage sheetWithInk(QSize size, QRect ink)
{
    QImage sheet(size, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter(&sheet).fillRect(ink, Qt::black);
    return sheet;
}

bool fits(QSize picture, QSize room)
{
    return picture.width() <= room.width() && picture.height() <= room.height();
}

} // namespace

// The study window shows a question's picture at its own size from its
// picture canvas's corner, so the diagrams the bank ships must fit the room
// from there to the window's edges, and be no smaller than that room forces.
class TestShippedPictures : public QObject
{
    Q_OBJECT

    testing::ProgramFixture m_program;
    testing::Doubles m_doubles{};

    // The room the real study window leaves right of and below its picture's corner.
    QSize pictureRoom()
    {
        m_program.makeProgramFolder(bankgen::sampleBank());
        frmMain &w = form<frmMain>();
        const QWidget *canvas = w.control(u"Canvas4");
        const QPoint corner = canvas->mapTo(w.content(), QPoint(0, 0));
        return w.content()->size() - QSize(corner.x(), corner.y());
    }

private slots:
    void initTestCase() { testing::ProgramFixture::installPictures(); }
    void init() { m_doubles = m_program.begin(); }
    void cleanup() { m_program.end(); }

    void theGeneratorKnowsTheStudyWindowsRoom() { QCOMPARE(bankgen::kPictureRoom, pictureRoom()); }

    void fitting_data()
    {
        QTest::addColumn<QSize>("sheet");
        QTest::addColumn<QRect>("ink");
        QTest::addColumn<QSize>("fitted");
        const QSize room = bankgen::kPictureRoom;
        QTest::newRow("small, no margins") << QSize(400, 300) << QRect(0, 0, 400, 300) << QSize(400, 300);
        QTest::newRow("small, blank margins trimmed")
            << QSize(400, 300) << QRect(100, 100, 50, 40) << QSize(50 + 16, 40 + 16);
        QTest::newRow("wide") << QSize(2546, 764) << QRect(0, 0, 2546, 764) << QSize(room.width(), 382);
        QTest::newRow("tall page") << QSize(1275, 1651) << QRect(0, 0, 1275, 1651)
                                   << QSize(590, room.height());
        QTest::newRow("tall page, ink in its upper part")
            << QSize(1275, 1651) << QRect(92, 150, 1134, 984) << QSize(878, room.height());
        QTest::newRow("exactly the room") << room << QRect(QPoint(0, 0), room) << room;
    }
    void fitting()
    {
        QFETCH(QSize, sheet);
        QFETCH(QRect, ink);
        QFETCH(QSize, fitted);
        const QImage picture = bankgen::fitDiagram(sheetWithInk(sheet, ink));
        QCOMPARE(picture.size(), fitted);
    }

    // Every diagram the shipped bank names is in the program folder, fits the
    // room and is as large as the room allows (or its ink's own size).
    void theShippedDiagrams()
    {
        const QSize room = pictureRoom();
        bankgen::ImportResult imported;
        QString error;
        QVERIFY2(bankgen::importHamexam(QStringLiteral(STUDIARY_HAMEXAM_DIR), &imported, &error),
                 qPrintable(error));
        QVERIFY(!imported.pictures.isEmpty());
        const QDir pictures(QDir(QStringLiteral(STUDIARY_PROGRAM_DIR)).filePath(QStringLiteral("Pictures")));
        for (auto it = imported.pictures.cbegin(); it != imported.pictures.cend(); ++it) {
            const QSize shipped = QImageReader(pictures.filePath(it.key())).size();
            const QString what = QStringLiteral("%1 is %2x%3, the room %4x%5")
                                     .arg(it.key())
                                     .arg(shipped.width())
                                     .arg(shipped.height())
                                     .arg(room.width())
                                     .arg(room.height());
            QVERIFY2(shipped.isValid(), qPrintable(what));
            QVERIFY2(fits(shipped, room), qPrintable(what));
            // Either at the sheet's own scale (whole, or trimmed of its blank
            // margins), or scaled down no further than the room forces.
            const QImage sheet(it.value());
            const QSize ink = bankgen::fitDiagram(sheet, QSize(100000, 100000)).size();
            QVERIFY2(shipped == sheet.size() || shipped == ink || shipped.width() == room.width() ||
                         shipped.height() == room.height(),
                     qPrintable(what));
        }
    }

    // A teacher who attaches a shipped diagram to another question finds every
    // picture of the shipped Pictures folder in the picture chooser.
    void theChooserOffersTheShippedPictures()
    {
        m_program.makeProgramFolder(bankgen::sampleBank());
        frmMain &w = testing::openStudyWindow(QStringLiteral("Safety Rules"));
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        QTest::mouseClick(w.control(u"cmdImage"), Qt::LeftButton);
        frmImage *dialog = existing<frmImage>();
        QVERIFY(dialog);
        QTest::mouseClick(dialog->control(u"cmdLoad"), Qt::LeftButton);
        QCOMPARE(m_doubles.dialogs->openFilters.size(), 1);

        // The patterns of "Name (*.a *.b)", matched as the chooser matches them.
        static const QRegularExpression inParentheses(QStringLiteral("\\(([^)]*)\\)"));
        const QString patterns = inParentheses.match(m_doubles.dialogs->openFilters.first()).captured(1);
        const QDir shipped(QDir(QStringLiteral(STUDIARY_PROGRAM_DIR)).filePath(QStringLiteral("Pictures")));
        const QStringList all = shipped.entryList(QDir::Files);
        QVERIFY(!all.isEmpty());
        QCOMPARE(shipped.entryList(patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts),
                                   QDir::Files | QDir::CaseSensitive),
                 all);
    }
};

STUDIARY_TEST_MAIN(TestShippedPictures)
#include "test_shipped_pictures.moc"

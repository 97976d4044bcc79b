/*
 * Builds a study window on the sample bank, with Safety Rules question 1 set to show one.png, and
 * checks the pictures-and-videos dialog's two file choosers. choosersTitles checks the title each
 * chooser asks with and the program folder it starts in. foldersInAnyLetterCase renames the
 * program's Pictures and Video folders to another letter case. It then checks three things: the
 * picture button still shows the picture at its own size without any notice, the dialog finds the
 * picture, and both choosers open in the renamed folders.
 */
#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "study/editing/frm_image.h"
#include "study/frm_main.h"
#include "support/program_fixture.h"
#include "support/test_main.h"
#include "support/window_test.h"

#include <QAction>
#include <QDir>
#include <QImage>

using namespace platform;

// The pictures-and-videos dialog's choosers and the study window's "P" find
// the media folders whatever the letter case of their names on disk.
class TestMediaFolders : public testing::WindowTest
{
    Q_OBJECT

    // The study window on Safety Rules question 1, whose picture is one.png.
    frmMain &study()
    {
        bankgen::Bank bank = bankgen::sampleBank();
        bank.questions[0].picture = QStringLiteral("one.png");
        m_program.makeProgramFolder(bank);
        return testing::openStudyWindow(QStringLiteral("Safety Rules"));
    }
    frmImage &openDialog(frmMain &w)
    {
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        w.press(u"cmdImage");
        frmImage *d = existing<frmImage>();
        // openDialog returns a reference, so when no dialog exists it ends the whole run with
        // qFatal rather than failing a single check.
        if (!d)
            qFatal("the Images button opened no dialog");
        d->show();
        return *d;
    }
    QString inProgram(const QString &name) const { return m_program.path(name); }

private slots:
    // "Load Image" asks with the title "Choose Picture"; "Load Video" asks with none.
    void choosersTitles()
    {
        frmMain &w = study();
        frmImage &d = openDialog(w);
        QTest::mouseClick(d.control(u"cmdLoad"), Qt::LeftButton);
        QTest::mouseClick(d.control(u"cmdLoadVideo"), Qt::LeftButton);
        // openTitles holds one entry per chooser in the order they were opened; the video
        // chooser's entry is an empty QString.
        QCOMPARE(m_doubles.dialogs->openTitles, (QStringList{QStringLiteral("Choose Picture"), QString()}));
        QCOMPARE(m_doubles.dialogs->openedIn, (QStringList{inProgram("Pictures"), inProgram("Video")}));
    }

    void foldersInAnyLetterCase_data()
    {
        QTest::addColumn<QString>("pictures");
        QTest::addColumn<QString>("video");
        QTest::newRow("as named") << "Pictures"
                                  << "Video";
        QTest::newRow("lower case") << "pictures"
                                    << "video";
        QTest::newRow("upper case") << "PICTURES"
                                    << "VIDEO";
        QTest::newRow("mixed") << "piCTures"
                               << "viDEo";
    }
    void foldersInAnyLetterCase()
    {
        QFETCH(QString, pictures);
        QFETCH(QString, video);
        frmMain &w = study();
        QDir program(m_program.folder());
        // The "as named" row leaves the folders exactly as makeProgramFolder created them.
        if (pictures != QLatin1String("Pictures"))
            QVERIFY(program.rename(QStringLiteral("Pictures"), pictures));
        if (video != QLatin1String("Video"))
            QVERIFY(program.rename(QStringLiteral("Video"), video));
        QImage image(QSize(64, 48), QImage::Format_RGB32);
        image.fill(Qt::blue);
        // The picture is saved into the folder under its new letter case, so finding it needs a
        // lookup that ignores case.
        QVERIFY(image.save(QDir(inProgram(pictures)).filePath(QStringLiteral("one.png")), "PNG"));

        QTest::mouseClick(w.control(u"cmdPicture"), Qt::LeftButton);
        QVERIFY(m_doubles.dialogs->notices.isEmpty());
        QVERIFY(w.ownVisible(u"Canvas4"));
        // Canvas4 takes the size of the 64x48 picture, which shows that the file was actually read
        // from the renamed folder.
        QCOMPARE(w.ctl<Canvas>(u"Canvas4")->size(), QSize(64, 48));
        QTest::mouseClick(w.control(u"Canvas4"), Qt::LeftButton);

        frmImage &d = openDialog(w);
        // The dialog's own canvas has a backdrop, so the dialog also found one.png in the renamed
        // folder.
        QVERIFY(d.ctl<Canvas>(u"Canvas1")->backdrop());
        QTest::mouseClick(d.control(u"cmdLoad"), Qt::LeftButton);
        QTest::mouseClick(d.control(u"cmdLoadVideo"), Qt::LeftButton);
        // Both choosers start in the folders as they are now named on disk, not as first created.
        QCOMPARE(m_doubles.dialogs->openedIn, (QStringList{inProgram(pictures), inProgram(video)}));
    }
};

STUDIARY_TEST_MAIN(TestMediaFolders)
#include "test_media_folders.moc"

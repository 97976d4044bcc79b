#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "data/database.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "study/editing/frm_image.h"
#include "study/frm_main.h"
#include "support/program_fixture.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/window_test.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

using namespace platform;

namespace {

const QString kChapter = QStringLiteral("Safety Rules");
const QString kDeletePicture = QStringLiteral("Do you really want to delete this picture? ");
const QString kDeleteVideo = QStringLiteral("Do you really want to delete this video? ");

// Safety Rules question 1 has a picture and a video, question 2 neither.
bankgen::Bank imageBank()
{
    bankgen::Bank bank = bankgen::sampleBank();
    bank.questions[0].picture = QStringLiteral("one.jpg");
    bank.questions[0].video = QStringLiteral("one.mp4");
    bank.markRows = 20;
    return bank;
}

void writePicture(const QString &path, QSize size = QSize(40, 30))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY2(image.save(path, "PNG"), qPrintable(path));
}

void writeFile(const QString &path)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write("not really a movie");
}

bool hasPreview(const frmImage &d)
{
    return d.ctl<Canvas>(u"Canvas1")->backdrop() != nullptr;
}

QString movieOf(const Form &w)
{
    return w.ctl<MoviePlayer>(u"mov1")->movie();
}

} // namespace

class TestImageDialog : public testing::WindowTest
{
    Q_OBJECT

public:
    TestImageDialog() : WindowTest(testing::ProgramFixture::OtherPictures::OnePerName) {}

private:
    QTemporaryDir m_elsewhere;

    QString pictures() const { return m_program.path(QStringLiteral("Pictures")); }
    QString videos() const { return m_program.path(QStringLiteral("Video")); }
    QString inPictures(const QString &name) const { return QDir(pictures()).filePath(name); }
    QString inVideos(const QString &name) const { return QDir(videos()).filePath(name); }

    // The study window on question `question` of Safety Rules, unlocked.
    frmMain &study(int question = 1)
    {
        m_program.makeProgramFolder(imageBank());
        writePicture(inPictures(QStringLiteral("one.jpg")));
        writeFile(inVideos(QStringLiteral("one.mp4")));
        form<frmContents>().chooseChapter(kChapter);
        frmMain &w = form<frmMain>();
        w.show();
        for (int i = 1; i < question; ++i)
            testing::nextQuestion(w);
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        return w;
    }
    frmImage &openDialog(frmMain &w)
    {
        w.press(u"cmdImage");
        frmImage *d = existing<frmImage>();
        if (!d)
            qFatal("the Images button opened no dialog");
        return *d;
    }
    // A column of Safety Rules question qnum, read through a connection of its own.
    QString stored(const QString &column, int qnum = 1) const
    {
        return m_program.cell(
            QStringLiteral("select %1 from Questions where Chapter='Safety Rules' and QNUM='%2'")
                .arg(column)
                .arg(qnum));
    }

private slots:
    void initTestCase()
    {
        WindowTest::initTestCase();
        QVERIFY(m_elsewhere.isValid());
    }

    // ---- Opening ----

    void openingShowsTheShownQuestionsNames_data()
    {
        QTest::addColumn<int>("question");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("video");
        QTest::newRow("picture and video") << 1 << "one.jpg"
                                           << "one.mp4";
        QTest::newRow("neither") << 2 << ""
                                 << "";
    }
    void openingShowsTheShownQuestionsNames()
    {
        QFETCH(int, question);
        QFETCH(QString, image);
        QFETCH(QString, video);
        frmMain &w = study(question);
        frmImage &d = openDialog(w);

        QVERIFY(d.isVisible());
        QCOMPARE(d.windowTitle(), QStringLiteral("Add Images And Videos To Questions"));
        QCOMPARE(d.text(u"txtImage"), image);
        QCOMPARE(d.text(u"txtVideo"), video);
        QCOMPARE(d.isControlEnabled(u"cmdDelete"), !image.isEmpty());
        QCOMPARE(d.isControlEnabled(u"cmdDeleteVideo"), !video.isEmpty());
        QVERIFY(d.isControlEnabled(u"cmdLoad"));
        QVERIFY(d.isControlEnabled(u"cmdLoadVideo"));
        QCOMPARE(hasPreview(d), !image.isEmpty());
        QCOMPARE(movieOf(d), video.isEmpty() ? QString() : inVideos(video));
        // Opening is no change: nothing asked, nothing written.
        QVERIFY(m_doubles.dialogs->openedIn.isEmpty());
        QCOMPARE(stored(QStringLiteral("Picture"), question), image);
    }

    void storedNameWithFoldersDoesNotReachOutsideThePicturesFolder()
    {
        bankgen::Bank bank = imageBank();
        bank.questions[0].picture = QStringLiteral("../secret.jpg");
        m_program.makeProgramFolder(bank);
        writePicture(m_program.path(QStringLiteral("secret.jpg")));
        form<frmContents>().chooseChapter(kChapter);
        frmMain &w = form<frmMain>();
        QCOMPARE(w.text(u"txtImage"), QStringLiteral("../secret.jpg"));
        frmImage &d = openDialog(w);
        QCOMPARE(d.text(u"txtImage"), QStringLiteral("../secret.jpg"));
        QVERIFY(!hasPreview(d));
    }

    void imagesBringsAnOpenDialogForwardWithoutReadingAgain()
    {
        frmMain &w = study();
        frmImage &d = openDialog(w);
        d.setText(u"txtImage", QStringLiteral("typed.jpg"));
        QCOMPARE(&openDialog(w), &d);
        QCOMPARE(d.text(u"txtImage"), QStringLiteral("typed.jpg"));
    }

    // ---- Loading ----

    void loadPictureStoresTheBareName_data()
    {
        QTest::addColumn<QString>("file"); // written in Pictures, or elsewhere when it starts with "/"
        QTest::addColumn<QString>("name"); // in the dialog's field
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("shownByP");
        QTest::newRow("in Pictures") << "two.jpg"
                                     << "two.jpg"
                                     << "two.jpg" << true;
        QTest::newRow("blanks around") << "  two.jpg "
                                       << "  two.jpg "
                                       << "two.jpg" << false;
        QTest::newRow("elsewhere") << "/far.jpeg"
                                   << "far.jpeg"
                                   << "far.jpeg" << false;
    }
    void loadPictureStoresTheBareName()
    {
        QFETCH(QString, file);
        QFETCH(QString, name);
        QFETCH(QString, stored);
        QFETCH(bool, shownByP);
        frmMain &w = study(2);
        w.setText(u"txtQuestion", QStringLiteral("Edited before the picture"));
        frmImage &d = openDialog(w);
        const QString path = file.startsWith('/') ? m_elsewhere.filePath(file.mid(1)) : inPictures(file);
        writePicture(path, QSize(55, 44));
        m_doubles.dialogs->files.enqueue(path);

        d.press(u"cmdLoad");

        QCOMPARE(m_doubles.dialogs->openedIn, QStringList{pictures()});
        QCOMPARE(d.text(u"txtImage"), name);
        QVERIFY(hasPreview(d));
        QCOMPARE(d.ctl<Canvas>(u"Canvas1")->backdrop()->size(), QSize(55, 44));
        QCOMPARE(this->stored(QStringLiteral("Picture"), 2), stored);
        QCOMPARE(w.text(u"txtImage"), stored);
        // The study window's Update ran: the edited question text went to the file too.
        QCOMPARE(this->stored(QStringLiteral("Question"), 2), QStringLiteral("Edited before the picture"));
        QVERIFY(w.ownVisible(u"cmdPicture"));
        QCOMPARE(w.ownVisible(u"Canvas4"), shownByP);
        // A first load does not offer Delete before the dialog is opened again.
        QVERIFY(!d.isControlEnabled(u"cmdDelete"));
        // Nothing was copied into the media folder.
        if (file.startsWith('/'))
            QVERIFY(!QFile::exists(inPictures(name)));
    }

    void loadVideoStoresTheBareName_data()
    {
        QTest::addColumn<QString>("file"); // written in Video, or elsewhere when it starts with "/"
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("shownByV");
        QTest::newRow("in Video") << "two.avi"
                                  << "two.avi" << true;
        QTest::newRow("blanks around") << " two.avi  "
                                       << "two.avi" << false;
        QTest::newRow("elsewhere") << "/two.avi"
                                   << "two.avi" << false;
    }
    void loadVideoStoresTheBareName()
    {
        QFETCH(QString, file);
        QFETCH(QString, stored);
        QFETCH(bool, shownByV);
        frmMain &w = study(2);
        frmImage &d = openDialog(w);
        const QString path = file.startsWith('/') ? m_elsewhere.filePath(file.mid(1)) : inVideos(file);
        writeFile(path);
        m_doubles.dialogs->files.enqueue(path);

        d.press(u"cmdLoadVideo");

        QCOMPARE(m_doubles.dialogs->openedIn, QStringList{videos()});
        QCOMPARE(d.text(u"txtVideo"), QFileInfo(path).fileName());
        QCOMPARE(movieOf(d), path);
        QCOMPARE(this->stored(QStringLiteral("Video"), 2), stored);
        QCOMPARE(w.text(u"txtVideo"), stored);
        QVERIFY(w.ownVisible(u"cmdVideo"));
        QCOMPARE(w.ownVisible(u"mov1"), shownByV);
        // The name stays after the study window moves away and back.
        w.press(u"cmdFirst");
        w.press(u"cmdNext");
        QCOMPARE(w.text(u"txtVideo"), stored);
    }

    // The name is stored, but the Update that follows refuses what was typed: that
    // refusal is the press's one notice, and the video is not played over it.
    void loadVideoWithARefusedUpdateTellsOnce()
    {
        frmMain &w = study(2);
        frmImage &d = openDialog(w);
        QWidget *answer = w.control(u"txtAnswer");
        QTest::mouseClick(answer, Qt::LeftButton);
        QTest::keyClick(answer, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(answer, QStringLiteral("x"));
        const QString path = inVideos(QStringLiteral("gone.avi"));
        m_doubles.dialogs->files.enqueue(path);
        m_doubles.dialogs->notices.clear();

        d.press(u"cmdLoadVideo");

        QCOMPARE(m_doubles.dialogs->notices, QStringList{"Please enter a letter answer in the answer box."});
        QCOMPARE(stored(QStringLiteral("Video"), 2), QStringLiteral("gone.avi"));
        QVERIFY(w.ownVisible(u"cmdVideo"));
        QVERIFY(!w.ownVisible(u"mov1"));
        QCOMPARE(w.text(u"txtAnswer"), QStringLiteral("x"));
    }

    void loadTogglesTheStudyWindowsDisplay()
    {
        frmMain &w = study();
        w.press(u"cmdPicture");
        w.press(u"cmdVideo");
        QVERIFY(w.ownVisible(u"Canvas4"));
        QVERIFY(w.ownVisible(u"mov1"));
        frmImage &d = openDialog(w);
        writePicture(inPictures(QStringLiteral("two.jpg")));
        writeFile(inVideos(QStringLiteral("two.avi")));
        m_doubles.dialogs->files.enqueue(inPictures(QStringLiteral("two.jpg")));
        m_doubles.dialogs->files.enqueue(inVideos(QStringLiteral("two.avi")));
        d.press(u"cmdLoad");
        d.press(u"cmdLoadVideo");
        QVERIFY(!w.ownVisible(u"Canvas4"));
        QVERIFY(!w.ownVisible(u"mov1"));
        w.press(u"cmdPicture");
        w.press(u"cmdVideo");
        QCOMPARE(w.ctl<Canvas>(u"Canvas4")->backdrop()->size(), QSize(40, 30));
        QCOMPARE(movieOf(w), inVideos(QStringLiteral("two.avi")));
    }

    void cancelledChooserChangesNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("picture") << "cmdLoad";
        QTest::newRow("video") << "cmdLoadVideo";
    }
    void cancelledChooserChangesNothing()
    {
        QFETCH(QString, button);
        frmMain &w = study();
        w.setText(u"txtQuestion", QStringLiteral("Typed, not stored"));
        frmImage &d = openDialog(w);
        d.press(button);
        QCOMPARE(m_doubles.dialogs->openedIn.size(), 1);
        QCOMPARE(d.text(u"txtImage"), QStringLiteral("one.jpg"));
        QCOMPARE(d.text(u"txtVideo"), QStringLiteral("one.mp4"));
        QCOMPARE(stored(QStringLiteral("Picture")), QStringLiteral("one.jpg"));
        QCOMPARE(stored(QStringLiteral("Video")), QStringLiteral("one.mp4"));
        QCOMPARE(stored(QStringLiteral("Question")), QStringLiteral("Question 1 of Safety Rules"));
        QVERIFY(!w.ownVisible(u"Canvas4"));
    }

    // ---- Deleting ----

    void deleteAsksThenClears_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("yes");
        QTest::newRow("picture, yes") << true << true;
        QTest::newRow("picture, no") << true << false;
        QTest::newRow("video, yes") << false << true;
        QTest::newRow("video, no") << false << false;
    }
    void deleteAsksThenClears()
    {
        QFETCH(bool, picture);
        QFETCH(bool, yes);
        frmMain &w = study();
        frmImage &d = openDialog(w);
        const char16_t *field = picture ? u"txtImage" : u"txtVideo";
        const char16_t *button = picture ? u"cmdDelete" : u"cmdDeleteVideo";
        const char16_t *preview = picture ? u"Canvas1" : u"mov1";
        const QString column = picture ? QStringLiteral("Picture") : QStringLiteral("Video");
        const QString before = d.text(field);
        m_doubles.dialogs->answers.enqueue(yes);

        d.press(button);

        QCOMPARE(m_doubles.dialogs->confirms, QStringList{picture ? kDeletePicture : kDeleteVideo});
        QVERIFY(!d.isControlEnabled(button));
        const QString now = yes ? QString() : before;
        QCOMPARE(d.text(field), now);
        QCOMPARE(w.text(field), now);
        QCOMPARE(stored(column), now);
        QCOMPARE(d.ownVisible(preview), !yes);
        // Delete Image hides "P"; Delete Video leaves "V" as it was.
        QCOMPARE(w.ownVisible(u"cmdPicture"), !(yes && picture));
        QVERIFY(w.ownVisible(u"cmdVideo"));
        // The other name is untouched.
        QCOMPARE(stored(picture ? QStringLiteral("Video") : QStringLiteral("Picture")),
                 picture ? QStringLiteral("one.mp4") : QStringLiteral("one.jpg"));
    }

    void deleteWithItsFieldEmptiedByHandStillAsks()
    {
        frmMain &w = study();
        frmImage &d = openDialog(w);
        d.setText(u"txtImage", QString());
        m_doubles.dialogs->answers.enqueue(true);
        d.press(u"cmdDelete");
        QCOMPARE(m_doubles.dialogs->confirms.size(), 1);
        QVERIFY(d.isControlEnabled(u"cmdDelete"));
        QCOMPARE(stored(QStringLiteral("Picture")), QString());
    }

    void deleteThenCancelledLoadShowsThePreviewAgain()
    {
        frmMain &w = study();
        frmImage &d = openDialog(w);
        m_doubles.dialogs->answers.enqueue(true);
        d.press(u"cmdDelete");
        QVERIFY(!d.ownVisible(u"Canvas1"));
        d.press(u"cmdLoad");
        QVERIFY(d.ownVisible(u"Canvas1"));
        QVERIFY(hasPreview(d));
        QCOMPARE(d.text(u"txtImage"), QString());
    }

    void deleteVideoThenLoadKeepsThePlayerHidden()
    {
        frmMain &w = study();
        frmImage &d = openDialog(w);
        m_doubles.dialogs->answers.enqueue(true);
        d.press(u"cmdDeleteVideo");
        writeFile(inVideos(QStringLiteral("two.avi")));
        m_doubles.dialogs->files.enqueue(inVideos(QStringLiteral("two.avi")));
        d.press(u"cmdLoadVideo");
        QCOMPARE(stored(QStringLiteral("Video")), QStringLiteral("two.avi"));
        QCOMPARE(movieOf(d), inVideos(QStringLiteral("two.avi")));
        QVERIFY(!d.ownVisible(u"mov1"));
        d.press(u"cmdExit");
        frmImage &again = openDialog(w);
        QVERIFY(again.ownVisible(u"mov1"));
        QCOMPARE(again.text(u"txtVideo"), QStringLiteral("two.avi"));
    }

    // ---- Closing and help ----

    void okClosesWithoutStoring()
    {
        frmMain &w = study();
        frmImage &d = openDialog(w);
        d.setText(u"txtImage", QStringLiteral("typed.jpg"));
        d.setText(u"txtVideo", QStringLiteral("typed.mp4"));
        d.press(u"cmdExit");
        QVERIFY(!existing<frmImage>());
        QVERIFY(testing::settle());
        QCOMPARE(stored(QStringLiteral("Picture")), QStringLiteral("one.jpg"));
        QCOMPARE(stored(QStringLiteral("Video")), QStringLiteral("one.mp4"));
        QCOMPARE(w.text(u"txtImage"), QStringLiteral("one.jpg"));
        // The next opening reads the study window's names again.
        QCOMPARE(openDialog(w).text(u"txtImage"), QStringLiteral("one.jpg"));
    }

    void helpSpeaksThreeTextsThenStops()
    {
        frmMain &w = study();
        frmImage &d = openDialog(w);
        d.press(u"cmdRead");
        const auto &said = m_doubles.speech->utterances;
        QCOMPARE(said.size(), 3);
        QVERIFY(said[0].text.startsWith(
            QStringLiteral("Pictures and videos must be stored in specific folders")));
        QVERIFY(said[1].text.endsWith(QStringLiteral("select the desired file from the Videos folder")));
        QVERIFY(
            said[2].text.endsWith(QStringLiteral("the V button to display a video on the main test page.")));
        for (const auto &u : said)
            QVERIFY(!u.interrupt);
        QCOMPARE(d.text(u"cmdRead"), QStringLiteral("Stop"));
        d.press(u"cmdRead");
        QCOMPARE(said.size(), 4);
        QCOMPARE(said[3].text, QStringLiteral(" "));
        QVERIFY(said[3].interrupt);
        QCOMPARE(d.text(u"cmdRead"), QStringLiteral("Help"));
    }

    // ---- Guarding the study window's row ----

    void newQuestionIsNotGivenThePreviousQuestionsNames()
    {
        frmMain &w = study(2);
        frmImage &d = openDialog(w);
        w.press(u"cmdNew");
        writePicture(inPictures(QStringLiteral("two.jpg")));
        m_doubles.dialogs->files.enqueue(inPictures(QStringLiteral("two.jpg")));
        d.press(u"cmdLoad");
        d.press(u"cmdLoadVideo");
        QVERIFY(m_doubles.dialogs->openedIn.isEmpty());
        QCOMPARE(m_doubles.dialogs->notices.size(), 2);
        QCOMPARE(stored(QStringLiteral("Picture"), 2), QString());
        QCOMPARE(stored(QStringLiteral("Video"), 2), QString());
        QCOMPARE(w.text(u"lblState"), QStringLiteral("New"));
    }

    void studyWindowMovedOnShowsItsQuestionBeforeAnyChange()
    {
        frmMain &w = study();
        frmImage &d = openDialog(w);
        testing::nextQuestion(w);
        m_doubles.dialogs->answers.enqueue(true);
        d.press(u"cmdDelete");
        // Question 2 has no picture: nothing was asked, nothing written.
        QVERIFY(m_doubles.dialogs->confirms.isEmpty());
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QCOMPARE(d.text(u"txtImage"), QString());
        QVERIFY(!d.isControlEnabled(u"cmdDelete"));
        QCOMPARE(stored(QStringLiteral("Picture")), QStringLiteral("one.jpg"));
        // Now in step, the dialog acts on question 2.
        writePicture(inPictures(QStringLiteral("two.jpg")));
        m_doubles.dialogs->files.enqueue(inPictures(QStringLiteral("two.jpg")));
        d.press(u"cmdLoad");
        QCOMPARE(stored(QStringLiteral("Picture"), 2), QStringLiteral("two.jpg"));
        QCOMPARE(stored(QStringLiteral("Picture"), 1), QStringLiteral("one.jpg"));
    }

    void studyWindowLeftClosesTheDialogOnItsNextPress()
    {
        frmMain &w = study();
        openDialog(w);
        w.closeWindow();
        QVERIFY(testing::settle());
        existing<frmImage>()->press(u"cmdLoad");
        QVERIFY(!existing<frmImage>());
        QVERIFY(!existing<frmMain>());
        QVERIFY(m_doubles.dialogs->openedIn.isEmpty());
    }

    void refusedWriteIsReportedAndNotPassedOn()
    {
        frmMain &w = study();
        frmImage &d = openDialog(w);
        {
            data::Database other;
            QVERIFY(other.open(m_program.path(QStringLiteral("QVR1D.rsd"))));
            QVERIFY(other.executeWithoutPremise(
                QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Questions "
                               "BEGIN SELECT RAISE(ABORT, 'read-only bank'); END")));
            QVERIFY(other.commitWithoutPremise());
        }
        writePicture(inPictures(QStringLiteral("two.jpg")));
        m_doubles.dialogs->files.enqueue(inPictures(QStringLiteral("two.jpg")));
        d.press(u"cmdLoad");
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QVERIFY(m_doubles.dialogs->notices[0].startsWith(QStringLiteral("The picture name was not stored")));
        QCOMPARE(stored(QStringLiteral("Picture")), QStringLiteral("one.jpg"));
        QCOMPARE(w.text(u"txtImage"), QStringLiteral("one.jpg"));
        QVERIFY(!w.ownVisible(u"Canvas4"));
    }
};

STUDIARY_TEST_MAIN(TestImageDialog)
#include "test_image_dialog.moc"

/*
 * Tests the study window's aids: reading aloud, voice assist, the picture canvas, the video
 * player, and how the aids change when the question shown changes. Each test builds a fresh
 * program folder from aidsBank and opens the study window on chapter Safety Rules. Speech goes to
 * a recording double, and its utterances are compared as pairs of text and interrupt flag. Notices
 * are read back from the dialogs double.
 */
#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "study/frm_main.h"
#include "support/program_fixture.h"
#include "support/test_main.h"
#include "support/window_test.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QImage>

using namespace platform;

namespace {

const QString kChapter = QStringLiteral("Safety Rules");
const QString kTeach = QStringLiteral("Unplug the set before you open it.");

// Safety Rules: question 1 carries a picture, a video and a teach text,
// question 2 nothing, question 3 has empty options, question 4 names files
// that are not in the program folder.
bankgen::Bank aidsBank()
{
    // Question k of Safety Rules sits at index k-1, as the texts the tests expect show.
    bankgen::Bank bank = bankgen::sampleBank();
    bankgen::Question &first = bank.questions[0];
    first.picture = QStringLiteral("diagram.png");
    first.video = QStringLiteral("clip.mp4");
    first.teach = kTeach;
    bankgen::Question &third = bank.questions[2];
    // With all four options blank, a reading of question 3 still says each letter, and each option
    // comes out as just " .".
    third.a = third.b = third.c = third.d = QString();
    bank.questions[3].picture = QStringLiteral("gone.png");
    bank.questions[3].video = QStringLiteral("gone.mp4");
    return bank;
}

using Spoken = QList<QPair<QString, bool>>;

// Starting at from skips earlier utterances, so a test sees only what one press said.
Spoken spokenOf(const testing::RecordingSpeech &speech, int from = 0)
{
    Spoken spoken;
    for (int i = from; i < speech.utterances.size(); ++i)
        spoken.append({speech.utterances[i].text, speech.utterances[i].interrupt});
    return spoken;
}

// What "Read" says of a question: a fresh start, then question and options in order.
Spoken reading(const QString &question, const QStringList &options)
{
    // The leading blank is the only utterance that interrupts; it cuts off any speech under way,
    // and the rest queue behind it. For option text "A 1 of Safety Rules" the letter "A!" is
    // spoken first, then "A 1 of Safety Rules .".
    Spoken spoken{{QStringLiteral(" "), true}, {question, false}};
    const QStringList letters{"A!", "B!", "C!", "D!"};
    for (int i = 0; i < 4; ++i) {
        spoken.append({letters[i], false});
        spoken.append({options[i] + QStringLiteral(" ."), false});
    }
    return spoken;
}

// The reading of question k of aidsBank().
Spoken readingOf(int k)
{
    // For k = 2 the question is "Question 2 of Safety Rules" and the options run from "A 2 of
    // Safety Rules" to "D 2 of Safety Rules".
    const QString of = QStringLiteral(" %1 of Safety Rules").arg(k);
    if (k == 3)
        return reading(QStringLiteral("Question") + of, {"", "", "", ""});
    return reading(QStringLiteral("Question") + of, {"A" + of, "B" + of, "C" + of, "D" + of});
}

void writePicture(const QString &path, QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QVERIFY(image.save(path, "PNG"));
}

} // namespace

class TestStudyAids : public testing::WindowTest
{
    Q_OBJECT

    frmMain &open()
    {
        // Each test gets its own folder and window, so no state carries over from earlier tests.
        m_program.makeProgramFolder(aidsBank());
        return testing::openStudyWindow(kChapter);
    }
    QString pictures() const { return m_program.path(QStringLiteral("Pictures")); }
    QString videos() const { return m_program.path(QStringLiteral("Video")); }
    static bool voiceAssist(const frmMain &w) { return w.ctl<QAbstractButton>(u"chkSpeak")->isChecked(); }
    static Canvas *picture(const frmMain &w) { return w.ctl<Canvas>(u"Canvas4"); }

private slots:
    // ---- Reading aloud ----

    void readSpeaksQuestionThenOptions_data()
    {
        QTest::addColumn<int>("moves");
        QTest::addColumn<QStringList>("texts");
        const QString of = QStringLiteral(" 1 of Safety Rules");
        // Zero moves stays on question 1. Two moves reach question 3 with its blank options.
        // texts[0] is the question and the rest are the four options.
        QTest::newRow("options") << 0 << QStringList{"Question" + of, "A" + of, "B" + of, "C" + of, "D" + of};
        QTest::newRow("empty options") << 2 << QStringList{"Question 3 of Safety Rules", "", "", "", ""};
    }
    void readSpeaksQuestionThenOptions()
    {
        QFETCH(int, moves);
        QFETCH(QStringList, texts);
        frmMain &w = open();
        for (int i = 0; i < moves; ++i)
            testing::nextQuestion(w);
        // Clearing drops whatever was said on opening, so only the press's speech is compared.
        m_doubles.speech->utterances.clear();
        w.press(u"cmdRead");
        QCOMPARE(spokenOf(*m_doubles.speech), reading(texts[0], texts.mid(1)));
    }

    void readTakesTheFieldsAsTheyStandAtThePress()
    {
        frmMain &w = open();
        w.setText(u"txtQuestion", QStringLiteral("Edited question"));
        w.setText(u"txtC", QStringLiteral("Edited C"));
        w.press(u"cmdRead");
        const Spoken spoken = spokenOf(*m_doubles.speech);
        // In the reading, index 0 is the blank, 1 the question, and 2 to 7 run "A!", A, "B!", B,
        // "C!", C. So 7 is option C with its " ." added.
        QCOMPARE(spoken.value(1).first, QStringLiteral("Edited question"));
        QCOMPARE(spoken.value(7).first, QStringLiteral("Edited C ."));
    }

    void secondReadStartsAfresh()
    {
        frmMain &w = open();
        w.press(u"cmdRead");
        // The second press must give a whole reading again, starting with the interrupting blank,
        // rather than resume or append to the first.
        const int first = m_doubles.speech->utterances.size();
        w.press(u"cmdRead");
        QCOMPARE(spokenOf(*m_doubles.speech, first), readingOf(1));
    }

    void stopInterruptsWithABlank()
    {
        frmMain &w = open();
        w.press(u"cmdRead");
        const int before = m_doubles.speech->utterances.size();
        w.press(u"cmdStop");
        // Stop adds exactly one utterance: the interrupting blank.
        QCOMPARE(spokenOf(*m_doubles.speech, before), (Spoken{{" ", true}}));
    }

    void teachCutsOffTheReadingAndSpeaksTheTeachText()
    {
        frmMain &w = open();
        // The teach button shows because question 1 carries a teach text.
        QVERIFY(w.ownVisible(u"cmdTeach2"));
        w.press(u"cmdRead");
        const int before = m_doubles.speech->utterances.size();
        w.press(u"cmdTeach2");
        QCOMPARE(spokenOf(*m_doubles.speech, before), (Spoken{{" ", true}, {kTeach, false}}));
    }

    void labelTogglesVoiceAssistSilently()
    {
        frmMain &w = open();
        QVERIFY(!voiceAssist(w));
        // The stored setting is read before the clicks so the test can check that toggling through
        // the label writes nothing back.
        const QString stored = m_program.cell(QStringLiteral("select state from Settings1"));
        QWidget *label = w.control(u"lblSpeak");
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(voiceAssist(w));
        // The label keeps its text after a click; only the check box changes.
        QCOMPARE(w.text(u"lblSpeak"), QStringLiteral("Use Voice Assist"));
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!voiceAssist(w));
        QVERIFY(m_doubles.speech->utterances.isEmpty());
        QCOMPARE(m_program.cell(QStringLiteral("select state from Settings1")), stored);
    }

    void voiceAssistReadsAfterEachMove_data()
    {
        QTest::addColumn<QString>("move");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("assist");
        // Each move runs once with assist on and once with it off. Starting on question 2, First
        // and Back both land on 1, Next on 3 and Last on 4.
        for (bool assist : {true, false}) {
            const char *state = assist ? "on" : "off";
            QTest::addRow("First, %s", state) << "cmdFirst" << 1 << assist;
            QTest::addRow("Back, %s", state) << "cmdPrevious" << 1 << assist;
            QTest::addRow("Next, %s", state) << "cmdNext" << 3 << assist;
            QTest::addRow("Last, %s", state) << "cmdLast" << 4 << assist;
        }
    }
    void voiceAssistReadsAfterEachMove()
    {
        QFETCH(QString, move);
        QFETCH(int, shown);
        QFETCH(bool, assist);
        frmMain &w = open();
        testing::nextQuestion(w); // on question 2, so every move goes somewhere
        w.ctl<QAbstractButton>(u"chkSpeak")->setChecked(assist);
        m_doubles.speech->utterances.clear();
        w.press(move);
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question %1 of Safety Rules").arg(shown));
        // With assist off, a move says nothing at all.
        QCOMPARE(spokenOf(*m_doubles.speech), assist ? readingOf(shown) : Spoken{});
    }

    // ---- Picture ----

    void pictureShowsAtItsOwnSizeAndToggles_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("small") << QSize(300, 200);
        // Even when the picture is larger than the window, the canvas takes the picture's own
        // size, 1600 by 1000, unscaled.
        QTest::newRow("larger than the window") << QSize(1600, 1000);
    }
    void pictureShowsAtItsOwnSizeAndToggles()
    {
        QFETCH(QSize, size);
        frmMain &w = open();
        writePicture(QDir(pictures()).filePath("diagram.png"), size, Qt::red);
        QVERIFY(w.ownVisible(u"cmdPicture"));
        QVERIFY(!w.ownVisible(u"Canvas4"));

        w.press(u"cmdPicture");
        QVERIFY(w.ownVisible(u"Canvas4"));
        // The canvas sits at (4, 1) in the window's content.
        QCOMPARE(picture(w)->pos(), QPoint(4, 1));
        QCOMPARE(picture(w)->size(), size);
        QVERIFY(picture(w)->backdrop());
        QCOMPARE(picture(w)->backdrop()->size(), size);
        QCOMPARE(picture(w)->backdrop()->toImage().pixelColor(0, 0), QColor(Qt::red));
        // Over the question fields, not under them.
        const QPoint middle = QRect(QPoint(4, 1), size).intersected(w.content()->rect()).center();
        QCOMPARE(w.content()->childAt(middle), picture(w));

        w.press(u"cmdPicture");
        QVERIFY(!w.ownVisible(u"Canvas4"));
        QVERIFY(m_doubles.dialogs->notices.isEmpty());
    }

    void thirdPressReadsTheFileAgain()
    {
        frmMain &w = open();
        const QString file = QDir(pictures()).filePath("diagram.png");
        writePicture(file, QSize(300, 200), Qt::red);
        w.press(u"cmdPicture");
        w.press(u"cmdPicture");
        // The file is replaced between presses. The third press showing 120 by 80 in blue proves
        // the picture is read from disk at each showing, not kept from the first.
        QFile::remove(file);
        writePicture(file, QSize(120, 80), Qt::blue);
        w.press(u"cmdPicture");
        QCOMPARE(picture(w)->size(), QSize(120, 80));
        QCOMPARE(picture(w)->backdrop()->toImage().pixelColor(0, 0), QColor(Qt::blue));
    }

    void clickOnThePictureHidesIt()
    {
        frmMain &w = open();
        writePicture(QDir(pictures()).filePath("diagram.png"), QSize(300, 200), Qt::red);
        w.press(u"cmdPicture");
        const QString before = w.text(u"txtQuestion");
        // The click lands inside the 300 by 200 canvas; the question shown must not change.
        QTest::mouseClick(picture(w), Qt::LeftButton, {}, QPoint(50, 50));
        QVERIFY(!w.ownVisible(u"Canvas4"));
        QCOMPARE(w.text(u"txtQuestion"), before);
    }

    void pictureThatCannotBeShownIsReported_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // written into Pictures unless empty
        QTest::addColumn<bool>("notice");
        // A missing file and a file that is not an image each give one notice naming the file. An
        // empty name gives no notice. In every case the canvas stays hidden.
        QTest::newRow("missing") << "gone.png" << QByteArray() << true;
        QTest::newRow("not a picture") << "notes.png" << QByteArray("just some text") << true;
        QTest::newRow("empty name") << "" << QByteArray() << false;
    }
    void pictureThatCannotBeShownIsReported()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, notice);
        frmMain &w = open();
        if (!content.isEmpty()) {
            QFile f(QDir(pictures()).filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        // The name as the images dialog hands it to the question shown.
        w.m_visit.shown().takePicture(name);
        w.showAids();
        w.press(u"cmdPicture");
        QVERIFY(!w.ownVisible(u"Canvas4"));
        QCOMPARE(m_doubles.dialogs->notices.size(), notice ? 1 : 0);
        if (notice)
            QVERIFY(m_doubles.dialogs->notices[0].contains(name));
        // The window goes on working.
        testing::nextQuestion(w);
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 2 of Safety Rules"));
    }

    void pictureNameCannotReachOutsideThePicturesFolder()
    {
        frmMain &w = open();
        // The same name exists both above Pictures and inside it, at different sizes. Getting 30
        // by 30 proves "../" does not climb out of the Pictures folder.
        writePicture(m_program.path("secret.png"), QSize(50, 50), Qt::green);
        writePicture(QDir(pictures()).filePath("secret.png"), QSize(30, 30), Qt::red);
        w.m_visit.shown().takePicture(QStringLiteral("../secret.png"));
        w.press(u"cmdPicture");
        QCOMPARE(picture(w)->size(), QSize(30, 30));
    }

    // ---- Video ----

    void videoPlayerTogglesAndLoadsOnEachShowing()
    {
        frmMain &w = open();
        const QString clip = QDir(videos()).filePath("clip.mp4");
        QFile f(clip);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The bytes are not a real movie. The test checks only which file the player was given,
        // never playback.
        f.write("not really a movie");
        f.close();
        auto *player = w.ctl<MoviePlayer>(u"mov1");
        QVERIFY(w.ownVisible(u"cmdVideo"));
        QVERIFY(!w.ownVisible(u"mov1"));

        w.press(u"cmdVideo");
        QVERIFY(w.ownVisible(u"mov1"));
        // Comparing QFileInfo objects treats two spellings of the same path as equal.
        QCOMPARE(QFileInfo(player->movie()), QFileInfo(clip));
        w.press(u"cmdVideo");
        QVERIFY(!w.ownVisible(u"mov1"));
        // With the movie cleared, the third press can only show the clip by loading it again.
        player->setMovie(QString()); // so the next showing must load it again
        w.press(u"cmdVideo");
        QVERIFY(w.ownVisible(u"mov1"));
        QCOMPARE(QFileInfo(player->movie()), QFileInfo(clip));
        QVERIFY(m_doubles.dialogs->notices.isEmpty());
    }

    void missingVideoIsReported()
    {
        frmMain &w = open();
        // Last is question 4, whose video gone.mp4 was never written to the Video folder.
        w.press(u"cmdLast");
        QCOMPARE(w.text(u"txtVideo"), QStringLiteral("gone.mp4"));
        w.press(u"cmdVideo");
        QVERIFY(!w.ownVisible(u"mov1"));
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QVERIFY(m_doubles.dialogs->notices[0].contains("gone.mp4"));
    }

    // ---- The aids follow the question shown ----

    void movesHideTheAidsAndOfferThoseOfTheNewQuestion()
    {
        frmMain &w = open();
        writePicture(QDir(pictures()).filePath("diagram.png"), QSize(100, 100), Qt::red);
        QFile f(QDir(videos()).filePath("clip.mp4"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        w.press(u"cmdPicture");
        w.press(u"cmdVideo");
        QVERIFY(w.ownVisible(u"Canvas4") && w.ownVisible(u"mov1"));

        // Question 2 carries no aids, so the move hides both open aids along with all three aid
        // buttons.
        testing::nextQuestion(w);
        for (auto name : {u"Canvas4", u"mov1", u"cmdPicture", u"cmdVideo", u"cmdTeach2"})
            QVERIFY2(!w.ownVisible(name), qPrintable(QString::fromUtf16(name)));
        // Going back to question 1 brings its buttons back but leaves the picture and the video
        // closed.
        w.press(u"cmdFirst");
        QVERIFY(!w.ownVisible(u"Canvas4") && !w.ownVisible(u"mov1"));
        for (auto name : {u"cmdPicture", u"cmdVideo", u"cmdTeach2"})
            QVERIFY2(w.ownVisible(name), qPrintable(QString::fromUtf16(name)));
    }
};

// Runs the TestStudyAids slots through the program's own test main.
STUDIARY_TEST_MAIN(TestStudyAids)
#include "test_study_aids.moc"

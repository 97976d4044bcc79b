#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "study/frm_main.h"
#include "support/program_fixture.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/window_test.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLayout>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QToolButton>

using namespace platform;

namespace {

const QSize kFrame(176, 144);
constexpr int kFrames = 50;
constexpr int kRate = 5; // frames a second: a ten-second movie

void putU32(QByteArray &out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xff));
}
void putU16(QByteArray &out, quint16 v)
{
    out.append(char(v & 0xff));
    out.append(char(v >> 8));
}
QByteArray chunk(const char *id, const QByteArray &data)
{
    QByteArray out(id, 4);
    putU32(out, quint32(data.size()));
    out += data;
    if (data.size() % 2)
        out.append('\0');
    return out;
}
QByteArray list(const char *type, const QByteArray &data)
{
    return chunk("LIST", QByteArray(type, 4) + data);
}

// A small movie of JPEG frames in an AVI file, written by hand so that no
// encoder is needed: each frame a different grey.
void writeMovie(const QString &path)
{
    QList<QByteArray> frames;
    for (int i = 0; i < kFrames; ++i) {
        QImage image(kFrame, QImage::Format_RGB32);
        image.fill(QColor(40 + 4 * i, 40 + 4 * i, 40 + 4 * i));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG");
        frames.append(buffer.data());
    }
    const quint32 w = kFrame.width(), h = kFrame.height();
    QByteArray avih;
    for (quint32 v : {1000000u / kRate, 0u, 0u, 0x10u, quint32(kFrames), 0u, 1u, 0u, w, h, 0u, 0u, 0u, 0u})
        putU32(avih, v);
    QByteArray strh("vidsMJPG", 8);
    putU32(strh, 0);
    putU16(strh, 0);
    putU16(strh, 0);
    for (quint32 v : {0u, 1u, quint32(kRate), 0u, quint32(kFrames), 0u, 0xffffffffu, 0u})
        putU32(strh, v);
    for (quint16 v : {quint16(0), quint16(0), quint16(w), quint16(h)})
        putU16(strh, v);
    QByteArray strf;
    putU32(strf, 40);
    putU32(strf, w);
    putU32(strf, h);
    putU16(strf, 1);
    putU16(strf, 24);
    strf += QByteArray("MJPG", 4);
    for (quint32 v : {w * h * 3, 0u, 0u, 0u, 0u})
        putU32(strf, v);
    const QByteArray header =
        list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf)));

    QByteArray movi("movi", 4), index;
    for (const QByteArray &frame : frames) {
        index += QByteArray("00dc", 4);
        putU32(index, 0x10);
        putU32(index, quint32(movi.size()));
        putU32(index, quint32(frame.size()));
        movi += chunk("00dc", frame);
    }
    const QByteArray body = QByteArray("AVI ", 4) + header + chunk("LIST", movi) + chunk("idx1", index);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(chunk("RIFF", body));
}

// Qt Multimedia's player inside the control, reached through its meta-object
// (the module is opened at run time; the test does not link it).
QObject *mediaPlayer(const MoviePlayer *p)
{
    for (QObject *o : p->findChildren<QObject *>())
        if (o->inherits("QMediaPlayer"))
            return o;
    return nullptr;
}

// The name of an enumerated property's value, e.g. "StoppedState".
QByteArray valueOf(const QObject *o, const char *property)
{
    const QMetaProperty p = o->metaObject()->property(o->metaObject()->indexOfProperty(property));
    return p.enumerator().valueToKey(p.read(o).toInt());
}

// A bound for failing when the player never reports, never a wait that passes.
constexpr int kPatienceMs = 30000;

} // namespace

// The study window's "V": the player shows the question's movie at the movie's
// size, stops when it is hidden, and a file it cannot play is reported.
class TestVideoPlayer : public testing::WindowTest
{
    Q_OBJECT

    // Safety Rules question 1 names clip.avi; question 2 has no video.
    frmMain &open()
    {
        bankgen::Bank bank = bankgen::sampleBank();
        bank.questions[0].video = QStringLiteral("clip.avi");
        m_program.makeProgramFolder(bank);
        return testing::openStudyWindow(QStringLiteral("Safety Rules"));
    }
    QString clip() const { return m_program.path(QStringLiteral("Video/clip.avi")); }
    static MoviePlayer *player(const frmMain &w) { return w.ctl<MoviePlayer>(u"mov1"); }

    // "V", then the player's own play button.
    void startMovie(frmMain &w)
    {
        QTest::mouseClick(w.control(u"cmdVideo"), Qt::LeftButton);
        QVERIFY(w.ownVisible(u"mov1"));
        auto *play = player(w)->findChild<QToolButton *>(QStringLiteral("moviePlay"));
        QVERIFY(play);
        QTest::mouseClick(play, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(player(w)->isPlaying(), kPatienceMs);
    }

private slots:
    void hidingThePlayerStopsIt_data()
    {
        QTest::addColumn<QString>("hiddenBy");
        QTest::newRow(">Next>") << "cmdNext";
        QTest::newRow("V again") << "cmdVideo";
        QTest::newRow("First") << "cmdFirst";
    }
    void hidingThePlayerStopsIt()
    {
        QFETCH(QString, hiddenBy);
        frmMain &w = open();
        writeMovie(clip());
        startMovie(w);
        QObject *media = mediaPlayer(player(w));
        QVERIFY(media);
        QSignalSpy states(media, SIGNAL(playbackStateChanged(QMediaPlayer::PlaybackState)));
        QTest::mouseClick(w.control(hiddenBy), Qt::LeftButton);
        QVERIFY(!w.ownVisible(u"mov1"));
        QVERIFY(!player(w)->isPlaying());
        // And it stays stopped: once the player has said that it stopped and
        // holds the movie loaded, and all that brought is delivered, nothing
        // has started it again behind the student's back.
        QTRY_VERIFY_WITH_TIMEOUT(!states.isEmpty() && valueOf(media, "mediaStatus") == "LoadedMedia",
                                 kPatienceMs);
        QVERIFY(testing::settle());
        QVERIFY(!player(w)->isPlaying());
        QCOMPARE(valueOf(media, "playbackState"), QByteArray("StoppedState"));
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
    }

    // The player takes the movie's own size with its controller below.
    void thePlayerTakesTheMoviesSize()
    {
        frmMain &w = open();
        writeMovie(clip());
        QTest::mouseClick(w.control(u"cmdVideo"), Qt::LeftButton);
        MoviePlayer *p = player(w);
        const int controller = p->layout()->itemAt(1)->sizeHint().height();
        QTRY_COMPARE_WITH_TIMEOUT(p->size(), QSize(kFrame.width(), kFrame.height() + controller),
                                  kPatienceMs);
        QVERIFY(m_doubles.dialogs->notices.isEmpty());
    }

    void aFileThatIsNoMovieIsReported()
    {
        frmMain &w = open();
        QFile file(clip());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not really a movie");
        file.close();
        QTest::mouseClick(w.control(u"cmdVideo"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_doubles.dialogs->notices.size(), 1, kPatienceMs);
        QVERIFY(m_doubles.dialogs->notices[0].contains(QStringLiteral("clip.avi")));
        QVERIFY(!w.ownVisible(u"mov1"));
        // The player says so in two ways, its status and its error: once both
        // are said and delivered, the student has still been told once.
        QObject *media = mediaPlayer(player(w));
        QVERIFY(media);
        QTRY_VERIFY_WITH_TIMEOUT(valueOf(media, "mediaStatus") == "InvalidMedia" &&
                                     valueOf(media, "error") != "NoError",
                                 kPatienceMs);
        QVERIFY(testing::settle());
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        // The window goes on working: the next question shows.
        QTest::mouseClick(w.control(u"cmdNext"), Qt::LeftButton);
        QVERIFY(w.text(u"txtQuestion").contains(QStringLiteral("Question 2")));
    }
};

STUDIARY_TEST_MAIN(TestVideoPlayer)
#include "test_video_player.moc"

// The media module: Qt Multimedia's players behind the plain calls of media_out.h.

#include "platform/media_out.h"

#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSink>
#include <QBuffer>
#include <QHBoxLayout>
#include <QMediaDevices>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoSink>
#include <QVideoWidget>

#include <climits>
#include <memory>

namespace {

using namespace platform;

class PlayerSound final : public SoundOut
{
public:
    // The player plays through m_audio. m_audio is declared first, so it is built before the
    // player and destroyed after it.
    PlayerSound() { m_player.setAudioOutput(&m_audio); }
    void play(const QString &path) override
    {
        // Setting a new source drops whatever was playing, so one sound plays at a time.
        m_player.setSource(QUrl::fromLocalFile(path));
        m_player.play();
    }
    void stop() override { m_player.stop(); }

private:
    QAudioOutput m_audio;
    QMediaPlayer m_player;
};

class SinkSamples final : public SamplesOut
{
public:
    // Stopped in the body, before any member is destroyed, so the sink is no longer reading when
    // the buffer goes.
    ~SinkSamples() override { stop(); }
    bool start(QByteArray *samples, int sampleRate, std::function<void()> idle) override
    {
        // A new start drops the previous sink before its buffer, since the sink reads from that
        // buffer.
        m_sink.reset();
        m_buffer.reset();
        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        // Checked before anything is built, so a false return leaves no sink and active() reports
        // false.
        if (device.isNull() || !device.isFormatSupported(format))
            return false;
        m_sink = std::make_unique<QAudioSink>(device, format);
        // The buffer reads the caller's array in place, so samples must outlive the playback.
        m_buffer = std::make_unique<QBuffer>(samples);
        m_buffer->open(QIODevice::ReadOnly);
        // The sink is also the connection's context, so the connection ends with the sink. idle
        // runs on each switch to IdleState, which is when the buffer has run out of data.
        QObject::connect(m_sink.get(), &QAudioSink::stateChanged, m_sink.get(),
                         [idle = std::move(idle)](QAudio::State s) {
                             if (s == QAudio::IdleState)
                                 idle();
                         });
        m_sink->start(m_buffer.get());
        return true;
    }
    void stop() override
    {
        if (m_sink)
            m_sink->stop();
    }
    // False before any start and after a refused one, because m_sink is then null.
    bool active() const override { return m_sink && m_sink->state() == QAudio::ActiveState; }

private:
    std::unique_ptr<QAudioSink> m_sink;
    std::unique_ptr<QBuffer> m_buffer;
};

// The picture and its controller (play/pause and the position) under it, laid
// out in the host; the widgets and the player are the host's children.
class HostedMovie final : public MovieOut
{
public:
    HostedMovie(QWidget *host, MovieHooks hooks) : m_host(host), m_hooks(std::move(hooks))
    {
        // The layout takes over the host, which must not have a layout yet. The picture gets all
        // the stretch, and the controller row sits under it.
        auto *layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        m_video = new QVideoWidget(host);
        layout->addWidget(m_video, 1);

        auto *controller = new QHBoxLayout;
        controller->setContentsMargins(2, 2, 2, 2);
        m_playButton = new QToolButton(host);
        m_playButton->setObjectName(QStringLiteral("moviePlay"));
        m_playButton->setIcon(host->style()->standardIcon(QStyle::SP_MediaPlay));
        m_position = new QSlider(Qt::Horizontal, host);
        m_position->setObjectName(QStringLiteral("moviePosition"));
        controller->addWidget(m_playButton);
        controller->addWidget(m_position, 1);
        layout->addLayout(controller);

        // The player, the output and the widgets are parented to the host, so the host deletes
        // them; this object never does.
        m_player = new QMediaPlayer(host);
        // Always attach an audio output: without one the movie plays silent.
        m_audio = new QAudioOutput(host);
        m_player->setAudioOutput(m_audio);
        m_player->setVideoOutput(m_video);
        connectAll();
    }
    // It only stops the player, since the host owns it.
    ~HostedMovie() override { m_player->stop(); }

    void setSource(const QString &path) override
    {
        // An empty path stops the movie but leaves the old source set.
        if (path.isEmpty())
            m_player->stop();
        else
            m_player->setSource(QUrl::fromLocalFile(path));
    }
    void play() override { m_player->play(); }
    void stop() override { m_player->stop(); }
    bool isPlaying() const override { return m_player->playbackState() == QMediaPlayer::PlayingState; }

private:
    // All on m_context, so nothing calls back once this is gone and the host is still being torn down.
    void connectAll()
    {
        QObject *c = &m_context;
        QObject::connect(m_playButton, &QToolButton::clicked, c, [this] {
            // Pauses rather than stops, so the next click resumes from the same position.
            if (isPlaying())
                m_player->pause();
            else
                play();
        });
        QObject::connect(
            m_player, &QMediaPlayer::playbackStateChanged, c, [this](QMediaPlayer::PlaybackState s) {
                m_playButton->setIcon(m_host->style()->standardIcon(
                    s == QMediaPlayer::PlayingState ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
            });
        // QSlider ranges are int. A duration over INT_MAX milliseconds (about 24.8 days) is
        // clipped instead of wrapping negative.
        QObject::connect(m_player, &QMediaPlayer::durationChanged, c,
                         [this](qint64 ms) { m_position->setRange(0, int(qMin<qint64>(ms, INT_MAX))); });
        QObject::connect(m_player, &QMediaPlayer::positionChanged, c, [this](qint64 ms) {
            // While the user drags, the player's position updates would pull the handle back, so
            // they are skipped until it is let go.
            if (!m_position->isSliderDown())
                m_position->setValue(int(qMin<qint64>(ms, INT_MAX)));
        });
        // sliderMoved fires for user drags only, not for the setValue above, so positions coming
        // from the player are not sent back to it as seeks.
        QObject::connect(m_position, &QSlider::sliderMoved, c, [this](int ms) { m_player->setPosition(ms); });

        QVideoSink *sink = m_video->videoSink();
        // Queued: the sink announces a new size while it still holds its own lock.
        QObject::connect(
            sink, &QVideoSink::videoSizeChanged, c, [this, sink] { m_hooks.frameSize(sink->videoSize()); },
            Qt::QueuedConnection);
        // Both the sink's size and the metadata resolution feed frameSize. It may be called more
        // than once, and with an invalid size when the metadata has no resolution.
        QObject::connect(m_player, &QMediaPlayer::metaDataChanged, c, [this] {
            m_hooks.frameSize(m_player->metaData().value(QMediaMetaData::Resolution).toSize());
        });
        QObject::connect(m_player, &QMediaPlayer::errorOccurred, c, [this](QMediaPlayer::Error error) {
            // errorOccurred may report NoError; only a real error counts as failure.
            if (error != QMediaPlayer::NoError)
                m_hooks.failed();
        });
        QObject::connect(m_player, &QMediaPlayer::mediaStatusChanged, c,
                         [this](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::InvalidMedia)
                                 m_hooks.failed();
                             // Paused on its first frame, the movie shows it and tells its size;
                             // the movie has no size before a frame is decoded.
                             else if (status == QMediaPlayer::LoadedMedia && m_hooks.firstFrameWanted()) {
                                 // Queued on m_context, so the call is dropped if this object is
                                 // destroyed first. It pauses only if the movie is still stopped,
                                 // so a play() issued meanwhile wins, and only while the host is
                                 // shown.
                                 QMetaObject::invokeMethod(
                                     &m_context,
                                     [this] {
                                         if (m_player->playbackState() == QMediaPlayer::StoppedState &&
                                             m_host->isVisible())
                                             m_player->pause();
                                     },
                                     Qt::QueuedConnection);
                             }
                         });
    }

    // The receiver of every connection. It is destroyed with this object and cuts them all, while
    // the host and its children may still exist.
    QObject m_context;
    QWidget *m_host;
    MovieHooks m_hooks;
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_audio = nullptr;
    QVideoWidget *m_video = nullptr;
    QToolButton *m_playButton = nullptr;
    QSlider *m_position = nullptr;
};

} // namespace

// The module's root object.
class MultimediaModule final : public QObject, public platform::MediaModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.studiary.MediaModule/1")
    Q_INTERFACES(platform::MediaModule)
public:
    // Each call returns a new object that the caller owns and must delete. A movie's widgets and
    // player stay with the host.
    platform::SoundOut *makeSound() override { return new PlayerSound; }
    platform::SamplesOut *makeSamples() override { return new SinkSamples; }
    platform::MovieOut *makeMovie(QWidget *host, platform::MovieHooks hooks) override
    {
        return new HostedMovie(host, std::move(hooks));
    }
};

#include "media_module.moc"

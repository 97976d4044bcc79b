#pragma once

#include <QObject>
#include <QSize>
#include <QString>

#include <functional>

class QByteArray;
class QWidget;

namespace platform {

// Qt Multimedia lives in a module of its own (libstudiary_media, see modules.h),
// opened when the first sound, utterance or movie is played. These plain
// virtual calls and callbacks are all the two sides share.

// One sound file at a time.
class SoundOut
{
public:
    virtual ~SoundOut() = default;
    virtual void play(const QString &path) = 0;
    virtual void stop() = 0;
};

// 16-bit mono samples played from memory.
class SamplesOut
{
public:
    virtual ~SamplesOut() = default;
    // False when the default output cannot play them; idle() is called when they are played out.
    virtual bool start(QByteArray *samples, int sampleRate, std::function<void()> idle) = 0;
    virtual void stop() = 0;
    virtual bool active() const = 0;
};

struct MovieHooks
{
    std::function<void()> failed;
    // The movie's frame size, once known.
    std::function<void(QSize)> frameSize;
    // Asked when a movie is read: true to show its first frame (paused).
    std::function<bool()> firstFrameWanted;
};

// A movie picture with its controller, built into the host widget.
class MovieOut
{
public:
    virtual ~MovieOut() = default;
    virtual void setSource(const QString &path) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
};

// The module's root object.
class MediaModule
{
public:
    static constexpr char kModule[] = "studiary_media";
    virtual ~MediaModule() = default;
    virtual SoundOut *makeSound() = 0;
    virtual SamplesOut *makeSamples() = 0;
    virtual MovieOut *makeMovie(QWidget *host, MovieHooks hooks) = 0;
};

} // namespace platform

Q_DECLARE_INTERFACE(platform::MediaModule, "org.studiary.MediaModule/1")

#pragma once

#include <QSize>
#include <QString>

#include <functional>

class QByteArray;
class QWidget;

namespace platform {

// Qt Multimedia lives in a module of its own (libstudiary_media), opened when
// the first sound, utterance or movie is played, so the program starts without
// it. These plain virtual calls and callbacks are all the two sides share.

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

struct MediaModule
{
    SoundOut *(*makeSound)();
    SamplesOut *(*makeSamples)();
    MovieOut *(*makeMovie)(QWidget *host, MovieHooks hooks);
};

// The module's one entry point, looked up by name; null when the module cannot be had.
using GetMediaModule = const MediaModule *(*)();
inline constexpr char kGetMediaModule[] = "studiaryMediaModule";
inline constexpr char kMediaModule[] = "studiary_media";

const MediaModule *mediaModule();

} // namespace platform

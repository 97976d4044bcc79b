#pragma once

#include "platform/services.h"

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <memory>

namespace platform {

class SamplesOut;

// Speech through espeak-ng: each utterance is synthesised into memory and
// played through the media module; utterances queue up unless one interrupts.
class EspeakSpeech final : public Speech
{
public:
    // What plays the samples when the first utterance is ready; by default the
    // media module's output, opened then.
    using SinkMaker = std::function<SamplesOut *()>;
    explicit EspeakSpeech(SinkMaker makeSink = {});
    ~EspeakSpeech() override;
    void speak(const QString &text, bool interrupt) override;

    // The rate of the samples played; 0 until espeak-ng has started, and when it cannot.
    int sampleRate() const { return m_sampleRate; }
    int queued() const { return m_queue.size(); }

private:
    bool ensureEngine();
    void playNext();
    QByteArray synthesise(const QString &text);
    void unavailable(const QString &reason);

    SinkMaker m_makeSink;
    QStringList m_queue;
    std::unique_ptr<SamplesOut> m_sink;
    QByteArray m_pcm;
    int m_sampleRate = 0;
    bool m_failed = false;
    quint64 m_toldInAction = 0; // the student's action last told that nothing can be heard
};

} // namespace platform

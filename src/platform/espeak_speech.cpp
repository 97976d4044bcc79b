#include "platform/espeak_speech.h"

#include "platform/form.h"
#include "platform/media_out.h"
#include "platform/modules.h"

#include <QCoreApplication>
#include <QLibrary>

#include <espeak-ng/speak_lib.h>

namespace platform {

namespace {

// The speech engine and its many sound libraries are opened on the first
// utterance, not with the program.
struct Engine
{
    decltype(&espeak_Initialize) initialize = nullptr;
    decltype(&espeak_Terminate) terminate = nullptr;
    decltype(&espeak_SetSynthCallback) setSynthCallback = nullptr;
    decltype(&espeak_SetVoiceByName) setVoiceByName = nullptr;
    decltype(&espeak_Synth) synth = nullptr;
};

// Null when the library or one of its functions cannot be had.
const Engine *engine()
{
    static const Engine *loaded = [] {
        static Engine e;
        QLibrary library(QStringLiteral("espeak-ng"), 1);
        const auto get = [&library](auto &f, const char *name) {
            f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(library.resolve(name));
            return f != nullptr;
        };
        const bool ok = get(e.initialize, "espeak_Initialize") && get(e.terminate, "espeak_Terminate") &&
                        get(e.setSynthCallback, "espeak_SetSynthCallback") &&
                        get(e.setVoiceByName, "espeak_SetVoiceByName") && get(e.synth, "espeak_Synth");
        return ok ? &e : nullptr;
    }();
    return loaded;
}

int collect(short *wav, int samples, espeak_EVENT *events)
{
    if (wav && samples > 0 && events && events->user_data)
        static_cast<QByteArray *>(events->user_data)
            ->append(reinterpret_cast<const char *>(wav), samples * int(sizeof(short)));
    return 0;
}
} // namespace

EspeakSpeech::EspeakSpeech(SinkMaker makeSink) : m_makeSink(std::move(makeSink)) {}

EspeakSpeech::~EspeakSpeech()
{
    if (m_sink)
        m_sink->stop();
    if (m_sampleRate > 0)
        engine()->terminate();
}

bool EspeakSpeech::ensureEngine()
{
    if (m_sampleRate > 0)
        return true;
    if (m_failed)
        return false;
    const Engine *e = engine();
    m_sampleRate = e ? e->initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0) : 0;
    if (m_sampleRate <= 0) {
        m_failed = true;
        m_sampleRate = 0;
        return false;
    }
    e->setSynthCallback(collect);
    e->setVoiceByName("en-us");
    return true;
}

QByteArray EspeakSpeech::synthesise(const QString &text)
{
    QByteArray pcm;
    const QByteArray utf8 = text.toUtf8();
    engine()->synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                    &pcm);
    return pcm;
}

void EspeakSpeech::speak(const QString &text, bool interrupt)
{
    if (interrupt) {
        m_queue.clear();
        if (m_sink)
            m_sink->stop();
    }
    if (text.trimmed().isEmpty())
        return; // a blank only stops speech
    m_queue.append(text);
    if (!m_sink || !m_sink->active())
        playNext();
}

void EspeakSpeech::playNext()
{
    if (m_queue.isEmpty() || !ensureEngine())
        return;
    if (m_sink)
        m_sink->stop();
    m_pcm = synthesise(m_queue.takeFirst());
    if (m_pcm.isEmpty())
        return;
    if (!m_sink && m_makeSink)
        m_sink.reset(m_makeSink());
    if (!m_sink) {
        QString reason;
        MediaModule *media = openModule<MediaModule>(&reason);
        if (!media) {
            unavailable(reason);
            return;
        }
        m_sink.reset(media->makeSamples());
    }
    m_sink->start(&m_pcm, m_sampleRate, [this] {
        // Not from inside the sink's own signal: playNext() replaces the sink.
        QMetaObject::invokeMethod(
            qApp, [this] { playNext(); }, Qt::QueuedConnection);
    });
}

// Told once for what one action of the student asked to be spoken; what waits
// to be spoken is dropped, as it could not be heard either.
void EspeakSpeech::unavailable(const QString &reason)
{
    m_queue.clear();
    const quint64 action = HandlerScope::action();
    if (action != 0 && action == m_toldInAction)
        return;
    m_toldInAction = action;
    dialogs().notice(QStringLiteral("Sound cannot be played: %1").arg(reason));
}

} // namespace platform

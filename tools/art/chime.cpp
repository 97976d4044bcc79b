#include "chime.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace art {

namespace {

void putU16(QByteArray &out, quint16 v)
{
    char b[2];
    qToBigEndian(v, b);
    out.append(b, 2);
}

void putU32(QByteArray &out, quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

// IEEE 754 80-bit extended, as AIFF stores its sample rate: sign and 15-bit exponent (bias 16383),
// then a 64-bit mantissa with an explicit integer bit.
void putExtended(QByteArray &out, double value)
{
    quint16 exponent = 0;
    quint64 mantissa = 0;
    if (value > 0) {
        int e = 0;
        const double fraction = std::frexp(value, &e); // value = fraction * 2^e, fraction in [0.5, 1)
        exponent = static_cast<quint16>(e - 1 + 16383);
        mantissa = static_cast<quint64>(std::ldexp(fraction, 64));
    }
    putU16(out, exponent);
    putU32(out, static_cast<quint32>(mantissa >> 32));
    putU32(out, static_cast<quint32>(mantissa & 0xffffffffu));
}

} // namespace

QVector<qint16> chimeSamples(int sampleRate)
{
    const double seconds = 2.2;
    const int count = static_cast<int>(seconds * sampleRate);
    QVector<double> mix(count, 0.0);
    // C major arpeggio, C6 E6 G6 C7; each note a bell: a fundamental with a few inharmonic partials.
    const double notes[] = {1046.50, 1318.51, 1567.98, 2093.00};
    const double partials[][2] = {{1.0, 1.0}, {2.0, 0.35}, {2.76, 0.18}, {5.4, 0.06}};
    for (int n = 0; n < 4; ++n) {
        const int start = static_cast<int>((0.13 * n) * sampleRate);
        for (int i = start; i < count; ++i) {
            const double t = double(i - start) / sampleRate;
            const double attack = std::min(1.0, t / 0.004);
            double v = 0;
            for (const auto &partial : partials)
                v += partial[1] * std::exp(-t * (2.2 + 1.6 * partial[0])) *
                     std::sin(2 * M_PI * notes[n] * partial[0] * t);
            mix[i] += attack * v * (n == 3 ? 0.9 : 0.7);
        }
    }
    // Fade the last 0.3 s so the sound ends in silence, then normalise.
    const int fade = static_cast<int>(0.3 * sampleRate);
    for (int i = count - fade; i < count; ++i)
        mix[i] *= double(count - i) / fade;
    double peak = 0;
    for (double v : mix)
        peak = std::max(peak, std::abs(v));
    QVector<qint16> samples(count);
    for (int i = 0; i < count; ++i)
        samples[i] = static_cast<qint16>(std::lround(mix[i] / peak * 0.7 * 32767));
    return samples;
}

QByteArray aiffFile(const QVector<qint16> &samples, int sampleRate)
{
    const quint32 dataBytes = static_cast<quint32>(samples.size()) * 2;
    QByteArray out;
    out.append("FORM", 4);
    putU32(out, 4 + (8 + 18) + (8 + 8 + dataBytes));
    out.append("AIFF", 4);

    out.append("COMM", 4);
    putU32(out, 18);
    putU16(out, 1); // channels
    putU32(out, static_cast<quint32>(samples.size()));
    putU16(out, 16); // bits per sample
    putExtended(out, sampleRate);

    out.append("SSND", 4);
    putU32(out, 8 + dataBytes);
    putU32(out, 0); // offset
    putU32(out, 0); // block size
    for (qint16 s : samples)
        putU16(out, static_cast<quint16>(s));
    return out;
}

} // namespace art

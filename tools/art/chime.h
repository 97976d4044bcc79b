#pragma once

#include <QByteArray>
#include <QVector>

namespace art {

// The start sound: a short bell-like arpeggio, mono, 16-bit.
QVector<qint16> chimeSamples(int sampleRate);

// An AIFF file (FORM/COMM/SSND, 16-bit big-endian PCM, mono) holding the samples.
QByteArray aiffFile(const QVector<qint16> &samples, int sampleRate);

} // namespace art

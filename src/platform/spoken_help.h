#pragma once

#include <QString>

namespace platform {

// A Help button that reads its help aloud and, pressed again while it reads, stops
// it. Its caption says what the next press does; the button only shows it.
class SpokenHelp
{
public:
    // The press: true when it starts the help (the caller speaks it), false when it
    // stops it (the caller silences the speech).
    bool press()
    {
        m_speaking = !m_speaking;
        return m_speaking;
    }
    QString caption() const { return m_speaking ? QStringLiteral("Stop") : QStringLiteral("Help"); }

private:
    bool m_speaking = false;
};

} // namespace platform

#include "bank/sample_terms.h"

#include "bank/hamexam_import.h"

namespace bankgen {

QList<Term> sampleTerms()
{
    struct Entry
    {
        const char *term;
        const char *definition;
        char pool;
        int subelement;
    };
    static const Entry entries[] = {
        {"Amplitude modulation", "Carrying information by varying the strength of a carrier wave.", 'T', 8},
        {"Antenna", "A conductor that turns electrical current into radio waves and back again.", 'T', 9},
        {"Attenuator", "A circuit that lowers the level of a signal by a known amount.", 'G', 7},
        {"Bandwidth", "The range of frequencies a signal occupies or a circuit passes.", 'T', 8},
        {"Call sign", "The identifier issued to a station, sent to identify every transmission.", 'T', 1},
        {"Capacitor", "A component that stores energy in an electric field between two plates.", 'T', 6},
        {"Carrier", "The unmodulated radio wave on which information is placed.", 'T', 8},
        {"Coaxial cable", "A feed line with a centre conductor inside a shield, both sharing one axis.", 'T',
         9},
        {"Continuous wave", "Morse code sent by switching an unmodulated carrier on and off.", 'T', 8},
        {"Decibel", "A logarithmic unit comparing two power levels: ten times the log of their ratio.", 'T',
         5},
        {"Dipole", "An antenna of two equal conductors fed in the middle, about a half wavelength long.", 'T',
         9},
        {"Duplex", "Operating so that both stations can transmit and receive at the same time.", 'T', 2},
        {"Dummy load", "A resistor that absorbs transmitter power without radiating it, for testing.", 'T',
         7},
        {"Frequency", "The number of cycles a wave completes each second, measured in hertz.", 'T', 5},
        {"Frequency modulation", "Carrying information by varying the frequency of a carrier wave.", 'T', 8},
        {"Ground rod", "A metal rod driven into the earth to give a station a low-resistance ground.", 'T',
         0},
        {"Ham", "A common name for a licensed amateur radio operator.", 'T', 1},
        {"Impedance", "The total opposition of a circuit to alternating current, in ohms.", 'G', 5},
        {"Inductor", "A coil that stores energy in a magnetic field and opposes changes in current.", 'T', 6},
        {"Ionosphere", "Layers of charged gas high above the earth that can bend radio waves back down.", 'T',
         3},
        {"Net", "A scheduled on-air gathering of stations, directed by a net control station.", 'T', 2},
        {"Ohm's law", "Voltage equals current times resistance.", 'T', 5},
        {"Oscillator", "A circuit that produces a steady alternating signal at one frequency.", 'G', 7},
        {"Polarization",
         "The orientation of the electric field of a radio wave, such as vertical or horizontal.", 'T', 3},
        {"Power supply", "Equipment that turns mains current into the steady voltage a radio needs.", 'T', 7},
        {"Q signal", "A three-letter code beginning with Q that stands for a common phrase.", 'T', 2},
        {"Repeater", "A station that receives on one frequency and retransmits on another to extend range.",
         'T', 2},
        {"Resistor", "A component that opposes the flow of current and turns power into heat.", 'T', 6},
        {"RF exposure", "The radio-frequency energy a person absorbs near a transmitting antenna.", 'T', 0},
        {"Simplex", "Transmitting and receiving on the same frequency, one station at a time.", 'T', 2},
        {"Single sideband",
         "A voice mode that sends only one sideband and no carrier, saving power and space.", 'G', 8},
        {"Skip", "Reaching distant stations by waves that the ionosphere returns to earth.", 'G', 3},
        {"SWR", "Standing wave ratio: how well a feed line is matched to its antenna.", 'T', 9},
        {"Transceiver", "A single unit that holds both a transmitter and a receiver.", 'T', 7},
        {"Transformer", "Two coupled coils that change an alternating voltage up or down.", 'T', 6},
        {"Transistor", "A semiconductor that amplifies or switches current.", 'T', 6},
        {"Volunteer examiner", "A licensed amateur accredited to give license examinations.", 'T', 1},
        {"Wavelength", "The distance a radio wave travels during one cycle.", 'T', 3},
        {"Yagi", "A directional antenna with a driven element, a reflector and one or more directors.", 'G',
         9},
        {"Zener diode", "A diode that holds a steady voltage across it when conducting in reverse.", 'E', 6},
    };
    QList<Term> terms;
    for (const Entry &e : entries)
        terms.append({QString::fromUtf8(e.term), QString::fromUtf8(e.definition),
                      chapterName(QLatin1Char(e.pool), e.subelement)});
    return terms;
}

} // namespace bankgen

/*
 * Dialog answers for the random-action walk, drawn from the caller's dice and logged through the
 * note callback. Yes/No and Yes/No/Cancel boxes use the shared weights. File choosers pick among
 * the given files or cancel. Colour choosers cancel half the time.
 */
#include "support/random_dialogs.h"

namespace testing {

namespace {

// Collapses runs of whitespace, then cuts anything over 70 characters to 67 plus "...", so each
// logged line stays 70 characters or shorter.
QString shortened(const QString &text)
{
    QString one = text.simplified();
    return one.size() > 70 ? one.left(67) + QStringLiteral("...") : one;
}

} // namespace

void RandomDialogs::notice(const QString &text)
{
    ++notices;
    lastNotice = text;
    m_note(QStringLiteral("  notice \"%1\" -> OK").arg(shortened(text)));
}

bool RandomDialogs::confirm(const QString &text, Default byDefault)
{
    ++confirms;
    // With the default weights 3, 3, 2 and 2, the total is 10. Picks 0–2 give Yes, 3–5 give No,
    // 6–7 give Return and 8–9 give Escape. If every weight is zero, the bound is 1 and the pick
    // falls through to Escape.
    const int total = weights.yes + weights.no + weights.enter + weights.escape;
    int pick = m_dice(qMax(1, total));
    QString how;
    bool yes = false;
    if ((pick -= weights.yes) < 0) {
        how = QStringLiteral("Yes");
        yes = true;
    } else if ((pick -= weights.no) < 0) {
        how = QStringLiteral("No");
    } else if ((pick -= weights.enter) < 0) {
        // Return gives whatever the caller named as the default button, so its result depends on
        // the box and not on the dice.
        yes = byDefault == Default::Yes;
        how = yes ? QStringLiteral("Return (Yes)") : QStringLiteral("Return (No)");
    } else {
        how = QStringLiteral("Escape");
    }
    m_note(QStringLiteral("  confirm \"%1\" -> %2").arg(shortened(text), how));
    return yes;
}

platform::Dialogs::Answer RandomDialogs::ask(const QString &text)
{
    ++questions;
    const int total = weights.yes + weights.no + weights.enter + weights.escape;
    int pick = m_dice(qMax(1, total));
    // Return and Escape both leave this initial Cancel in place.
    Answer answer = Answer::Cancel;
    QString how;
    if ((pick -= weights.yes) < 0) {
        answer = Answer::Yes;
        how = QStringLiteral("Yes");
    } else if ((pick -= weights.no) < 0) {
        answer = Answer::No;
        how = QStringLiteral("No");
    } else if ((pick -= weights.enter) < 0) {
        how = QStringLiteral("Return (Cancel)");
    } else {
        how = QStringLiteral("Escape");
    }
    m_note(QStringLiteral("  ask \"%1\" -> %2").arg(shortened(text), how));
    return answer;
}

QString RandomDialogs::openFile(const QString &, const QString &, const QString &title)
{
    // The bound has two more outcomes than there are files, and both extra picks cancel. With
    // three files, picks 3 and 4 return an empty path.
    const int pick = m_dice(int(files.size()) + 2);
    const QString chosen = pick < files.size() ? files.at(pick) : QString();
    m_note(QStringLiteral("  file chooser \"%1\" -> %2")
               .arg(shortened(title), chosen.isEmpty() ? QStringLiteral("Cancel") : chosen));
    return chosen;
}

std::optional<QColor> RandomDialogs::pickColor(const QColor &, const QString &prompt)
{
    if (m_dice(2) == 0) {
        m_note(QStringLiteral("  colour \"%1\" -> Cancel").arg(shortened(prompt)));
        return std::nullopt;
    }
    // Takes any 24-bit value up to 0xFFFFFF. fromRgb on a QRgb ignores alpha, so the colour is
    // opaque.
    const QColor c = QColor::fromRgb(QRgb(m_dice(0x1000000)));
    m_note(QStringLiteral("  colour \"%1\" -> %2").arg(shortened(prompt), c.name()));
    return c;
}

QStringList RandomDialogs::typefaces()
{
    return {QStringLiteral("System"), QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif")};
}

} // namespace testing

/*
 * Drives the four answer radios A to D, each a canvas whose backdrop picture shows it on or off,
 * and mirrors them onto the real option buttons. Clicking a canvas switches the pictures at once
 * and sets Timer3 to a single shot. Timer3_Action then checks the option of whichever canvas shows
 * the on picture. Clicking a label sets the pictures and the option together. Both clicks do
 * nothing while an answer is refused during editing.
 */
#include "study/frm_main.h"

#include "platform/controls.h"
#include "platform/timer.h"

#include <QRadioButton>

namespace {

constexpr QChar kLetters[] = {u'A', u'B', u'C', u'D'};

QString radioOf(QChar letter)
{
    return QStringLiteral("rad") + letter;
}
QString optionOf(QChar letter)
{
    return QStringLiteral("opt") + letter;
}

} // namespace

bool frmMain::radioIsOn(QStringView radio) const
{
    const auto *canvas = ctl<platform::Canvas>(radio);
    const platform::Picture on = platform::picture(QStringLiteral("radOn"));
    // This is false when the canvas or the "radOn" picture is missing, so such a radio never
    // counts as on.
    return canvas && on && canvas->backdrop() == on;
}

void frmMain::setRadios(QChar letter)
{
    const platform::Picture on = platform::picture(QStringLiteral("radOn"));
    const platform::Picture off = platform::picture(QStringLiteral("radOff"));
    for (QChar l : kLetters) {
        if (auto *canvas = ctl<platform::Canvas>(radioOf(l)))
            canvas->setBackdrop(l == letter ? on : off);
    }
}

void frmMain::chooseByRadio(QChar letter)
{
    if (answerRefusedWhileEditing())
        return;
    const auto *canvas = ctl<platform::Canvas>(radioOf(letter));
    const platform::Picture off = platform::picture(QStringLiteral("radOff"));
    // Only a radio that currently shows the off picture switches the set; clicking one already on
    // leaves the pictures as they are.
    if (canvas && off && canvas->backdrop() == off)
        setRadios(letter);
    // The option is selected once this click has been handled completely.
    if (platform::Timer *t = timer(u"Timer3"))
        t->setMode(platform::TimerMode::Single);
}

void frmMain::chooseByLabel(QChar letter)
{
    if (answerRefusedWhileEditing())
        return;
    setRadios(letter);
    if (auto *option = ctl<QRadioButton>(optionOf(letter)))
        option->setChecked(true);
}

void frmMain::Timer3_Action()
{
    for (QChar l : kLetters) {
        // The first radio that shows on, in A to D order, wins; when none is on, no option is
        // checked.
        if (radioIsOn(radioOf(l))) {
            if (auto *option = ctl<QRadioButton>(optionOf(l)))
                option->setChecked(true);
            return;
        }
    }
}

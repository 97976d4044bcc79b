/*
 * Reads the study window aloud through the platform's speech service. Texts spoken with false as
 * the second argument queue behind one another, and a blank spoken with true cuts off what is
 * still being read. CallSpeak voices a verdict and, for a wrong answer, the correct option;
 * cmdRead queues the question and its four options; cmdStop and cmdTeach2 cut speech off first.
 */
#include "study/frm_main.h"

#include "platform/services.h"

#include <QAbstractButton>

void frmMain::CallSpeak(const QString &verdict, const QString &answer, const QStringList &options)
{
    auto say = [](const QString &text) { platform::speech().speak(text, false); };
    // The verdict is matched ignoring case; any verdict other than Incorrect or Correct says
    // nothing.
    if (verdict.compare(QLatin1String("Incorrect"), Qt::CaseInsensitive) == 0) {
        say(QStringLiteral("Incorrect!"));
        // Indexed by the answer letter, A as 0 through D as 3.
        static const char *const intros[] = {"The Correct Answer was A! ", "The Correct Answer was B! ",
                                             "The Correct Answer was C!", "The Correct Answer was D! "};
        const QString letter = answer.toUpper();
        // Only a single letter from A to D, after upper-casing, is read out: "c" gives i = 2, the
        // C intro and options[2]. Anything else leaves only "Incorrect!" spoken.
        if (letter.size() == 1 && letter[0] >= u'A' && letter[0] <= u'D') {
            const int i = letter[0].unicode() - u'A';
            say(QString::fromLatin1(intros[i]));
            // An options list with fewer than i + 1 entries gives an empty string here rather than
            // failing.
            say(options.value(i));
        }
    } else if (verdict.compare(QLatin1String("Correct"), Qt::CaseInsensitive) == 0) {
        say(QStringLiteral("Correct!"));
    }
}

void frmMain::cmdRead_Action()
{
    // The blank with interrupt cuts off any reading still running, so each
    // reading starts afresh from the question.
    platform::Speech &speech = platform::speech();
    speech.speak(QStringLiteral(" "), true);
    speech.speak(text(u"txtQuestion"), false);
    static const char16_t *const options[][2] = {
        {u"A!", u"txtA"}, {u"B!", u"txtB"}, {u"C!", u"txtC"}, {u"D!", u"txtD"}};
    for (const auto &[letter, field] : options) {
        speech.speak(QString::fromUtf16(letter), false);
        speech.speak(text(field) + QStringLiteral(" ."), false);
    }
}

void frmMain::cmdStop_Action()
{
    platform::speech().speak(QStringLiteral(" "), true);
}

bool frmMain::lblSpeak_MouseDown(int, int)
{
    if (auto *speak = ctl<QAbstractButton>(u"chkSpeak"))
        speak->setChecked(!speak->isChecked());
    // The click is the label's alone: it must not reach the window's own mouse handling.
    return true;
}

void frmMain::cmdTeach2_Action()
{
    // Pressing cmdStop first cuts off any reading still running, so the teaching text starts at
    // once instead of waiting in the queue.
    press(u"cmdStop");
    platform::speech().speak(m_visit.shown().aids().teach, false);
}

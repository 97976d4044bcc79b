#include "study/frm_main.h"

#include "platform/services.h"

void frmMain::CallSpeak(const QString &verdict, const QString &answer, const QStringList &options)
{
    auto say = [](const QString &text) { platform::speech().speak(text, false); };
    if (verdict.compare(QLatin1String("Incorrect"), Qt::CaseInsensitive) == 0) {
        say(QStringLiteral("Incorrect!"));
        static const char *const intros[] = {"The Correct Answer was A! ", "The Correct Answer was B! ",
                                             "The Correct Answer was C!", "The Correct Answer was D! "};
        const QString letter = answer.toUpper();
        if (letter.size() == 1 && letter[0] >= u'A' && letter[0] <= u'D') {
            const int i = letter[0].unicode() - u'A';
            say(QString::fromLatin1(intros[i]));
            say(options.value(i));
        }
    } else if (verdict.compare(QLatin1String("Correct"), Qt::CaseInsensitive) == 0) {
        say(QStringLiteral("Correct!"));
    }
}

#include "study/frm_main.h"

#include "contents/frm_contents.h"
#include "data/settings_row.h"
#include "data/values.h"
#include "platform/registry.h"
#include "platform/services.h"

#include <QPointer>

void frmMain::cmdExit_Action()
{
    platform::cursor().setWait(true);
    QVR1D.execute(QStringLiteral("update Mark set XX=''"));
    platform::speech().speak(QStringLiteral(" "), true);
    setText(u"txtChapterLook", text(u"txtK"));
    const bool all = data::isAll(text(u"txtK"));
    setText(u"txtQNUMLook", text(all ? u"txtCall" : u"txtQNUM"));

    rs2 = data::selectSettings(QVR1D);
    rs2.edit();
    rs2.setField(QStringLiteral("Correct"), text(u"txtCorrect").trimmed());
    rs2.setField(QStringLiteral("Incorrect"), text(u"txtIncorrect").trimmed());
    rs2.setField(QStringLiteral("Score"), text(u"txtScore").trimmed());
    rs2.setField(QStringLiteral("Count"), text(u"txtCount1").trimmed());
    rs2.setField(QStringLiteral("balloon"), text(u"txtTimer2").trimmed());
    rs2.setField(QStringLiteral("Date1"), text(u"lblDate").trimmed());
    rs2.setField(QStringLiteral("Time1"), text(u"lblTime").trimmed());
    rs2.setField(QStringLiteral("Total"), text(all ? u"txtCall" : u"txtQNUM").trimmed());
    rs2.setField(QStringLiteral("Chapter"), text(u"txtChapterLook").trimmed());
    rs2.update();
    QVR1D.commit();
    platform::cursor().setWait(false);

    frmContents &contents = platform::form<frmContents>();
    contents.show();
    // Closing only schedules the deletion: this handler may finish its work.
    closeWindow();
    contents.GetScore();
    contents.press(u"cmdGet");
}

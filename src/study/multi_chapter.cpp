#include "study/frm_main.h"

#include "data/statements.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "platform/write_notice.h"

#include <QCursor>

// The multi-chapter random test: chapters are moved from List11 (available)
// into List12 (chosen) by double clicks, and Create Test draws from them all.
// What the builder holds and decides is the visit's ChapterPicks; the lists show
// it, each entry keeping the ID of the Chapters row it names.

namespace {

using Pick = study::ChapterPicks::Pick;
using Side = study::ChapterPicks::Side;

} // namespace

void frmMain::_RandomMultiple_Action()
{
    if (refusedWhileEditing(setNotChanged()))
        return;
    press(u"cmdCancel2");
    setControlVisible(u"canChapters", true);
    setControlVisible(u"Canvas1", false);
    press(u"cmdLoadList");
}

// Bound to an item name no menu carries; it never runs.
void frmMain::_Untitled1_Action() {}

QList<Pick> frmMain::readChapterList()
{
    QList<Pick> listed;
    const data::RecordSet chapters = QVR1D.select(data::statements::chapters());
    // A list the bank would not give is no list without chapters.
    if (!platform::wasRead(QVR1D.lastError().isEmpty(), QStringLiteral("The chapters"), QVR1D.lastError()))
        return listed;
    for (data::RecordSet row = chapters; !row.atEnd(); row.moveNext())
        listed.append({row.field(QStringLiteral("ID")).toLongLong(), row.field(QStringLiteral("Chapter"))});
    return listed;
}

void frmMain::cmdLoadList_Action()
{
    if (auto *available = ctl<platform::ListBox>(u"List11"))
        available->deleteAllRows();
    m_visit.picks().fill(readChapterList());
    showPicks();
}

void frmMain::List11_Change()
{
    m_visit.picks().select(text(u"List11"));
    setText(u"txtList", m_visit.picks().selected());
}

void frmMain::List12_Change()
{
    m_visit.picks().select(text(u"List12"));
    setText(u"txtList", m_visit.picks().selected());
}

void frmMain::moveChapter(Side from)
{
    // The row moved is the one selected in the list clicked; txtList may still name
    // the other list's last choice.
    const auto *source = ctl<platform::ListBox>(from == Side::Chosen ? u"List12" : u"List11");
    if (source && m_visit.picks().move(from, source->listIndex()))
        showPicks();
}

void frmMain::List11_DoubleClick()
{
    moveChapter(Side::Available);
}

void frmMain::List12_DoubleClick()
{
    moveChapter(Side::Chosen);
}

void frmMain::cmdClear_Action()
{
    for (auto name : {u"List11", u"List12"})
        if (auto *list = ctl<platform::ListBox>(name))
            list->deleteAllRows();
    m_visit.picks().clear(readChapterList());
    showPicks();
}

void frmMain::cmdCreate_Action()
{
    perform(study::MultiChapterTest{text(u"txtNum")});
}

bool frmMain::txtNum_KeyDown(const QString &key)
{
    if (key == QString(QChar(13)))
        press(u"cmdCreate");
    return false;
}

void frmMain::cmdHelp_Action()
{
    if (m_visit.picks().help().press()) {
        platform::speech().speak(
            QStringLiteral("To make a random test from multiple chapters, double click on "
                           "a chapter title in the left list box and it will transfer to "
                           "the right list box."),
            false);
        platform::speech().speak(
            QStringLiteral("Then enter the number of questions you would like to select from your chapters."),
            false);
        platform::speech().speak(QStringLiteral("Finally, click the Create Test Button."), false);
    } else {
        platform::speech().speak(QStringLiteral(" "), true);
    }
    setText(u"cmdHelp", m_visit.picks().help().caption());
}

void frmMain::cmdCancel1_Action()
{
    setControlVisible(u"canChapters", false);
    setControlVisible(u"Canvas1", true);
}

void frmMain::List11_MouseEnter()
{
    if (QWidget *list = control(u"List11"))
        list->setCursor(Qt::PointingHandCursor);
}

void frmMain::List12_MouseEnter()
{
    if (QWidget *list = control(u"List12"))
        list->setCursor(Qt::PointingHandCursor);
}

void frmMain::List12_Open()
{
    if (QWidget *list = control(u"List12"))
        list->setAcceptDrops(true);
}

// A chapter dropped on the chosen list is not taken: only double clicks move chapters.
void frmMain::List12_DropObject(const QMimeData *, int) {}

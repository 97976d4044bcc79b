#include "study/frm_main.h"

#include "data/statements.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "platform/write_notice.h"

#include <QCursor>
#include <QHash>

// The multi-chapter random test: chapters are moved from List11 (available)
// into List12 (chosen) by double clicks, and Create Test draws from them all.
// Each entry keeps the ID of the Chapters row it names, so the draw is from the
// chapters as the bank names them when the student confirms.

namespace {

QVariant chapterRowOf(const platform::ListBox &list, int row)
{
    const QTreeWidgetItem *item = list.topLevelItem(row);
    return item ? item->data(0, Qt::UserRole) : QVariant();
}

void addChapterRow(platform::ListBox &list, const QString &chapter, const QVariant &id)
{
    list.addRow(chapter);
    if (QTreeWidgetItem *item = list.topLevelItem(list.rowCount() - 1))
        item->setData(0, Qt::UserRole, id);
}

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

void frmMain::fillChapterList()
{
    auto *available = ctl<platform::ListBox>(u"List11");
    if (!available)
        return;
    const data::RecordSet chapters = QVR1D.select(data::statements::chapters());
    // A list the bank would not give is no list without chapters.
    if (!platform::wasRead(QVR1D.lastError().isEmpty(), QStringLiteral("The chapters"), QVR1D.lastError()))
        return;
    for (data::RecordSet row = chapters; !row.atEnd(); row.moveNext())
        addChapterRow(*available, row.field(QStringLiteral("Chapter")),
                      row.field(QStringLiteral("ID")).toLongLong());
}

void frmMain::cmdLoadList_Action()
{
    if (auto *available = ctl<platform::ListBox>(u"List11"))
        available->deleteAllRows();
    fillChapterList();
    NZ = 0;
    setText(u"txtCount2", QStringLiteral("0"));
}

void frmMain::List11_Change()
{
    setText(u"txtList", text(u"List11"));
}

void frmMain::List12_Change()
{
    setText(u"txtList", text(u"List12"));
}

void frmMain::moveChapter(QStringView from, QStringView to, int step)
{
    auto *source = ctl<platform::ListBox>(from);
    auto *target = ctl<platform::ListBox>(to);
    if (!source || !target)
        return;
    const int row = source->listIndex();
    if (row < 0)
        return;
    // The row moved is the one selected in this list; txtList may still name
    // the other list's last choice.
    const QString chapter = source->cell(row, 0);
    if (chapter.isEmpty())
        return;
    setText(u"txtList", chapter);
    addChapterRow(*target, chapter, chapterRowOf(*source, row));
    source->removeRow(row);
    NZ = qint32(qint64(NZ) + step);
    setText(u"txtCount2", data::format0(NZ));
}

void frmMain::List11_DoubleClick()
{
    moveChapter(u"List11", u"List12", 1);
}

void frmMain::List12_DoubleClick()
{
    moveChapter(u"List12", u"List11", -1);
}

void frmMain::cmdClear_Action()
{
    for (auto name : {u"List11", u"List12"})
        if (auto *list = ctl<platform::ListBox>(name))
            list->deleteAllRows();
    fillChapterList();
    NZ = 0;
    setText(u"txtCount2", QStringLiteral("0"));
}

void frmMain::cmdCreate_Action()
{
    if (refusedWhileEditing(setNotChanged()))
        return;
    if (!data::isNumeric(text(u"txtNum"))) {
        platform::dialogs().notice(QString::fromLatin1(study::sets::kNumericValue));
        setText(u"txtNum", QString());
        if (QWidget *field = control(u"txtNum"))
            field->setFocus();
        return;
    }
    const qint32 n = study::sets::countFromText(text(u"txtNum"));
    if (n < 1) {
        platform::dialogs().notice(QString::fromLatin1(study::sets::kCountBelowOne));
        if (QWidget *field = control(u"txtNum"))
            field->setFocus();
        return;
    }
    if (!nameChosenChaptersAsStored())
        return;
    QStringList chosen;
    if (auto *list = ctl<platform::ListBox>(u"List12"))
        for (int row = 0; row < list->rowCount(); ++row)
            chosen.append(list->cell(row, 0));
    // A draw the bank refused is told as such; the builder stays open for another try.
    data::RecordSet drawn;
    if (!readSet(study::sets::multiChapterStatement(chosen, n), &drawn))
        return;
    rs = std::move(drawn);
    beginSet();
    show();
    setControlVisible(u"Canvas1", true);
    setControlVisible(u"canChapters", false);
}

bool frmMain::nameChosenChaptersAsStored()
{
    auto *chosen = ctl<platform::ListBox>(u"List12");
    auto *available = ctl<platform::ListBox>(u"List11");
    if (!chosen || !available)
        return true;
    QStringList ids;
    for (auto *list : {chosen, available})
        for (int row = 0; row < list->rowCount(); ++row)
            if (const QVariant id = chapterRowOf(*list, row); id.isValid())
                ids.append(QString::number(id.toLongLong()));
    const data::RecordSet stored = QVR1D.select(
        QStringLiteral("select ID, Chapter from Chapters where ID in (select value from json_each(?))"),
        {QStringLiteral("[") + ids.join(QLatin1Char(',')) + QStringLiteral("]")});
    if (!platform::wasRead(QVR1D.lastError().isEmpty(), QStringLiteral("The chapters"), QVR1D.lastError()))
        return false;
    QHash<qlonglong, QString> names;
    for (data::RecordSet row = stored; !row.atEnd(); row.moveNext())
        names.insert(row.field(QStringLiteral("ID")).toLongLong(), row.field(QStringLiteral("Chapter")));
    // Renamed since they were listed: the new names. Deleted: out of both lists.
    QStringList gone;
    for (auto *list : {chosen, available}) {
        for (int row = list->rowCount() - 1; row >= 0; --row) {
            const QVariant id = chapterRowOf(*list, row);
            if (!id.isValid())
                continue;
            const auto name = names.constFind(id.toLongLong());
            if (name != names.cend()) {
                list->topLevelItem(row)->setText(0, *name);
                continue;
            }
            if (list == chosen) {
                gone.prepend(list->cell(row, 0));
                NZ = qint32(qint64(NZ) - 1);
            }
            list->removeRow(row);
        }
    }
    setText(u"txtCount2", data::format0(NZ));
    if (gone.isEmpty())
        return true;
    platform::dialogs().notice(
        QStringLiteral("The random test was not drawn: ") +
        (gone.size() == 1
             ? QStringLiteral("the chapter ") + gone.front() + QStringLiteral(" is")
             : QStringLiteral("the chapters ") + gone.join(QStringLiteral(", ")) + QStringLiteral(" are")) +
        QStringLiteral(
            " no longer in the question bank.  Please check the chapters to include and create the "
            "test again."));
    return false;
}

bool frmMain::txtNum_KeyDown(const QString &key)
{
    if (key == QString(QChar(13)))
        press(u"cmdCreate");
    return false;
}

void frmMain::cmdHelp_Action()
{
    const QString caption = text(u"cmdHelp");
    if (caption == QLatin1String("Help")) {
        platform::speech().speak(
            QStringLiteral("To make a random test from multiple chapters, double click on "
                           "a chapter title in the left list box and it will transfer to "
                           "the right list box."),
            false);
        platform::speech().speak(
            QStringLiteral("Then enter the number of questions you would like to select from your chapters."),
            false);
        platform::speech().speak(QStringLiteral("Finally, click the Create Test Button."), false);
        setText(u"cmdHelp", QStringLiteral("Stop"));
    } else if (caption == QLatin1String("Stop")) {
        platform::speech().speak(QStringLiteral(" "), true);
        setText(u"cmdHelp", QStringLiteral("Help"));
    }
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

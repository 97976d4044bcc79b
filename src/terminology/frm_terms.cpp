#include "terminology/frm_terms.h"

#include "app/database_guard.h"
#include "data/row_writes.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "platform/write_notice.h"
#include "terminology/frm_vocab.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

using namespace platform;

namespace {

constexpr ControlDecl kControls[] = {
    {.name = "Canvas2",
     .kind = Kind::Canvas,
     .left = 551,
     .top = 7,
     .width = 271,
     .height = 83,
     .flags = NoFocus,
     .picture = "Terminology"},
    {.name = "Canvas1",
     .kind = Kind::Canvas,
     .left = 41,
     .top = 97,
     .width = 241,
     .height = 430,
     .flags = NoFocus,
     .picture = "lighthouseTerms2"},
    {.name = "lblTerm",
     .kind = Kind::Label,
     .left = -6,
     .top = 48,
     .width = 368,
     .height = 60,
     .text = "Untitled",
     .textSize = 25,
     .align = Align::Center,
     .flags = MultiLine | Transparent},
    {.name = "lblDef",
     .kind = Kind::Label,
     .left = 29,
     .top = 113,
     .width = 298,
     .height = 364,
     .textSize = 20,
     .align = Align::Left,
     .flags = MultiLine | Transparent},
    {.name = "cmdRead",
     .kind = Kind::PushButton,
     .left = 129,
     .top = 478,
     .width = 65,
     .height = 20,
     .parent = "Canvas1",
     .text = "Read",
     .events = "Action"},
    {.name = "List1",
     .kind = Kind::ListBox,
     .left = 351,
     .top = 97,
     .width = 282,
     .height = 372,
     .tab = 0,
     .events = "Change",
     .value = 1},
    {.name = "txtTerm",
     .kind = Kind::EditField,
     .left = 665,
     .top = 97,
     .width = 311,
     .height = 22,
     .tab = 1,
     .readOnly = true,
     .events = "KeyUp"},
    {.name = "txtDef",
     .kind = Kind::EditField,
     .left = 665,
     .top = 135,
     .width = 311,
     .height = 320,
     .tab = 2,
     .readOnly = true,
     .flags = MultiLine | ScrollV,
     .events = "KeyUp"},
    {.name = "GroupBox1", .kind = Kind::GroupBox, .left = 665, .top = 467, .width = 305, .height = 53},
    {.name = "cmdUnlock",
     .kind = Kind::PushButton,
     .left = 677,
     .top = 483,
     .width = 61,
     .height = 20,
     .parent = "GroupBox1",
     .text = "Unlock",
     .events = "Action"},
    {.name = "cmdNew",
     .kind = Kind::PushButton,
     .left = 750,
     .top = 483,
     .width = 63,
     .height = 20,
     .parent = "GroupBox1",
     .text = "New",
     .enabled = false,
     .events = "Action"},
    {.name = "cmdSave",
     .kind = Kind::PushButton,
     .left = 825,
     .top = 483,
     .width = 61,
     .height = 20,
     .parent = "GroupBox1",
     .text = "Update",
     .enabled = false,
     .events = "Action"},
    {.name = "cmdDelete",
     .kind = Kind::PushButton,
     .left = 898,
     .top = 483,
     .width = 59,
     .height = 20,
     .parent = "GroupBox1",
     .text = "Delete",
     .enabled = false,
     .events = "Action"},
    {.name = "cmdCreate",
     .kind = Kind::PushButton,
     .left = 415,
     .top = 483,
     .width = 155,
     .height = 21,
     .text = "Create Custom Test",
     .events = "Action"},
    {.name = "cmdExit",
     .kind = Kind::PushButton,
     .left = 996,
     .top = 483,
     .width = 71,
     .height = 20,
     .text = "Exit",
     .events = "Action"},
    {.name = "StaticText1",
     .kind = Kind::Label,
     .left = 1004,
     .top = 71,
     .width = 42,
     .height = 22,
     .text = "Count"},
    {.name = "txtCount",
     .kind = Kind::EditField,
     .left = 994,
     .top = 95,
     .width = 62,
     .height = 22,
     .readOnly = true,
     .align = Align::Right},
    {.name = "txtK",
     .kind = Kind::EditField,
     .left = 6,
     .top = 0,
     .width = 291,
     .height = 25,
     .text = "txtK",
     .visible = false},
    {.name = "txtLook",
     .kind = Kind::EditField,
     .left = 301,
     .top = 0,
     .width = 61,
     .height = 22,
     .text = "txtLook",
     .visible = false},
};

const QString kSelectAll = QStringLiteral("select ID, terms, def, chapter from Terms");

} // namespace

frmTerms::frmTerms() = default;
frmTerms::~frmTerms() = default;

FrameDecl frmTerms::frame() const
{
    return {.title = "Terminology Library",
            .width = 1115,
            .height = 566,
            .resizable = false,
            .closeBox = true,
            .minimizeBox = true,
            .zoomBox = false,
            .backColor = 0xFFFFFF,
            .hasBackColor = true};
}

QList<std::span<const ControlDecl>> frmTerms::declarations() const
{
    return {kControls};
}

QList<HandlerEntry> frmTerms::handlers()
{
    return {
        STUDIARY_HANDLER(List1_Change),     STUDIARY_HANDLER(txtTerm_KeyUp),
        STUDIARY_HANDLER(txtDef_KeyUp),     STUDIARY_HANDLER(cmdRead_Action),
        STUDIARY_HANDLER(cmdUnlock_Action), STUDIARY_HANDLER(cmdNew_Action),
        STUDIARY_HANDLER(cmdSave_Action),   STUDIARY_HANDLER(cmdDelete_Action),
        STUDIARY_HANDLER(cmdCreate_Action), STUDIARY_HANDLER(cmdExit_Action),
    };
}

bool frmTerms::connect()
{
    QVR1D = data::Database();
    return app::connectOrQuit(QVR1D);
}

// The definition label reaches past both sides of the card it is written on;
// its text keeps inside the card's border, the label where it is declared.
void frmTerms::keepDefinitionOnCard()
{
    constexpr int kPadding = 8;
    auto *label = ctl<QLabel>(u"lblDef");
    const QWidget *card = control(u"Canvas1");
    if (!label || !card)
        return;
    const QRect room = card->geometry().adjusted(kPadding, kPadding, -kPadding, -kPadding);
    const QRect place = label->geometry();
    label->setContentsMargins(qMax(0, room.left() - place.left()), qMax(0, room.top() - place.top()),
                              qMax(0, place.right() - room.right()), qMax(0, place.bottom() - room.bottom()));
}

void frmTerms::setFieldsEditable(bool editable)
{
    ctl<QLineEdit>(u"txtTerm")->setReadOnly(!editable);
    ctl<QTextEdit>(u"txtDef")->setReadOnly(!editable);
}

void frmTerms::setEditButtons(bool newOn, bool saveOn, bool deleteOn)
{
    setControlEnabled(u"cmdNew", newOn);
    setControlEnabled(u"cmdSave", saveOn);
    setControlEnabled(u"cmdDelete", deleteOn);
}

void frmTerms::Event_Open()
{
    keepDefinitionOnCard();
    if (!connect())
        return;
    setFieldsEditable(true);
    rs = QVR1D.select(kSelectAll);
    auto *list = ctl<ListBox>(u"List1");
    m_changingList = true;
    for (rs.moveFirst(); !rs.atEnd(); rs.moveNext())
        list->addRow(rs.field(QStringLiteral("terms")));
    rs.moveFirst();
    UpDateDisplay();
    m_hasShownRow = rs.hasCurrentRow();
    list->sortItems(0, Qt::AscendingOrder);
    m_changingList = false;
    setText(u"txtCount", data::format0(rs.recordCount()));
}

void frmTerms::UpDateDisplay()
{
    const QString term = rs.field(QStringLiteral("terms"));
    const QString def = rs.field(QStringLiteral("def"));
    setText(u"txtTerm", term);
    setText(u"lblTerm", term);
    setText(u"txtDef", def);
    setText(u"lblDef", def);
}

void frmTerms::List1_Change()
{
    // Selections we make or lose ourselves (sorting, removing a row) are no pick.
    if (m_changingList)
        return;
    auto *list = ctl<ListBox>(u"List1");
    if (list->listIndex() < 0)
        return;
    if (!connect())
        return;
    setControlEnabled(u"cmdDelete", true);
    setText(u"txtK", list->selectedText());
    setText(u"txtLook", QString());
    rs = QVR1D.select(QStringLiteral("SELECT * FROM Terms WHERE UPPER(terms) = '") +
                      data::EscapeSQLData(data::upperAscii(text(u"txtK"))) + QLatin1Char('\''));
    UpDateDisplay();
    m_hasShownRow = rs.hasCurrentRow();
}

void frmTerms::txtTerm_KeyUp(const QString &)
{
    setText(u"lblTerm", text(u"txtTerm"));
}

void frmTerms::txtDef_KeyUp(const QString &)
{
    setText(u"lblDef", text(u"txtDef"));
    setEditButtons(false, true, false);
}

void frmTerms::cmdRead_Action()
{
    platform::speech().speak(QStringLiteral(" "), true);
    platform::speech().speak(text(u"txtTerm") + QStringLiteral(" !"), false);
    platform::speech().speak(text(u"txtDef") + QStringLiteral(" ."), false);
}

void frmTerms::cmdUnlock_Action()
{
    if (text(u"cmdUnlock").compare(QLatin1String("Unlock"), Qt::CaseInsensitive) == 0) {
        setFieldsEditable(true);
        setText(u"cmdUnlock", QStringLiteral("Lock"));
        setEditButtons(true, true, true);
    } else {
        setFieldsEditable(false);
        setText(u"cmdUnlock", QStringLiteral("Unlock"));
        setEditButtons(false, false, false);
    }
}

void frmTerms::cmdNew_Action()
{
    setText(u"txtCount", data::format0(data::toInt32(data::val(text(u"txtCount"))) + 1));
    setEditButtons(false, true, false);
    control(u"txtTerm")->setFocus();
    setText(u"txtTerm", QString());
    setText(u"txtDef", QString());
    setText(u"lblTerm", QString());
    setText(u"lblDef", QString());
    setText(u"txtLook", QStringLiteral("New"));
}

void frmTerms::cmdSave_Action()
{
    const QString term = text(u"txtTerm").trimmed();
    const QString def = text(u"txtDef").trimmed();
    QString error;
    // A refused write changes neither the list nor the buttons: the typing stays,
    // and "Update" again stores it.
    if (text(u"txtLook").compare(QLatin1String("New"), Qt::CaseInsensitive) == 0) {
        if (!platform::stored(data::insertRow(QVR1D, QStringLiteral("Terms"),
                                              {{QStringLiteral("Terms"), term}, {QStringLiteral("Def"), def}},
                                              &error),
                              QStringLiteral("The new definition"), error))
            return;
        // The row just stored is the one on screen: the next Update corrects it
        // instead of storing the term a second time.
        rs = QVR1D.select(QStringLiteral("SELECT * FROM Terms WHERE ID = ?"), {QVR1D.lastInsertId()});
        m_hasShownRow = rs.hasCurrentRow();
        setText(u"txtLook", QString());
        m_changingList = true;
        ctl<ListBox>(u"List1")->addRow(text(u"txtTerm"));
        m_changingList = false;
        setEditButtons(true, false, true);
        return;
    }
    // After a delete rs holds the whole table for the count: no row of it is shown.
    if (!m_hasShownRow || !rs.hasCurrentRow()) {
        setEditButtons(true, false, true);
        return;
    }
    if (!platform::stored(data::updateRow(QVR1D, rs,
                                          {{QStringLiteral("Terms"), term}, {QStringLiteral("Def"), def}},
                                          &error),
                          QStringLiteral("The changed definition"), error))
        return;
    setEditButtons(true, false, true);
}

void frmTerms::cmdDelete_Action()
{
    if (!platform::dialogs().confirm(QStringLiteral("Do you really want to delete definition ") +
                                         text(u"txtTerm") + QStringLiteral("? "),
                                     platform::Dialogs::Default::No))
        return;
    rs = QVR1D.select(QStringLiteral("SELECT * FROM Terms WHERE UPPER(Terms) = '") +
                      data::EscapeSQLData(data::upperAscii(text(u"txtTerm"))) + QLatin1Char('\''));
    // A refused delete leaves the list, the count and "Delete" as they were.
    QString error;
    if (rs.hasCurrentRow() && !platform::stored(data::deleteRow(QVR1D, rs, &error),
                                                QStringLiteral("The deletion of ") + text(u"txtTerm"), error))
        return;
    auto *list = ctl<ListBox>(u"List1");
    if (const int row = list->listIndex(); row >= 0) {
        m_changingList = true;
        list->removeRow(row);
        list->clearSelection();
        m_changingList = false;
    }
    rs = QVR1D.select(kSelectAll);
    m_hasShownRow = false;
    setText(u"txtCount", data::format0(rs.recordCount()));
    setControlEnabled(u"cmdDelete", false);
}

void frmTerms::cmdCreate_Action()
{
    frmVocab &v = platform::form<frmVocab>();
    v.show();
    v.raise();
    v.activateWindow();
}

void frmTerms::cmdExit_Action()
{
    closeWindow();
}

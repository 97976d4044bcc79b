#include "terminology/frm_terms.h"

#include "app/database_guard.h"
#include "data/premise.h"
#include "data/row_writes.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "platform/window_classes.h"
#include "platform/write_notice.h"
#include "terminology/bank_look.h"
#include "terminology/frm_vocab.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTextEdit>

using namespace platform;

namespace {

// clang-format off
constexpr ControlDecl kControls[] = {
    //   name           kind              left  top width height parent       tab    caption, flags, events
    decl("Canvas2",     Kind::Canvas,      551,   7, 271,  83)                       .flags(NoFocus).picture("Terminology"),
    decl("Canvas1",     Kind::Canvas,       41,  97, 241, 430)                       .flags(NoFocus).picture("lighthouseTerms2"),
    decl("lblTerm",     Kind::Label,       - 6,  48, 368,  60)                       .text("Untitled").textSize(25).align(Align::Center).flags(MultiLine | Transparent),
    decl("lblDef",      Kind::Label,        29, 113, 298, 364)                       .textSize(20).align(Align::Left).flags(MultiLine | Transparent),
    decl("cmdRead",     Kind::PushButton,  129, 478,  65,  20).in("Canvas1")         .text("Read").on("Action"),
    decl("List1",       Kind::ListBox,     351,  97, 282, 372)                .tab(0).on("Change").value(1),
    decl("txtTerm",     Kind::EditField,   665,  97, 311,  22)                .tab(1).readOnly().on("KeyUp"),
    decl("txtDef",      Kind::EditField,   665, 135, 311, 320)                .tab(2).readOnly().flags(MultiLine | ScrollV).on("KeyUp"),
    decl("GroupBox1",   Kind::GroupBox,    665, 467, 305,  53),
    decl("cmdUnlock",   Kind::PushButton,  677, 483,  61,  20).in("GroupBox1")       .text("Unlock").on("Action"),
    decl("cmdNew",      Kind::PushButton,  750, 483,  63,  20).in("GroupBox1")       .text("New").disabled().on("Action"),
    decl("cmdSave",     Kind::PushButton,  825, 483,  61,  20).in("GroupBox1")       .text("Update").disabled().on("Action"),
    decl("cmdDelete",   Kind::PushButton,  898, 483,  59,  20).in("GroupBox1")       .text("Delete").disabled().on("Action"),
    decl("cmdCreate",   Kind::PushButton,  415, 483, 155,  21)                       .text("Create Custom Test").on("Action"),
    decl("cmdExit",     Kind::PushButton,  996, 483,  71,  20)                       .text("Exit").on("Action"),
    decl("StaticText1", Kind::Label,      1004,  71,  42,  22)                       .text("Count"),
    decl("txtCount",    Kind::EditField,   994,  95,  62,  22)                       .readOnly().align(Align::Right),
    decl("txtK",        Kind::EditField,     6,   0, 291,  25)                       .text("txtK").hidden(),
    decl("txtLook",     Kind::EditField,   301,   0,  61,  22)                       .text("txtLook").hidden(),
};
// clang-format on

const QString kSelectAll = QStringLiteral("select ID, terms, def, chapter from Terms");
const QString kReplaceChanged = QStringLiteral("Another program changed this term since it was shown.  "
                                               "Replace the stored term with what is on screen?");
constexpr int kTermId = Qt::UserRole;

} // namespace

frmTerms::frmTerms() : m_inputLook(this, [this](const QString &) { followBank(); }) {}
frmTerms::~frmTerms() = default;

STUDIARY_WINDOW(frmTerms);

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

bool frmTerms::reconnect(const QString &what)
{
    // The connection in use is given up only for one that opened.
    data::Database fresh;
    if (!app::connectOrTell(fresh, what))
        return false;
    QVR1D = std::move(fresh);
    return true;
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
    if (!reconnect(QStringLiteral("The terminology library"))) {
        closeWindow();
        return;
    }
    setFieldsEditable(true);
    rs = QVR1D.select(kSelectAll);
    // A library the bank would not hand over is not shown as an empty one.
    if (!platform::wasRead(QVR1D.lastError().isEmpty(), QStringLiteral("The terminology library"),
                           QVR1D.lastError())) {
        closeWindow();
        return;
    }
    m_readAt = rs.readAtVersion();
    auto *list = ctl<ListBox>(u"List1");
    m_changingList = true;
    for (rs.moveFirst(); !rs.atEnd(); rs.moveNext())
        addListRow(rs.field(QStringLiteral("terms")), rs.value(QStringLiteral("ID")));
    rs.moveFirst();
    UpDateDisplay();
    m_hasShownRow = rs.hasCurrentRow();
    list->sortItems(0, Qt::AscendingOrder);
    m_pickedRow = -1;
    m_changingList = false;
    setText(u"txtCount", data::format0(rs.recordCount()));
}

void frmTerms::addListRow(const QString &term, const QVariant &id)
{
    auto *list = ctl<ListBox>(u"List1");
    list->addRow(term);
    list->topLevelItem(list->rowCount() - 1)->setData(0, kTermId, id);
}

void frmTerms::changeEvent(QEvent *event)
{
    Form::changeEvent(event);
    if (platform::cameToFront(this, event))
        followBank();
}

bool frmTerms::followBank()
{
    if (!terminology::readAgain(QVR1D, m_readAt, m_following))
        return true;
    const QScopedValueRollback<bool> following(m_following, true);
    const data::RecordSet terms = QVR1D.select(kSelectAll);
    if (!QVR1D.lastError().isEmpty())
        return false;
    // The term shown as stored now; typing that waits keeps the version it was begun on.
    const bool showAgain = m_hasShownRow && rs.hasCurrentRow() && !newEntry() && !typedChangeWaits();
    data::RecordSet shown;
    if (showAgain) {
        shown = QVR1D.select(QStringLiteral("SELECT * FROM Terms WHERE ID = ?"),
                             {rs.value(QStringLiteral("ID"))});
        if (!QVR1D.lastError().isEmpty())
            return false;
    }
    m_readAt = terms.readAtVersion();
    showTermsList(terms);
    setText(u"txtCount", data::format0(terms.recordCount()));
    if (showAgain) {
        if (shown.hasCurrentRow()) {
            rs = shown;
            UpDateDisplay();
        } else {
            // Deleted: as after this window's Delete, the card keeps what it showed.
            m_hasShownRow = false;
        }
    }
    return true;
}

void frmTerms::showTermsList(const data::RecordSet &terms)
{
    auto *list = ctl<ListBox>(u"List1");
    QList<QPair<QVariant, QString>> now, shown;
    for (data::RecordSet walk = terms; !walk.atEnd(); walk.moveNext())
        now.append({walk.value(QStringLiteral("ID")), walk.field(QStringLiteral("terms"))});
    for (int row = 0; row < list->rowCount(); ++row)
        shown.append({list->topLevelItem(row)->data(0, kTermId), list->cell(row, 0)});
    auto byId = [](const QPair<QVariant, QString> &a, const QPair<QVariant, QString> &b) {
        return a.first.toLongLong() < b.first.toLongLong();
    };
    std::sort(now.begin(), now.end(), byId);
    std::sort(shown.begin(), shown.end(), byId);
    if (now == shown)
        return;
    const int row = list->listIndex();
    const QVariant selected = row >= 0 ? list->topLevelItem(row)->data(0, kTermId) : QVariant();
    const QScopedValueRollback<bool> changing(m_changingList, true);
    list->deleteAllRows();
    for (const auto &[id, term] : std::as_const(now))
        addListRow(term, id);
    list->sortItems(0, Qt::AscendingOrder);
    m_pickedRow = -1;
    for (int i = 0; selected.isValid() && i < list->rowCount(); ++i) {
        if (list->topLevelItem(i)->data(0, kTermId) == selected)
            m_pickedRow = i;
    }
    list->setListIndex(m_pickedRow);
}

void frmTerms::UpDateDisplay()
{
    const QString term = rs.field(QStringLiteral("terms"));
    const QString def = rs.field(QStringLiteral("def"));
    setText(u"txtTerm", term);
    setText(u"lblTerm", term);
    setText(u"txtDef", def);
    setText(u"lblDef", def);
    takeFieldsAsShown();
}

void frmTerms::takeFieldsAsShown()
{
    m_shownTerm = text(u"txtTerm");
    m_shownDef = text(u"txtDef");
}

bool frmTerms::typedChangeWaits() const
{
    return text(u"txtTerm") != m_shownTerm || text(u"txtDef") != m_shownDef;
}

bool frmTerms::typedChangeConcerns(const QString &term) const
{
    const QString wanted = data::upperAscii(term.trimmed());
    return typedChangeWaits() && (data::upperAscii(m_shownTerm.trimmed()) == wanted ||
                                  data::upperAscii(text(u"txtTerm").trimmed()) == wanted);
}

bool frmTerms::newEntry() const
{
    return text(u"txtLook").compare(QLatin1String("New"), Qt::CaseInsensitive) == 0;
}

bool frmTerms::typedChangeSettled()
{
    if (!typedChangeWaits())
        return true;
    const bool isNew = newEntry();
    const QString term =
        (isNew || m_shownTerm.trimmed().isEmpty() ? text(u"txtTerm") : m_shownTerm).trimmed();
    const QString question =
        isNew ? QStringLiteral("Store the new definition of \"") + term + QStringLiteral("\"?")
              : QStringLiteral("Store the changes to the definition of \"") + term + QStringLiteral("\"?");
    switch (platform::dialogs().ask(question)) {
    case platform::Dialogs::Answer::Yes:
        return storeFields();
    case platform::Dialogs::Answer::No:
        return true;
    case platform::Dialogs::Answer::Cancel:
        break;
    }
    return false;
}

void frmTerms::List1_Change()
{
    // Selections we make or lose ourselves (sorting, removing a row) are no pick.
    if (m_changingList)
        return;
    auto *list = ctl<ListBox>(u"List1");
    if (list->listIndex() < 0)
        return;
    if (!typedChangeSettled()) {
        // The typing stays, and so does the row of the term it belongs to.
        m_changingList = true;
        list->setListIndex(m_pickedRow);
        m_changingList = false;
        return;
    }
    m_pickedRow = list->listIndex();
    // Without a connection the card keeps the term it shows, and Update still changes that one.
    if (!reconnect(QStringLiteral("The term ") + list->selectedText()))
        return;
    // The library was followed on the connection given up, just before.
    m_readAt = QVR1D.dataVersion();
    setControlEnabled(u"cmdDelete", true);
    setText(u"txtK", list->selectedText());
    setText(u"txtLook", QString());
    rs = QVR1D.select(QStringLiteral("SELECT * FROM Terms WHERE UPPER(terms) = ?"),
                      {data::upperAscii(text(u"txtK"))});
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
    if (!typedChangeSettled())
        return;
    setText(u"txtCount", data::format0(data::toInt32(data::val(text(u"txtCount"))) + 1));
    setEditButtons(false, true, false);
    control(u"txtTerm")->setFocus();
    setText(u"txtTerm", QString());
    setText(u"txtDef", QString());
    setText(u"lblTerm", QString());
    setText(u"lblDef", QString());
    setText(u"txtLook", QStringLiteral("New"));
    takeFieldsAsShown();
}

void frmTerms::cmdSave_Action()
{
    (void)storeFields();
}

bool frmTerms::storeFields()
{
    const QString term = text(u"txtTerm").trimmed();
    const QString def = text(u"txtDef").trimmed();
    QString error;
    // A definition of no term would be listed blank and printed as a number alone.
    // The typing stays, so the term can be added and "Update" pressed again.
    if (term.isEmpty() && (newEntry() || (m_hasShownRow && rs.hasCurrentRow()))) {
        (void)platform::stored(false,
                               newEntry() ? QStringLiteral("The new definition")
                                          : QStringLiteral("The changed definition"),
                               QStringLiteral("it has no term.  Type the term above the definition, "
                                              "then press Update."));
        if (QWidget *field = control(u"txtTerm"))
            field->setFocus();
        return false;
    }
    // A refused write changes neither the list nor the buttons: the typing stays,
    // and "Update" again stores it.
    if (newEntry()) {
        // A new term is decided on nothing the bank holds; its ID is given as it is stored.
        if (!platform::stored(data::insertRow(QVR1D, QStringLiteral("Terms"),
                                              {{QStringLiteral("Terms"), term}, {QStringLiteral("Def"), def}},
                                              data::Premise::notNeeded(), &error),
                              QStringLiteral("The new definition"), error))
            return false;
        // The row just stored is the one on screen: the next Update corrects it
        // instead of storing the term a second time.
        rs = QVR1D.select(QStringLiteral("SELECT * FROM Terms WHERE ID = ?"), {QVR1D.lastInsertId()});
        m_hasShownRow = rs.hasCurrentRow();
        setText(u"txtLook", QString());
        m_changingList = true;
        addListRow(text(u"txtTerm"), rs.value(QStringLiteral("ID")));
        m_changingList = false;
        setEditButtons(true, false, true);
        takeFieldsAsShown();
        return true;
    }
    // After a delete rs holds the whole table for the count: no row of it is
    // shown, and typing there has no row to change. It stays on screen.
    if (!m_hasShownRow || !rs.hasCurrentRow()) {
        setEditButtons(true, false, true);
        return !typedChangeWaits() ||
               platform::stored(false, QStringLiteral("The changed definition"),
                                QStringLiteral("The definition it changes was deleted."));
    }
    if (!updateShownRow(term, def))
        return false;
    setEditButtons(true, false, true);
    takeFieldsAsShown();
    return true;
}

bool frmTerms::updateShownRow(const QString &term, const QString &def)
{
    const QString what = QStringLiteral("The changed definition");
    const qint64 id = rs.value(QStringLiteral("ID")).toLongLong();
    QString error;
    auto write = [&](data::Premise &premise) {
        return data::updateRow(QVR1D, rs, {{QStringLiteral("Terms"), term}, {QStringLiteral("Def"), def}},
                               premise, &error);
    };
    // Written only over the version shown: another program's change since is
    // replaced only when the student says so; No keeps the typing on screen.
    data::Premise shown;
    shown.expectRow(QStringLiteral("Terms"), id,
                    {{QStringLiteral("Terms"), rs.field(QStringLiteral("Terms"))},
                     {QStringLiteral("Def"), rs.field(QStringLiteral("Def"))}},
                    nullptr);
    bool written = write(shown);
    if (!written && shown.broken() && !shown.gone()) {
        if (!platform::dialogs().confirm(kReplaceChanged, platform::Dialogs::Default::No))
            return false;
        data::Premise there; // a term deleted meanwhile is still not written
        there.expectRow(QStringLiteral("Terms"), id, {}, nullptr);
        written = write(there);
    }
    if (written)
        return true;
    // Deleted meanwhile: the typing stays, and the next Update stores it as a new term.
    const data::RecordSet stillThere =
        QVR1D.select(QStringLiteral("SELECT ID FROM Terms WHERE ID = ?"), {rs.value(QStringLiteral("ID"))});
    if (QVR1D.lastError().isEmpty() && !stillThere.hasCurrentRow()) {
        m_hasShownRow = false;
        setText(u"txtLook", QStringLiteral("New"));
        setEditButtons(false, true, false);
        return platform::stored(
            false, what,
            QStringLiteral("Another program deleted this term.  Press Update to store what "
                           "is on screen as a new term."));
    }
    return platform::stored(false, what, error);
}

void frmTerms::cmdDelete_Action()
{
    // Yes deletes the definition the question named, as it was when asked: another
    // program's change or delete of it meanwhile deletes nothing and is told.
    const QString term = text(u"txtTerm");
    const data::Query named(QStringLiteral("SELECT * FROM Terms WHERE UPPER(Terms) = ?"),
                            {data::upperAscii(term)});
    data::Premise premise;
    QString error;
    if (!platform::wasRead(premise.read(
                               QVR1D, named + QStringLiteral(" ORDER BY ID"),
                               [term](const data::Premise::Rows &, const data::Premise::Rows &) {
                                   return QStringLiteral("Another program changed definition ") + term +
                                          QStringLiteral(" meanwhile; nothing was deleted.");
                               },
                               &error),
                           QStringLiteral("The definition ") + term, error))
        return;
    if (!platform::dialogs().confirm(QStringLiteral("Do you really want to delete definition ") + term +
                                         QStringLiteral("? "),
                                     platform::Dialogs::Default::No))
        return;
    rs = QVR1D.select(named);
    // A refused delete leaves the list, the count and "Delete" as they were.
    if (rs.hasCurrentRow() && !data::deleteRow(QVR1D, rs, premise, &error)) {
        if (premise.broken()) {
            platform::dialogs().notice(error);
            followBank();
        } else {
            platform::stored(false, QStringLiteral("The deletion of ") + term, error);
        }
        return;
    }
    auto *list = ctl<ListBox>(u"List1");
    if (const int row = list->listIndex(); row >= 0) {
        m_changingList = true;
        list->removeRow(row);
        list->clearSelection();
        m_changingList = false;
    }
    rs = QVR1D.select(kSelectAll);
    m_hasShownRow = false;
    m_pickedRow = -1;
    // What the fields still show was deleted on purpose: nothing of it waits.
    takeFieldsAsShown();
    setText(u"txtCount", data::format0(rs.recordCount()));
    setControlEnabled(u"cmdDelete", false);
}

void frmTerms::cmdCreate_Action()
{
    frmVocab *v = platform::opened<frmVocab>();
    if (!v)
        return;
    v->bringForward();
}

void frmTerms::cmdExit_Action()
{
    if (typedChangeSettled())
        closeWindow();
}

void frmTerms::closeEvent(QCloseEvent *event)
{
    // The close box is Exit: it passes the handler gates as every input does.
    event->ignore();
    press(u"cmdExit");
}

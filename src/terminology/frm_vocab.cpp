#include "terminology/frm_vocab.h"

#include "app/database_guard.h"
#include "data/row_writes.h"
#include "data/transaction.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "platform/write_notice.h"
#include "terminology/print_seam.h"

#include <QDropEvent>
#include <QGuiApplication>
#include <QScreen>

using namespace platform;

namespace {

constexpr ControlDecl kControls[] = {
    {.name = "GroupBox1", .kind = Kind::GroupBox, .left = 40, .top = 40, .width = 623, .height = 434},
    {.name = "Canvas1",
     .kind = Kind::Canvas,
     .left = 271,
     .top = 48,
     .width = 173,
     .height = 54,
     .parent = "GroupBox1",
     .flags = NoFocus,
     .picture = "vocabulary"},
    {.name = "StaticText1",
     .kind = Kind::Label,
     .left = 54,
     .top = 59,
     .width = 83,
     .height = 18,
     .parent = "GroupBox1",
     .text = "Word Count",
     .align = Align::Center},
    {.name = "txtCountWords",
     .kind = Kind::EditField,
     .left = 67,
     .top = 78,
     .width = 57,
     .height = 24,
     .parent = "GroupBox1"},
    {.name = "StaticText3",
     .kind = Kind::Label,
     .left = 162,
     .top = 78,
     .width = 75,
     .height = 22,
     .parent = "GroupBox1",
     .text = "Database",
     .align = Align::Center},
    {.name = "List1",
     .kind = Kind::ListBox,
     .left = 67,
     .top = 107,
     .width = 269,
     .height = 306,
     .parent = "GroupBox1",
     .events = "Open Change DoubleClick",
     .value = 1},
    {.name = "StaticText4",
     .kind = Kind::Label,
     .left = 447,
     .top = 80,
     .width = 106,
     .height = 17,
     .parent = "GroupBox1",
     .text = "Custom Test",
     .align = Align::Center},
    {.name = "StaticText2",
     .kind = Kind::Label,
     .left = 561,
     .top = 59,
     .width = 83,
     .height = 18,
     .parent = "GroupBox1",
     .text = "Count",
     .align = Align::Center},
    {.name = "txtCount",
     .kind = Kind::EditField,
     .left = 574,
     .top = 78,
     .width = 57,
     .height = 24,
     .parent = "GroupBox1",
     .text = "0",
     .align = Align::Right},
    {.name = "List2",
     .kind = Kind::ListBox,
     .left = 366,
     .top = 108,
     .width = 269,
     .height = 305,
     .parent = "GroupBox1",
     .flags = Drag,
     .events = "Change DoubleClick",
     .value = 1},
    {.name = "cmdPirint",
     .kind = Kind::PushButton,
     .left = 67,
     .top = 432,
     .width = 98,
     .height = 20,
     .parent = "GroupBox1",
     .text = "Print",
     .events = "Action"},
    {.name = "cmdClear",
     .kind = Kind::PushButton,
     .left = 366,
     .top = 432,
     .width = 101,
     .height = 20,
     .parent = "GroupBox1",
     .text = "Clear List",
     .events = "Action"},
    {.name = "cmdHelp",
     .kind = Kind::PushButton,
     .left = 508,
     .top = 433,
     .width = 58,
     .height = 20,
     .parent = "GroupBox1",
     .text = "Help",
     .events = "Action"},
    {.name = "cmdExit",
     .kind = Kind::PushButton,
     .left = 574,
     .top = 432,
     .width = 57,
     .height = 21,
     .parent = "GroupBox1",
     .text = "Exit",
     .events = "Action"},
    // Work fields, never shown.
    {.name = "txtK",
     .kind = Kind::EditField,
     .left = 0,
     .top = 0,
     .width = 100,
     .height = 22,
     .text = "txtK",
     .visible = false},
    {.name = "txtCheck",
     .kind = Kind::EditField,
     .left = 100,
     .top = 0,
     .width = 100,
     .height = 22,
     .visible = false},
    {.name = "txtTerms2",
     .kind = Kind::EditField,
     .left = 200,
     .top = 0,
     .width = 100,
     .height = 22,
     .visible = false},
    {.name = "txtDef2",
     .kind = Kind::EditField,
     .left = 300,
     .top = 0,
     .width = 100,
     .height = 22,
     .visible = false,
     .flags = MultiLine},
    {.name = "txtTerms1",
     .kind = Kind::EditField,
     .left = 400,
     .top = 0,
     .width = 100,
     .height = 22,
     .visible = false},
};

QString quotedUpper(const QString &text)
{
    return QLatin1Char('\'') + data::EscapeSQLData(data::upperAscii(text)) + QLatin1Char('\'');
}

} // namespace

frmVocab::frmVocab() = default;
frmVocab::~frmVocab() = default;

FrameDecl frmVocab::frame() const
{
    return {.title = "Create Vocabulary Test",
            .width = 703,
            .height = 511,
            .resizable = false,
            .closeBox = true,
            .minimizeBox = true,
            .zoomBox = false,
            .backdrop = "White"};
}

QList<std::span<const ControlDecl>> frmVocab::declarations() const
{
    return {kControls};
}

QList<HandlerEntry> frmVocab::handlers()
{
    return {
        STUDIARY_HANDLER(List1_Open),        STUDIARY_HANDLER(List1_Change),
        STUDIARY_HANDLER(List1_DoubleClick), STUDIARY_HANDLER(List2_Change),
        STUDIARY_HANDLER(List2_DoubleClick), STUDIARY_HANDLER(cmdClear_Action),
        STUDIARY_HANDLER(cmdPirint_Action),  STUDIARY_HANDLER(cmdHelp_Action),
        STUDIARY_HANDLER(cmdExit_Action),
    };
}

void frmVocab::completeControls()
{
    // Rows of the test can be dragged into another order; only the display follows.
    ctl<ListBox>(u"List2")->setDragDropMode(QAbstractItemView::InternalMove);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        adjustSize();
        move(screen->geometry().center() - rect().center());
    }
    show();
}

void frmVocab::Event_Open()
{
    if (!app::connectOrQuit(QVR1D))
        return;
    auto *library = ctl<ListBox>(u"List1");
    rs = QVR1D.select(QStringLiteral("select ID, terms, def, chapter from Terms"));
    for (rs.moveFirst(); !rs.atEnd(); rs.moveNext())
        library->addRow(rs.field(QStringLiteral("terms")));
    setText(u"txtCountWords", data::format0(rs.recordCount()));
    library->sortItems(0, Qt::AscendingOrder);

    auto *test = ctl<ListBox>(u"List2");
    cs = QVR1D.select(QStringLiteral("select ID, Terms, Def, Extra from Vocab"));
    for (cs.moveFirst(); !cs.atEnd(); cs.moveNext())
        test->addRow(cs.field(QStringLiteral("Terms")));
    setText(u"txtCount", data::format0(cs.recordCount()));
    test->sortItems(0, Qt::AscendingOrder);
}

namespace {

// Takes every drop and changes nothing. Reported as a copy, so a row dragged
// here from the test stays in the test, where its Vocab row still is.
class IgnoreDrops : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            return true;
        }
        default:
            return false;
        }
    }
};

} // namespace

void frmVocab::List1_Open()
{
    // Dropped text is accepted and ignored: no handler acts on it.
    auto *library = ctl<ListBox>(u"List1");
    library->setAcceptDrops(true);
    library->viewport()->installEventFilter(new IgnoreDrops(library));
}

void frmVocab::List1_Change()
{
    setText(u"txtK", ctl<ListBox>(u"List1")->selectedText());
}

void frmVocab::List2_Change()
{
    const QString word = ctl<ListBox>(u"List2")->selectedText();
    setText(u"txtTerms1", word);
    setText(u"txtK", word);
}

void frmVocab::List1_DoubleClick()
{
    auto *library = ctl<ListBox>(u"List1");
    const int row = library->listIndex();
    if (row < 0)
        return;
    setText(u"txtK", library->selectedText());
    const QString term = text(u"txtK");

    rs = QVR1D.select(QStringLiteral("SELECT * FROM Vocab WHERE UPPER(terms) = ") + quotedUpper(term));
    setText(u"txtCheck", rs.field(QStringLiteral("Terms")));
    const QString found = text(u"txtCheck");
    if (!found.isEmpty() && found.compare(term, Qt::CaseInsensitive) == 0 &&
        !platform::dialogs().confirm(
            QStringLiteral("You already have the word ") + found +
                QStringLiteral(" in your vocabulary test.  Do you want a duplicate word added?"),
            platform::Dialogs::Default::No))
        return;

    cs = QVR1D.select(QStringLiteral("SELECT * FROM Terms WHERE UPPER(terms) = ") + quotedUpper(term));
    // The library may have lost the term since the lists were filled; an empty
    // copy would only be a blank question in the printed test.
    if (!cs.hasCurrentRow())
        return;
    setText(u"txtTerms2", cs.field(QStringLiteral("terms")));
    setText(u"txtDef2", cs.field(QStringLiteral("def")));

    // The word moves between the lists only once its row is stored.
    QString error;
    if (!platform::stored(data::insertRow(QVR1D, QStringLiteral("Vocab"),
                                          {{QStringLiteral("Terms"), text(u"txtTerms2").trimmed()},
                                           {QStringLiteral("Def"), text(u"txtDef2").trimmed()}},
                                          &error),
                          QStringLiteral("The word ") + text(u"txtTerms2").trimmed() +
                              QStringLiteral(" in the vocabulary test"),
                          error))
        return;
    ctl<ListBox>(u"List2")->addRow(text(u"txtTerms2"));
    library->removeRow(row);
    N = data::toInt32(data::val(text(u"txtCount"))) + 1;
    setText(u"txtCount", data::format0(N));
}

void frmVocab::List2_DoubleClick()
{
    auto *test = ctl<ListBox>(u"List2");
    const int row = test->listIndex();
    if (row < 0)
        return;
    const QString word = test->selectedText();
    setText(u"txtK", word);
    setText(u"txtTerms1", word);
    // Stored copies are trimmed, while the list shows the library's text as read.
    rs = QVR1D.select(QStringLiteral("SELECT * FROM Vocab WHERE UPPER(Terms) = ") +
                      quotedUpper(word.trimmed()));
    if (!rs.hasCurrentRow())
        return;
    QString error;
    if (!platform::stored(data::deleteRow(QVR1D, rs, &error),
                          QStringLiteral("The removal of ") + word.trimmed() +
                              QStringLiteral(" from the vocabulary test"),
                          error))
        return;
    ctl<ListBox>(u"List1")->addRow(text(u"txtTerms1"));
    test->removeRow(row);
    setText(u"txtCount", data::format0(data::toInt32(data::val(text(u"txtCount"))) - 1));
}

void frmVocab::cmdClear_Action()
{
    if (!platform::dialogs().confirm(
            QStringLiteral(
                "Do you really want to delete this vocabulary test ?  This process cannot be undone."),
            platform::Dialogs::Default::No))
        return;
    // One transaction: the test is deleted whole or not at all.
    QString error;
    const bool cleared = data::inOneTransaction(
        QVR1D,
        [this](QString *why) {
            rs = QVR1D.select(QStringLiteral("select ID, Terms, Def, Extra from Vocab"));
            for (rs.moveFirst(); !rs.atEnd(); rs.moveNext()) {
                if (!rs.deleteRecord()) {
                    *why = rs.lastError();
                    return false;
                }
            }
            return true;
        },
        &error);
    if (!platform::stored(cleared, QStringLiteral("The deletion of the vocabulary test"), error))
        return;
    ctl<ListBox>(u"List2")->deleteAllRows();
    setText(u"txtCount", QStringLiteral("0"));
}

void frmVocab::cmdHelp_Action()
{
    if (text(u"cmdHelp") == QLatin1String("Help")) {
        setText(u"cmdHelp", QStringLiteral("Stop"));
        platform::speech().speak(
            QStringLiteral(
                "To create and save a custom vocabulary test, double click on a word in the left list box "
                "and it will be transfered to the right list box and be added to your test."),
            false);
        platform::speech().speak(
            QStringLiteral("To remove a word from the test, double click on the word you want "
                           "to delete in the right list box."),
            false);
        platform::speech().speak(
            QStringLiteral("To start a new test, click on the clear list button and all words "
                           "will be erased from your custom test."),
            false);
    } else {
        platform::speech().speak(QStringLiteral(" "), true);
        setText(u"cmdHelp", QStringLiteral("Help"));
    }
}

void frmVocab::cmdPirint_Action()
{
    terminology::showPrintWindow();
    closeWindow();
}

void frmVocab::cmdExit_Action()
{
    closeWindow();
}

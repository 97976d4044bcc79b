/*
 * Builds the custom vocabulary test. List1 shows the library's terms from table Terms, List2 shows
 * the words copied into table Vocab, and every list row carries its table row's ID.
 * Double-clicking a library term inserts a trimmed copy into Vocab and moves the row across.
 * Double-clicking a test word deletes its Vocab row and puts the text back in List1, and Clear
 * deletes the whole test in one transaction. Each write is guarded by a data::Premise over what
 * was just read, and a refused write leaves the lists as they were. followBank rereads both tables
 * when the data version has moved and matches the lists to them by ID, while hidden edit fields
 * carry the picked texts between handlers.
 */
#include "terminology/frm_vocab.h"

#include "app/database_guard.h"
#include "data/premise.h"
#include "data/row_writes.h"
#include "data/transaction.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "platform/window_classes.h"
#include "platform/write_notice.h"
#include "terminology/bank_look.h"
#include "terminology/frm_terms.h"
#include "terminology/print_seam.h"

#include <QDropEvent>
#include <QGuiApplication>
#include <QMap>
#include <QScopedValueRollback>
#include <QScreen>

using namespace platform;

namespace {

// clang-format off
constexpr ControlDecl kControls[] = {
    //   name             kind             left  top width height parent       caption, flags, events
    decl("GroupBox1",     Kind::GroupBox,    40,  40, 623, 434),
    decl("Canvas1",       Kind::Canvas,     271,  48, 173,  54).in("GroupBox1").flags(NoFocus).picture("vocabulary"),
    decl("StaticText1",   Kind::Label,       54,  59,  83,  18).in("GroupBox1").text("Word Count").align(Align::Center),
    decl("txtCountWords", Kind::EditField,   67,  78,  57,  24).in("GroupBox1"),
    decl("StaticText3",   Kind::Label,      162,  78,  75,  22).in("GroupBox1").text("Database").align(Align::Center),
    decl("List1",         Kind::ListBox,     67, 107, 269, 306).in("GroupBox1").on("Open Change DoubleClick").value(1),
    decl("StaticText4",   Kind::Label,      447,  80, 106,  17).in("GroupBox1").text("Custom Test").align(Align::Center),
    decl("StaticText2",   Kind::Label,      561,  59,  83,  18).in("GroupBox1").text("Count").align(Align::Center),
    decl("txtCount",      Kind::EditField,  574,  78,  57,  24).in("GroupBox1").text("0").align(Align::Right),
    decl("List2",         Kind::ListBox,    366, 108, 269, 305).in("GroupBox1").flags(Drag).on("Change DoubleClick").value(1),
    decl("cmdPirint",     Kind::PushButton,  67, 432,  98,  20).in("GroupBox1").text("Print").on("Action"),
    decl("cmdClear",      Kind::PushButton, 366, 432, 101,  20).in("GroupBox1").text("Clear List").on("Action"),
    decl("cmdHelp",       Kind::PushButton, 508, 433,  58,  20).in("GroupBox1").text("Help").on("Action"),
    decl("cmdExit",       Kind::PushButton, 574, 432,  57,  21).in("GroupBox1").text("Exit").on("Action"),
    // Work fields, never shown.
    decl("txtK",          Kind::EditField,    0,   0, 100,  22)                .text("txtK").hidden(),
    decl("txtCheck",      Kind::EditField,  100,   0, 100,  22)                .hidden(),
    decl("txtTerms2",     Kind::EditField,  200,   0, 100,  22)                .hidden(),
    decl("txtDef2",       Kind::EditField,  300,   0, 100,  22)                .hidden().flags(MultiLine),
    decl("txtTerms1",     Kind::EditField,  400,   0, 100,  22)                .hidden(),
};
// clang-format on

const QString kLibrary = QStringLiteral("select ID, terms, def, chapter from Terms");
const QString kTest = QStringLiteral("select ID, Terms, Def, Extra from Vocab");
// A list row keeps the ID of the row it shows (none for a word put back from the test).
constexpr int kRowId = Qt::UserRole;

// The rows of table whose term is text, ignoring letter case; text travels as a value.
data::Query termRows(const char *table, const QString &text)
{
    // Only the literal table names Vocab and Terms reach this function; the term is upper-cased
    // with upperAscii to match UPPER(terms).
    return {QStringLiteral("SELECT * FROM %1 WHERE UPPER(terms) = ?").arg(QLatin1String(table)),
            {data::upperAscii(text)}};
}

} // namespace

// The look m_inputLook runs for this window's inputs is followBank; the string it passes is not
// used.
frmVocab::frmVocab() : m_inputLook(this, [this](const QString &) { followBank(); }) {}
frmVocab::~frmVocab() = default;

STUDIARY_WINDOW(frmVocab);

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

// Sizes the window to its contents and centres it on the primary screen before showing it; with no
// primary screen it is shown where it stands.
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
    // Without a connection the window closes before any read.
    if (!app::connectOrTell(QVR1D, QStringLiteral("The vocabulary test builder"))) {
        closeWindow();
        return;
    }
    auto *library = ctl<ListBox>(u"List1");
    rs = QVR1D.select(kLibrary);
    // Both sets are read before either is checked; when both fail, the library's error is the one
    // reported.
    cs = QVR1D.select(kTest);
    // Lists the bank would not hand over are not shown as empty ones.
    if (const QString error = rs.lastError().isEmpty() ? cs.lastError() : rs.lastError(); !platform::wasRead(
            error.isEmpty(), QStringLiteral("The terminology library and the vocabulary test"), error)) {
        closeWindow();
        return;
    }
    // Read apart, the two lists may straddle another program's commit: the next look reads them again.
    m_readAt = rs.readAtVersion() == cs.readAtVersion() ? rs.readAtVersion() : -1;
    for (rs.moveFirst(); !rs.atEnd(); rs.moveNext()) {
        addListRow(library, rs.field(QStringLiteral("terms")), rs.value(QStringLiteral("ID")));
        // m_knownTerms holds the library IDs as last read, including terms whose rows have since
        // moved into the test; followBank adds to List1 only IDs it lacks, so a moved term does
        // not come back.
        m_knownTerms.insert(rs.value(QStringLiteral("ID")).toLongLong());
    }
    setText(u"txtCountWords", data::format0(rs.recordCount()));
    // The IDs travel with their items as item data, so sorting after filling keeps each row paired
    // with its ID.
    library->sortItems(0, Qt::AscendingOrder);

    auto *test = ctl<ListBox>(u"List2");
    for (cs.moveFirst(); !cs.atEnd(); cs.moveNext())
        addListRow(test, cs.field(QStringLiteral("Terms")), cs.value(QStringLiteral("ID")));
    setText(u"txtCount", data::format0(cs.recordCount()));
    test->sortItems(0, Qt::AscendingOrder);
}

// Relies on addRow appending at the end, since the ID is set on the last row.
void frmVocab::addListRow(ListBox *list, const QString &text, const QVariant &id)
{
    list->addRow(text);
    list->topLevelItem(list->rowCount() - 1)->setData(0, kRowId, id);
}

void frmVocab::changeEvent(QEvent *event)
{
    Form::changeEvent(event);
    // Coming to the front also runs the look, so changes made elsewhere show without waiting for
    // an input.
    if (platform::cameToFront(this, event))
        followBank();
}

bool frmVocab::followBank()
{
    // Returns true without reading when the version has not moved or cannot be read, the
    // connection is closed, or a follow is already running.
    if (!terminology::readAgain(QVR1D, m_readAt, m_following))
        return true;
    // m_following stays true until return on every path, so readAgain declines any look begun
    // while this one reads.
    const QScopedValueRollback<bool> following(m_following, true);
    const data::RecordSet library = QVR1D.select(kLibrary);
    // A refused read returns false with the lists and m_readAt untouched, so the next look finds
    // the version still moved and tries again.
    if (!QVR1D.lastError().isEmpty())
        return false;
    const data::RecordSet test = QVR1D.select(kTest);
    if (!QVR1D.lastError().isEmpty())
        return false;
    m_readAt = library.readAtVersion() == test.readAtVersion() ? library.readAtVersion() : -1;
    const auto rowsOf = [](data::RecordSet walk, const QString &column) {
        QMap<qint64, QString> rows; // by ID, so added rows are appended in table order
        for (walk.moveFirst(); !walk.atEnd(); walk.moveNext())
            rows.insert(walk.value(QStringLiteral("ID")).toLongLong(), walk.field(column));
        return rows;
    };
    const QMap<qint64, QString> terms = rowsOf(library, QStringLiteral("terms"));
    const QMap<qint64, QString> words = rowsOf(test, QStringLiteral("Terms"));
    // Each list row follows its own row; shown is told which IDs the list still shows.
    const auto follow = [](ListBox *list, const QMap<qint64, QString> &stored, QSet<qint64> &shown) {
        // Walks from the last row up, so removing a row never shifts one still to be visited.
        for (int row = list->rowCount() - 1; row >= 0; --row) {
            const QVariant id = list->topLevelItem(row)->data(0, kRowId);
            // Rows without an ID, the words put back from the test, are left as they are.
            if (!id.isValid())
                continue;
            const auto it = stored.constFind(id.toLongLong());
            if (it == stored.cend()) {
                // A row whose ID has left its table is removed from the list.
                list->removeRow(row);
                continue;
            }
            shown.insert(it.key());
            // The test's copies are stored trimmed while the list shows the library's text.
            if (list->cell(row, 0).trimmed() != it.value().trimmed())
                list->topLevelItem(row)->setText(0, it.value());
        }
    };
    QSet<qint64> shownTerms, shownWords;
    auto *libraryList = ctl<ListBox>(u"List1");
    auto *testList = ctl<ListBox>(u"List2");
    follow(libraryList, terms, shownTerms);
    follow(testList, words, shownWords);
    // New library terms are appended unsorted, in ID order; a term moved into the test is still
    // known and stays out of List1.
    for (auto it = terms.cbegin(); it != terms.cend(); ++it)
        if (!m_knownTerms.contains(it.key()))
            addListRow(libraryList, it.value(), it.key());
    // A test word is appended when no List2 row shows its ID, such as one another program added.
    for (auto it = words.cbegin(); it != words.cend(); ++it)
        if (!shownWords.contains(it.key()))
            addListRow(testList, it.value(), it.key());
    // Example: known IDs are {1, 2, 3} and the table now holds {2, 3, 4}; row 1 was removed above,
    // 4 was appended, and the known set becomes {2, 3, 4}.
    m_knownTerms = QSet<qint64>(terms.keyBegin(), terms.keyEnd());
    // Both counts come from the tables, not from the rows the lists show.
    setText(u"txtCountWords", data::format0(terms.size()));
    setText(u"txtCount", data::format0(words.size()));
    return true;
}

namespace {

// Takes every drop and changes nothing. Reported as a copy, so a row dragged
// here from the test stays in the test, where its Vocab row still is.
class IgnoreDrops : public QObject
{
public:
    using QObject::QObject;

protected:
    // Returning true for drag enter, drag move and drop keeps the list's own drop handling from
    // running; every other event passes on.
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
    // The filter sits on the viewport, where an item view receives drag events, and the list owns
    // it.
    library->viewport()->installEventFilter(new IgnoreDrops(library));
}

void frmVocab::List1_Change()
{
    setText(u"txtK", ctl<ListBox>(u"List1")->selectedText());
}

void frmVocab::List2_Change()
{
    // txtTerms1 is the text List2_DoubleClick puts back into the library list.
    const QString word = ctl<ListBox>(u"List2")->selectedText();
    setText(u"txtTerms1", word);
    setText(u"txtK", word);
}

// Copies the double-clicked library term into Vocab and, once stored, moves its row from List1 to
// List2; a failed read or a refused step leaves both lists as they were, except a term found
// deleted, whose row is dropped.
void frmVocab::List1_DoubleClick()
{
    auto *library = ctl<ListBox>(u"List1");
    const int row = library->listIndex();
    // No row selected: nothing to copy.
    if (row < 0)
        return;
    setText(u"txtK", library->selectedText());
    const QString term = text(u"txtK");

    // The test takes the stored definition: one typed for this term in the
    // library and not stored yet is asked about first, or the copy would miss it.
    if (frmTerms *terms = platform::existing<frmTerms>();
        terms && terms->typedChangeConcerns(term) && !terms->typedChangeSettled())
        return;

    // rs holds the test's rows with this term, ignoring case; the first one's text decides the
    // duplicate question.
    rs = QVR1D.select(termRows("Vocab", term));
    if (!platform::wasRead(QVR1D.lastError().isEmpty(), QStringLiteral("The vocabulary test"),
                           QVR1D.lastError()))
        return;
    const QString found = rs.field(QStringLiteral("Terms"));
    setText(u"txtCheck", found);
    // Unless the user confirms, nothing is added; the default answer is No.
    if (!found.isEmpty() && found.compare(term, Qt::CaseInsensitive) == 0 &&
        !platform::dialogs().confirm(
            QStringLiteral("You already have the word ") + found +
                QStringLiteral(" in your vocabulary test.  Do you want a duplicate word added?"),
            platform::Dialogs::Default::No))
        return;

    // The term is read again just before copying, so the copy and its premise use the stored text,
    // not the list's.
    cs = QVR1D.select(termRows("Terms", term));
    if (!platform::wasRead(QVR1D.lastError().isEmpty(), QStringLiteral("The term ") + term,
                           QVR1D.lastError()))
        return;
    // Another program may have deleted the term since the list was read (while the
    // duplicate question waited, say): an empty copy would only be a blank question
    // in the printed test. The list lets it go.
    if (!cs.hasCurrentRow()) {
        // The row is dropped here, and its ID leaves m_knownTerms at the next follow that rereads
        // the library.
        library->removeRow(row);
        platform::dialogs().notice(QStringLiteral("The term ") + term +
                                   QStringLiteral(" is no longer in the terminology library, so it was not "
                                                  "added to the vocabulary test."));
        return;
    }
    // The work fields keep the term and definition as read; their trimmed values are what Vocab
    // stores.
    setText(u"txtTerms2", cs.field(QStringLiteral("terms")));
    setText(u"txtDef2", cs.field(QStringLiteral("def")));

    // The word moves between the lists only once its row is stored, copied from the
    // term as just read (changed or deleted meanwhile, nothing is stored).
    data::Premise termRead;
    // The insert is refused when the Terms row with this ID no longer holds the term and
    // definition just read; the lambda gives the message for that case.
    termRead.expectRow(QStringLiteral("Terms"), cs.field(QStringLiteral("ID")).toLongLong(),
                       {{QStringLiteral("Terms"), cs.field(QStringLiteral("terms"))},
                        {QStringLiteral("Def"), cs.field(QStringLiteral("def"))}},
                       [](const data::Premise::Rows &, const data::Premise::Rows &) {
                           return QStringLiteral("Another program changed the term meanwhile.");
                       });
    QString error;
    // When the insert fails, stored is false and the handler stops with both lists unchanged.
    if (!platform::stored(data::insertRow(QVR1D, QStringLiteral("Vocab"),
                                          {{QStringLiteral("Terms"), text(u"txtTerms2").trimmed()},
                                           {QStringLiteral("Def"), text(u"txtDef2").trimmed()}},
                                          termRead, &error),
                          QStringLiteral("The word ") + text(u"txtTerms2").trimmed() +
                              QStringLiteral(" in the vocabulary test"),
                          error))
        return;
    // List2 shows the untrimmed text under the new Vocab ID; followBank compares trimmed texts, so
    // that difference alone changes nothing.
    addListRow(ctl<ListBox>(u"List2"), text(u"txtTerms2"), QVR1D.lastInsertId());
    library->removeRow(row);
    // The count grows from what txtCount shows, not from the table: "12" becomes 13, kept in N.
    N = data::toInt32(data::val(text(u"txtCount"))) + 1;
    setText(u"txtCount", data::format0(N));
}

// Deletes the double-clicked word's Vocab row and puts its text back in List1; a word found gone
// is only dropped from the list.
void frmVocab::List2_DoubleClick()
{
    auto *test = ctl<ListBox>(u"List2");
    const int row = test->listIndex();
    if (row < 0)
        return;
    const QString word = test->selectedText();
    setText(u"txtK", word);
    setText(u"txtTerms1", word);
    // The copy the row shows, by its ID; stored copies are trimmed, while the list
    // shows the library's text as read.
    const QVariant id = test->topLevelItem(row)->data(0, kRowId);
    // A row with an ID is found by it; one without is looked up by its trimmed text, the form
    // Vocab stores.
    rs = id.isValid() ? QVR1D.select(QStringLiteral("SELECT * FROM Vocab WHERE ID = ?"), {id})
                      : QVR1D.select(termRows("Vocab", word.trimmed()));
    if (!platform::wasRead(QVR1D.lastError().isEmpty(), QStringLiteral("The vocabulary test"),
                           QVR1D.lastError()))
        return;
    // The word was deleted elsewhere: its row leaves the list and nothing is written.
    if (!rs.hasCurrentRow()) {
        test->removeRow(row);
        platform::dialogs().notice(QStringLiteral("The word ") + word.trimmed() +
                                   QStringLiteral(" is no longer in the vocabulary test."));
        return;
    }
    data::Premise listed;
    // The delete is refused when the Vocab row's Terms text no longer matches what was just read;
    // only that column is compared.
    listed.expectRow(QStringLiteral("Vocab"), rs.field(QStringLiteral("ID")).toLongLong(),
                     {{QStringLiteral("Terms"), rs.field(QStringLiteral("Terms"))}},
                     [](const data::Premise::Rows &, const data::Premise::Rows &) {
                         return QStringLiteral("Another program changed the vocabulary test meanwhile.");
                     });
    QString error;
    if (!platform::stored(data::deleteRow(QVR1D, rs, listed, &error),
                          QStringLiteral("The removal of ") + word.trimmed() +
                              QStringLiteral(" from the vocabulary test"),
                          error))
        return;
    // The text goes back without an ID, so followBank never changes or removes this row, and the
    // term's ID, still in m_knownTerms, is not listed a second time.
    ctl<ListBox>(u"List1")->addRow(text(u"txtTerms1"));
    test->removeRow(row);
    setText(u"txtCount", data::format0(data::toInt32(data::val(text(u"txtCount"))) - 1));
}

// Deletes every Vocab row after one confirmation, guarded by the set of IDs read before asking.
void frmVocab::cmdClear_Action()
{
    // Yes deletes the words the test held when asked.
    data::Premise asked;
    QString error;
    // The premise records the test's IDs in ID order; a different set at delete time breaks it,
    // and the lambda's message is the one shown.
    if (!platform::wasRead(asked.read(
                               QVR1D, QStringLiteral("SELECT ID FROM Vocab ORDER BY ID"),
                               [](const data::Premise::Rows &, const data::Premise::Rows &) {
                                   return QStringLiteral("Another program changed the vocabulary test "
                                                         "meanwhile; nothing was deleted.");
                               },
                               &error),
                           QStringLiteral("The vocabulary test"), error))
        return;
    if (!platform::dialogs().confirm(
            QStringLiteral(
                "Do you really want to delete this vocabulary test ?  This process cannot be undone."),
            platform::Dialogs::Default::No))
        return;
    // One transaction: the test is deleted whole or not at all.
    const bool cleared = data::inOneTransaction(
        QVR1D, asked,
        [this](data::Transaction &change, QString *why) {
            // Inside the transaction the rows are read afresh and deleted one by one through
            // change; the first failure returns false with the record set's error in why.
            rs = QVR1D.select(QStringLiteral("select ID, Terms, Def, Extra from Vocab"));
            for (rs.moveFirst(); !rs.atEnd(); rs.moveNext()) {
                if (!rs.deleteRecord(change)) {
                    *why = rs.lastError();
                    return false;
                }
            }
            return true;
        },
        &error);
    // A broken premise is reported with its own message and leaves List2 as it was; other failures
    // go through stored.
    if (!cleared && asked.broken()) {
        platform::dialogs().notice(error);
        return;
    }
    if (!platform::stored(cleared, QStringLiteral("The deletion of the vocabulary test"), error))
        return;
    ctl<ListBox>(u"List2")->deleteAllRows();
    // The count is set to zero directly, matching the emptied list.
    setText(u"txtCount", QStringLiteral("0"));
}

void frmVocab::cmdHelp_Action()
{
    // The caption is the state: Help starts the three spoken instructions and shows Stop, while
    // Stop speaks a blank with true and shows Help again; nothing here sets the caption back when
    // the speech ends.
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
    // The builder stays while the print window cannot open.
    if (terminology::showPrintWindow())
        closeWindow();
}

void frmVocab::cmdExit_Action()
{
    // Exit asks nothing, because every change made here was written to the bank when it was made.
    closeWindow();
}

/*
 * Lays out the spell-check dialog from a static control table and hands each button and list
 * event, by name, to a handler that forwards to the DiruzEreziruCheck. The check then fills the
 * dialog again through the Dialog interface: showWord, completeSpelling, spellingEnded,
 * toggleProgress and toggleControlEnable. The dialog is attached to the check in the constructor
 * and detached both on close and on destruction. Choosing a suggestion starts a short timer, and
 * an event filter on the list lets a second click within that time replace the word at once. The
 * disclosure triangle folds the context line away, and the window and the controls below it move
 * by a fixed step.
 */
#include "speller/ui/diruz_ereziru_interface_wnd.h"

#include "platform/controls.h"
#include "platform/handler_gate.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "platform/window_classes.h"
#include "speller/diruz_ereziru.h"
#include "speller/ui/spell_check_owner.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

using namespace platform;

namespace {

// The pixels the dialog grows or shrinks when the context line is shown or folded away. The
// content height and each control in kMoving move by the same amount, so they stay lined up.
constexpr int kContextStep = 45;

// clang-format off
constexpr ControlDecl kControls[] = {
    //   name                   kind              left  top width height tab caption, flags, events
    decl("suggestionFld",       Kind::Label,        18, 111,  89,  20)       .text("Suggestions:"),
    decl("suggestionsLst",      Kind::ListBox,     109, 111, 215, 160).tab(0).flags(ScrollV).on("Change").value(1),
    decl("replaceFld",          Kind::Label,        18, 285,  89,  20)       .text("Replace With:"),
    decl("replacementEF",       Kind::EditField,   109, 283, 215,  22).tab(1),
    decl("foundFld",            Kind::Label,        18,  14,  89,  20)       .text("Word Found:"),
    decl("theWordEF",           Kind::EditField,   109,  12, 189,  22).tab(2).readOnly(),
    decl("replaceBtn",          Kind::PushButton,  260, 325,  69,  20).tab(3).text("Replace").disabled().flags(DefaultButton).on("Action"),
    decl("skipBtn",             Kind::PushButton,  108, 325,  69,  20).tab(4).text("Skip").on("Action"),
    decl("DisclosureTriangle1", Kind::BevelButton,  79,  39,  20,  20)       .text("\u25BE").flags(Toggle | NoFocus).on("Action"),
    decl("contextFld",          Kind::Label,       108,  46, 190,  53)       .textSize(10).flags(MultiLine),
    // Escape is Cancel's alone: one key for three buttons would press none.
    decl("cancelBtn",           Kind::PushButton,   18, 325,  69,  20).tab(5).text("Cancel").flags(CancelButton).on("Action"),
    decl("addBtn",              Kind::BevelButton, 302,  12,  22,  22)       .text("+").bold().flags(NoFocus).on("Action"),
    decl("ignoreBtn",           Kind::PushButton,  185, 325,  69,  20).tab(6).text("Ignore").on("Action"),
    decl("dblClickTmr",         Kind::Timer,         0,   0,   0,   0)       .period(200).mode(TimerMode::Off),
    decl("activityWheel",       Kind::ProgressBar, 305,  44,  16,  16),
};
// clang-format on

// The controls that move with the context line, in the order they move.
constexpr const char16_t *kMoving[] = {u"suggestionFld", u"suggestionsLst", u"replaceFld", u"replacementEF",
                                       u"replaceBtn",    u"cancelBtn",      u"skipBtn",    u"ignoreBtn"};

} // namespace

DiruzEreziruInterfaceWnd::DiruzEreziruInterfaceWnd(DiruzEreziruCheck &check) : m_check(check)
{
    setWindowModality(Qt::ApplicationModal);
    // The check fills the dialog from its opening on.
    m_check.attachDialog(this);
}

DiruzEreziruInterfaceWnd::~DiruzEreziruInterfaceWnd()
{
    m_check.detachDialog(this);
}

void DiruzEreziruInterfaceWnd::open(DiruzEreziruCheck &check)
{
    auto &wnd = platform::form<DiruzEreziruInterfaceWnd>(check);
    // Without a dictionary the dialog closed itself in its opening.
    if (platform::existing<DiruzEreziruInterfaceWnd>() != &wnd)
        return;
    wnd.show();
}

// The factory ties every dialog the platform makes to the shared check returned by
// speller::check().
STUDIARY_WINDOW(DiruzEreziruInterfaceWnd, [] { return new DiruzEreziruInterfaceWnd(speller::check()); });

FrameDecl DiruzEreziruInterfaceWnd::frame() const
{
    return {.title = "Spell Check", .width = 345, .height = 365, .closeBox = false, .minimizeBox = false};
}

QList<std::span<const ControlDecl>> DiruzEreziruInterfaceWnd::declarations() const
{
    return {kControls};
}

QList<HandlerEntry> DiruzEreziruInterfaceWnd::handlers()
{
    return {STUDIARY_HANDLER(replaceBtn_Action),     STUDIARY_HANDLER(skipBtn_Action),
            STUDIARY_HANDLER(ignoreBtn_Action),      STUDIARY_HANDLER(addBtn_Action),
            STUDIARY_HANDLER(cancelBtn_Action),      STUDIARY_HANDLER(DisclosureTriangle1_Action),
            STUDIARY_HANDLER(suggestionsLst_Change), STUDIARY_HANDLER(replacementEF_SelChange)};
}

void DiruzEreziruInterfaceWnd::completeControls()
{
    // Checked matches the context line that is shown at the start. The first click unchecks the
    // triangle, and its action then folds the line away.
    ctl<QPushButton>(u"DisclosureTriangle1")->setChecked(true);
    // A wheel that turns without a measure.
    ctl<ProgressBar>(u"activityWheel")->setRange(0, 0);
    ctl<ProgressBar>(u"activityWheel")->setTextVisible(false);

    // The field's selection changes reach their handler as every event does, through the window.
    auto *edit = ctl<QLineEdit>(u"replacementEF");
    auto selChange = [this] { run(QStringLiteral("replacementEF_SelChange")); };
    // Text edits, caret moves and selection changes all lead to one handler, which only re-reads
    // whether the field is empty.
    connect(edit, &QLineEdit::textChanged, this, selChange);
    connect(edit, &QLineEdit::cursorPositionChanged, this, selChange);
    connect(edit, &QLineEdit::selectionChanged, this, selChange);

    // The click is seen before the list selects the row it hits.
    ctl<ListBox>(u"suggestionsLst")->viewport()->installEventFilter(this);
}

bool DiruzEreziruInterfaceWnd::eventFilter(QObject *watched, QEvent *event)
{
    auto *list = ctl<ListBox>(u"suggestionsLst");
    if (list && watched == list->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
        QTreeWidgetItem *item = list->itemAt(pos);
        // A click below the last row gives -1. suggestionsLst_CellClick does not read the row, so
        // this is harmless.
        const int row = item ? list->indexOfTopLevelItem(item) : -1;
        // Reset before each click, so the test after the handler sees only what this click did.
        m_tookDoubleClick = false;
        // The click passes the handler gates as every handler the window runs.
        const HandlerScope scope(this);
        const HandlerPass pass(this, QStringLiteral("suggestionsLst_CellClick"));
        if (!pass.admitted())
            return true; // a refused click goes nowhere else either
        suggestionsLst_CellClick(row, 0, pos.x(), pos.y());
        // The list now shows the next word: this click must not choose one of its rows.
        if (m_tookDoubleClick)
            return true;
    }
    return Form::eventFilter(watched, event);
}

// Only replaceBtn and cancelBtn are ever made default in this file. When neither is, the result is
// an empty string.
QString DiruzEreziruInterfaceWnd::defaultButton() const
{
    for (const char16_t *name : {u"replaceBtn", u"cancelBtn"})
        if (ctl<QPushButton>(name)->isDefault())
            return QString::fromUtf16(name);
    return {};
}

void DiruzEreziruInterfaceWnd::Event_Open()
{
    // Where the last dialog of the run was left; the first one centred on the screen.
    QPoint place;
    // The centred place is a fixed offset from the screen centre. For example, on a 1920×1080
    // screen it is (960-183, 540-193) = (777, 347).
    if (m_check.dialogPlace())
        place = *m_check.dialogPlace();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        place = QPoint(qRound(screen->geometry().width() / 2.0 - 183),
                       qRound(screen->geometry().height() / 2.0 - 193));
    move(place);
    // When no dictionary is open, the dialog shows the notice and closes inside its own opening.
    // open() then finds no existing form and does not show it.
    if (DiruzEreziruCheck::dictionaryOpen()) {
        m_check.checkSpellingWithDialog();
    } else {
        dialogs().notice(DiruzEreziru::unavailableNotice());
        closeWindow();
    }
}

void DiruzEreziruInterfaceWnd::Event_Close()
{
    // The next dialog of the run opens where this one was left.
    m_check.placeDialog(pos());
    // A closed dialog is filled no more.
    m_check.detachDialog(this);
    m_check.endSpellCheck();
}

void DiruzEreziruInterfaceWnd::toggleProgress(bool b)
{
    QWidget *wheel = control(u"activityWheel");
    setControlVisible(u"activityWheel", b);
    // repaint draws at once instead of at a later turn of the event loop, so the wheel appears or
    // vanishes before control returns there.
    wheel->repaint();
}

// Replace and "+" are left out. Replace follows the replacement text, and "+" follows the end
// state.
void DiruzEreziruInterfaceWnd::toggleControlEnable(bool b)
{
    setControlEnabled(u"cancelBtn", b);
    setControlEnabled(u"skipBtn", b);
    setControlEnabled(u"ignoreBtn", b);
}

void DiruzEreziruInterfaceWnd::clearReplacement()
{
    setText(u"replacementEF", QString());
}

void DiruzEreziruInterfaceWnd::showWord(const QString &word, const QString &context, const QStringList &rows)
{
    // Raised around the refill so the change events from deleteAllRows and addRow are dropped by
    // suggestionsLst_Change. Without it they would be copied into the replacement field.
    gLoadingLst = true;
    setText(u"theWordEF", word);
    setText(u"contextFld", context);
    auto *list = ctl<ListBox>(u"suggestionsLst");
    list->deleteAllRows();
    for (const QString &row : rows)
        list->addRow(row);
    gLoadingLst = false;
    toggleControlEnable(true);
    // A check started again after its end (the text changed under it) leaves the end state.
    setControlEnabled(u"addBtn", true);
    setText(u"cancelBtn", QStringLiteral("Cancel"));
    ctl<QPushButton>(u"cancelBtn")->setDefault(false);
    // While a word is shown, Return presses Replace. completeSpelling moves the default to the
    // Cancel button, whose caption is then Done.
    ctl<QPushButton>(u"replaceBtn")->setDefault(true);
}

void DiruzEreziruInterfaceWnd::spellingEnded()
{
    completeSpelling();
    // Overwrites the caption completeSpelling just set. Unlike completeSpelling, this also turns
    // Ignore off.
    setText(u"theWordEF", DiruzEreziruCheck::kSpellingEnded);
    setControlEnabled(u"ignoreBtn", false);
}

void DiruzEreziruInterfaceWnd::completeSpelling()
{
    setText(u"theWordEF", QStringLiteral("spell check complete"));
    setText(u"contextFld", QString());
    ctl<ListBox>(u"suggestionsLst")->deleteAllRows();
    setControlEnabled(u"addBtn", false);
    setControlEnabled(u"skipBtn", false);
    setControlEnabled(u"replaceBtn", false);
    ctl<QPushButton>(u"replaceBtn")->setDefault(false);
    setText(u"cancelBtn", QStringLiteral("Done"));
    setControlEnabled(u"cancelBtn", true);
    ctl<QPushButton>(u"cancelBtn")->setDefault(true);
}

void DiruzEreziruInterfaceWnd::suggestionsLst_Change()
{
    auto *list = ctl<ListBox>(u"suggestionsLst");
    // A negative index means no row is selected, and nothing is copied.
    if (gLoadingLst || list->listIndex() < 0)
        return;
    auto *edit = ctl<QLineEdit>(u"replacementEF");
    // Only the first row is compared. When it is the kNoSuggestions text, any choice clears the
    // field instead of copying that text, so Replace goes off.
    if (list->cell(0, 0) == DiruzEreziruCheck::kNoSuggestions)
        edit->clear();
    else
        edit->setText(list->selectedText());
    // The caret goes to the start so a long suggestion shows from its beginning.
    edit->setCursorPosition(0);
    // Called directly because clearing a field that is already empty emits no change signal.
    replacementEF_SelChange();
    // Arms the 200 ms single-shot timer that suggestionsLst_CellClick reads as the first half of a
    // double click.
    timer(u"dblClickTmr")->setMode(TimerMode::Single);
}

bool DiruzEreziruInterfaceWnd::suggestionsLst_CellClick(int, int, int, int)
{
    // Traced case: the first click selects a row, and suggestionsLst_Change fills the field and
    // arms the timer. A second press within 200 ms arrives while the timer is armed. With a
    // non-empty replacement and a word still pending, that press replaces the word straight away.
    if (timer(u"dblClickTmr")->isArmed() && !text(u"replacementEF").isEmpty() && m_check.wordPending()) {
        m_tookDoubleClick = true;
        m_check.replaceWord(text(u"replacementEF"));
    }
    // Always false. The event filter learns the outcome from m_tookDoubleClick instead.
    return false;
}

void DiruzEreziruInterfaceWnd::replacementEF_SelChange()
{
    setControlEnabled(u"replaceBtn", !text(u"replacementEF").isEmpty());
}

void DiruzEreziruInterfaceWnd::replaceBtn_Action()
{
    m_check.replaceWord(text(u"replacementEF"));
    // Replace stays off until a change to the replacement field enables it again through
    // replacementEF_SelChange.
    setControlEnabled(u"replaceBtn", false);
}

void DiruzEreziruInterfaceWnd::skipBtn_Action()
{
    m_check.skipWord();
}

void DiruzEreziruInterfaceWnd::ignoreBtn_Action()
{
    m_check.ignoreWord();
}

void DiruzEreziruInterfaceWnd::addBtn_Action()
{
    // Adds the word shown as found, not the replacement typed below it.
    m_check.addWord(text(u"theWordEF"));
}

void DiruzEreziruInterfaceWnd::cancelBtn_Action()
{
    closeWindow();
}

void DiruzEreziruInterfaceWnd::DisclosureTriangle1_Action()
{
    auto *triangle = ctl<QPushButton>(u"DisclosureTriangle1");
    // isChecked already holds the state after this click. Checked means the context line is now
    // shown.
    const bool open = triangle->isChecked();
    triangle->setText(open ? QStringLiteral("\u25BE") : QStringLiteral("\u25B8"));
    const int step = open ? kContextStep : -kContextStep;
    // The content gets its new fixed height first, and adjustSize then fits the window around it.
    // For example, folding takes 45 pixels off the 365-pixel frame height.
    content()->setFixedHeight(content()->height() + step);
    adjustSize();
    setControlVisible(u"contextFld", open);
    for (const char16_t *name : kMoving) {
        QWidget *w = control(name);
        // Each of the eight controls in kMoving shifts by the same step. Opening moves them 45
        // pixels down, and folding moves them 45 pixels up.
        w->move(w->x(), w->y() + step);
    }
}

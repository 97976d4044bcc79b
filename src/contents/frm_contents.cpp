#include "contents/frm_contents.h"

#include "app/application.h"
#include "app/database_guard.h"
#include "contents/choice_follow.h"
#include "contents/contents_layout.h"
#include "contents/last_session.h"
#include "contents/other_windows.h"
#include "contents/return_label.h"
#include "contents/statistics.h"
#include "data/statements.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "platform/window_classes.h"
#include "platform/write_notice.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>

#include <utility>

using platform::HandlerEntry;

namespace {

constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kGrey = 0x787D81;

const char *const kSkinNames[] = {"Apple",       "Beach 1",     "Beach 2",        "Beach 3", "Beach 4",
                                  "Bluff",       "Breakers",    "Dune",           "Fire",    "Gray",
                                  "Tessarine 1", "Tessarine 2", "Tavisel Cherry", "Sunset",  "White"};

// The first row of list whose text is name, ignoring case; -1 when none is.
int rowNamed(const platform::ListBox &list, const QString &name)
{
    const QString upper = data::upperAscii(name);
    for (int row = 0; row < list.rowCount(); ++row) {
        if (data::upperAscii(list.cell(row, 0)) == upper)
            return row;
    }
    return -1;
}

void setLabelColor(platform::Form &form, const char *name, QRgb color)
{
    if (QWidget *w = form.control(QString::fromLatin1(name))) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::WindowText, QColor::fromRgb(color));
        w->setPalette(pal);
    }
}

} // namespace

frmContents::frmContents()
    : m_inputLook(
          this, [this](const QString &) { followBank(FollowRoad::Action); },
          // What the look found concerns this input (and one a look came before), no later one.
          [this] {
              m_goneChoice.clear();
              m_selectionGone = false;
          })
{
}

frmContents::~frmContents() = default;

STUDIARY_WINDOW(frmContents);

platform::FrameDecl frmContents::frame() const
{
    return contents::frame;
}

QList<std::span<const platform::ControlDecl>> frmContents::declarations() const
{
    return {contents::controls};
}

std::span<const platform::MenuDecl> frmContents::menu() const
{
    return contents::MenuBar1;
}

QList<HandlerEntry> frmContents::handlers()
{
    return {
        STUDIARY_HANDLER(cmdGet_Action),
        STUDIARY_HANDLER(List2_Open),
        STUDIARY_HANDLER(List1_Change),
        STUDIARY_HANDLER(List1_MouseEnter),
        STUDIARY_HANDLER(Reset_MouseDown),
        STUDIARY_HANDLER(Reset_KeyDown),
        STUDIARY_HANDLER(cmdLoadChapter_Action),
        STUDIARY_HANDLER(cmdLoadAll_Action),
        STUDIARY_HANDLER(List1_DoubleClick),
        STUDIARY_HANDLER(PushButton1_Action),
        STUDIARY_HANDLER(PushButton2_Action),
        STUDIARY_HANDLER(cmdMistakes_Action),
        STUDIARY_HANDLER(List2_DoubleClick),
        STUDIARY_HANDLER(cmdReLoad_Action),
        STUDIARY_HANDLER(cmdPrint_Action),
        STUDIARY_HANDLER(cmdReport2_Action),
        STUDIARY_HANDLER(cmdReset_Action),
        STUDIARY_HANDLER(_FileQuit_Action),
        STUDIARY_HANDLER(_Quit_Action),
        STUDIARY_HANDLER(_AboutC_Action),
        STUDIARY_HANDLER(_AccessC_Action),
        STUDIARY_HANDLER(cmdWeb_Action),
        STUDIARY_HANDLER(cmdTerms_Action),
        STUDIARY_HANDLER(cmdExit_Action),
        STUDIARY_HANDLER(cmbSkin_Change),
        STUDIARY_HANDLER(List1_CellBackgroundPaint),
        STUDIARY_HANDLER(List2_CellBackgroundPaint),
        STUDIARY_HANDLER(List1_CellTextPaint),
        STUDIARY_HANDLER(List2_CellTextPaint),
        STUDIARY_HANDLER(cmdNew_Action),
        STUDIARY_HANDLER(cmdSave_Action),
        STUDIARY_HANDLER(cmdDelete_Action),
        STUDIARY_HANDLER(cmdRename_Action),
        STUDIARY_HANDLER(cmdInput_Action),
        STUDIARY_HANDLER(cmdMerge_Action),
        STUDIARY_HANDLER(cmdCopy_Action),
        STUDIARY_HANDLER(cmdCancel_Action),
    };
}

QWidget *frmContents::makeControl(const platform::ControlDecl &decl, QWidget *parent)
{
    if (decl.kind == platform::Kind::Label && (decl.flags & platform::MultiLine)) {
        auto *label = new ReturnLabel(QString::fromUtf8(decl.text), parent);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        // The last session's captions and values stand side by side, row for row.
        const QLatin1String name(decl.name);
        label->setOneRowPerLine(name == QLatin1String("staScores") || name == QLatin1String("staScores2"));
        return label;
    }
    return Form::makeControl(decl, parent);
}

void frmContents::Event_Open()
{
    if (!app::connectOrQuit(QVR1D))
        return;

    if (QAction *quit = menuItem(u"FileQuit"))
        quit->setMenuRole(QAction::QuitRole);

    setControlVisible(u"grpQuizwright", true);

    markRead();
    fillChapterList();

    GetScore();
    press(u"cmdGet");
    neutralGroup();
    // Whoever sets the choice later (a launcher, the study window's return, a
    // chapter operation), the list shows it. The opening chooses no row.
    if (auto *choice = ctl<QLineEdit>(u"txtK"))
        connect(choice, &QLineEdit::textChanged, this, [this] {
            // A look at the bank shows the choice once it has followed all of it.
            if (!m_following)
                showChoiceInList();
        });

    // Adding the first row would replace the stored skin shown in the combo.
    auto *skins = ctl<platform::ComboBox>(u"cmbSkin");
    {
        const QSignalBlocker block(skins);
        const QString shown = skins->currentText();
        for (const char *name : kSkinNames)
            skins->addRow(QString::fromLatin1(name));
        skins->setEditText(shown);
    }

    applyOpeningSkin();

    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        adjustSize();
        move(screen->geometry().center() - rect().center());
    }
    show();
}

std::optional<contents::LastSession> frmContents::showLastSession()
{
    QString error;
    const contents::LastSession last = contents::readLastSession(QVR1D, &error);
    if (!platform::wasRead(error.isEmpty(), QStringLiteral("The last test"), error))
        return std::nullopt;
    showLastSession(last);
    return last;
}

// The last test's fields (which the reports print) and the box that shows them.
void frmContents::showLastSession(const contents::LastSession &last)
{
    setText(u"txtCorrect", last.correct);
    setText(u"txtIncorrect", last.incorrect);
    setText(u"txtScore", last.score);
    setText(u"txtCount", last.count);
    setText(u"txtChapterLook", last.chapter);
    setText(u"txtTime", last.duration);
    setText(u"txtDate", last.date);
    setText(u"txtTime2", last.time);
    setText(u"staScores", contents::lastSessionCaptions());
    setText(u"staScores2", contents::lastSessionValues(last));
}

void frmContents::GetScore()
{
    // A refused read keeps the last test shown (and the choice) as they were.
    const std::optional<contents::LastSession> read = showLastSession();
    if (!read)
        return;
    const contents::LastSession &last = *read;
    takeSkin(last.skin);
    m_storedSkin = last.skin;
    setText(u"txtUser", last.user);

    // No last test (never stored, or its chapter deleted) chooses the whole bank:
    // the statistics always name what they count.
    const QString choice = last.chapter.trimmed().isEmpty() ? QStringLiteral("All") : last.chapter;
    chooseChapter(choice);
    setText(u"txtChapter", choice);
    setText(u"cmbSkin", m_choice.skin());
}

void frmContents::LoadList()
{
    fillChapterList();
    showChoiceInList();
}

void frmContents::fillChapterList()
{
    // A list the bank would not give is told (busy, or damage of the bank), never
    // shown as a bank without chapters; the rows shown stay.
    data::RecordSet chapters = QVR1D.select(data::statements::chapters());
    if (!platform::wasRead(QVR1D.lastError().isEmpty(), QStringLiteral("The chapter list"),
                           QVR1D.lastError()))
        return;
    showChapterList(chapters);
}

bool frmContents::showChapterList(const data::RecordSet &chapters)
{
    const QList<contents::ListedChapter> before = contents::listedChapters(m_listed);
    const QList<contents::ListedChapter> now = contents::listedChapters(chapters);
    m_listed = chapters;
    rs = chapters;
    auto *list = ctl<platform::ListBox>(u"List1");
    QStringList names;
    names.reserve(now.size());
    for (const contents::ListedChapter &row : now)
        names.append(row.name);
    QStringList shown;
    for (int i = 0; i < list->rowCount(); ++i)
        shown.append(list->cell(i, 0));
    if (shown == names)
        return false;
    const bool selected = list->listIndex() >= 0;
    const contents::FollowedChoice row = contents::followChoice(before, now, list->selectedText());
    // Emptying and filling the list is no choice of the student's.
    const QSignalBlocker block(list);
    list->deleteAllRows();
    for (const QString &name : std::as_const(names))
        list->addRow(name);
    if (!selected)
        return false;
    list->setListIndex(row.kind == contents::FollowedChoice::Kind::Unlisted ? -1 : rowNamed(*list, row.name));
    return row.kind == contents::FollowedChoice::Kind::Unlisted;
}

void frmContents::chooseChapter(const QString &name)
{
    m_choice.choose(name);
    setText(u"txtK", m_choice.chapter());
}

void frmContents::takeSkin(const QString &skin)
{
    m_choice.dress(skin);
    setText(u"txtSkin", m_choice.skin());
}

void frmContents::showChoiceInList()
{
    auto *list = ctl<platform::ListBox>(u"List1");
    if (!list)
        return;
    const QString choice = m_choice.chapter();
    const QString upper = data::upperAscii(choice);
    auto shows = [&](int row) { return row >= 0 && data::upperAscii(list->cell(row, 0)) == upper; };
    int row = -1;
    if (!choice.isEmpty() && !data::isAll(choice)) {
        // The row chosen already, when it shows the choice, else the first that does.
        row = list->listIndex();
        if (!shows(row))
            row = rowNamed(*list, choice);
    }
    if (row == list->listIndex())
        return;
    {
        // Showing the choice is no choice of the student's.
        const QSignalBlocker block(list);
        list->setListIndex(row);
    }
    // The group follows the row as it follows a click.
    followChoiceInGroup();
}

void frmContents::setLabelColors(QRgb color)
{
    for (const char *name : contents::skinLabels)
        setLabelColor(*this, name, color);
}

void frmContents::CallWhite()
{
    setLabelColors(kWhite);
}
void frmContents::CallBlack()
{
    setLabelColors(kBlack);
}
void frmContents::CallGray()
{
    setLabelColors(kGrey);
}

void frmContents::CallMixColors()
{
    static const QStringList dark{QStringLiteral("lbl4"), QStringLiteral("lbl6(1)"),
                                  QStringLiteral("lblSelect"), QStringLiteral("lblSource"),
                                  QStringLiteral("lblDes")};
    for (const char *name : contents::skinLabels)
        setLabelColor(*this, name, dark.contains(QLatin1String(name)) ? kBlack : kWhite);
}

void frmContents::applyOpeningSkin()
{
    dressInSkin(m_choice.skin(), true);
}

// ---- Statistics ----

void frmContents::statisticsChanged()
{
    if (isVisible())
        press(u"cmdGet");
    else
        m_statisticsStale = true;
}

void frmContents::markersChanged()
{
    if (frmContents *contents = platform::existing<frmContents>())
        contents->statisticsChanged();
}

void frmContents::showEvent(QShowEvent *event)
{
    Form::showEvent(event);
    // Another connection (the study window's, another copy of the program) may have
    // changed the bank while this window was hidden. Followed once whoever showed
    // the window is done: a return from the study window sets the choice first and
    // takes the statistics itself.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!isVisible())
                return;
            followBank(FollowRoad::Look);
            if (m_statisticsStale)
                takeStatistics(false);
        },
        Qt::QueuedConnection);
}

void frmContents::markRead()
{
    m_readMark = QVR1D.select(QStringLiteral("SELECT 1"));
}

void frmContents::changeEvent(QEvent *event)
{
    Form::changeEvent(event);
    if (platform::cameToFront(this, event))
        followBank(FollowRoad::Look);
}

bool frmContents::followBank(FollowRoad road)
{
    if (m_following || !QVR1D.isOpen())
        return true;
    // Asked first: the bank file replaced under the program is followed here (every
    // connection reads the new file) and told once for the whole run.
    const qint64 version = QVR1D.dataVersion();
    if (data::Database::takeReplacedNotice())
        platform::dialogs().notice(QString::fromLatin1(data::kBankReplaced));
    // Nothing committed by another connection since the window last read the bank on
    // this very connection: one PRAGMA. Unknown while another program holds the bank:
    // the action's own read meets the hold and tells it.
    if (m_readMark.unchangedSinceRead() || version < 0)
        return true;
    const QScopedValueRollback<bool> following(m_following, true);
    const data::RecordSet mark = QVR1D.select(QStringLiteral("SELECT 1"));

    // Everything is read before anything is shown, so a refusal leaves the window whole.
    const data::RecordSet chapters = QVR1D.select(data::statements::chapters());
    if (!QVR1D.lastError().isEmpty())
        return false;
    using Kind = contents::FollowedChoice::Kind;
    contents::FollowedChoice choice = contents::followChoice(
        contents::listedChapters(m_listed), contents::listedChapters(chapters), m_choice.chapter());
    contents::Statistics counts = contents::readStatistics(QVR1D, choice.name);
    // A name no row lists is still studied while questions carry it.
    if (counts.error.isEmpty() && choice.kind == Kind::Unlisted && counts.choiceCount() > 0)
        choice.kind = Kind::Kept;
    if (counts.error.isEmpty() && choice.kind == Kind::Unlisted)
        counts = contents::readStatistics(QVR1D, QStringLiteral("All"));
    if (!counts.error.isEmpty())
        return false;
    QString error;
    const contents::LastSession last = contents::readLastSession(QVR1D, &error);
    if (!error.isEmpty())
        return false;

    m_readMark = mark;
    const QList<contents::ListedChapter> before = contents::listedChapters(m_listed);
    const QList<contents::ListedChapter> now = contents::listedChapters(chapters);
    const bool selectionGone = showChapterList(chapters);
    // Only the click this action answers concerns the row it selected.
    m_selectionGone = road == FollowRoad::Action && selectionGone;
    switch (choice.kind) {
    case Kind::Kept:
        break;
    case Kind::Renamed:
        if (data::upperAscii(text(u"txtChapter")) == data::upperAscii(m_choice.chapter()))
            setText(u"txtChapter", choice.name);
        chooseChapter(choice.name);
        break;
    case Kind::Unlisted:
        // As after this window's Delete: nothing may go on with a chapter that is gone.
        m_goneChoice = m_choice.chapter();
        setControlEnabled(u"cmdLoadChapter", false);
        chooseChapter(QStringLiteral("All"));
        setText(u"txtChapter", QStringLiteral("All"));
        if (!isControlEnabled(u"cmdSave"))
            setControlEnabled(u"cmdDelete", false);
        break;
    }
    // The maintenance group's source follows its row too, unless a new chapter's name is typed there.
    if (!isControlEnabled(u"cmdSave")) {
        const contents::FollowedChoice source = contents::followChoice(before, now, text(u"txtNewChapter"));
        if (source.kind != Kind::Kept)
            setText(u"txtNewChapter", source.kind == Kind::Renamed ? source.name : QString());
    }
    // A row still selected is the choice's, or the one a click of the student's is choosing.
    if (ctl<platform::ListBox>(u"List1")->listIndex() < 0)
        showChoiceInList();
    showLastSession(last);
    m_statisticsStale = false;
    // The wrongly answered question the student selected stays selected.
    auto *wrongList = ctl<platform::ListBox>(u"List2");
    const QString question = wrongList->selectedText();
    showStatistics(counts);
    if (!question.isEmpty()) {
        for (int row = 0; row < wrongList->rowCount(); ++row) {
            if (wrongList->cell(row, 0) == question) {
                const QSignalBlocker block(wrongList);
                wrongList->setListIndex(row);
                break;
            }
        }
    }
    return true;
}

void frmContents::cmdGet_Action()
{
    takeStatistics(true);
}

void frmContents::takeStatistics(bool tellRefusal)
{
    // Whatever this run finds (or is refused) is told now; nothing waits to be taken again.
    m_statisticsStale = false;
    const contents::Statistics s = contents::readStatistics(QVR1D, m_choice.chapter());
    // Counts the bank refused are not shown as none, and the number of questions
    // of the choice is unknown (the study window's read tells).
    if (!s.error.isEmpty()) {
        m_choiceQuestions = -1;
        const QString what = QStringLiteral("The statistics of ") + text(u"txtChapter");
        // Taken again on the window's own return, after an action that has just
        // told the student the bank is held: the box says it, no second notice.
        if (tellRefusal)
            platform::wasRead(false, what, s.error);
        else
            setText(u"staCount", platform::notReadText(what, s.error));
        return;
    }
    showStatistics(s);
}

void frmContents::showStatistics(const contents::Statistics &s)
{
    m_choiceQuestions = s.choiceCount();

    auto *wrongList = ctl<platform::ListBox>(u"List2");
    wrongList->deleteAllRows();
    setText(u"txtN", QString());

    // Each question is followed by an empty row.
    QList<QTreeWidgetItem *> rows;
    rows.reserve(s.wrongQuestions.size() * 2);
    for (const QString &question : s.wrongQuestions) {
        rows.append(new QTreeWidgetItem(QStringList{question}));
        rows.append(new QTreeWidgetItem(QStringList{QString()}));
    }
    wrongList->addTopLevelItems(rows);

    setText(u"txtCC", s.answeredText());
    setText(u"txtXX", s.percentText());
    setText(u"txtTC", s.rightText());
    setText(u"txtN", s.wrongText());
    setText(u"staCount", contents::statisticsText(text(u"txtChapter"), s));
    setText(u"txtUn", s.unansweredText());
    m_unansweredShown = s.counts.unanswered;
}

void frmContents::List2_Open() {}

// ---- Chapter choice ----

void frmContents::List1_Change()
{
    // The row clicked was of a chapter the bank no longer holds: the choice stays.
    if (m_selectionGone) {
        press(u"cmdGet");
        return;
    }
    const QString chosen = text(u"List1");
    setText(u"txtChapter", chosen);
    followChoiceInGroup();
    setControlEnabled(u"cmdLoadChapter", !data::isAll(text(u"txtChapter")));
    chooseChapter(chosen);
    press(u"cmdGet");
}

void frmContents::List1_MouseEnter()
{
    if (QWidget *list = control(u"List1"))
        list->setCursor(Qt::PointingHandCursor);
}

bool frmContents::Reset_MouseDown(int, int)
{
    setControlEnabled(u"cmdLoadChapter", false);
    chooseChapter(QStringLiteral("All"));
    setText(u"txtChapter", QStringLiteral("All"));
    press(u"cmdGet");
    return false;
}

bool frmContents::Reset_KeyDown(const QString &)
{
    return false;
}

bool frmContents::refusedForGoneChoice()
{
    if (m_goneChoice.isEmpty())
        return false;
    platform::dialogs().notice(QStringLiteral("Chapter ") + std::exchange(m_goneChoice, QString()) +
                               QStringLiteral(" is not in the bank any more, so it cannot be opened."));
    return true;
}

// ---- Menu and window commands ----

void frmContents::_FileQuit_Action()
{
    app::quitByStudent(0);
}
void frmContents::_Quit_Action()
{
    app::quitByStudent(0);
}
void frmContents::_AboutC_Action()
{
    contents::showAboutWindow();
}
void frmContents::_AccessC_Action()
{
    contents::showWebWindow();
}
void frmContents::cmdWeb_Action()
{
    contents::showWebWindow();
}
void frmContents::cmdTerms_Action()
{
    contents::showTermsWindow();
}
void frmContents::cmdExit_Action()
{
    app::quitByStudent(0);
}

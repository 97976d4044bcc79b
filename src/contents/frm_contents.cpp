#include "contents/frm_contents.h"

#include "app/application.h"
#include "app/database_guard.h"
#include "contents/contents_layout.h"
#include "contents/last_session.h"
#include "contents/other_windows.h"
#include "contents/return_label.h"
#include "contents/statistics.h"
#include "data/statements.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "platform/window_classes.h"
#include "platform/write_notice.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSignalBlocker>

using platform::HandlerEntry;

namespace {

constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kGrey = 0x787D81;

const char *const kSkinNames[] = {"Apple",       "Beach 1",     "Beach 2",        "Beach 3", "Beach 4",
                                  "Bluff",       "Breakers",    "Dune",           "Fire",    "Gray",
                                  "Tessarine 1", "Tessarine 2", "Tavisel Cherry", "Sunset",  "White"};

void setLabelColor(platform::Form &form, const char *name, QRgb color)
{
    if (QWidget *w = form.control(QString::fromLatin1(name))) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::WindowText, QColor::fromRgb(color));
        w->setPalette(pal);
    }
}

} // namespace

frmContents::frmContents() = default;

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

    fillChapterList();

    GetScore();
    press(u"cmdGet");
    neutralGroup();
    // Whoever sets the choice later (a launcher, the study window's return, a
    // chapter operation), the list shows it. The opening chooses no row.
    if (auto *choice = ctl<QLineEdit>(u"txtK"))
        connect(choice, &QLineEdit::textChanged, this, [this] { showChoiceInList(); });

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
    setText(u"txtSkin", last.skin);
    m_storedSkin = last.skin;
    setText(u"txtUser", last.user);

    // No last test (never stored, or its chapter deleted) chooses the whole bank:
    // the statistics always name what they count.
    const QString choice = last.chapter.trimmed().isEmpty() ? QStringLiteral("All") : last.chapter;
    setText(u"txtK", choice);
    setText(u"txtChapter", choice);
    setText(u"cmbSkin", text(u"txtSkin"));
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
    const qint64 version = QVR1D.dataVersion();
    data::RecordSet chapters = QVR1D.select(data::statements::chapters());
    if (!platform::wasRead(QVR1D.lastError().isEmpty(), QStringLiteral("The chapter list"),
                           QVR1D.lastError()))
        return;
    m_listReadAt = version;
    rs = chapters;
    auto *list = ctl<platform::ListBox>(u"List1");
    {
        // Emptying the list is no choice of the student's.
        const QSignalBlocker block(list);
        list->deleteAllRows();
    }
    for (rs.moveFirst(); !rs.atEnd(); rs.moveNext())
        list->addRow(rs.field(QStringLiteral("Chapter")));
}

void frmContents::showChoiceInList()
{
    auto *list = ctl<platform::ListBox>(u"List1");
    if (!list)
        return;
    const QString choice = text(u"txtK");
    const QString upper = data::upperAscii(choice);
    auto shows = [&](int row) { return row >= 0 && data::upperAscii(list->cell(row, 0)) == upper; };
    int row = -1;
    if (!choice.isEmpty() && !data::isAll(choice)) {
        // The row chosen already, when it shows the choice, else the first that does.
        row = list->listIndex();
        if (!shows(row)) {
            row = -1;
            for (int i = 0; i < list->rowCount() && row < 0; ++i) {
                if (shows(i))
                    row = i;
            }
        }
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
    dressInSkin(text(u"txtSkin"), true);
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
    // renamed, added or deleted chapters while this window was hidden.
    bool listStale = false;
    if (m_listReadAt >= 0 && QVR1D.isOpen()) {
        const qint64 now = QVR1D.dataVersion();
        listStale = now >= 0 && now != m_listReadAt;
        m_statisticsStale = m_statisticsStale || listStale;
    }
    // Taken once whoever showed the window is done: a return from the study
    // window sets the choice first and takes them itself.
    if (m_statisticsStale || listStale)
        QMetaObject::invokeMethod(
            this,
            [this, listStale] {
                if (!isVisible())
                    return;
                if (listStale)
                    LoadList();
                if (m_statisticsStale)
                    takeStatistics(false);
            },
            Qt::QueuedConnection);
}

void frmContents::cmdGet_Action()
{
    takeStatistics(true);
}

void frmContents::takeStatistics(bool tellRefusal)
{
    // Whatever this run finds (or is refused) is told now; nothing waits to be taken again.
    m_statisticsStale = false;
    const contents::Statistics s = contents::readStatistics(QVR1D, text(u"txtK"));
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
}

void frmContents::List2_Open() {}

// ---- Chapter choice ----

void frmContents::List1_Change()
{
    const QString chosen = text(u"List1");
    setText(u"txtChapter", chosen);
    followChoiceInGroup();
    setControlEnabled(u"cmdLoadChapter", !data::isAll(text(u"txtChapter")));
    setText(u"txtK", chosen);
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
    setText(u"txtK", QStringLiteral("All"));
    setText(u"txtChapter", QStringLiteral("All"));
    press(u"cmdGet");
    return false;
}

bool frmContents::Reset_KeyDown(const QString &)
{
    return false;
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

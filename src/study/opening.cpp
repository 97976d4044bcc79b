#include "study/frm_main.h"

#include "app/database_guard.h"
#include "contents/frm_contents.h"
#include "data/settings_row.h"
#include "data/statements.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "platform/write_notice.h"

#include <QAction>
#include <QGuiApplication>
#include <QSignalBlocker>
#include <QVariant>

namespace {

// The fields of a question, opened for typing the first question of an empty chapter.
constexpr const char16_t *kQuestionFields[] = {u"txtQuestion", u"txtA",      u"txtB",    u"txtC",
                                               u"txtD",        u"txtAnswer", u"txtNotes"};

// The long texts of a question. The set shows one question at a time, so it reads
// them for the question shown instead of holding those of every question; printouts
// and saved sessions read those of every row they walk before they begin.
const QStringList kReadWhenShown = {
    QStringLiteral("Question"), QStringLiteral("A"),     QStringLiteral("B"),
    QStringLiteral("C"),        QStringLiteral("D"),     QStringLiteral("Memo"),
    QStringLiteral("Picture"),  QStringLiteral("Video"), QStringLiteral("Photo"),
    QStringLiteral("D_Strip1"), QStringLiteral("picbox")};

// What a question is, whatever its chapter and numbers: a row with other chapter or
// call number and this same text and key is the question renamed or renumbered. The
// options are left out: each text hashed costs Load All its read of the column.
const QStringList kOwnText = {QStringLiteral("Question"), QStringLiteral("Answer")};

void setReadOnly(QWidget *field, bool readOnly)
{
    if (field)
        field->setProperty("readOnly", readOnly);
}

} // namespace

void frmMain::Event_Open()
{
    // Not opened while another program holds the bank: whoever opened it finds it closed again.
    if (!app::connectOrTell(QVR1D, QStringLiteral("The study window"))) {
        closeWindow();
        return;
    }
    // A question is told from another that took its ID since by its chapter and call
    // number, unless its own text is still the same: renamed and renumbered, it stays.
    QVR1D.readOnDemand(QStringLiteral("Questions"), kReadWhenShown,
                       {QStringLiteral("Chapter"), QStringLiteral("Call")}, kOwnText);
    // Where the log stands before any question is read: what changes later is named after it.
    m_visit.set().setChangeMark(data::readChangeMark(QVR1D));
    showScope();
    // A visit starts with every position uncounted, marks left by a visit that never
    // reached "Exit" (NULL ones too) cleared as a new set clears them. Marks that could
    // not be read or cleared (told) leave the window unopened, as a bank that cannot
    // be opened. The window holds the mark of the position it stands on, the first.
    if (!clearCountedMarks()) {
        closeWindow();
        return;
    }
    if (const QString refused = m_visit.set().readMark(QVR1D, 1);
        !platform::wasRead(refused.isEmpty(), QStringLiteral("The counted marks"), refused)) {
        closeWindow();
        return;
    }
    // No set is read yet: it stands at its first place.
    placeSet();
    setControlVisible(u"cmdTransfer", true);

    frmContents &contents = platform::form<frmContents>();
    takeSkin(contents.choice().skin());
    GetColors();

    rs = QVR1D.select(data::statements::chapters());
    if (auto *chapters = ctl<platform::ComboBox>(u"cmb1")) {
        // Adding the first row sets the box's text, whose Change would reload rs mid-walk.
        const QSignalBlocker block(chapters);
        for (; !rs.atEnd(); rs.moveNext())
            chapters->addRow(rs.field(QStringLiteral("Chapter")));
    }
    chooseVisitChapter(contents.choice().chapter());
    {
        // The box names the chapter the opening reads below; naming it is no choice
        // of another chapter, which would read the set (and tell a refusal) twice.
        const QSignalBlocker quiet(ctl<platform::ComboBox>(u"cmb1"));
        setText(u"cmb1", m_visit.scope().chapter());
    }

    setText(u"txtTimer2", QStringLiteral("00:00"));
    press(u"cmdReset");
    elapsedTime = 0;
    StartStopWatch();

    setText(u"lblDate", platform::clock().longDate());
    setText(u"lblTime", platform::clock().longTime());

    const bool all = m_visit.scope().wholeBank();
    if (QAction *item = menuItem(u"RenumberDatabase")) {
        item->setVisible(all);
        item->setEnabled(all);
    }
    if (QAction *item = menuItem(u"RenumberQuestions")) {
        if (all)
            item->setVisible(false);
        item->setEnabled(!all);
    }

    loadQuestionSet();
    const QString refused = QVR1D.lastError();
    // Counted after the read: on "All" the read has the number already.
    countWholeBank();
    UpdateDisplay();
    const study::AidButtons aids = m_visit.shown().aidButtons();
    setControlVisible(u"cmdPicture", aids.picture);
    setControlVisible(u"mov1", false);
    setControlVisible(u"cmdVideo", aids.video);
    setText(u"txtCount", data::format0(rs.recordCount()));
    if (QAction *item = menuItem(u"QuestionsLockQuestions"))
        item->setVisible(false);
    setControlVisible(u"cmdSave2", false);
    setControlVisible(u"cmdTeach2", aids.teach);
    // Nothing counted yet, no score before an answer.
    m_visit.answers().startCounting();
    showCounters();
    if (auto *progress = ctl<platform::ProgressBar>(u"ProgressBar1"))
        progress->setRawMaximum(rs.recordCount());

    CallFonts();
    const QString settingsRefused = QVR1D.lastError();
    m_visit.answers().takeStoredMode(data::settingOf(rs2, QStringLiteral("state")));
    showAnswerMode();
    // A bank that lost its settings row is studied with a new bank's settings, told once.
    if (!rs2.hasCurrentRow())
        platform::wasRead(false, QStringLiteral("The settings"),
                          settingsRefused.isEmpty()
                              ? QString::fromLatin1(data::kNoSettingsRow) +
                                    QStringLiteral("  Meanwhile the settings of a new bank are used.")
                              : settingsRefused);

    // A chapter the bank refused to read is not an empty one: told, and back to the
    // table of contents, nothing studied, nothing stored.
    if (!refused.isEmpty())
        platform::wasRead(false, QStringLiteral("The questions"), refused);
    if (rs.recordCount() > 0 || !refused.isEmpty()) {
        // The bank refused the first question (told): likewise.
        if (!standsOnShownQuestion()) {
            m_visit.openingRefused();
            contents.show();
            if (platform::Timer *t = timer(u"Timer6"))
                t->setMode(platform::TimerMode::Single);
        }
        return;
    }
    if (chapterNoLongerInBank()) {
        // The table of contents listed a chapter another program has deleted since: no
        // visit begins on it (questions added there would belong to no chapter), and
        // the list is read again so that the chapter is no longer offered.
        platform::dialogs().notice(QStringLiteral("Chapter ") + m_visit.scope().chapter() +
                                   QStringLiteral(" is not in the bank any more, so it cannot be opened."));
        closeWindow();
        contents.GetScore();
        contents.LoadList();
        contents.show();
        contents.press(u"cmdGet");
        return;
    }
    const QString question = QStringLiteral("There are no questions in Chapter ") +
                             m_visit.scope().chapter() + QStringLiteral(", would you like to add some?");
    if (platform::dialogs().confirm(question)) {
        setText(u"txtChapter", m_visit.scope().chapter());
        if (QWidget *field = control(u"txtQuestion"))
            field->setFocus();
        for (const char16_t *name : kQuestionFields)
            setReadOnly(control(name), false);
        setReadOnly(control(u"txtLevel"), true);
        showEditLook(m_visit.shown().openedOnEmptyChapter());
        press(u"cmdNew");
    } else {
        contents.show();
        // Leaving is deferred until the action that showed this window has
        // finished, so its own hiding of the table of contents comes first.
        if (platform::Timer *t = timer(u"Timer6"))
            t->setMode(platform::TimerMode::Single);
    }
}

bool frmMain::chapterNoLongerInBank()
{
    const QString chapter = m_visit.scope().chapter().trimmed();
    if (chapter.isEmpty() || data::isAll(chapter))
        return false;
    const data::RowCount listed = QVR1D.count(data::statements::chapterNamed(chapter));
    // A refused read is no proof the chapter is gone.
    if (!QVR1D.lastError().isEmpty() || listed.recordCount() > 0)
        return false;
    const data::RowCount carried = QVR1D.count(data::statements::chapterSet(chapter));
    return QVR1D.lastError().isEmpty() && carried.recordCount() == 0;
}

void frmMain::loadQuestionSet()
{
    rs = QVR1D.select(data::statements::chapterOrAll(m_visit.scope().chapter()));
}

bool frmMain::Event_MouseDown(int x, int y)
{
    // The secondary button is the contextual click: it moves on while the questions are locked.
    const bool contextual = QGuiApplication::mouseButtons().testFlag(Qt::RightButton);
    // Not past typing that waits to be stored: Next is held off then, and so is this.
    if (contextual && m_visit.shown().state() == study::EditState::Locked && onBackground(x, y) &&
        !refusedWhileEditing(setNotChanged()))
        press(u"cmdNext");
    return false;
}

bool frmMain::onBackground(int x, int y) const
{
    // A click that a control did not take (a right-click on a drawn radio, a
    // letter label or a button) travels on to the window; only one on the
    // window itself, or on a plain frame around controls, is on the background.
    for (QWidget *w = content()->childAt(x, y); w && w != content(); w = w->parentWidget()) {
        const QString name = w->objectName();
        const platform::ControlDecl *decl = declaration(name);
        if (!decl)
            continue;
        using platform::Kind;
        const bool frame = decl->kind == Kind::GroupBox || decl->kind == Kind::Canvas ||
                           decl->kind == Kind::Rectangle || decl->kind == Kind::Line ||
                           decl->kind == Kind::ImageWell;
        if (!frame || hasHandler(name + QStringLiteral("_MouseDown")))
            return false;
    }
    return true;
}

void frmMain::Timer6_Action()
{
    if (m_visit.unopened()) {
        // Back to the table of contents, which the launcher may have hidden behind
        // this window meanwhile: a window that could not open leaves the program one.
        platform::form<frmContents>().show();
        closeWindow();
        return;
    }
    press(u"cmdExit");
}

bool frmMain::ReloadChapter()
{
    if (!replaceSet(data::statements::chapterSet(m_visit.scope().chapter())))
        return false;
    UpdateDisplay();
    return true;
}

bool frmMain::ReloadDatabase()
{
    if (!replaceSet(data::statements::wholeBank()))
        return false;
    UpdateDisplay();
    return true;
}

#include "study/frm_main.h"

#include "app/database_guard.h"
#include "contents/frm_contents.h"
#include "data/statements.h"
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
    frmContents &contents = platform::form<frmContents>();
    const study::Opening opening = m_visit.open(QVR1D, contents.choice().chapter());
    if (opening.result == study::Opening::Result::MarksRefused) {
        if (!opening.unstored.isEmpty())
            stored(false, opening.unstored, opening.reason);
        else
            platform::wasRead(false, opening.unread, opening.reason);
        closeWindow();
        return;
    }
    countedSetBegun();
    placeSet();
    setControlVisible(u"cmdTransfer", true);
    takeSkin(contents.choice().skin());
    GetColors();

    if (auto *chapters = ctl<platform::ComboBox>(u"cmb1")) {
        // Neither a row added nor the box's text is a choice of another chapter, which
        // would read the set (and tell a refusal) again.
        const QSignalBlocker quiet(chapters);
        for (const QString &chapter : opening.chapters)
            chapters->addRow(chapter);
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

    UpdateDisplay();
    const study::AidButtons aids = m_visit.shown().aidButtons();
    setControlVisible(u"cmdPicture", aids.picture);
    setControlVisible(u"mov1", false);
    setControlVisible(u"cmdVideo", aids.video);
    if (QAction *item = menuItem(u"QuestionsLockQuestions"))
        item->setVisible(false);
    setControlVisible(u"cmdSave2", false);
    setControlVisible(u"cmdTeach2", aids.teach);
    showCounters();
    showAnswerMode();
    // A bank that lost its settings row is studied with a new bank's settings, told once.
    if (!opening.settingsReason.isEmpty())
        platform::wasRead(false, QStringLiteral("The settings"), opening.settingsReason);

    switch (opening.result) {
    case study::Opening::Result::Unread:
        // A chapter the bank refused to read is not an empty one: told, and back to the
        // table of contents, nothing studied, nothing stored.
        platform::wasRead(false, opening.unread, opening.reason);
        backToContents();
        return;
    case study::Opening::Result::Begun:
        // The bank refused the first question (told): likewise.
        if (!standsOnShownQuestion()) {
            m_visit.openingRefused();
            backToContents();
        }
        return;
    case study::Opening::Result::ChapterGone:
        // The list is read again, so that the chapter is no longer offered.
        platform::dialogs().notice(opening.notice);
        closeWindow();
        contents.GetScore();
        contents.LoadList();
        contents.show();
        contents.press(u"cmdGet");
        return;
    case study::Opening::Result::Empty:
    case study::Opening::Result::MarksRefused:
        break;
    }
    if (platform::dialogs().confirm(opening.question)) {
        setText(u"txtChapter", m_visit.scope().chapter());
        if (QWidget *field = control(u"txtQuestion"))
            field->setFocus();
        for (const char16_t *name : kQuestionFields)
            setReadOnly(control(name), false);
        setReadOnly(control(u"txtLevel"), true);
        showEditLook(m_visit.shown().openedOnEmptyChapter());
        press(u"cmdNew");
    } else {
        backToContents();
    }
}

void frmMain::backToContents()
{
    platform::form<frmContents>().show();
    // Deferred until the action that showed this window has finished, so its own
    // hiding of the table of contents comes first.
    if (platform::Timer *t = timer(u"Timer6"))
        t->setMode(platform::TimerMode::Single);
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

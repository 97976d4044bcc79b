#include "study/frm_main.h"

#include "app/application.h"
#include "platform/paste_refusal.h"
#include "study/window/select_all_guard.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Standard editing on the focused text field of the window, as the platform's
// own Edit menu does it; the program adds nothing to these items.
enum class Edit { Undo, Cut, Copy, Paste, Clear, SelectAll };

template <class Field> void applyTo(Field *f, Edit edit, bool readOnly)
{
    switch (edit) {
    case Edit::Copy:
        f->copy();
        return;
    case Edit::SelectAll:
        f->selectAll();
        return;
    default:
        break;
    }
    if (readOnly) {
        // A locked question's field takes nothing, and says so.
        if (edit == Edit::Paste)
            platform::refusePaste(f, QGuiApplication::clipboard()->mimeData());
        return;
    }
    switch (edit) {
    case Edit::Undo:
        f->undo();
        break;
    case Edit::Cut:
        f->cut();
        break;
    case Edit::Paste:
        f->paste();
        break;
    case Edit::Clear:
        if constexpr (std::is_same_v<Field, QLineEdit>) {
            if (f->hasSelectedText())
                f->del();
        } else {
            f->textCursor().removeSelectedText();
        }
        break;
    default:
        break;
    }
}

void standardEdit(platform::Form *window, Edit edit)
{
    QWidget *field = studywindow::textFieldOf(QApplication::focusWidget());
    if (!field || field->window() != window)
        return;
    if (auto *line = qobject_cast<QLineEdit *>(field))
        applyTo(line, edit, line->isReadOnly());
    else if (auto *text = qobject_cast<QTextEdit *>(field))
        applyTo(text, edit, text->isReadOnly());
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        applyTo(plain, edit, plain->isReadOnly());
}

platform::HandlerEntry standardItem(const char *item, Edit edit)
{
    return {QStringLiteral("_%1_Action").arg(QLatin1String(item)),
            platform::VoidHandler([edit](platform::Form *w) { standardEdit(w, edit); })};
}

} // namespace

QList<platform::HandlerEntry> frmMain::handlersOfMenu()
{
    return {
        STUDIARY_HANDLER(_SpellCheck_Action),
        STUDIARY_HANDLER(_RenumberDatabase_Action),
        STUDIARY_HANDLER(_RenumberQuestions_Action),
        STUDIARY_HANDLER(_mnuUserAnswerButton_Action),
        STUDIARY_HANDLER(_mnuBipassAnswerButton_Action),
        STUDIARY_HANDLER(_OptionsTurboAnswer_Action),
        STUDIARY_HANDLER(_OptionsDontTell_Action),
        STUDIARY_HANDLER(_ChangeType_Action),
        STUDIARY_HANDLER(_OptionsStartStopwatch_Action),
        STUDIARY_HANDLER(_OptionsStopStopwatch_Action),
        STUDIARY_HANDLER(_OptionsResetStopwatch_Action),
        STUDIARY_HANDLER(_QuestionsLockQuestions_Action),
        STUDIARY_HANDLER(_QuestionsUnlockQuestions_Action),
        STUDIARY_HANDLER(_QuestionsDisplayLevel1QuestionsOnly_Action),
        STUDIARY_HANDLER(_QuestionsDisplayLevel2QuestionsOnly_Action),
        STUDIARY_HANDLER(_QuestionsResetToDisplayBothLevels_Action),
        STUDIARY_HANDLER(_QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter_Action),
        STUDIARY_HANDLER(_QuestionsDisplayAllIncorrectlyAnsweredQuestionsEntireDatabase_Action),
        STUDIARY_HANDLER(_QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsThisChapter_Action),
        STUDIARY_HANDLER(_QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsFullDatabase_Action),
        STUDIARY_HANDLER(_QuestionsDrillQuestionsSavedInElephantModeCurrentChapter_Action),
        STUDIARY_HANDLER(_QuestionsAllElephant_Action),
        STUDIARY_HANDLER(_ClearElephantChapter_Action),
        STUDIARY_HANDLER(_ClearAllElephantMemory_Action),
        STUDIARY_HANDLER(_RandomFromCurrent_Action),
        STUDIARY_HANDLER(_RandomMultiple_Action),
        STUDIARY_HANDLER(_RandomAll_Action),
        STUDIARY_HANDLER(_QuestionsOrderQuestions_Action),
        STUDIARY_HANDLER(_QuestionsRamdomizeQuestions_Action),
        STUDIARY_HANDLER(_ClearMarkers_Action),
        STUDIARY_HANDLER(_HelpAboutVentrel5_Action),
        STUDIARY_HANDLER(_HelpTessarineWebsite_Action),
        STUDIARY_HANDLER(_Untitled1_Action),
        // The program's one way out: closes every window and leaves the event loop.
        {QStringLiteral("_FileQuit_Action"),
         platform::VoidHandler([](platform::Form *) { app::quitByStudent(0); })},
        standardItem("EditUndo", Edit::Undo),
        standardItem("EditCut", Edit::Cut),
        standardItem("EditCopy", Edit::Copy),
        standardItem("EditPaste", Edit::Paste),
        standardItem("EditClear", Edit::Clear),
        standardItem("EditSelectAll", Edit::SelectAll),
    };
}

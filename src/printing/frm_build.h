#pragma once

#include "data/database.h"
#include "data/record_set.h"
#include "platform/form.h"
#include "platform/spoken_help.h"
#include "platform/write_notice.h"
#include "printing/page_frame.h"

// The print window: prints the study window's current set (tests, keys,
// answer sheets, the test with pictures, flash cards) and the terminology
// printouts, and holds the print settings they share (title, colours,
// typeface, printer size) beside the study window's screen size.
//
// Printouts read the settings controls at the press through printLook() and
// title(). They run to the end inside their handler without letting the event
// loop run, so no click can land in the middle of one.
class frmBuild : public platform::Form
{
    Q_OBJECT
    using Self = frmBuild;

public:
    frmBuild();
    ~frmBuild() override;

    data::Database QVR1D; // the window's own connection
    data::RecordSet rs;   // the settings row, or the rows of the last terminology printout

    // The print settings as the controls hold them now.
    printing::PrintLook printLook() const;
    QString title() const;

    void Event_Open() override;

    // Choose Options To Print
    void optNoAnswers_Action();
    void optAnswers_Action();
    void optNotes_Action();
    void optNotesAnswers_Action();
    void cmdAnswers_Action();
    void cmdBuild_Action();
    void cmdAnswerSheet_Action();
    void cmdCorrection_Action();
    void cmdExit_Action();
    void cmdPrintPictures_Action();
    // Terminology Section (the terminology printouts)
    void cmCustomTest_Action();
    void cmdCustomJeopardy_Action();
    void cmdGlossary_Action();
    void cmdTermTest_Action();
    void cmdRanJep_Action();
    // Flashcards
    void cmdFlash1_Action();
    void cmdFlash2_Action();
    void cmdRead_Action();
    // Titles And Typefaces
    void optDefaultTitle_Action();
    void optCustomTitle_Action();
    bool recTitleColor_MouseDown(int x, int y);
    bool recTextColor_KeyDown(const QString &key);
    bool recTextColor_MouseDown(int x, int y);
    void popFont_Open();
    void popFont_Change();
    void cmdRestore_Action();
    void txtFontSize_LostFocus();
    void cmdChange_Action();
    void cmdTitleColor_Action();
    void cmdTextColor_Action();

    // The four printed tests.
    void PrintAnswersAndNotes();
    void PrintNotesNoAnswers();
    void PrintAnswers();
    void PrintQuestions();

protected:
    platform::FrameDecl frame() const override;
    QList<std::span<const platform::ControlDecl>> declarations() const override;
    QList<platform::HandlerEntry> handlers() override;
    void completeControls() override;

private:
    // Writes columns of the settings row; a notice says what was not stored.
    // Nothing is written when the bank has no settings row.
    bool storeSettings(const QList<QPair<QString, QVariant>> &columns, const platform::Subject &what);
    void chooseColor(QStringView swatch, const char *column, const QString &what);
    bool m_quietFonts = false;   // popFont is being filled: no choice of a typeface
    platform::SpokenHelp m_help; // the flash cards' help read aloud, or stopped (cmdRead)
};

namespace printing {

// Shows the print window in front, creating and opening it when it is not open.
// False when it could not open (its opening said why).
bool showPrintWindow();

} // namespace printing

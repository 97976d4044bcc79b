#pragma once

#include "contents/contents_choice.h"
#include "data/database.h"
#include "data/premise.h"
#include "data/record_set.h"
#include "platform/form.h"
#include "platform/handler_gate.h"
#include "study/set_rules.h"
#include "study/visit_sets.h"

#include <optional>

namespace contents {
struct LastSession;
struct Statistics;
} // namespace contents

// The table of contents: the home window between the start window and the
// study window. Its controls are declared in contents_layout.cpp; the
// launchers into the study window live in launchers.cpp.
class frmContents : public platform::Form
{
    Q_OBJECT
    using Self = frmContents;

public:
    frmContents();
    ~frmContents() override;

    void Event_Open() override;

    // Last-session fields and texts from the settings row.
    void GetScore();
    // Refills the chapter list from the Chapters table.
    void LoadList();
    // The "Last Session Information" as the settings row holds it now; a refused
    // read is told, keeps what is shown and gives nothing.
    std::optional<contents::LastSession> showLastSession();
    void showLastSession(const contents::LastSession &last);
    // This program changed what the statistics count (the markers of questions):
    // a shown window takes them again at once, a hidden one once it is shown.
    void statisticsChanged();
    // The same for the table of contents when one exists (the study window's writes).
    static void markersChanged();

    // Before an action of the student (Action) or when the window comes to the front
    // (Look): when another connection committed since the window read what it shows,
    // the chapter list, the choice, the last test and the statistics are read again. The choice follows its
    // Chapters row through a rename; a chosen chapter the bank no longer holds falls back to the whole bank,
    // as this window's Delete leaves it. False when the bank refused a read: the window stays as it was and
    // nothing is told (the input's own read meets the refusal and tells it). Every input of the window's own
    // handlers looks first (m_inputLook).
    enum class FollowRoad { Action, Look };
    bool followBank(FollowRoad road);

    // The chapter chosen and the skin worn (m_choice), shown in txtK and txtSkin.
    const contents::ContentsChoice &choice() const { return m_choice; }
    void chooseChapter(const QString &name);
    void takeSkin(const QString &skin);

    // The label colour sets of the skins.
    void CallWhite();
    void CallBlack();
    void CallGray();
    void CallMixColors();

    // The window's own connection.
    data::Database QVR1D;
    data::RecordSet rs;

    // ---- Statistics and chapter choice ----
    void cmdGet_Action();
    void List2_Open();
    void List1_Change();
    void List1_MouseEnter();
    bool Reset_MouseDown(int x, int y);
    bool Reset_KeyDown(const QString &key);

    // ---- Study launchers ----
    void cmdLoadChapter_Action();
    void cmdLoadAll_Action();
    void List1_DoubleClick();
    void PushButton1_Action();
    void PushButton2_Action();
    void cmdMistakes_Action();
    void List2_DoubleClick();
    void cmdReLoad_Action();
    void cmdPrint_Action();
    void cmdReport2_Action();
    void cmdReset_Action();

    // ---- Menu and window commands ----
    void _FileQuit_Action();
    void _Quit_Action();
    void _AboutC_Action();
    void _AccessC_Action();
    void cmdWeb_Action();
    void cmdTerms_Action();
    void cmdExit_Action();

    // ---- Skin combo and list painting (skin_handlers.cpp) ----
    void cmbSkin_Change();
    bool List1_CellBackgroundPaint(QPainter &g, int row, int column);
    bool List2_CellBackgroundPaint(QPainter &g, int row, int column);
    bool List1_CellTextPaint(QPainter &g, int row, int column);
    bool List2_CellTextPaint(QPainter &g, int row, int column);
    // Backdrop and label colours of the named skin, as a change of the combo or
    // the opening gives them; a name outside the skins changes nothing.
    void dressInSkin(const QString &name, bool atOpening);
    // The settings row, where the skin is kept.
    data::RecordSet rs2;

    // ---- Chapter maintenance (chapter_maintenance.cpp) ----
    void cmdNew_Action();
    void cmdSave_Action();
    void cmdDelete_Action();
    void cmdRename_Action();
    void cmdInput_Action();
    void cmdMerge_Action();
    void cmdCopy_Action();
    void cmdCancel_Action();
    // Looks the destination up in Chapters: its stored name (m_destination), shown in txtCheck.
    void CheckList();
    void CallCopy();
    void CallMessage();
    // Working cursor of deleting, renaming and merging.
    data::RecordSet cs;

protected:
    platform::FrameDecl frame() const override;
    QList<std::span<const platform::ControlDecl>> declarations() const override;
    std::span<const platform::MenuDecl> menu() const override;
    QList<platform::HandlerEntry> handlers() override;
    QWidget *makeControl(const platform::ControlDecl &decl, QWidget *parent) override;
    // The lists' cell painting (skin_handlers.cpp).
    void completeControls() override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Opens the destination field for Rename, Merge or Copy.
    void enterDestinationMode(const QString &mode, bool disableCopy);
    void applyOpeningSkin();
    // The chapter list highlights the choice in txtK: the row of that chapter,
    // or none for "All" or no choice, so a click on any other row chooses it.
    void showChoiceInList();
    void setLabelColors(QRgb color);
    // Hides this window, but only while a study window exists and is shown, so
    // that a launcher never leaves the program with no window.
    void hideBehindStudyWindow();
    // Shows the study window on the current choice; an open one is left as it
    // would be by its Exit and opened anew. Null when the program is quitting.
    // keptEarlierSet tells that an open window could not be left (an edit is
    // pending) and still holds the set of an earlier choice.
    platform::Form *openStudyOnChoice(bool *keptEarlierSet = nullptr);
    // Shows the study window (on the last test's chapter when it is made) and asks
    // it for the report; the current choice stays as it was.
    void askReport(study::Request report);
    // A review launcher: the study window opened on the current choice, then asked for
    // the review set of kind.
    void openReviewSet(study::sets::Review kind, bool hideContents);
    // Shows the study window as it is (created on the current choice when none exists).
    platform::Form *showStudyWindow();
    // The study window, when shown, in front and active once a launcher is done:
    // a question its procedure asked may have handed the focus back to this window.
    void frontStudyWindow();

    // The statistics of the choice; a refusal is told in a notice, or in the
    // statistics box alone (tellRefusal false).
    void takeStatistics(bool tellRefusal);
    void showStatistics(const contents::Statistics &s);
    // Reads the chapter names into List1; a refused read is told and the list kept.
    void fillChapterList();
    // List1 shows chapters; a selected row stays selected on its chapter's row.
    // True when that chapter is no longer listed (the row selected is gone).
    bool showChapterList(const data::RecordSet &chapters);
    // A launcher of the chosen chapter, when the last look at the bank found it gone:
    // told, and nothing opens.
    bool refusedForGoneChoice();

    qint64 m_choiceQuestions = 0;
    bool m_statisticsStale = false; // changed while hidden: taken again when shown
    // The chapters List1 was read from.
    data::RecordSet m_listed;
    // A set of no table read on QVR1D just before the window last read the bank: it
    // stays unchanged until another connection commits or QVR1D is another
    // connection (a chapter's Save takes a fresh one), not for this window's own writes.
    data::RecordSet m_readMark;
    void markRead();
    bool m_following = false;
    // Found by followBank for the action running (or the next one after a look):
    // the chosen chapter gone from the bank, the row the student just selected gone.
    QString m_goneChoice;
    bool m_selectionGone = false;
    QString m_storedSkin; // the skin name the settings row holds, as last read or stored

    // ---- Chapter maintenance (chapter_maintenance.cpp) ----
    void renameChapter();
    void mergeChapter();
    // Merge (copy false) or Copy into the destination typed, made first when the student wants it.
    void fileChapterInto(bool copy);
    // Stores a new chapter row named typed (trimmed) through a fresh connection
    // and lists it; false (told) when it is refused or not stored.
    bool saveChapter(const QString &typed);
    // Takes a fresh connection and checks that typed can name a new chapter;
    // false (told) when it cannot.
    bool mayMakeChapter(const QString &typed);
    // A chapter's name as its Chapters row writes it (name trimmed when it has none).
    QString storedChapterName(const QString &name);
    // The maintenance group as the opening leaves it.
    void neutralGroup();
    // The chapter chosen in the list, the one Delete, Rename, Merge and Copy act on;
    // empty when none (nothing chosen, or "All").
    QString chosenChapter() const;
    // The group's source and its buttons follow the chapter chosen in the list.
    void followChoiceInGroup();
    // Shows what was not stored and why; false for a failed write.
    bool stored(bool ok, const QString &what, const QString &error);
    bool refusedForAll(const QString &destination);
    // The first checks of every mode; false (told) when the mode cannot run.
    bool sourceAndDestinationGiven(const char *selectNotice, const char *typeNotice);
    bool fileQuestionsUnder(const QString &source, const QString &destination, bool copy, bool create,
                            data::Premise &premise, QString *error);
    bool m_destinationFound = false; // set by CheckList
    QString m_destination;           // the destination as the bank spells it (CheckList)
    QString m_mode;                  // the group's mode that Commit carries out, shown in lblSelect
    // The statistics' unanswered questions of the choice, as txtUn shows them.
    std::optional<qint64> m_unansweredShown;

    contents::ContentsChoice m_choice;

    // Last, so it goes first: the look at the bank before each input of the window's own.
    platform::InputLook m_inputLook;
};

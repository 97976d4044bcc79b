#pragma once

#include "contents/study_window.h"
#include "data/change_log.h"
#include "data/database.h"
#include "data/premise.h"
#include "data/record_set.h"
#include "look/text_look.h"
#include "platform/form.h"
#include "platform/write_notice.h"
#include "study/scoring.h"
#include "study/set_rules.h"
#include "study/visit.h"

// The study window: one question set studied at a time. Its controls are
// declared in study/window/, its handlers live with the feature they serve.
class frmMain : public platform::Form
{
    Q_OBJECT
    using Self = frmMain;

public:
    frmMain();
    ~frmMain() override;

protected:
    platform::FrameDecl frame() const override;
    QList<std::span<const platform::ControlDecl>> declarations() const override;
    std::span<const platform::MenuDecl> menu() const override;
    QList<platform::HandlerEntry> handlers() override;
    void completeControls() override;

    // ---- Spell-check launch ----
    // The spell fields are built as the speller's checking fields, and every
    // editable question field is watched for changes of its text.
    QWidget *makeControl(const platform::ControlDecl &decl, QWidget *parent) override;

private:
    // Handler lists, one per region of the window's declarations.
    QList<platform::HandlerEntry> handlersOfQuestionPanels();
    QList<platform::HandlerEntry> handlersOfToolsAndSessions();
    QList<platform::HandlerEntry> handlersOfMenu();

public:
    // ---- The visit's scope (the model's m_visit.scope(), shown in hidden fields) ----
    // The one place the scope is shown: txtK, txtCloneTell, txtLastClone, txtCloneNum,
    // txtChapterLook, txtQNUMLook, txtSkin, txtN, txtSnoop2, and the count handed over
    // into txtInput once (the field is the search's text otherwise).
    void showScope();
    // The shown question's aids (m_visit.shown().aids()) in txtTeach, txtImage, txtVideo.
    void showAids();
    // The student's (or a launcher's) choice of the visit's chapter, its row looked
    // up in the bank now, shown.
    void chooseVisitChapter(const QString &name);
    // The skin the window is dressed in (GetColors applies it).
    void takeSkin(const QString &skin);
    // The count prompt hands over the count of a random test.
    void takeRandomCount(const QString &count);
    // A printout's item: its number, and the text of its correct option.
    void numberPrintedItem(const QString &number);
    void answerPrintedItem(const QString &answer);

    // ---- The window's variables ----
    data::Database QVR1D;                       // the window's own connection
    study::Visit m_visit;                       // the visit's state and decisions; the controls show it
    data::RecordSet &rs = m_visit.set().rows(); // the visit's question set; its current row is shown
    data::RecordSet &wq = m_visit.set().mark(); // the visit's mark row of the position rs stands on
    data::RecordSet rs2;                        // the settings row
    qint32 elapsedTime = 0;                     // stopwatch: elapsed whole seconds
    qint32 startTime = 0;                       // stopwatch: clock seconds at (re)start less elapsed seconds
    qint32 SW = 0;                              // stopwatch: 1 while stopped by the status bar arrows

    // ---- Methods shared by the window's features ----
    void UpdateDisplay();
    // The score box shows the visit's counters and score.
    void showCounters();
    // Marks the position of the question rs stands on, which the visit's answers
    // counted, in table Mark (a refused mark is told; the count stands); false with no
    // question.
    bool UpDateMark();
    void CallFonts();
    void CallSpeak(const QString &verdict, const QString &answer, const QStringList &options);
    // The set of the chapter (the whole bank) read again and shown; false (told) when
    // the bank refused the read, and the set stays.
    bool ReloadChapter();
    bool ReloadDatabase();
    void GetColors();
    void StartStopWatch();
    // "First": the set's first question, position 1; read aloud only when asked.
    void showFirstQuestion(bool readAloud);
    // A new set stands in rs: nothing counted, then row (0-based) shown
    // at its own position with no answer of an earlier question on it. False (told)
    // when the bank refused its question or the clearing of the marks: the window stays
    // on the set of the question it showed.
    bool beginSet(int row = 0);
    // Shows row (0-based) of rs at its position, the marks cursor in step and
    // the progress bar sized to the set. rs may hold the visit's questions read again
    // (in another order): the questions counted stay counted, the table Mark following.
    void showPlace(int row);
    // Nothing counted again, in this visit and in the table; false (with
    // the notice) when the table's clearing was not stored. The table is written only
    // when it holds a counted mark (a NULL one too), which the bank looks for by its index.
    bool clearCountedMarks();
    // One more set counted anew (the window's "countedSetsBegun").
    void countedSetBegun();
    // The one read-then-replace of the set: statement's rows become rs once the bank
    // gave them; a refused read is told and rs stays as it was.
    bool replaceSet(const data::Query &statement);
    // The one place where the set's position (txtSet) is shown, with txtCount, txtKey,
    // lblX and the progress bar, as the visit's set places them (study::VisitSet::place).
    // UpdateDisplay shows the count, key and lblX again with each question.
    void placeSet();
    // "Total Count": the questions of the whole bank, counted again where questions
    // left it. A refused count keeps the number shown.
    void countWholeBank();
    // Where a move of rs ended.
    using Landed = study::Landing::Result;
    // The visit's set lands on row as study::VisitSet::land decides (not yet shown:
    // UpdateDisplay); questions left out on the way are shown left out. Refused, with a
    // notice that what was not read, when the bank refused the read; NoneLeft when no
    // question is left that way. Either way rs and the screen stay on the question shown.
    Landed moveToQuestion(int row, int step, const QString &what, bool place = true, bool orBefore = false);
    // moveToQuestion from row on, or, when every question from there on is gone, to
    // the last one left (placed then).
    Landed landNear(int row, bool place);

    // ---- Skins ----
    // Text colour of the labels the skin paints: one colour set each.
    void CallWhite();
    void CallBlack();
    void CallMixColors();
    void CallGray();

    // ---- Engine ----
    void Event_Open() override;
    bool Event_MouseDown(int x, int y) override;
    // True when the point (window coordinates) lies on no control but a plain frame.
    bool onBackground(int x, int y) const;
    void StopStopWatch();
    void UpdateStopWatch();

private:
    // Shows what the visit made of an option chosen: the markers stored, the verdict
    // and counters, or the choice taken back with its notice and the question as stored.
    void showJudging(const study::Judging &judging);
    // Shows an option's verdict, then answers at once when the mode does.
    void showJudged(const study::Answers::Judged &judged);
    // Moves on as the press asks, then speaks the verdict judged before the move.
    void moveOnAndSpeak(const study::Answers::Pressed &pressed);
    // Refuses a choice of an option, with a notice, while the answer mode would
    // move on and typing on screen waits for Save or Update.
    bool answerRefusedWhileEditing();
    // The status bar, the menu items, Answer button, score box and Cheat as the
    // visit's answer mode wants them.
    void showAnswerMode();
    // The visit's choice of mode, shown once stored (a refusal told).
    void chooseAnswerMode(study::AnswerMode mode);
    // Drawn radios: exactly the radio of letter on (none for a null letter).
    void setRadios(QChar letter);
    bool radioIsOn(QStringView radio) const;
    void judge(QChar letter);
    // Options unchosen, radios off, correct letter hidden (the verdict too unless kept).
    void clearAnswerWidgets(bool keepVerdict);
    // The common end of the moves, after the answer widgets.
    void showQuestionAids(bool readAloud = true);
    // Back to the table of contents, and the window leaves once the action that
    // showed it has finished (unopened, it only closes).
    void backToContents();
    // Stopped at zero.
    void resetStopWatch();
    // The running stopwatch ticks next when its text changes, the next whole second.
    void timeNextStopwatchTick();
    void openFontPanel();
    // Set while the program itself changes cmb2's text: that is no choice of a typeface.
    bool m_typefaceQuiet = false;
    // The look in force on the question fields (none before the first CallFonts).
    std::optional<look::TextLook> m_textLook;
    // The scope as showScope last showed it (none before the first time).
    std::optional<study::VisitScope> m_scopeShown;
    bool m_judging = false; // an option's action is running

public:
    // A press on the radio, or on the label, of letter (the radios' and labels' MouseDown).
    void chooseByRadio(QChar letter);
    void chooseByLabel(QChar letter);

    // ---- Handlers bound by the controls from the status bar to the random-test panel ----
    // Session engine: score box, memories, chapter choice, review sets, search,
    // choosing and judging an option, the multi-chapter random test.
    void cmdCheat_Action();
    void cmdClearMemory_Action();
    void cmdClearElephant_Action();
    void cmdClearSnoop_Action();
    void cmb1_Change();
    void cmdFindFast_Action();
    void cmdResume3_Action();
    void cmdUnanswered_Action();
    void cmdElephant_Action();
    void cmdInput_Action();
    void cmdSearch_Action();
    bool txtInput_KeyDown(const QString &key);
    void txtInput_LostFocus();
    void optA_Action();
    void optB_Action();
    void optC_Action();
    void optD_Action();
    void cmdAnswer_Action();
    void cmdLoadList_Action();
    void cmdCancel1_Action();
    void cmdClear_Action();
    void cmdCreate_Action();
    void cmdHelp_Action();
    bool txtNum_KeyDown(const QString &key);
    void List11_DoubleClick();
    void List11_Change();
    void List11_MouseEnter();
    void List12_DropObject(const QMimeData *item, int action);
    void List12_Open();
    void List12_Change();
    void List12_DoubleClick();
    void List12_MouseEnter();
    // Question editing and saved sessions.
    bool lblState_MouseDown(int x, int y);
    bool txtLevel_KeyDown(const QString &key);
    void txtLevel_KeyUp(const QString &key);
    void cmdNotes_Action();
    void cmdTransfer_Action();
    void cmdRecall_Action();
    void cmdClone_Action();
    void cmdExit_Action();
    void cmdCopy_Action();
    void cmdResume2_Action();
    void cmdResume_Action();
    void List1_Change();
    void cmdAdd_Action();
    void cmdCancel_Action();
    void cmdUpdateDatabase_Action();
    void txtQuestion_GotFocus();
    void txtA_GotFocus();
    void txtB_GotFocus();
    void txtD_GotFocus();
    // Study aids: stopwatch and font panel.
    bool GroupBox1_KeyDown(const QString &key);
    bool PopupArrow1_MouseDown(int x, int y);
    bool PopupArrow2_MouseDown(int x, int y);
    bool lblFont_MouseDown(int x, int y);
    void cmdReset_Action();
    // Printing and terminology.
    void cmdBuild_Action();
    void cmdReport_Action();
    void cmdReport2_Action();
    void cmdPrint2_Action();
    void PushButton2_Action();
    void cmdPrint_Action();
    void cmdTerms_Action();

    // ---- Handlers bound by the controls from the navigation bar to the picture view ----
    // What the control tables cannot say (field length, list columns, Ctrl+A);
    // runs once the controls and the menu exist, before the opening.
    void completeFieldsAndLists();
    void cmdFirst_Action();
    void cmdPrevious_Action();
    void cmdNext_Action();
    void cmdLast_Action();
    void cmdNew_Action();
    void cmdSave_Action();
    void cmdSave2_Action();
    void cmdDelete_Action();
    void cmdAnswer2_Action();
    void cmdRead_Action();
    void cmdStop_Action();
    bool lblSpeak_MouseDown(int x, int y);
    bool txtAnswer_KeyDown(const QString &key);
    void cmdPicture_Action();
    void cmdVideo_Action();
    void cmdTeach2_Action();
    void cmdImage_Action();
    void cmdSpell_Action();
    void cmdTeach_Action();
    bool recTextColor_MouseDown(int x, int y);
    void cmdOk_Action();
    void cmdDefaults_Action();
    void cmdColor_Action();
    void cmb2_Open();
    void cmb2_Change();
    void Timer1_Action();
    void Timer2_Action();
    void cmdUpdate_Action();
    void CanRecall_MouseEnter();
    void cmdOldLoad_Action();
    void cmdDelete2_Action();
    void cmdCancel2_Action();
    void List2_Change();
    void List2_MouseEnter();
    void List2_DoubleClick();
    void cmdDeleteAll_Action();
    void Timer3_Action();
    void Timer4_Action();
    void Timer5_Action();
    void cmdLoad_Action();
    void Timer6_Action();
    bool Canvas4_MouseDown(int x, int y);

    // ---- Menu handlers (MenuBar2) ----
    void _SpellCheck_Action();
    void _RenumberDatabase_Action();
    void _RenumberQuestions_Action();
    void _mnuUserAnswerButton_Action();
    void _mnuBipassAnswerButton_Action();
    void _OptionsTurboAnswer_Action();
    void _OptionsDontTell_Action();
    void _ChangeType_Action();
    void _OptionsStartStopwatch_Action();
    void _OptionsStopStopwatch_Action();
    void _OptionsResetStopwatch_Action();
    void _QuestionsLockQuestions_Action();
    void _QuestionsUnlockQuestions_Action();
    void _QuestionsDisplayLevel1QuestionsOnly_Action();
    void _QuestionsDisplayLevel2QuestionsOnly_Action();
    void _QuestionsResetToDisplayBothLevels_Action();
    void _QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter_Action();
    void _QuestionsDisplayAllIncorrectlyAnsweredQuestionsEntireDatabase_Action();
    void _QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsThisChapter_Action();
    void _QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsFullDatabase_Action();
    void _QuestionsDrillQuestionsSavedInElephantModeCurrentChapter_Action();
    void _QuestionsAllElephant_Action();
    void _ClearElephantChapter_Action();
    void _ClearAllElephantMemory_Action();
    void _RandomFromCurrent_Action();
    void _RandomMultiple_Action();
    void _RandomAll_Action();
    void _QuestionsOrderQuestions_Action();
    void _QuestionsRamdomizeQuestions_Action();
    void _ClearMarkers_Action();
    void _HelpAboutVentrel5_Action();
    void _HelpTessarineWebsite_Action();
    void _Untitled1_Action();

    // ---- Engine: sets ----
    // Random tests handed over by the count prompt (takeRandomCount, first).
    void CallRandomChapter();
    void CallRandomAll();
    // Gives the editing buttons back after a store.
    void UnlockStuff();

    // ---- Resuming ----
    // Brings back the stored last test (study::Visit::resume, under asked: the test
    // the student said Yes to; none for the older Resume) and shows it. With an empty
    // set the window goes back to the table of contents instead. False when another
    // program stored another last test meanwhile (told): the student is asked again.
    bool resumeLastTest(data::Premise *asked);
    // Back to the table of contents without storing anything.
    void leaveWithoutStoring();
    // The program is asked to end: the visit is stored as Exit stores it (asking,
    // as Exit does, when that fails). False when the student chose to stay.
    bool leaveForQuit();
    // Asks question (whether to leave the typing that waits unstored) and follows the
    // bank after a Yes; asks again when another program's delete meanwhile left the
    // typing the only copy of its question. False when the student stays or the visit
    // ended meanwhile; true at once when nothing waits.
    bool leaveTypingUnstored(const QString &question);
    // Cancels the Exit that an opening on an empty chapter left armed.
    void stopPendingExit();

    // ---- Set roads: reading a new set, and the visit it may end ----
    // The one entry of a set operation, for this window's inputs and the other windows
    // alike: it runs as a handler of this window (the handler gates see it as the press
    // of the control that asks for it), the visit reads and decides
    // (study::Visit::readSet) and the window shows the outcome (showSetOutcome).
    // Nothing (Keep) when a gate refused it.
    study::SetOutcome perform(study::SetRequest request);
    // The operations other windows ask for by name: Resume, the reports, Leave.
    void perform(study::Request request);
    // Stores the visit as the last test as Exit does (the counted marks cleared
    // with it), without leaving; false with the reason in *error.
    bool storeVisitAsLastTest(QString *error);
    // What the window shows that the last test stores (study::Visit::leave).
    study::LeaveAsked leaveAsked() const;
    // A set that came up empty ends the visit: the notice, then Exit's way out.
    void leaveOnEmptySet(const QString &notice);
    // What Exit does once nothing typed waits (or the student let it go): the visit
    // stored as the last test, the table of contents shown again.
    void endVisit();
    // Quit's store of the visit: false when the student stays (the store failed and
    // they would not leave without it).
    bool storeVisitForQuit();
    static constexpr const char *kLeaveUnstored =
        "The question on screen is not stored yet.  Leave without storing it?";

    // ---- Question editing ----
    // Holds the student on the edited question until "Update" stores it.
    void LockStuff();
    // Shows what an operation of the shown question (m_visit.shown()) left: lblState,
    // the editing bar, the moves and Exit, and what it set of the fields, the lock
    // menu items and the question aids; a refusal is told.
    void showEditLook(const study::EditLook &look);

    // ---- Writes ----
    // The shown question's state, as the other windows and the tests ask it
    // (study::ShownQuestion says what each means).
    bool newQuestionPending() const { return m_visit.shown().newQuestionPending(); }
    bool storedEditPending() const { return m_visit.shown().storedEditPending(); }
    bool setMayNotMove() const { return m_visit.shown().setMayNotMove(); }
    QString shownTable() const { return m_visit.shown().table(); }
    QString shownId() const { return m_visit.shown().id(); }
    // True when rs stands on the question on screen, so a write of rs lands there.
    bool standsOnShownQuestion() const;
    // The one way a failed write is told: a notice of what was not stored and
    // why. Returns ok, so a caller can stop at once: if (!stored(...)) return;
    bool stored(bool ok, const platform::Subject &what, const QString &reason);
    // The same with the reason the connection gives (read after ok was computed).
    bool stored(bool ok, const platform::Subject &what, const data::Database &db)
    {
        return stored(ok, what, db.lastError());
    }
    // Writes values (column, text) into the question on screen, over a change another
    // program made since it was shown only when the student says so; false, told as
    // what was not stored, when they are not stored.
    bool storeIntoShownQuestion(const QList<QPair<QString, QString>> &values, const QString &what);
    // Refuses while a new question is pending, saying what did not happen.
    bool refusedWhileNew(const QString &notDone);
    // Tells a refusal's notice (after any held one); false when there is none.
    bool refused(const QString &notice);
    // Refuses while the set may not move, with a notice that says what did not
    // happen and asks to store the typing first.
    bool refusedWhileEditing(const QString &notDone);
    // The notice of a set operation refused while editing.
    static QString setNotChanged();
    // Update of the shown question as the writers that end in "Update" need it:
    // true when the question is stored and rs stands on it again.
    // After the write the set is the chapter of txtK read again, as Update leaves it,
    // or the set the question was shown in, its written row refreshed.
    using SetAfterUpdate = study::SetAfterUpdate;
    // also: more of what the write was decided on (the teach dialog's text as it opened).
    bool updateShownQuestion(SetAfterUpdate after = SetAfterUpdate::ChapterReloaded,
                             const data::Premise *also = nullptr);
    // Letter A-D and level 1 or 2 (an empty level of an older row passes when
    // emptyLevelPasses); otherwise a notice and false.
    bool questionFieldsValid(bool emptyLevelPasses);
    // True for no wrong field; else its notice, the focus in it, and false.
    bool toldWrongField(study::WrongField wrong);

private:
    // The visit's Update of request, asked again with the student's answer when another
    // program changed the question since it was shown.
    study::Updating updateAsked(study::UpdateRequest request);
    // After renumbering, what the visit says is shown: the set read again from its
    // first question, or what was refused or not stored (what).
    void showRenumbering(const study::Renumbering &outcome, const QString &what);
    // Delete and Delete All: asks question about the rows of session bookmark (every
    // session when null) and has the visit delete them; true when they were deleted
    // (deletion names what was not stored otherwise).
    bool deleteSessions(const QString &bookmark, const QString &question, const QString &deletion);
    // The session chosen in the panel's list is gone: its row leaves the list.
    void forgetChosenSession();
    // Leaves rows (0-based) of rs out of the set, found deleted by another program.
    void leaveOutOfSet(const std::vector<int> &rows);
    // Questions left the set (notice names them): they are counted no more, the counted
    // marks of the later questions move up with them, the position and counts are shown
    // again and the notice told (or held).
    void showLeftOut(const QString &notice);
    // ---- What this visit counted (moving.cpp) ----
    // True when this visit counted the question rs stands on.
    bool countedHere() const;
    // lblX for the question rs stands on: "X" when this visit counted it.
    QString countedMark() const;
    // The table Mark follows the counted questions to the positions they hold in rs
    // now, written only when those moved; with forgetLeft the counted questions no
    // longer in rs are forgotten (they were deleted). False (told) when not stored.
    bool markCountedQuestions(bool forgetLeft = false);
    // moveToQuestion, then the fields filled when it landed; false when refused.
    bool showMovedTo(int row, int step, const QString &what);
    // Stands rs on row (0-based) of its set, or the nearest question left, read as
    // stored now; when the bank refuses it, rs is the set of the question on screen
    // again and false.
    bool readPlace(int row);
    // rs is the set of the question on screen again, at its place.
    void backToShownSet();
    // The question at the place shown, as stored now: after an answer met another
    // program's change, or its delete (the question is then left out and the one that
    // took its place, or the last one left, is shown).
    void showQuestionAsStored();

    void unlockQuestions();
    void lockQuestions();
    void setQuestionFieldsReadOnly(bool readOnly);
    void showLockMenuItems(bool locked);
    // "Copy" offered exactly while unlocked, when the notes are on view.
    void applyCopyRule();
    // ---- Change tracking ----
    // The editing bar, the moves and Exit as the lock state and the typing that
    // waits want them; every road that changes either ends here.
    void applyEditButtons();
    // ---- Typing that waits (edit_lock.cpp) ----
    // The one pending-edit rule: a change of a question field's text that the
    // window did not make itself (before: the field's text until then). Typing
    // waits exactly while a field differs from what it showed when it began;
    // keys that change no text make none.
    void trackEdit(QWidget *field, const QString &before);
    // Whether any editable field differs from the text it showed.
    bool fieldsDifferFromShown() const;
    // Each editable field's text when the typing that waits began (empty: not known).
    QHash<const QWidget *, QString> m_shownTexts;
    // A line field's text before its latest edit and now: Qt tells only the new one.
    struct LineTexts
    {
        QString before;
        QString last;
        bool changing = false; // an edit's steps told, its end not yet
    };
    QHash<const QWidget *, LineTexts> m_lineTexts;
    // Makes every change of the text of control, when it is an editable question
    // field, reach trackEdit.
    void watchFieldEdits(QWidget *control, QLatin1String name);
    // The option chosen, the verdict and the aids of the question shown before
    // are put away: another question (or a new one) is on screen.
    void forgetShownAnswer();
    QObject *m_lockedFieldInput = nullptr; // keeps input methods out of locked fields
    // Has the visit write the question columns and moreColumns into the shown row
    // (keepsNotes: the notes kept for the next new question) and shows what it did;
    // false when nothing was stored.
    bool storeShownQuestion(std::span<const std::pair<const char *, const char16_t *>> moreColumns,
                            QStringView button, SetAfterUpdate after = SetAfterUpdate::ChapterReloaded,
                            const data::Premise *also = nullptr, bool keepsNotes = false);
    // Shows what a delete of the shown question did (study::Visit::deleteShown), and
    // follows the bank where another program changed or deleted it meanwhile.
    study::ShownDeleted::Result showDeleted(const study::ShownDeleted &deleted);

private:
    // "Renumber Database" for the whole bank, "Renumber Question Numbers" for a chapter.
    void showRenumberItems(bool all);
    // The one render of a set operation's outcome: its notices, then the set begun,
    // stood on or left as the outcome says.
    void showSetOutcome(const study::SetRequest &request, const study::SetOutcome &outcome);
    // The look in force (m_textLook) on the six question fields.
    void applyTextLook();
    void keepTypeSizeInRange();
    // The type-face panel's face, size and swatch become the look in force.
    void takeTextLookOfPanel();
    // Moves the double-clicked list's selected chapter into the other list.
    void moveChapter(study::ChapterPicks::Side from);
    // The bank's chapters for the builder; none, told, when the bank refused them.
    QList<study::ChapterPicks::Pick> readChapterList();
    // The builder's lists and count as m_visit.picks() holds them.
    void showPicks();
    // Clears memory (none: the answered markers) as the visit decides, once the student
    // confirmed what it was asked on; showClear tells what the clear did.
    void clearMemory(std::optional<study::sets::Memory> memory);
    void showClear(const study::ClearOutcome &outcome);

public:
    // ---- The bank as it is now: chapter changes and other programs (chapter_follow.cpp) ----
    // What contents::tellStudyWindow reports: the one list of chapter changes.
    using ChapterChange = contents::ChapterChange;
    // Follows this program's own change of chapter source: the set keeps its
    // questions as stored now (a deleted chapter's left out with one notice, the
    // marks moving with their positions), txtK, the chapter box and the shown
    // question take the new name and numbers, so Exit stores no name that is gone.
    void followChapterChange(ChapterChange change, const QString &source, const QString &destination);
    // The cheap look at the bank: when another connection committed since rs was
    // read, the visit follows the bank (study::Visit::followBank) as it follows a
    // chapter change of this program's, and the window shows the outcome. False when
    // the road must not go on: the visit ended. Every handler
    // of every window passes it first while this window is open (a handler gate,
    // platform/handler_gate.h), once per input.
    bool followBank();
    // The looks taken so far (each asks the bank whether anything changed).
    quint64 bankLooks() const { return m_bankLooks; }
    // The look before the student's input showed another question, or another version
    // of the one shown, in place of what the student answered by, and the student has
    // not seen it yet (m_visit.look() decides): an answer is not judged (told when a
    // question changed).
    bool answerMeetsReplacedQuestion();

private:
    // The visit follows the bank as asked (this program's own chapter change, or none),
    // given the place fields as they read now, and the window shows what it decided.
    // False as followBank.
    bool followVisit(study::FollowAsked asked);
    // The one render of a look: the visit's chapter, the chapter box, "Total Count",
    // the marks not stored, the notice, the visit ended, the place and the fields, the
    // typing's fate, as the outcome says. False as followBank.
    bool showFollow(const study::FollowOutcome &outcome);
    // The chapter box lists the bank's chapters and names txtK.
    void refillChapterBox();
    // The chapter box lists chapters (none: the bank refused them, the list stays) and names txtK.
    void listChapters(const std::optional<std::vector<study::ChapterRow>> &chapters);
    // The stored question being edited is gone, or the set with it: the typing stays
    // as a new question that Save can store (with openChapter, under a chapter typed
    // into the Chapter field), and Exit stays open.
    void keepTypingAsNew(bool openChapter);
    void openChapterField();
    // The Chapters row the bank lists under name now (0: none); none when the bank
    // refused the look-up.
    std::optional<qint64> chapterRowNamed(const QString &name);
    // The bank check as a handler gate: the look before the outermost handler of any
    // window; the study window's own handlers are refused when it ended the visit.
    // The roads it runs and what the look replaced are m_visit.roads() and look().
    int m_gate = 0;
    bool enterRoad(platform::Form *acting, const QString &handler);
    // The look itself (counted): another connection committed since rs was read.
    bool bankChanged();
    void leaveRoad();
    quint64 m_bankLooks = 0;
    // What the screen shows of the visit, before and after a look.
    study::LookMemory::Screen screenOfVisit() const;
    // The texts the student answers by: the question, its options, key and picture.
    QStringList answeredTexts() const;
    // Each editable question field's name with its text (edit_lock.cpp).
    QList<std::pair<QString, QString>> editableFieldTexts() const;
    // The notice of questions found gone (or a bank file replaced): held while a road
    // runs, else told now.
    void tellFromLook(const QString &text);
    // The held notice put before text, once.
    QString afterHeldNotice(const QString &text);
    void tellHeldNotice();
};

#include "study/window/layout.h"

namespace studywindow {

namespace {
using namespace platform;

// Every item is built visible and enabled; the study window's opening and its
// handlers set the answer-mode, lock and renumber items afterwards.
// clang-format off
constexpr MenuDecl kMenuBar2[] = {
    //   name                                                                 menu            caption                                                  shortcut
    title("FileMenu",                                                                         "&File"),
    item("FileQuit",                                                          "FileMenu",     "&Quit",                                                 "Ctrl+Q"),

    title("EditMenu",                                                                         "&Edit"),
    item("EditUndo",                                                          "EditMenu",     "&Undo",                                                 "Ctrl+Z"),
    item("UntitledMenu1",                                                     "EditMenu",     "-"),
    item("EditCut",                                                           "EditMenu",     "Cu&t",                                                  "Ctrl+X"),
    item("EditCopy",                                                          "EditMenu",     "&Copy",                                                 "Ctrl+C"),
    item("EditPaste",                                                         "EditMenu",     "&Paste",                                                "Ctrl+V"),
    item("EditClear",                                                         "EditMenu",     "&Delete"),
    item("UntitledMenu0",                                                     "EditMenu",     "-"),
    // Shares Ctrl+A with RandomAll; select_all_guard sorts out which one a key press reaches.
    item("EditSelectAll",                                                     "EditMenu",     "Select &All",                                           "Ctrl+A"),
    item("UntitledSeparator10",                                               "EditMenu",     "-"),
    item("SpellCheck",                                                        "EditMenu",     "Spell Check",                                           "Ctrl+K"),
    item("UntitledSeparator11",                                               "EditMenu",     "-"),
    item("RenumberDatabase",                                                  "EditMenu",     "Renumber Database"),
    item("RenumberQuestions",                                                 "EditMenu",     "Renumber Question Numbers"),

    title("mnuOptions",                                                                       "Options"),
    item("mnuUserAnswerButton",                                               "mnuOptions",   "Use Answer Button"),
    item("mnuBipassAnswerButton",                                             "mnuOptions",   "Bypass Answer Button"),
    item("OptionsTurboAnswer",                                                "mnuOptions",   "Turbo-Answer"),
    item("OptionsDontTell",                                                   "mnuOptions",   "Don't Tell Me How I'm Doing"),
    item("UntitledSeparator3",                                                "mnuOptions",   "-"),
    item("ChangeType",                                                        "mnuOptions",   "Change Type Face"),
    item("UntitledSeparator12",                                               "mnuOptions",   "-"),
    item("OptionsStartStopwatch",                                             "mnuOptions",   "Start Stopwatch"),
    item("OptionsStopStopwatch",                                              "mnuOptions",   "Stop Stopwatch"),
    item("OptionsResetStopwatch",                                             "mnuOptions",   "Reset Stopwatch"),

    title("mnuQuestions",                                                                     "Questions"),
    item("QuestionsLockQuestions",                                            "mnuQuestions", "Lock Questions",                                        "Ctrl+L"),
    item("QuestionsUnlockQuestions",                                          "mnuQuestions", "Unlock Questions",                                      "Ctrl+U"),
    item("UntitledSeparator",                                                 "mnuQuestions", "-"),
    item("QuestionsDisplayLevel1QuestionsOnly",                               "mnuQuestions", "Display Level 1 Questions Only"),
    item("QuestionsDisplayLevel2QuestionsOnly",                               "mnuQuestions", "Display Level 2 Questions Only"),
    item("QuestionsResetToDisplayBothLevels",                                 "mnuQuestions", "Reset To Display Both Levels"),
    item("UntitledSeparator0",                                                "mnuQuestions", "-"),
    item("QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter",           "mnuQuestions", "Display Incorrectly Answered Questions - This Chapter", "Ctrl+I"),
    item("QuestionsDisplayAllIncorrectlyAnsweredQuestionsEntireDatabase",     "mnuQuestions", "Display All Incorrectly Answered Questions"),
    item("UntitledSeparator1",                                                "mnuQuestions", "-"),
    item("QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsThisChapter",  "mnuQuestions", "Clear Memory Of All Incorrectly Answered Questions - This Chapter"),
    item("QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsFullDatabase", "mnuQuestions", "Clear Memory Of All Incorrectly  Answered Questions"),
    item("UntitledSeparator2",                                                "mnuQuestions", "-"),
    item("QuestionsDrillQuestionsSavedInElephantModeCurrentChapter",          "mnuQuestions", "Drill Questions Saved In Elephant Mode - Current Chapter"),
    item("QuestionsAllElephant",                                              "mnuQuestions", "Drill All Questions Saved In Elephant Mode",            "Ctrl+E"),
    item("UntitledSeparator4",                                                "mnuQuestions", "-"),
    item("ClearElephantChapter",                                              "mnuQuestions", "Clear Elephant Memory - This Chapter"),
    item("ClearAllElephantMemory",                                            "mnuQuestions", "Clear All Elephant Memory"),
    item("UntitledSeparator5",                                                "mnuQuestions", "-"),
    item("RandomFromCurrent",                                                 "mnuQuestions", "Create Random Test - Current Chapter",                  "Ctrl+R"),
    item("RandomMultiple",                                                    "mnuQuestions", "Create Random Test - Multiple Chapters",                "Ctrl+M"),
    item("RandomAll",                                                         "mnuQuestions", "Create Random Test- Enter Test Bank",                   "Ctrl+A"),
    item("UntitledSeparator6",                                                "mnuQuestions", "-"),
    item("QuestionsOrderQuestions",                                           "mnuQuestions", "Order Questions"),
    item("QuestionsRamdomizeQuestions",                                       "mnuQuestions", "Ramdomize Questions"),
    item("UntitledSeparator9",                                                "mnuQuestions", "-"),
    item("ClearMarkers",                                                      "mnuQuestions", "Clear Question Markers"),

    title("mnuHelp",                                                                          "Help"),
    item("HelpAboutVentrel5",                                                 "mnuHelp",      "About Quorvane 1.0"),
    item("UntitledSeparator7",                                                "mnuHelp",      "-"),
    item("HelpTessarineWebsite",                                              "mnuHelp",      "Tessarine Website"),
};
// clang-format on
static_assert(std::size(kMenuBar2) == 59);
} // namespace

const std::span<const MenuDecl> MenuBar2 = kMenuBar2;

} // namespace studywindow

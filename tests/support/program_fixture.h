#pragma once

#include "support/doubles.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <functional>
#include <memory>

class QTemporaryDir;
class frmContents;
class frmMain;

namespace bankgen {
struct Bank;
}

namespace platform {
class Form;
}

namespace testing {

// A change a case makes to its fixture bank before the program folder is written.
using BankChange = std::function<void(bankgen::Bank &)>;

// Whether the fixture bank ends with "Empty Chapter", a chapter without questions.
enum class EmptyChapter { No, Yes };

// The bank the window tests start from: the sample bank (Safety Rules: ID 1-4,
// answers A B C D; Ohm's Law: ID 5-7; Road Signs: ID 8-9) with 20 rows of Mark,
// as many as a set of it needs and quick to write. A test file that needs more
// adds it to this one.
bankgen::Bank fixtureBank(EmptyChapter empty = EmptyChapter::No);

// What the window tests set up alike: a program folder made from a bank in a
// temporary folder of the case, fresh service doubles, a record of the
// program's quits, and every window closed and settled after the case.
//
//   void initTestCase() { testing::ProgramFixture::installPictures(); }
//   void init() { m_doubles = m_program.begin(); }
//   void cleanup() { m_program.end(); }
//   ... m_program.makeProgramFolder(bank); form<frmContents>(); m_program.cell("select ...");
class ProgramFixture
{
public:
    // What the picture source gives for names other than radOn and radOff.
    enum class OtherPictures { None, OnePerName };

    ProgramFixture();
    ~ProgramFixture();

    // A picture source in which radOn and radOff are two distinct pictures, as
    // the drawn radios are told apart by the identity of their pictures.
    static void installPictures(OtherPictures others = OtherPictures::None);

    // Before a case: fresh doubles (returned), a fresh temporary folder, quits recorded.
    Doubles begin();
    // After a case: every window closed and settled, the temporary folder removed.
    void end();

    // A new program folder holding bank, made the program's folder. Returns the
    // path of its bank file; a bank that cannot be written ends the test run.
    QString makeProgramFolder(const bankgen::Bank &bank);
    // The same for bank after change (when there is one).
    QString makeProgramFolder(bankgen::Bank bank, const BankChange &change);
    // The same, then the table of contents shown on it, as the program starts.
    frmContents &showContents(const bankgen::Bank &bank);
    // A new program folder without a bank file, made the program's folder.
    void makeEmptyProgramFolder();
    // The program folder made last, the path of name within it, and its bank file.
    QString folder() const { return m_folder; }
    QString path(const QString &name) const;
    QString bankFile() const { return m_bank; }

    // The first column of the first row that sql selects from the bank file,
    // read through a connection of its own; "<no bank>" or "<no row>" without one.
    QString cell(const QString &sql) const;
    // Every row that sql selects, its columns joined by "|", read the same way;
    // a NULL reads as null. {"<no bank>"} without a bank.
    QStringList rows(const QString &sql, const QString &null = QString()) const;

    // The exit codes of every quit since begin() or recordQuits().
    const QList<int> &quits() const { return m_quits; }
    // Records quits again instead of quitting, which also clears the quitting state.
    void recordQuits();

    // Closes every window and lets their deferred deletes and timers run.
    static void closeWindows();

private:
    QString newFolder();

    std::unique_ptr<QTemporaryDir> m_dir;
    int m_folders = 0;
    QString m_folder;
    QString m_bank;
    QList<int> m_quits;
};

// One saved session of Clone: rows of (question, Call, QNUM) under one number, saved
// from chapter with 5 right and 2 wrong (score 71) on a fixed date, resumed at markLast.
struct SavedSession
{
    QString bookmark;
    QString chapter;
    QString markLast;
    QList<std::array<QString, 3>> rows;
};
void addSession(bankgen::Bank &bank, const SavedSession &session);

// A choice letter that is not answer.
QString wrongLetter(const QString &answer);

// True when the drawn radio of letter (radA..radD) shows the picture of a chosen radio.
bool radioOn(const platform::Form &w, const QString &letter);

// A click on the drawn radio of letter, which shows it chosen at once, then the
// wait for Timer3, which chooses its option.
void clickRadio(platform::Form &w, const QString &letter);

// Next, then the wait for Timer4, which clears the answer widgets after the move.
void nextQuestion(platform::Form &w);

// Picks chapter in the table of contents' chapter list (List1), "All" by a
// click on "Find All"; the choice then stands in txtK.
void chooseChapter(platform::Form &contents, const QString &chapter);

// The study window as the table of contents opens it on chapter (its txtK), shown.
frmMain &openStudyWindow(const QString &chapter);
// The same, then the wait until it is the active window; a warning when it does not become one.
frmMain &openActiveStudyWindow(const QString &chapter);

// Picks chapter in the table of contents, then "Study" (cmdLoadChapter); the
// study window that opened, or null.
frmMain *studyChapter(platform::Form &contents, const QString &chapter);

// The first column of every row of the list box named list.
QStringList listRows(const platform::Form &w, QStringView list);

// A mouse click on the row of the list box named list whose first column is text.
void clickListRow(platform::Form &w, QStringView list, const QString &text);
// The same click, then a double click on that row (a chapter chosen in the
// multi-chapter builder, say).
void doubleClickListRow(platform::Form &w, QStringView list, const QString &text);

} // namespace testing

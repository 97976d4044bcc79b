/*
 * Sets up and tears down the program around each test, and drives its windows as a student would.
 * begin() installs fresh service doubles, records quits instead of exiting and makes a temporary
 * folder. makeProgramFolder creates a numbered folder inside it, writes a bank there and points
 * platform::Paths at it. end() closes every window and removes the folder. cell and rows read the
 * current bank through a fresh connection, and the free helpers click radios, lists and buttons
 * and wait on the windows' timers.
 */
#include "support/program_fixture.h"

#include "app/application.h"
#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "data/database.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/timer.h"
#include "study/frm_main.h"
#include "support/settle.h"

#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

namespace testing {

namespace {

// Kept here so radioOn can tell a radio's state by the identity of its backdrop.
platform::Picture g_radOn;
platform::Picture g_radOff;
QHash<QString, platform::Picture> g_others;

} // namespace

ProgramFixture::ProgramFixture() = default;
ProgramFixture::~ProgramFixture() = default;

// New pixmaps are made on each call, so pictures from an earlier install no longer compare equal.
// radOn and radOff have the same size and differ only as objects. With OtherPictures::None any
// other name gives null; otherwise a 4x4 pixmap is made on the first request for a name and
// returned again afterwards.
void ProgramFixture::installPictures(OtherPictures others)
{
    g_radOn = std::make_shared<const QPixmap>(22, 21);
    g_radOff = std::make_shared<const QPixmap>(22, 21);
    g_others.clear();
    platform::setPictureSource([others](const QString &name) -> platform::Picture {
        if (name == QLatin1String("radOn"))
            return g_radOn;
        if (name == QLatin1String("radOff"))
            return g_radOff;
        if (others == OtherPictures::None)
            return nullptr;
        platform::Picture &p = g_others[name];
        if (!p)
            p = std::make_shared<const QPixmap>(4, 4);
        return p;
    });
}

Doubles ProgramFixture::begin()
{
    const Doubles doubles = installDoubles();
    recordQuits();
    // Numbering restarts with each temporary folder, so the first program folder is always "1".
    m_dir = std::make_unique<QTemporaryDir>();
    if (!m_dir->isValid())
        qFatal("cannot make a temporary folder");
    m_folders = 0;
    m_folder.clear();
    m_bank.clear();
    return doubles;
}

void ProgramFixture::end()
{
    // Windows are closed and allowed to settle before the folder and everything in it is removed.
    closeWindows();
    m_dir.reset();
}

QString ProgramFixture::newFolder()
{
    Q_ASSERT(m_dir); // begin() first
    // The first call gives "<tmp>/1" and the second "<tmp>/2". m_folder keeps the latest one,
    // which path() and the bank use.
    m_folder = m_dir->filePath(QString::number(++m_folders));
    if (!QDir().mkpath(m_folder))
        qFatal("cannot make the program folder %s", qPrintable(m_folder));
    return m_folder;
}

bankgen::Bank fixtureBank(EmptyChapter empty)
{
    bankgen::Bank bank = bankgen::sampleBank();
    if (empty == EmptyChapter::Yes)
        bank.chapters.append(QStringLiteral("Empty Chapter"));
    bank.markRows = 20;
    return bank;
}

QString ProgramFixture::makeProgramFolder(const bankgen::Bank &bank)
{
    QString error;
    // An empty path means the bank was not written; the run stops with the reason.
    m_bank = bankgen::createProgramFolder(newFolder(), bank, &error);
    if (m_bank.isEmpty())
        qFatal("cannot write the fixture bank: %s", qPrintable(error));
    platform::Paths::setProgramFolder(m_folder);
    return m_bank;
}

// The bank is taken by value, so change edits a copy; an empty change leaves it as given.
QString ProgramFixture::makeProgramFolder(bankgen::Bank bank, const BankChange &change)
{
    if (change)
        change(bank);
    return makeProgramFolder(bank);
}

frmContents &ProgramFixture::showContents(const bankgen::Bank &bank)
{
    makeProgramFolder(bank);
    frmContents &contents = platform::form<frmContents>();
    contents.show();
    return contents;
}

// Clearing m_bank makes cell and rows answer "<no bank>".
void ProgramFixture::makeEmptyProgramFolder()
{
    newFolder();
    m_bank.clear();
    platform::Paths::setProgramFolder(m_folder);
}

QString ProgramFixture::path(const QString &name) const
{
    return QDir(m_folder).filePath(name);
}

// Returns the first field of the first row. The marker texts take the result's place, so a
// comparison with them fails visibly.
QString ProgramFixture::cell(const QString &sql) const
{
    data::Database db;
    if (m_bank.isEmpty() || !db.open(m_bank))
        return QStringLiteral("<no bank>");
    const data::RecordSet row = db.select(sql);
    return row.atEnd() ? QStringLiteral("<no row>") : row.field(0);
}

// Each row's fields are joined with '|', and NULL is shown as null. For example, a row (3, NULL)
// with null "-" gives "3|-", which keeps NULL apart from an empty text.
QStringList ProgramFixture::rows(const QString &sql, const QString &null) const
{
    data::Database db;
    if (m_bank.isEmpty() || !db.open(m_bank))
        return {QStringLiteral("<no bank>")};
    QStringList out;
    for (data::RecordSet r = db.select(sql); !r.atEnd(); r.moveNext()) {
        QStringList cells;
        for (int c = 0; c < r.columnCount(); ++c)
            cells.append(r.value(c).isNull() ? null : r.field(c));
        out.append(cells.join(QLatin1Char('|')));
    }
    return out;
}

void ProgramFixture::recordQuits()
{
    m_quits.clear();
    // Quit codes are collected instead of quitting. The action captures this fixture, so it must
    // not outlive it.
    app::setQuitAction([this](int code) { m_quits.append(code); });
}

void ProgramFixture::closeWindows()
{
    platform::Registry::closeAll();
    QVERIFY(settle());
}

// Adds one clone row for each (question, call, qnum). The rows share the session's bookmark,
// chapter and markLast, with a fixed answer "A", fixed tallies and a fixed date.
void addSession(bankgen::Bank &bank, const SavedSession &session)
{
    for (const auto &[question, call, qnum] : session.rows) {
        bankgen::CloneRow row;
        row.bookmark = session.bookmark;
        row.chapter = session.chapter;
        row.question = question;
        row.answer = QStringLiteral("A");
        row.a = QStringLiteral("Option A");
        row.call = call;
        row.qnum = qnum;
        row.markLast = session.markLast;
        row.right = QStringLiteral("5");
        row.wrong = QStringLiteral("2");
        row.score = QStringLiteral("71");
        row.date = QStringLiteral("Monday, March 2, 2026");
        row.time = QStringLiteral("9:15:00 AM");
        bank.clones.append(row);
    }
}

// "A" in either case gives "B"; any other answer gives "A", so the result never equals the answer.
QString wrongLetter(const QString &answer)
{
    return answer.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0 ? QStringLiteral("B")
                                                                        : QStringLiteral("A");
}

// A radio is a Canvas. It is on when its backdrop is the very radOn pixmap installPictures made,
// and off when the control is missing.
bool radioOn(const platform::Form &w, const QString &letter)
{
    const auto *radio = w.ctl<platform::Canvas>(QStringLiteral("rad") + letter);
    return radio && radio->backdrop() == g_radOn;
}

void clickRadio(platform::Form &w, const QString &letter)
{
    QWidget *radio = w.control(QStringLiteral("rad") + letter);
    QVERIFY2(radio, qPrintable("no radio rad" + letter));
    // Clicks inside the radio, then waits until Timer3 is no longer armed before the test goes on.
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(radioOn(w, letter));
    QTRY_VERIFY(!w.timer(u"Timer3")->isArmed());
}

void nextQuestion(platform::Form &w)
{
    w.press(u"cmdNext");
    // Waits until Timer4 is no longer armed, so the press has run its course.
    QTRY_VERIFY(!w.timer(u"Timer4")->isArmed());
}

void chooseChapter(platform::Form &contents, const QString &chapter)
{
    // The all-chapters choice goes through the Reset button. Any other chapter selects its row in
    // List1, the last one when names repeat. Either way txtK must then show the chapter.
    if (data::isAll(chapter)) {
        QTest::mouseClick(contents.control(u"Reset"), Qt::LeftButton);
    } else {
        auto *list = contents.ctl<platform::ListBox>(u"List1");
        QVERIFY(list);
        for (int row = 0; row < list->rowCount(); ++row)
            if (list->cell(row, 0) == chapter)
                list->setListIndex(row);
    }
    QCOMPARE(contents.text(u"txtK"), chapter);
}

frmMain *studyChapter(platform::Form &contents, const QString &chapter)
{
    chooseChapter(contents, chapter);
    contents.press(u"cmdLoadChapter");
    // Returns whatever study window exists after the load button is pressed.
    return platform::existing<frmMain>();
}

frmMain &openStudyWindow(const QString &chapter)
{
    // Chooses the chapter by calling frmContents directly, without clicks.
    platform::form<frmContents>().chooseChapter(chapter);
    frmMain &w = platform::form<frmMain>();
    w.show();
    return w;
}

frmMain &openActiveStudyWindow(const QString &chapter)
{
    frmMain &w = openStudyWindow(chapter);
    // A window that does not become active only draws a warning, not a failure.
    if (!QTest::qWaitForWindowActive(&w))
        qWarning("the study window did not become active");
    return w;
}

QStringList listRows(const platform::Form &w, QStringView list)
{
    QStringList rows;
    const auto *box = w.ctl<platform::ListBox>(list);
    // First-column texts; empty when no such list exists.
    for (int row = 0; box && row < box->rowCount(); ++row)
        rows << box->cell(row, 0);
    return rows;
}

void clickListRow(platform::Form &w, QStringView list, const QString &text)
{
    auto *box = w.ctl<platform::ListBox>(list);
    QVERIFY2(box, qPrintable(list.toString()));
    const int row = listRows(w, list).indexOf(text);
    QVERIFY2(row >= 0, qPrintable(text));
    // Clicks the centre of the row's rectangle in viewport coordinates.
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {},
                      box->visualItemRect(box->topLevelItem(row)).center());
}

void doubleClickListRow(platform::Form &w, QStringView list, const QString &text)
{
    auto *box = w.ctl<platform::ListBox>(list);
    QVERIFY2(box, qPrintable(list.toString()));
    const int row = listRows(w, list).indexOf(text);
    QVERIFY2(row >= 0, qPrintable(text));
    const QPoint at = box->visualItemRect(box->topLevelItem(row)).center();
    // A single click comes first, then the double click at the same point.
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, at);
}

} // namespace testing

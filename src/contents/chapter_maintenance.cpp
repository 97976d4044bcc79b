// The chapter maintenance group: adding, deleting, renaming, merging and
// copying chapters. The group keeps its state in its controls; "Commit"
// (cmdRename) carries out the mode named by lblSelect.

#include "contents/frm_contents.h"

#include "app/application.h"
#include "app/database_guard.h"
#include "contents/chapter_rules.h"
#include "data/transaction.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "platform/write_notice.h"

#include <QSignalBlocker>

namespace {

void focus(platform::Form &form, QStringView name)
{
    if (QWidget *w = form.control(name))
        w->setFocus();
}

void notice(const char *text)
{
    platform::dialogs().notice(QString::fromLatin1(text));
}

} // namespace

bool frmContents::stored(bool ok, const QString &what, const QString &error)
{
    return platform::stored(ok, what, error);
}

// ---- Adding and deleting ----

void frmContents::cmdNew_Action()
{
    setText(u"txtNewChapter", QString());
    setControlEnabled(u"txtNewChapter", true);
    setControlEnabled(u"cmdNew", false);
    setControlEnabled(u"cmdSave", true);
    setControlEnabled(u"cmdDelete", false);
    focus(*this, u"txtNewChapter");
    setText(u"lblSource", QStringLiteral("Enter New Chapter Name Below"));
}

void frmContents::cmdSave_Action()
{
    m_chapterSaved = false;
    data::Database fresh;
    // The typed name stays, and the window keeps the connection it had.
    if (const QString why = app::connectAfterStart(fresh); !why.isEmpty()) {
        platform::dialogs().notice(QStringLiteral("The new chapter ") + text(u"txtNewChapter").trimmed() +
                                   QStringLiteral(" was not stored: ") + why);
        return;
    }
    QVR1D = std::move(fresh);

    // Blank, "All" or a second row of a chapter the bank holds would be a
    // chapter that can never be studied on its own; the typed name stays.
    if (const QString refusal = contents::chapterNameRefusal(QVR1D, text(u"txtNewChapter"));
        !refusal.isEmpty()) {
        platform::dialogs().notice(refusal);
        focus(*this, u"txtNewChapter");
        return;
    }

    const QString name = text(u"txtNewChapter").trimmed();
    const bool ok = QVR1D.insert(QStringLiteral("Chapters"), {{QStringLiteral("Chapter"), name}});
    if (!stored(ok && QVR1D.commit(), QStringLiteral("The new chapter ") + name, QVR1D.lastError()))
        return; // "Save" stays enabled for another try
    m_chapterSaved = true;

    ctl<platform::ListBox>(u"List1")->addRow(name);
    setControlEnabled(u"cmdSave", false);
    setControlEnabled(u"cmdNew", true);
    setControlEnabled(u"cmdDelete", true);
}

void frmContents::cmdDelete_Action()
{
    const QString chapter = text(u"txtChapter");
    if (!platform::dialogs().confirm(contents::deleteQuestion(chapter), platform::Dialogs::Default::No))
        return;

    // The questions and the chapter's row go together, or nothing goes.
    QString error;
    const bool deleted = data::inOneTransaction(
        QVR1D,
        [&](QString *why) {
            cs = QVR1D.select(contents::chapterQuestions(chapter));
            if (!contents::deleteEveryRow(cs, why))
                return false;
            rs = QVR1D.select(contents::chapterRows(chapter));
            // A last test in a chapter that is gone can be neither resumed nor
            // chosen again when the window next opens.
            return contents::deleteFirstRow(rs, why) &&
                   (data::isAll(chapter) || contents::renameLastTestChapter(QVR1D, chapter, QString(), why));
        },
        &error);
    if (!stored(deleted, QStringLiteral("The deletion of chapter ") + chapter, error))
        return;

    // The chosen row, else the first row of that name; the bank matched it ignoring case.
    auto *list = ctl<platform::ListBox>(u"List1");
    const QString upper = data::upperAscii(chapter);
    auto shows = [&](int row) { return row >= 0 && data::upperAscii(list->cell(row, 0)) == upper; };
    int row = list->listIndex();
    if (!shows(row)) {
        row = -1;
        for (int i = 0; i < list->rowCount() && row < 0; ++i) {
            if (shows(i))
                row = i;
        }
    }
    if (row >= 0) {
        // The list would choose the neighbouring chapter on its own; the student did not.
        const QSignalBlocker block(list);
        list->removeRow(row);
        list->setListIndex(-1);
    }

    setControlEnabled(u"cmdDelete", false);
    // Nothing may go on with a chapter that is gone: Load Chapter, the launchers
    // and the maintenance group wait for a fresh choice.
    if (!data::isAll(chapter)) {
        for (const char16_t *field : {u"txtK", u"txtChapter", u"txtNewChapter"}) {
            if (data::upperAscii(text(field)) == upper)
                setText(field, QString());
        }
        showLastSession();
        press(u"cmdGet");
    }
}

void frmContents::cmdCancel_Action()
{
    setControlEnabled(u"cmdNew", true);
    setControlEnabled(u"cmdDelete", true);
    setText(u"txtRename", QString());
    setControlEnabled(u"cmdInput", true);
    setControlEnabled(u"cmdMerge", true);
    setControlVisible(u"cmdRename", false);
    setControlVisible(u"txtRename", false);
    setControlVisible(u"lblDes", false);
    setControlEnabled(u"cmdCopy", true);
    setText(u"lblSelect", QString());
    setText(u"lblSource", QStringLiteral("Source"));
    focus(*this, u"List1");
}

// ---- Entering a mode ----

void frmContents::cmdInput_Action()
{
    if (contents::isCoreChapter(text(u"txtChapter"))) {
        CallMessage();
        return;
    }
    enterDestinationMode(QStringLiteral("Rename"), false);
}

void frmContents::cmdMerge_Action()
{
    enterDestinationMode(QStringLiteral("Merge"), true);
}

void frmContents::cmdCopy_Action()
{
    enterDestinationMode(QStringLiteral("Copy"), true);
}

// Opens the destination field for Rename, Merge or Copy; Merge and Copy also
// take the Copy button away.
void frmContents::enterDestinationMode(const QString &mode, bool disableCopy)
{
    setControlVisible(u"txtRename", true);
    setControlVisible(u"lblDes", true);
    setControlEnabled(u"cmdDelete", false);
    setControlEnabled(u"cmdNew", false);
    setControlEnabled(u"cmdInput", false);
    setControlEnabled(u"cmdMerge", false);
    if (disableCopy)
        setControlEnabled(u"cmdCopy", false);
    setControlVisible(u"cmdRename", true);
    // "Commit" is enabled in every mode: a declined rename or a merge leaves it disabled.
    setControlEnabled(u"cmdRename", true);
    setText(u"lblSelect", mode);
    setText(u"lblSource", QStringLiteral("Source Chapter"));
    focus(*this, u"txtRename");
}

void frmContents::CallMessage()
{
    notice(contents::kCoreChapterNotice);
}

// "All" is the whole bank, neither a chapter to take questions from nor one to file them under.
bool frmContents::refusedForAll(const QString &source, const QString &destination)
{
    if (data::isAll(source)) {
        notice(contents::kAllIsNoSource);
        return true;
    }
    if (data::isAll(destination.trimmed())) {
        notice(contents::kAllIsNoChapterName);
        focus(*this, u"txtRename");
        return true;
    }
    return false;
}

void frmContents::CheckList()
{
    // Names that differ in case or surrounding blanks are one chapter to the program.
    data::RecordSet found = QVR1D.select(contents::sameChapterRows(text(u"txtRename")));
    found.moveFirst();
    m_destinationFound = !found.atEnd();
    setText(u"txtCheck", m_destinationFound ? found.field(QStringLiteral("Chapter")) : QString());
}

// ---- Commit ----

void frmContents::cmdRename_Action()
{
    const QString mode = text(u"lblSelect");
    if (mode == QLatin1String("Copy"))
        CallCopy();
    else if (mode == QLatin1String("Rename"))
        renameChapter();
    else
        mergeChapter();
}

// What Rename and Merge ask of the group before anything else: a chosen
// chapter, a destination typed, and neither of them "All".
bool frmContents::sourceAndDestinationGiven(const char *selectNotice, const char *typeNotice)
{
    if (text(u"txtNewChapter").isEmpty()) {
        notice(selectNotice);
        return false;
    }
    // Without a name the chapter made for it could never be found again.
    if (text(u"txtRename").trimmed().isEmpty()) {
        notice(typeNotice);
        focus(*this, u"txtRename");
        return false;
    }
    return !refusedForAll(text(u"txtChapter"), text(u"txtRename"));
}

void frmContents::renameChapter()
{
    const QString source = text(u"txtChapter");
    const QString destination = text(u"txtRename");
    if (!sourceAndDestinationGiven(contents::kSelectToRename, contents::kTypeNewName))
        return;
    const bool yes = platform::dialogs().confirm(contents::renameQuestion(source, destination),
                                                 platform::Dialogs::Default::No);
    setControlEnabled(u"cmdDelete", true);
    setControlEnabled(u"cmdNew", true);
    setControlEnabled(u"cmdInput", true);
    setControlVisible(u"txtRename", false);
    if (!yes) {
        setControlEnabled(u"cmdRename", false);
        setControlEnabled(u"cmdMerge", true);
        return;
    }
    setControlVisible(u"cmdRename", false);

    CheckList();
    if (m_destinationFound) {
        platform::dialogs().notice(contents::existingChapterNotice(text(u"txtCheck")));
        press(u"cmdCancel");
        return;
    }

    const QString name = destination.trimmed();
    QString error;
    const bool renamed = data::inOneTransaction(
        QVR1D,
        [&](QString *why) {
            cs = QVR1D.select(contents::chapterQuestions(source));
            if (!contents::renameEveryRow(cs, name, why))
                return false;
            data::RecordSet row = QVR1D.select(contents::chapterRows(source));
            return contents::renameFirstRow(row, name, why) &&
                   contents::renameLastTestChapter(QVR1D, source, name, why);
        },
        &error);
    if (!stored(renamed, QStringLiteral("The new name of chapter ") + source, error))
        return;
    // The choice, the list, the statistics and the last test follow the new name.
    const QString upper = data::upperAscii(source);
    for (const char16_t *field : {u"txtK", u"txtChapter", u"txtNewChapter"}) {
        if (data::upperAscii(text(field)) == upper)
            setText(field, name);
    }
    LoadList();
    showLastSession();
    press(u"cmdGet");
}

void frmContents::mergeChapter()
{
    m_questionsMoved = false;
    const QString source = text(u"txtChapter");
    const QString destination = text(u"txtRename");
    if (!sourceAndDestinationGiven(contents::kSelectToMerge, contents::kTypeDestination))
        return;
    // Its questions would only be numbered again after themselves.
    if (data::upperAscii(destination.trimmed()) == data::upperAscii(source.trimmed())) {
        notice(contents::kMergeIntoItself);
        focus(*this, u"txtRename");
        return;
    }
    CheckList();
    // Questions moved under a name without a Chapters row could be reached only
    // through "All": a destination the student does not create ends the merge.
    if (!m_destinationFound) {
        if (platform::dialogs().confirm(contents::createQuestion(destination),
                                        platform::Dialogs::Default::No))
            createDestination(true);
        return;
    }
    if (!platform::dialogs().confirm(contents::mergeQuestion(source, destination),
                                     platform::Dialogs::Default::No))
        return;

    setControlEnabled(u"cmdDelete", true);
    setControlEnabled(u"cmdNew", true);
    setControlEnabled(u"cmdInput", true);
    setControlVisible(u"txtRename", false);
    setControlEnabled(u"cmdRename", false);
    setControlEnabled(u"cmdMerge", true);
    setControlEnabled(u"cmdCopy", true);

    QString error;
    m_questionsMoved = stored(fileQuestionsUnder(source, destination.trimmed(), false, &error),
                              QStringLiteral("The move of the questions of ") + source, error);
    if (!m_questionsMoved)
        return;
    press(u"cmdGet");
    // A merge into the chapter just made is told by the run that made it.
    if (!m_creatingDestination)
        platform::dialogs().notice(contents::mergedNotice(source, destination));
}

// Moves (or copies) the questions of source into destination, numbered after
// its last question, so no number is held twice within a chapter. One
// transaction: the questions arrive all together or not at all.
bool frmContents::fileQuestionsUnder(const QString &source, const QString &destination, bool copy,
                                     QString *error)
{
    return data::inOneTransaction(
        QVR1D,
        [&](QString *why) {
            const int first = contents::lastNumber(QVR1D, destination) + 1;
            if (copy) {
                rs = QVR1D.select(contents::chapterQuestions(source));
                return contents::copyEveryQuestion(QVR1D, rs, destination, first,
                                                   contents::lastCall(QVR1D) + 1, why);
            }
            cs = QVR1D.select(contents::chapterQuestions(source));
            return contents::moveEveryQuestion(cs, destination, first, why);
        },
        error);
}

void frmContents::CallCopy()
{
    m_questionsMoved = false;
    const QString source = text(u"txtChapter");
    const QString destination = text(u"txtRename");
    // Asked before anything else: copying from or into "All" has nothing to ask about.
    if (refusedForAll(source, destination))
        return;
    if (!platform::dialogs().confirm(contents::copyQuestion(source, destination),
                                     platform::Dialogs::Default::No))
        return;
    setControlVisible(u"cmdRename", true);
    if (text(u"txtNewChapter").isEmpty()) {
        notice(contents::kSelectToCopy);
        return;
    }
    if (destination.trimmed().isEmpty()) {
        notice(contents::kTypeDestination);
        focus(*this, u"txtRename");
        return;
    }
    CheckList();
    if (!m_destinationFound) {
        if (platform::dialogs().confirm(contents::createQuestion(destination),
                                        platform::Dialogs::Default::No))
            createDestination(false);
        return;
    }

    QString error;
    if (!stored(fileQuestionsUnder(source, destination.trimmed(), true, &error),
                QStringLiteral("The copy of the questions of ") + source, error))
        return;
    m_questionsMoved = true;
    press(u"cmdGet");
    platform::dialogs().notice(contents::copiedNotice(source, destination));
    press(u"cmdCancel");
}

void frmContents::createDestination(bool merge)
{
    // The inner run's Cancel empties the destination field; the closing notice names it still.
    const QString source = text(u"txtChapter");
    const QString destination = text(u"txtRename");
    const QStringView modeButton = merge ? u"cmdMerge" : u"cmdCopy";

    setControlEnabled(u"cmdNew", true);
    setControlEnabled(u"cmdSave", true);
    setText(u"txtNewChapter", destination);
    setText(u"txtCheck", destination);
    press(u"cmdNew");
    setText(u"txtNewChapter", destination);
    press(u"cmdSave");
    if (!m_chapterSaved || app::quitting())
        return;

    setControlEnabled(modeButton, true);
    setControlEnabled(u"cmdInput", true);
    setText(u"txtNewChapter", source);
    press(modeButton);
    m_questionsMoved = false;
    m_creatingDestination = true;
    press(u"cmdRename");
    m_creatingDestination = false;

    // Only a run that stored every question may say so; the new chapter is there in any case.
    if (!m_questionsMoved) {
        platform::dialogs().notice(contents::createdNotice(destination));
        return;
    }
    platform::dialogs().notice(merge ? contents::mergedIntoNewNotice(source, destination)
                                     : contents::copiedIntoNewNotice(source, destination));
}

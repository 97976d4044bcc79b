// The chapter maintenance group: adding, deleting, renaming, merging and
// copying chapters. "Commit" (cmdRename) carries out the group's mode (m_mode,
// shown in lblSelect).

#include "contents/frm_contents.h"

#include "app/application.h"
#include "app/database_guard.h"
#include "contents/chapter_rules.h"
#include "contents/last_session.h"
#include "contents/study_window.h"
#include "data/premise.h"
#include "data/references.h"
#include "data/row_writes.h"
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

// A chapter name as the group's questions and notices show it.
QString shown(const QString &name)
{
    return platform::shownName(name);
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
    if (!saveChapter(text(u"txtNewChapter")))
        return; // "Save" stays enabled for another try
    neutralGroup();
}

bool frmContents::mayMakeChapter(const QString &typed)
{
    data::Database fresh;
    // The typed name stays, and the window keeps the connection it had.
    if (const QString why = app::connectAfterStart(fresh); !why.isEmpty()) {
        platform::dialogs().notice(QStringLiteral("The new chapter ") + shown(typed.trimmed()) +
                                   QStringLiteral(" was not stored: ") + why);
        return false;
    }
    QVR1D = std::move(fresh);

    // Blank, "All" or a second row of a chapter the bank holds would be a
    // chapter that can never be studied on its own; the typed name stays.
    if (const QString refusal = contents::chapterNameRefusal(QVR1D, typed); !refusal.isEmpty()) {
        platform::dialogs().notice(refusal);
        focus(*this, u"txtNewChapter");
        return false;
    }
    return true;
}

bool frmContents::saveChapter(const QString &typed)
{
    if (!mayMakeChapter(typed))
        return false;
    const QString name = typed.trimmed();
    // Decided on the bank listing no such chapter: one made meanwhile is not made twice.
    data::Premise premise;
    QString error;
    const bool ok = contents::readNoChapterPremise(
                        QVR1D, name, QStringLiteral("the new chapter was not stored"), &premise, &error) &&
                    data::insertRow(QVR1D, QStringLiteral("Chapters"), {{QStringLiteral("Chapter"), name}},
                                    premise, &error);
    if (!stored(ok, QStringLiteral("The new chapter ") + shown(name), error))
        return false;
    ctl<platform::ListBox>(u"List1")->addRow(name);
    return true;
}

QString frmContents::storedChapterName(const QString &name)
{
    const QString stored = contents::chapterAsStored(QVR1D, name);
    return stored.isEmpty() ? name.trimmed() : stored;
}

QString frmContents::chosenChapter() const
{
    const auto *list = ctl<platform::ListBox>(u"List1");
    const QString chosen = list && list->listIndex() >= 0 ? list->selectedText() : QString();
    // A row another program named "All" is the whole bank to every road, no chapter.
    return data::isAll(chosen) ? QString() : chosen;
}

void frmContents::cmdDelete_Action()
{
    // Only a chapter the student chose in the list: never "All", never a name
    // typed into the chapter field.
    const QString chosen = chosenChapter();
    if (chosen.isEmpty()) {
        notice(contents::kSelectToDelete);
        return;
    }
    // Yes deletes what the question named: the chapter's row and the questions it
    // held when it was asked. Another program's change meanwhile deletes nothing; the
    // student is told what changed and asked again over the bank as it is now.
    QString chapter = chosen;
    for (;;) {
        data::Premise premise;
        QString error;
        if (!platform::wasRead(contents::readChapterPremise(QVR1D, chapter,
                                                            QStringLiteral("the chapter was not deleted"),
                                                            &premise, &error),
                               QStringLiteral("The chapter ") + shown(chapter), error))
            return;
        if (!platform::dialogs().confirm(contents::deleteQuestion(shown(storedChapterName(chapter))),
                                         platform::Dialogs::Default::No)) {
            neutralGroup();
            return;
        }
        // The questions, the chapter's row, their saved sessions' rows and a last test
        // of the chapter go together, or nothing goes.
        const bool deleted = data::inOneTransaction(
            QVR1D, premise,
            [&](data::Transaction &change, QString *why) {
                return data::references::deleteChapter(change, chapter, why);
            },
            &error);
        if (deleted)
            break;
        if (!premise.broken()) {
            stored(false, QStringLiteral("The deletion of chapter ") + shown(chapter), error);
            return;
        }
        platform::dialogs().notice(error);
        followBank(FollowRoad::Action);
        chapter = chosenChapter();
        if (chapter.isEmpty())
            return; // the chapter chosen is gone: nothing left to ask about
    }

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

    // Nothing may go on with a chapter that is gone: the choice moves to the
    // whole bank, whose figures have a name, as "Find All" chooses it.
    setControlEnabled(u"cmdLoadChapter", false);
    chooseChapter(QStringLiteral("All"));
    setText(u"txtChapter", QStringLiteral("All"));
    showLastSession();
    press(u"cmdGet");
    neutralGroup();
    contents::tellStudyWindow(contents::ChapterChange::Deleted, chapter);
}

void frmContents::cmdCancel_Action()
{
    neutralGroup();
    focus(*this, u"List1");
}

// As the window's opening leaves the group: no mode, nothing typed waiting in
// a field (shown or hidden), the source the chapter chosen in the list. Every
// operation ends here, done or declined, so the next one starts from nothing.
void frmContents::neutralGroup()
{
    setControlEnabled(u"cmdNew", true);
    setControlEnabled(u"cmdSave", false);
    setControlEnabled(u"txtNewChapter", false);
    setText(u"txtRename", QString());
    setControlVisible(u"txtRename", false);
    setControlVisible(u"lblDes", false);
    setControlVisible(u"cmdRename", false);
    setControlEnabled(u"cmdRename", true);
    m_mode.clear();
    setText(u"lblSelect", m_mode);
    setText(u"lblSource", QStringLiteral("Source"));
    followChoiceInGroup();
}

// The group's source is the chapter chosen in the list, and the four buttons that
// act on it are offered alike, only while there is one: "All" and a name typed
// into the chapter field choose none. A mode open keeps its buttons; a new
// chapter's name being typed keeps its field.
void frmContents::followChoiceInGroup()
{
    if (isControlEnabled(u"cmdSave"))
        return;
    const QString chosen = chosenChapter();
    setText(u"txtNewChapter", chosen);
    if (!m_mode.isEmpty())
        return;
    for (const char16_t *button : {u"cmdDelete", u"cmdInput", u"cmdMerge", u"cmdCopy"})
        setControlEnabled(button, !chosen.isEmpty());
}

// ---- Entering a mode ----

void frmContents::cmdInput_Action()
{
    if (contents::isCoreChapter(chosenChapter())) {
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
    m_mode = mode;
    setText(u"lblSelect", m_mode);
    setText(u"lblSource", QStringLiteral("Source Chapter"));
    // Under "Source Chapter" stands the chapter the mode acts on, not a new
    // chapter's name half typed there; an empty field still means no choice.
    setControlEnabled(u"cmdSave", false);
    setControlEnabled(u"txtNewChapter", false);
    setText(u"txtNewChapter", chosenChapter());
    focus(*this, u"txtRename");
}

void frmContents::CallMessage()
{
    notice(contents::kCoreChapterNotice);
}

// "All" is the whole bank, no chapter to file questions under (nor one to take
// them from: chosenChapter never gives it).
bool frmContents::refusedForAll(const QString &destination)
{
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
    const QString stored = contents::chapterAsStored(QVR1D, text(u"txtRename"));
    m_destinationFound = !stored.isEmpty();
    m_destination = stored;
    setText(u"txtCheck", m_destination);
}

// ---- Commit ----

void frmContents::cmdRename_Action()
{
    if (m_mode == QLatin1String("Copy"))
        CallCopy();
    else if (m_mode == QLatin1String("Rename"))
        renameChapter();
    else
        mergeChapter();
}

// What every mode asks of the group before anything else: a chosen chapter,
// a destination typed, and neither of them "All".
bool frmContents::sourceAndDestinationGiven(const char *selectNotice, const char *typeNotice)
{
    if (chosenChapter().isEmpty()) {
        notice(selectNotice);
        return false;
    }
    // Without a name the chapter made for it could never be found again.
    if (text(u"txtRename").trimmed().isEmpty()) {
        notice(typeNotice);
        focus(*this, u"txtRename");
        return false;
    }
    return !refusedForAll(text(u"txtRename"));
}

void frmContents::renameChapter()
{
    const QString source = chosenChapter();
    const QString name = text(u"txtRename").trimmed();
    if (!sourceAndDestinationGiven(contents::kSelectToRename, contents::kTypeNewName))
        return;
    // Decided on the chapter as listed and on no chapter of the new name.
    const QString notRenamed = QStringLiteral("the chapter was not renamed");
    data::Premise premise;
    QString error;
    if (!platform::wasRead(contents::readChapterPremise(QVR1D, source, notRenamed, &premise, &error) &&
                               contents::readNoChapterPremise(QVR1D, name, notRenamed, &premise, &error),
                           QStringLiteral("The chapter ") + shown(source), error))
        return;
    if (!platform::dialogs().confirm(contents::renameQuestion(shown(storedChapterName(source)), shown(name)),
                                     platform::Dialogs::Default::No)) {
        neutralGroup();
        return;
    }

    CheckList();
    if (!platform::wasRead(QVR1D.lastError().isEmpty(), QStringLiteral("The chapter list"),
                           QVR1D.lastError()))
        return;
    if (m_destinationFound) {
        platform::dialogs().notice(contents::existingChapterNotice(shown(m_destination)));
        press(u"cmdCancel");
        return;
    }

    // Questions may carry the new name without a chapter row (filed so by another
    // program or an older bank): that is the chapter the renamed one joins.
    const bool renamed = data::inOneTransaction(
        QVR1D, premise,
        [&](data::Transaction &change, QString *why) {
            return data::references::renameChapter(change, source, name, why);
        },
        &error);
    // Not stored: the mode and the name typed stay for another try (told what changed).
    if (!renamed && premise.broken()) {
        platform::dialogs().notice(error);
        followBank(FollowRoad::Action);
        return;
    }
    if (!stored(renamed, QStringLiteral("The new name of chapter ") + shown(source), error))
        return;
    // The choice, the list, the statistics and the last test follow the new name.
    const QString upper = data::upperAscii(source);
    if (m_choice.renamed(source, name))
        chooseChapter(m_choice.chapter());
    if (data::upperAscii(text(u"txtChapter")) == upper)
        setText(u"txtChapter", name);
    LoadList();
    showLastSession();
    press(u"cmdGet");
    neutralGroup();
    contents::tellStudyWindow(contents::ChapterChange::Renamed, source, name);
}

void frmContents::mergeChapter()
{
    fileChapterInto(false);
}

void frmContents::CallCopy()
{
    fileChapterInto(true);
}

// Merge and Copy: the checks both make, the one question of each road (a
// destination the bank lacks is offered and made with the change), the change,
// and what was done, naming both chapters as the bank holds them.
void frmContents::fileChapterInto(bool copy)
{
    const QString source = chosenChapter();
    const QString typed = text(u"txtRename");
    if (!sourceAndDestinationGiven(copy ? contents::kSelectToCopy : contents::kSelectToMerge,
                                   contents::kTypeDestination))
        return;
    // Its questions would only be numbered again after themselves.
    if (!copy && data::upperAscii(typed.trimmed()) == data::upperAscii(source.trimmed())) {
        notice(contents::kMergeIntoItself);
        focus(*this, u"txtRename");
        return;
    }
    const QString notDone =
        copy ? QStringLiteral("no questions were copied") : QStringLiteral("no questions were merged");
    // Decided on the source as listed with the questions it holds now, and on the
    // destination as looked up below.
    data::Premise premise;
    QString readError;
    if (!platform::wasRead(contents::readChapterPremise(QVR1D, source, notDone, &premise, &readError),
                           QStringLiteral("The questions of ") + shown(source), readError))
        return;
    const QString from = shown(storedChapterName(source));
    if (contents::premiseQuestionCount(premise) == 0) {
        platform::dialogs().notice(copy ? contents::nothingToCopyNotice(from)
                                        : contents::nothingToMergeNotice(from));
        // Nothing was done: the group starts again from nothing, as after a question declined.
        neutralGroup();
        return;
    }

    CheckList();
    // A list the bank would not give is no missing destination.
    if (!platform::wasRead(QVR1D.lastError().isEmpty(), QStringLiteral("The chapter list"),
                           QVR1D.lastError()))
        return;
    // Questions filed under a name without a chapter row could be reached only
    // through "All": a destination the student does not create ends the run.
    const bool create = !m_destinationFound;
    // Filed under the name as the bank holds it, so one chapter keeps one spelling.
    const QString into = create ? typed.trimmed() : m_destination.trimmed();
    const bool destinationRead =
        create ? contents::readNoChapterPremise(QVR1D, into, notDone, &premise, &readError)
               : contents::readChapterPremise(QVR1D, into, notDone, &premise, &readError);
    if (!platform::wasRead(destinationRead, QStringLiteral("The chapter ") + shown(into), readError))
        return;
    if (create) {
        if (!platform::dialogs().confirm(contents::createQuestion(shown(into)),
                                         platform::Dialogs::Default::No)) {
            neutralGroup();
            return;
        }
        if (!mayMakeChapter(into) || app::quitting())
            return;
    } else if (copy && !platform::dialogs().confirm(contents::copyQuestion(from, shown(into)),
                                                    platform::Dialogs::Default::No)) {
        neutralGroup();
        return;
    }
    if (!copy && !platform::dialogs().confirm(contents::mergeQuestion(from, shown(into)),
                                              platform::Dialogs::Default::No)) {
        // The chapter the student asked for is made all the same, without questions.
        if (create && saveChapter(into))
            platform::dialogs().notice(contents::createdNotice(shown(into)));
        neutralGroup();
        return;
    }

    QString error;
    const bool filed = fileQuestionsUnder(source, into, copy, create, premise, &error);
    if (!filed && premise.broken()) {
        platform::dialogs().notice(error); // what changed; the mode and the name typed stay for another try
        followBank(FollowRoad::Action);
        return;
    }
    if (!stored(filed,
                (copy ? QStringLiteral("The copy of the questions of ")
                      : QStringLiteral("The move of the questions of ")) +
                    from,
                error))
        return; // the mode and the name typed stay for another try
    if (create)
        ctl<platform::ListBox>(u"List1")->addRow(into);
    press(u"cmdGet");
    showLastSession();
    if (create)
        platform::dialogs().notice(copy ? contents::copiedIntoNewNotice(from, shown(into))
                                        : contents::mergedIntoNewNotice(from, shown(into)));
    else
        platform::dialogs().notice(copy ? contents::copiedNotice(from, shown(into))
                                        : contents::mergedNotice(from, shown(into)));
    neutralGroup();
    if (!copy)
        contents::tellStudyWindow(contents::ChapterChange::Merged, source, into);
}

// Moves (or copies) the questions of source into destination (made first when
// create), numbered after its last question, so no number is held twice within
// a chapter; what names a moved question follows it. One transaction: the
// questions arrive all together or not at all.
bool frmContents::fileQuestionsUnder(const QString &source, const QString &destination, bool copy,
                                     bool create, data::Premise &premise, QString *error)
{
    return data::inOneTransaction(
        QVR1D, premise,
        [&](data::Transaction &change, QString *why) {
            // A destination made for the change is made with it: after a crash
            // there is neither the chapter nor its questions, or both.
            if (create &&
                !change.insert(QStringLiteral("Chapters"), {{QStringLiteral("Chapter"), destination}})) {
                *why = QVR1D.lastError();
                return false;
            }
            return copy ? contents::copyEveryQuestion(change, source, destination, why)
                        : data::references::mergeChapter(change, source, destination, why);
        },
        error);
}

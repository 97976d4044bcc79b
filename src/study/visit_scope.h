#pragma once

#include "study/follow_verdict.h"

#include <QString>

#include <optional>

namespace study {

// What a visit studies and where it goes on: its chapter (the name shown and its
// Chapters row), the saved session it opened or saved, where Load and Resume Test
// land, the last test Exit stores, and the work values the window's hidden fields
// show. Every text is kept byte for byte as the bank and the settings row hold it.
class VisitScope
{
public:
    // ---- The visit's chapter ----
    // The name as shown: a chapter's name, "All" for the whole bank, or empty
    // (none chosen yet, or the chapter went).
    const QString &chapter() const { return m_chapter; }
    // Its Chapters row; 0 for "All", no chapter, or a row not known.
    qint64 chapterId() const { return m_chapterId; }
    // The whole bank ("All" in any letter case).
    bool wholeBank() const;
    // A chapter name (not empty, not "All"): the set's questions carry it.
    bool isChapter() const;
    // Whether the row was looked up for the name shown; false after a choice whose
    // look-up the bank refused (the next look at the bank tries again).
    bool chapterRowKnown() const { return m_rowKnown; }
    // The student's choice, or a launcher's: name as typed or listed, and the
    // Chapters row the bank lists for it now (0: none; nullopt: the bank refused
    // the look-up). "All" and an empty name need no row.
    void choose(const QString &name, std::optional<qint64> row);
    // The look-up of the row for the name shown, made again after a refusal.
    void takeRow(std::optional<qint64> row);
    // The row the visit opened, as the bank names it now (renamed, or merged into
    // another; an empty name once the chapter went). True when the name shown changed.
    bool follow(const ChapterRow &now);
    // The chapter a text typed or picked in the chapter box chooses: itself, but the
    // visit's chapter under its name now when it names the chapter the visit had
    // before (visitBefore) and the bank renamed since (typing over the old name edits
    // the new one). Names compare trimmed, ignoring ASCII letter case.
    QString choiceOf(const QString &typed, const QString &visitBefore) const;
    // The chapter a random test of the whole bank leaves the visit in.
    void chooseWholeBank() { choose(QStringLiteral("All"), 0); }

    // ---- Saved sessions ----
    // A saved session's rows became the set: the next question shown brings its
    // counters and the place where it resumes, once.
    void openSession() { m_sessionOpening = true; }
    bool sessionOpening() const { return m_sessionOpening; }
    // The first question of a session opened is shown, its saved row's MarkLast
    // with it: Load resumes there. The session's opening is over.
    void showSessionRow(const QString &markLast);
    // Any question shown ends a session's opening.
    void questionShown() { m_sessionOpening = false; }
    // Where Load resumes: the bank number (Call) of the question to go on with;
    // none before a session was saved or opened in this visit.
    const std::optional<QString> &resumeCall() const { return m_resumeCall; }
    // A save of the set begins with the bank number of the question shown.
    void saveSessionAt(const QString &call) { m_resumeCall = call; }
    // The session the last save stored, by its number; none before a save.
    void sessionSaved(const QString &number) { m_savedSession = number; }
    const std::optional<QString> &savedSession() const { return m_savedSession; }
    // The session chosen in the saved-session panel's list, its number and chapter as
    // listed (empty: none chosen). Load and Delete work on it, offered only while it
    // names a chapter (a row of the list without one is no session to take).
    void chooseSession(const QString &number, const QString &chapter);
    const QString &chosenSession() const { return m_chosenSession; }
    const QString &chosenChapter() const { return m_chosenChapter; }
    bool sessionChosen() const { return !m_chosenChapter.isEmpty(); }

    // ---- The last test: what Exit stores and where Resume Test lands ----
    // The chapter Exit stores the visit under: the visit's own, but the shown
    // question's chapter (as the bank holds it now) when the set holds questions of
    // other chapters (a multi-chapter test, a search).
    QString chapterToStore(const QString &shownChapter, bool shownFound) const;
    // What the bank holds now for the shown question (found false: gone).
    struct Place
    {
        bool found = false;
        QString qnum, call;
    };
    // The visit left, listed the chapter the bank still lists (empty: none, see
    // chapterToStore): the last test it stores, chapter and number (the Call on
    // "All", else the QNUM), held for the settings row's Chapter and Total. None when
    // nothing is stored: the chapter and the question are both gone.
    struct LastTest
    {
        QString chapter, number;
    };
    std::optional<LastTest> leave(const QString &listed, const Place &shown);
    // The last test read back from the settings row (Chapter and Total), as Resume
    // Test and the progress report take it; the visit's chapter becomes the test's
    // ("All" for the whole bank) with its row when the bank gave one.
    void resume(const QString &chapter, const QString &total, std::optional<qint64> row);
    // The last test read back without choosing its chapter (a report of it).
    void takeLastTest(const QString &chapter, const QString &total);
    const QString &lastTestChapter() const { return m_lastChapter; }
    // The number Resume Test walks to: its Call on "All", else its QNUM.
    const QString &lastTestNumber() const { return m_lastNumber; }

    // ---- Work values ----
    // "Total Count": the questions of the whole bank as last counted (none before a
    // count the bank gave), shown in txtSqlCall and printed by the progress report;
    // atVersion: the bank's data version the count was taken at (-1: not known).
    void countBank(int questions, qint64 atVersion = -1)
    {
        m_bankCount = questions;
        m_bankCountedAt = atVersion;
    }
    const std::optional<int> &bankCount() const { return m_bankCount; }
    // Whether the count is of the bank as it stood at version (a set read then agrees with it).
    bool bankCountedAt(qint64 version) const
    {
        return m_bankCount && version >= 0 && m_bankCountedAt == version;
    }
    QString bankCountText() const; // empty before a count
    // The count of a random test as the count prompt handed it over; each hand-over
    // is counted, so the window shows a count once where the student also types.
    void askRandomCount(const QString &count);
    const QString &randomCount() const { return m_randomCount; }
    quint64 randomCountsAsked() const { return m_countsAsked; }
    // The skin the table of contents dresses the window in.
    void takeSkin(const QString &skin) { m_skin = skin; }
    const QString &skin() const { return m_skin; }
    // The printout's item being printed: its number, and the text of its correct
    // option (a report of wrong answers).
    void numberItem(const QString &number) { m_itemNumber = number; }
    void answerItem(const QString &answer) { m_itemAnswer = answer; }
    const QString &itemNumber() const { return m_itemNumber; }
    const QString &itemAnswer() const { return m_itemAnswer; }
    // The verdict of the answer last judged ("Correct", "Incorrect"; empty once an
    // answer without a choice cleared it): shown, and read aloud as the set moves on.
    void judgeVerdict(const QString &verdict) { m_verdict = verdict; }
    const QString &verdict() const { return m_verdict; }
    // The question text picked in the table of contents' list of wrong answers: "Find
    // Fast" looks for it from the question shown on.
    void pickQuestion(const QString &text) { m_pickedQuestion = text; }
    const QString &pickedQuestion() const { return m_pickedQuestion; }
    // The notes of the question last saved or updated: a new question starts with them.
    void keepNotes(const QString &notes) { m_keptNotes = notes; }
    const QString &keptNotes() const { return m_keptNotes; }

private:
    QString m_chapter;
    qint64 m_chapterId = 0;
    bool m_rowKnown = true;
    bool m_sessionOpening = false;
    std::optional<QString> m_resumeCall;
    std::optional<QString> m_savedSession;
    QString m_chosenSession, m_chosenChapter;
    QString m_lastChapter, m_lastNumber;
    QString m_randomCount;
    std::optional<int> m_bankCount;
    qint64 m_bankCountedAt = -1;
    quint64 m_countsAsked = 0;
    QString m_skin;
    QString m_itemNumber, m_itemAnswer;
    QString m_verdict, m_keptNotes;
    QString m_pickedQuestion;
};

} // namespace study

/*
 * Builds the reference bank a test starts from: the sample bank plus a three-question chapter
 * under kOdd and two loose questions, each given a per-chapter number, a gapped bank number and
 * notes. A State then picks where the last test stood, through the question at lastQuestion, and
 * which saved sessions fill the Clone rows. states() names the States, and bank() builds the bank
 * for one of them.
 */
#include "reference_bank.h"

#include <QHash>

namespace refbank {

namespace {

// Marks a question answered, with the stored answer equal to its right one.
void answerRightly(bankgen::Question &q)
{
    q.remember = QStringLiteral("X");
    q.snoop = q.answer;
}

// Marks a question answered with a wrong stored answer: "B" when the right answer is "A",
// otherwise "A", so it never matches the right one.
void answerWrongly(bankgen::Question &q)
{
    q.remember = QStringLiteral("X");
    q.x = q.e = q.elephant = QStringLiteral("X");
    q.snoop = q.answer == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A");
}

} // namespace

QList<QPair<QString, State>> states()
{
    return {
        {QStringLiteral("last test and a session in the chapter"),
         {QStringLiteral("Ohm's Law"),
          QStringLiteral("Road Signs"),
          QStringLiteral("Ohm's Law"),
          5,
          {{{4, 5, 6}, 5}, {{7, 8}, 8}}}},
        {QStringLiteral("a chapter with an odd name"),
         {kOdd, QStringLiteral("Ohm's Law"), kOdd, 11, {{{9, 10, 11}, 10}, {{4, 5, 6}, 4}}}},
        {QStringLiteral("the whole bank's last test, a session of two chapters"),
         {QStringLiteral("Safety Rules"),
          kOdd,
          QStringLiteral("All"),
          1,
          {{{1, 7, 2, 10}, 2}, {{0, 1, 2, 3}, 3}}}},
        {QStringLiteral("the last test and sessions elsewhere, a session of loose questions"),
         {QStringLiteral("Road Signs"),
          QStringLiteral("Safety Rules"),
          QStringLiteral("Ohm's Law"),
          6,
          {{{7, 8}, 7}, {{4, 5, 6}, 6}, {{12, 13}, 12}}}},
    };
}

bankgen::Bank bank(const State &state)
{
    bankgen::Bank b = bankgen::sampleBank();
    b.addChapter(kOdd, 3);
    b.addQuestions(kLoose, 2);
    b.markRows = 40;
    QHash<QString, int> numbers;
    for (int i = 0; i < b.questions.size(); ++i) {
        bankgen::Question &q = b.questions[i];
        // Numbers count per chapter, keyed by the upper-cased name so differently cased names
        // share one count; the first Ohm's Law question, index 4, gets "1".
        q.qnum = QString::number(++numbers[q.chapter.toUpper()]);
        // Bank numbers leave gaps of two between questions: index 0 gets 2, index 4 gets 14.
        q.call = QString::number(3 * i + 2);
        q.memo = QStringLiteral("Notes of ") + q.question;
    }
    for (int i : {0, 6, 9, 12})
        answerRightly(b.questions[i]);
    for (int i : {1, 5, 7, 11})
        answerWrongly(b.questions[i]);

    const bankgen::Question &left = b.questions.at(state.lastQuestion);
    b.settings.lastChapter = state.lastTest;
    // A whole-bank test keeps a bank number, and a chapter test keeps a chapter number: in the
    // first state, index 5 gives its QNUM "2"; in the third, "All" with index 1 gives Call "5".
    b.settings.total = state.lastTest == QLatin1String("All") ? left.call : left.qnum;
    b.settings.correct = QStringLiteral("3");
    b.settings.incorrect = QStringLiteral("2");
    b.settings.score = QStringLiteral("60");
    b.settings.count = QStringLiteral("5");
    b.settings.date1 = QStringLiteral("Monday, March 2, 2026");
    b.settings.time1 = QStringLiteral("9:15:00 AM");

    int bookmark = 0;
    for (const SavedSession &s : state.sessions) {
        // Bookmarks number the sessions from 1, in the order the state lists them.
        ++bookmark;
        for (int i : s.questions) {
            const bankgen::Question &q = b.questions.at(i);
            bankgen::CloneRow row;
            row.bookmark = QString::number(bookmark);
            row.question = q.question;
            row.answer = q.answer;
            row.qnum = q.qnum;
            row.a = q.a;
            row.b = q.b;
            row.c = q.c;
            row.d = q.d;
            row.chapter = q.chapter;
            row.call = q.call;
            row.memo = q.memo;
            // Each row of a session carries the bank number of the question it resumes at, not its
            // own.
            row.markLast = b.questions.at(s.resumeAt).call;
            row.right = QStringLiteral("4");
            row.wrong = QStringLiteral("1");
            row.score = QStringLiteral("80");
            row.date = QStringLiteral("Sunday, March 1, 2026");
            row.time = QStringLiteral("8:00:00 PM");
            b.clones.append(row);
        }
    }
    return b;
}

} // namespace refbank

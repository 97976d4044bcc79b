#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Builds question-bank files: the shipped one and small fixtures for tests
// (#include "bank/bank.h"; tests link studiary_bankgen through studiary_testsupport).
//
//   bankgen::Bank bank;
//   bank.addChapter("Ohm's Law", 5);          // chapter row and 5 simple questions
//   bank.questions[0].x = "X";                  // any column can be set before writing
//   QString path = bankgen::createProgramFolder(tempDir.path(), bank);
//
// A null QString (QString()) stores NULL; every other text is stored as given.
namespace bankgen {

// One row of Questions. QNUM and Call left empty are numbered when the bank is
// written: QNUM 1.. within the chapter, Call 1.. across the bank, in list order.
struct Question
{
    QString question;
    QString answer = QStringLiteral("A");
    QString qnum;
    QString a, b, c, d;
    QString chapter;
    QString picture = QStringLiteral("");
    QString call;
    QString e = QStringLiteral("");
    QString x = QStringLiteral("");
    QString memo = QStringLiteral("");
    QString ff = QStringLiteral("1");
    QString elephant = QStringLiteral("");
    QString snoop = QStringLiteral("");
    QString video = QStringLiteral("");
    QString teach = QStringLiteral("");
    QString remember = QStringLiteral("R");
    QString xx = QStringLiteral("");
};

struct Term
{
    QString terms;
    QString def;
    QString chapter;
};

struct VocabWord
{
    QString terms;
    QString def;
    QString extra;
};

// The one settings row. An empty lastChapter means the first chapter of the bank.
struct Settings
{
    QString fontmain = QStringLiteral("System");
    QString fontbold = QStringLiteral("0");
    QString fontItal = QStringLiteral("10");
    qint64 fontColor = 0x000000;
    qint64 backcolor = 0x000000;
    QString balloon = QStringLiteral("00:00");
    QString skin = QStringLiteral("Tessarine 2");
    QString state = QStringLiteral("Use Answer Button");
    QString correct = QStringLiteral("0");
    QString incorrect = QStringLiteral("0");
    QString score = QStringLiteral("0");
    QString count = QStringLiteral("0");
    QString total = QStringLiteral("0");
    QString lastChapter;
    QString date1 = QStringLiteral("");
    QString time1 = QStringLiteral("");
    QString user = QStringLiteral("Studiary");
    QString first = QStringLiteral("Student");
};

// A saved-session row of Clone; columns not named here are left NULL.
struct CloneRow
{
    QString date, time, question, answer, qnum, a, b, c, d, chapter, picture, call, memo;
    QString right, wrong, bookmark, score, video, markLast;
};

struct Bank
{
    QStringList chapters; // rows of Chapters, in order
    QList<Question> questions;
    QList<Term> terms;
    QList<VocabWord> vocab;
    QList<CloneRow> clones;
    Settings settings;
    // Rows of Mark (ID 1..n); never fewer than the number of questions.
    int markRows = 200;
    // False: a bank made before its tables gave each ID once, where SQLite hands a
    // deleted last ID to the next insert (the start brings such a bank to it).
    bool idsGivenOnce = true;

    // Adds the chapter row and count simple questions: "Question k of <chapter>",
    // options "<letter> k of <chapter>", answers cycling A, B, C, D. Returns the first new index.
    int addChapter(const QString &chapter, int count);
    // Adds count simple questions to a chapter without adding a chapter row.
    int addQuestions(const QString &chapter, int count);
};

// A small bank for tests: "Safety Rules" (4 questions), "Ohm's Law" (3), "Road Signs" (2).
Bank sampleBank();

// Writes a new bank file; refuses to overwrite an existing one. Returns false and sets
// *error on failure (the partly written file is removed).
bool createBank(const QString &path, const Bank &bank, QString *error = nullptr);

// Makes folder a program folder: QVR1D.rsd from bank, and empty Pictures and Video
// folders. Returns the path of the bank file, or an empty text on failure.
QString createProgramFolder(const QString &folder, const Bank &bank, QString *error = nullptr);

} // namespace bankgen

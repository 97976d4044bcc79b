/*
 * Builds the statements and notice texts behind the study window's sets, without touching widgets.
 * base gives a review's whole-bank statement; the chapter form appends a chapter filter with a
 * bound parameter; reviewButtonStatement picks the whole-bank form when the contents choice is
 * "All" and the chapter form otherwise. The notices and the clear confirmations are fixed texts
 * joined together, with the level or the memory filled in.
 */
#include "study/set_rules.h"

#include "data/statements.h"
#include "data/values.h"

namespace study::sets {

qint32 countFromText(const QString &text)
{
    return data::toInt32(data::val(text));
}

namespace {

QString base(Review kind)
{
    // Elephant breaks out to the return below, so any Review value outside the three cases also
    // gets the Elephant statement.
    switch (kind) {
    case Review::QuestionMemory:
        return data::statements::questionMemoryWholeBank();
    case Review::Unanswered:
        return QStringLiteral("SELECT * FROM Questions WHERE UPPER(Remember) = 'R'");
    case Review::Elephant:
        break;
    }
    return data::statements::elephantWholeBank();
}

} // namespace

data::Query reviewButtonStatement(Review kind, const QString &contentsChoice, const QString &studyChapter)
{
    // The whole-bank forms take the choice itself as their argument. A kind no case matches drops
    // out of the switch to the chapter statement below.
    if (data::isAll(contentsChoice)) {
        // The whole-bank forms of the buttons end in two blanks.
        switch (kind) {
        case Review::QuestionMemory:
            return data::statements::questionMemory(contentsChoice);
        case Review::Unanswered:
            return data::statements::unanswered(contentsChoice);
        case Review::Elephant:
            return data::statements::elephant(contentsChoice);
        }
    }
    return reviewChapterStatement(kind, studyChapter);
}

data::Query reviewChapterStatement(Review kind, const QString &chapter)
{
    // Both sides are upper-cased, the column by UPPER and the value by upperAscii, so "ch1" finds
    // a chapter stored as "Ch1". The chapter name goes in as a bound value, never into the
    // statement text.
    return {base(kind) + QStringLiteral("  And UPPER(Chapter) = ?"), {data::upperAscii(chapter)}};
}

QString reviewWholeBankStatement(Review kind)
{
    return base(kind);
}

QString reviewEmptyNotice(Review kind)
{
    if (kind == Review::Unanswered)
        return QStringLiteral("You have no unanswered questions currently stored.");
    // QuestionMemory and Elephant share this notice; only Unanswered has its own.
    return QString::fromLatin1(kNoIncorrect);
}

QString elephantFallbackNotice()
{
    return QStringLiteral("You have no Elephant Memory questions currently stored.\r\rQuestion Database "
                          "Resetting.");
}

QString noLevelNotice(int level)
{
    return QStringLiteral("THERE ARE NO LEVEL %1 QUESTIONS.").arg(level);
}

data::Query multiChapterStatement(const QStringList &rows, qint32 count)
{
    QStringList names;
    // Names are trimmed here, so " Ch 2 " and "Ch 2" name the same chapter.
    for (const QString &row : rows)
        names.append(row.trimmed());
    return data::statements::randomChapters(names, count);
}

QString rowById(const QString &table, const QString &id)
{
    // The ID text is read as a number and written back by format0, so only a number reaches the
    // statement, never the text as typed. The table name goes in unchanged.
    return QStringLiteral("SELECT * FROM %1 WHERE ID = %2").arg(table, data::format0(qint64(data::val(id))));
}

QString clearConfirmation(Memory memory)
{
    const QString questionWhy = QStringLiteral(
        "The Question Memory remembers all the questions you incorrectly answered and displays the statitics "
        "on the Table Of Content Window.  Deleting it will reset your questions statistics to 0.");
    const QString elephantWhy = QStringLiteral("The Elephant Memory remembers all the questions you "
                                               "incorrectly answered no matter if you reset the Standard "
                                               "Question Memory.");
    QString question;
    QString why;
    switch (memory) {
    case Memory::QuestionBank:
        question =
            QStringLiteral("Are you sure you want to delete the Question Memory For The Entire Database? ");
        why = questionWhy;
        break;
    case Memory::QuestionChapter:
        question = QStringLiteral("Are you sure you want to delete the Question Memory For This Chapter? ");
        why = questionWhy;
        break;
    case Memory::ElephantBank:
        question =
            QStringLiteral("Are you sure you want to delete the Elephant Memory For The Entire Database? ");
        why = elephantWhy;
        break;
    case Memory::ElephantChapter:
        question = QStringLiteral("Are you sure you want to delete the Elephant Memory For This Chapter? ");
        why = elephantWhy;
        break;
    case Memory::Snoop:
        question = QStringLiteral("Are you sure you want to reset the Snoop Memory? ");
        why = QStringLiteral("The Snoop Memory keeps track of your answer choices for each question.");
        break;
    }
    // The two "\r" put a blank line between the question and its reason.
    return question + QStringLiteral("\r\r") + why;
}

} // namespace study::sets

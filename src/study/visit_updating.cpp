#include "data/database.h"
#include "data/row_writes.h"
#include "data/statements.h"
#include "data/values.h"
#include "study/follow_verdict.h"
#include "study/premises.h"
#include "study/visit.h"

// Update and every write into the question shown. The question on screen is written
// only over the version that was shown: a change another program made since is
// replaced only when the student says so, and a row deleted meanwhile is never
// written. Only what the student changed relative to the version shown is written, so
// the texts left as they were keep what is stored, also when another program changed
// them meanwhile. Its place (chapter and numbers) is never the student's to write: the
// fields show it read-only, and only renumbering and the chapter operations move it;
// written back from the screen, it would undo another program's move made meanwhile.

namespace study {

namespace {

const char *const kNoAnswer = "Please enter a letter answer in the answer box.";
const char *const kLevel = "You must enter a level of either 1 or 2.";
// What a write that found its row deleted says (as the data layer says it).
const char *const kRowGone = "The row no longer exists.";
const char *const kKeptTheirs =
    "you kept the version another program stored; what you typed is still on screen.";

} // namespace

WrongField checkQuestionFields(const QString &answer, const QString &level, bool emptyLevelPasses)
{
    const QString letter = answer.trimmed().toUpper();
    if (letter.size() != 1 || letter[0] < u'A' || letter[0] > u'D')
        return WrongField::Answer;
    const QString typed = level.trimmed();
    if (typed != QLatin1String("1") && typed != QLatin1String("2") && !(emptyLevelPasses && typed.isEmpty()))
        return WrongField::Level;
    return WrongField::None;
}

QString wrongFieldNotice(WrongField field)
{
    switch (field) {
    case WrongField::Answer:
        return QString::fromLatin1(kNoAnswer);
    case WrongField::Level:
        return QString::fromLatin1(kLevel);
    case WrongField::None:
        break;
    }
    return {};
}

Updating Visit::update(data::Database &db, const UpdateRequest &request)
{
    using Result = Updating::Result;
    Updating out;
    const bool whole = request.wholeQuestion;
    // While a new question is typed the set still stands on the question shown before:
    // writing the new fields there would overwrite that one. Save stores the new one,
    // also when the question typed over is gone.
    out.notice = whole ? m_shown.refusal(Road::Update, QStringLiteral("The question was not updated"))
                       : m_shown.refusal(Road::Write, request.notDone);
    if (!out.notice.isEmpty())
        return out;
    // New offers the notes of the question updated last for the next one.
    if (whole && request.notes)
        m_scope.keepNotes(*request.notes);
    if (!standsOnShown()) {
        out.result = Result::NoQuestion;
        return out;
    }
    data::RecordSet &set = m_set.rows();
    if (whole) {
        out.field = checkQuestionFields(request.answerTyped, request.levelTyped, true);
        if (out.field != WrongField::None) {
            out.result = Result::FieldWrong;
            return out;
        }
        out.number = data::format0(data::toInt32(data::val(m_shown.version().field(QStringLiteral("QNUM")))));
    }
    const bool replacing = request.replace.value_or(false);
    if (request.replace && !replacing) {
        out.result = Result::KeptTheirs;
        out.error = QString::fromLatin1(kKeptTheirs);
        return out;
    }

    // The counted mark is the visit's own; the teach text and the picture are the shown
    // question's, as copied, typed or chosen since.
    const QuestionAids &aids = m_shown.aids();
    const data::RecordSet &version = m_shown.version();
    const bool shownHere = version.hasCurrentRow() && version.table() == set.table() &&
                           version.field(QStringLiteral("ID")) == set.field(QStringLiteral("ID"));
    const data::RecordSet &shown = shownHere ? version : set;
    QList<QPair<QString, QVariant>> columns;
    for (auto [column, value] : request.columns) {
        if (whole && column == QLatin1String("XX"))
            value = markToStore();
        else if (whole && column == QLatin1String("Teach"))
            value = aids.teach.trimmed();
        else if (whole && column == QLatin1String("Picture"))
            value = aids.picture.trimmed();
        if (value != shown.field(column) && !placeColumns().contains(column))
            columns.append({column, value});
    }

    // What the student sees of the question is its premise: another copy's answer to it
    // (its markers) is no change of the question. Replaced as the student said, only
    // that the row is still there.
    const QString table = set.table();
    const QString id = set.field(QStringLiteral("ID"));
    const QString notStored = QStringLiteral("nothing was stored");
    data::Premise premise =
        replacing ? rowStillThere(table, id.toLongLong(), notStored) : shownQuestion(set, notStored);
    if (!replacing)
        premise.add(request.also);
    if (!data::updateRow(db, set, columns, premise, &out.error)) {
        if (premise.gone()) {
            out.error = QString::fromLatin1(kRowGone);
            // Nothing stored is left to update: what was typed becomes a new question that
            // Save can store, under the chapter it was shown in while the bank lists it.
            if (whole && m_shown.storedEditPending()) {
                out.result = Result::Gone;
                const QString chapter = m_shown.chapter().trimmed();
                const data::RowCount listed = db.count(data::statements::chapterNamed(chapter));
                out.openChapter =
                    chapter.isEmpty() || (db.lastError().isEmpty() && listed.recordCount() == 0);
                return out;
            }
            out.result = Result::NotStored;
            return out;
        }
        out.result = premise.broken() && !replacing ? Result::Changed : Result::NotStored;
        return out;
    }
    out.result = Result::Updated;
    if (!whole)
        return out;

    // Back to the written row itself, by table and ID: numbers can repeat, and a
    // question from outside the visit's chapter (a search hit, a saved session) is not
    // in the reloaded chapter at all; then the set it was shown in stays.
    if (request.after == SetAfterUpdate::ChapterReloaded) {
        data::RecordSet chapter = db.select(data::statements::chapterOrAll(m_scope.chapter()));
        if (chapter.table() == table) {
            chapter.moveFirst();
            while (!chapter.atEnd() && chapter.field(QStringLiteral("ID")) != id)
                chapter.moveNext();
            if (!chapter.atEnd()) {
                out.row = chapter.position();
                m_set.take(std::move(chapter));
                out.reloaded = true;
            }
        }
    }
    out.look = m_shown.updated();
    return out;
}

} // namespace study

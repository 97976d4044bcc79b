/*
 * Reads the study window's question rows for the printouts. openSetJob checks the study window,
 * reads the texts and opens the print dialog, in that order, and bundles the surface, the window
 * and a QuestionWalk into a SetJob. Printouts call next until it returns false and number each
 * item through writeItemNumber. Those that return to the first question finish with
 * showFirstQuestion.
 */
#include "printing/question_walk.h"

#include "data/values.h"
#include "platform/controls.h"
#include "platform/printing.h"
#include "platform/registry.h"
#include "platform/write_notice.h"
#include "study/frm_main.h"

namespace printing {

QString answerLetter(const QString &answer)
{
    // Exact match ignoring case: "b" gives "B", while " b" or "AB" gives empty.
    for (const char *letter : {"A", "B", "C", "D"})
        if (answer.compare(QLatin1String(letter), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(letter);
    return {};
}

QString answerText(const PrintedQuestion &q)
{
    const QString letter = answerLetter(q.answer);
    if (letter == QLatin1String("A"))
        return q.a;
    if (letter == QLatin1String("B"))
        return q.b;
    if (letter == QLatin1String("C"))
        return q.c;
    if (letter == QLatin1String("D"))
        return q.d;
    return {};
}

QuestionWalk::QuestionWalk(frmMain &study) : m_study(study), m_rows(study.rs)
{
    // Starts at the first row, whatever row the study window's set stands on.
    m_rows.moveFirst();
}

QuestionWalk::QuestionWalk(frmMain &study, data::RecordSet rows) : m_study(study), m_rows(std::move(rows)) {}

bool QuestionWalk::holdTexts(const QString &what)
{
    const bool read = m_rows.holdOnDemandColumns(); // before lastError() is read
    return platform::wasRead(read, what, m_rows.lastError());
}

bool QuestionWalk::next(PrintedQuestion &q)
{
    if (!m_rows.hasCurrentRow())
        return false;
    // The columns the study window shows in these fields.
    q.question = m_rows.field(QStringLiteral("Question"));
    q.a = m_rows.field(QStringLiteral("A"));
    q.b = m_rows.field(QStringLiteral("B"));
    q.c = m_rows.field(QStringLiteral("C"));
    q.d = m_rows.field(QStringLiteral("D"));
    q.answer = m_rows.field(QStringLiteral("Answer"));
    q.notes = m_rows.field(QStringLiteral("Memo"));
    q.chapter = m_rows.field(QStringLiteral("Chapter"));
    q.qnum = m_rows.field(QStringLiteral("QNUM"));
    q.picture = m_rows.field(QStringLiteral("Picture"));
    q.snoop = m_rows.field(QStringLiteral("Snoop"));
    ++m_number;
    // Progress is shown before moveNext, so it reads the QNUM of the row just given, not of the
    // next one.
    showProgress();
    m_rows.moveNext();
    return true;
}

bool QuestionWalk::nextAnswer(QString &answer)
{
    // Unlike next, this leaves the progress bar as it is.
    if (!m_rows.hasCurrentRow())
        return false;
    answer = m_rows.field(QStringLiteral("Answer"));
    ++m_number;
    m_rows.moveNext();
    return true;
}

void QuestionWalk::showProgress()
{
    // The bar repaints itself at once where its drawn length changes; a
    // repaint for every question would wait on the display for each of them.
    if (auto *progress = m_study.ctl<platform::ProgressBar>(u"ProgressBar1"))
        progress->setRawValue(data::toInt32(data::val(m_rows.field(QStringLiteral("QNUM")))));
}

void QuestionWalk::showFirstQuestion()
{
    if (isEmpty() || m_study.setMayNotMove())
        return;
    m_study.showFirstQuestion(false);
}

void SetJob::writeItemNumber()
{
    study.numberPrintedItem(data::format0(walk.number()));
}

std::function<void(int)> SetJob::pageField()
{
    // The function holds this job, so it may only be called while the job lives, as it is by a
    // frame made inside the job's printout.
    return [this](int page) { study.setText(u"txtP", data::format0(page)); };
}

std::unique_ptr<SetJob> openSetJob(AfterPrint after, Reads reads)
{
    frmMain &study = platform::form<frmMain>();
    // The editing refusal is checked only when the printout will move the study window to its
    // first question.
    if (after == AfterPrint::FirstQuestion &&
        study.refusedWhileEditing(QStringLiteral("Nothing was printed")))
        return nullptr;
    QuestionWalk walk(study);
    // Texts are held before the dialog opens, so a refused read ends the printout before the
    // student chooses a printer.
    if (reads == Reads::Texts && !walk.holdTexts())
        return nullptr;
    std::unique_ptr<platform::PageSurface> surface = platform::printing().open();
    if (!surface)
        return nullptr;
    return std::unique_ptr<SetJob>(new SetJob{std::move(surface), study, std::move(walk)});
}

QList<BlockPart> questionBlock(const QString &number, const PrintedQuestion &q)
{
    // Example: number "3" and question "Why?" give "3) Why?", a blank line, the four lettered
    // options, and one blank line after D.
    return {
        {.text = number + QStringLiteral(") ") + q.question, .linesAfter = 1},
        {.text = QStringLiteral("A) ") + q.a},
        {.text = QStringLiteral("B) ") + q.b},
        {.text = QStringLiteral("C) ") + q.c},
        {.text = QStringLiteral("D) ") + q.d, .linesAfter = 1},
    };
}

} // namespace printing

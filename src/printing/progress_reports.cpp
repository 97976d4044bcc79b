// The printed progress reports of the last test: the results report and the
// list of wrongly answered questions, both started from the table of contents.

#include "contents/frm_contents.h"
#include "contents/statistics.h"
#include "data/settings_row.h"
#include "data/values.h"
#include "platform/printing.h"
#include "platform/registry.h"
#include "platform/write_notice.h"
#include "printing/page_frame.h"
#include "printing/question_walk.h"
#include "printing/report_figures.h"
#include "printing/study_set.h"
#include "study/frm_main.h"

#include <QCheckBox>

#include <optional>

namespace {

enum class Report { Results, WrongAnswers };

const QColor kRed(0xFF, 0x00, 0x00);
const QColor kDarkGrey(0x33, 0x33, 0x33);
constexpr int kSummaryTop = 150;
constexpr int kSummarySize = 12;

QString countersKey(const frmMain &study)
{
    const study::Counters &counters = study.m_visit.answers().counters();
    return printing::countersKey(counters.answered, counters.right, counters.wrong);
}

// The stored last test, read from the bank; nothing when the bank refused it (told).
std::optional<data::RecordSet> storedLastTest(frmMain &study)
{
    data::RecordSet row = data::selectSettings(study.QVR1D);
    if (!platform::wasRead(study.QVR1D.lastError().isEmpty(), QStringLiteral("The last test"),
                           study.QVR1D.lastError()))
        return std::nullopt;
    return row;
}

// The results report's last page, from the stored last test; nothing when the
// bank would not give its figures (a notice says so).
std::optional<QString> resultsPage(frmMain &study, const data::RecordSet &row)
{
    printing::LastTest last;
    last.chapter = row.field(QStringLiteral("Chapter"));
    last.date = row.field(QStringLiteral("Date1"));
    last.time = row.field(QStringLiteral("Time1"));
    last.duration = row.field(QStringLiteral("balloon"));
    last.correct = row.field(QStringLiteral("Correct"));
    last.incorrect = row.field(QStringLiteral("Incorrect"));
    last.score = row.field(QStringLiteral("Score"));
    last.count = row.field(QStringLiteral("Count"));
    // Counted in the bank for the chapter the summary names: the study window's
    // set may be any selection, and the statistics may cover another chapter.
    const qint64 total = printing::questionCount(study.QVR1D, last.chapter);
    const qint64 wrong =
        study.QVR1D.lastError().isEmpty() ? printing::wrongAnswerCount(study.QVR1D, last.chapter) : 0;
    if (!platform::wasRead(study.QVR1D.lastError().isEmpty(),
                           QStringLiteral("The question counts of the results report"),
                           study.QVR1D.lastError()))
        return std::nullopt;
    return printing::resultsSummary(last, total, data::format0(wrong), study.m_visit.scope().bankCountText());
}

// The wrong-answers report's last page: the statistics of the chapter listed,
// taken from the bank now and agreeing with the list printed above them.
std::optional<QString> statisticsPage(frmMain &study, const QString &chapter, qint64 listed)
{
    contents::Statistics s = contents::readStatistics(study.QVR1D, chapter);
    if (!platform::wasRead(s.error.isEmpty(), QStringLiteral("The statistics of ") + chapter, s.error))
        return std::nullopt;
    const qint64 rightly = s.counts.answered - s.counts.wrong;
    s.counts.wrong = listed;
    s.counts.answered = listed + rightly;
    return contents::statisticsText(data::isAll(chapter) ? QStringLiteral("All") : chapter, s);
}

void printReport(frmMain &study, Report report)
{
    frmContents &contents = platform::form<frmContents>();
    // Everything the report reads is read before anything changes: a bank that
    // refuses a read ends the report with a notice, and the study window keeps its set.
    const QString what = QStringLiteral("The wrongly answered questions");
    data::RecordSet wrong =
        study.QVR1D.select(printing::wrongAnswersStatement(study.m_visit.scope().chapter()));
    if (!platform::wasRead(study.QVR1D.lastError().isEmpty(), what, study.QVR1D.lastError()))
        return;
    printing::QuestionWalk walk(study, wrong);
    if (!walk.holdTexts(what))
        return;
    std::optional<data::RecordSet> lastTest;
    if (report == Report::Results && !(lastTest = storedLastTest(study)))
        return;
    const std::optional<QString> lastPage =
        report == Report::Results
            ? resultsPage(study, *lastTest)
            : statisticsPage(study, study.m_visit.scope().chapter(), wrong.recordCount());
    if (!lastPage)
        return;
    // A window whose visit has answers of its own keeps its counters (Exit stores
    // that visit). Any other goes on from the stored last test, as Resume does,
    // where there is a question to go on with, and leaving it with nothing
    // answered keeps the stored last test as it is.
    const bool visitOfItsOwn =
        study.m_visit.answers().hasResult() && !printing::countersAsReportLeftThem(study, countersKey(study));
    if (printing::takeSet(study, wrong) && !visitOfItsOwn) {
        if (lastTest && study.rs.recordCount() > 0) {
            study.m_visit.answers().takeLastTest(
                lastTest->field(QStringLiteral("Correct")), lastTest->field(QStringLiteral("Incorrect")),
                lastTest->field(QStringLiteral("Score")), lastTest->field(QStringLiteral("Count")));
            study.showCounters();
            study.m_visit.scope().takeLastTest(lastTest->field(QStringLiteral("Chapter")),
                                               lastTest->field(QStringLiteral("Total")));
            study.showScope();
        }
        study.setProperty(printing::kCountersOfReport, countersKey(study));
    }

    std::unique_ptr<platform::PageSurface> surface = platform::printing().open();
    if (!surface)
        return;
    const bool list = report == Report::WrongAnswers || contents.ctl<QCheckBox>(u"chkQuestions")->isChecked();

    QString title;
    printing::PageFrame frame(
        *surface, {.typeface = QString(), .bodySize = 10, .titleColor = kRed, .textColor = kDarkGrey},
        {.title = [&title] { return title; },
         .pageBegun = [&study](int page) { study.setText(u"txtP", data::format0(page)); }});
    if (list) {
        printing::PrintedQuestion q;
        while (walk.next(q)) {
            study.answerPrintedItem(printing::answerText(q));
            study.numberPrintedItem(data::format0(walk.number()));
            title = q.chapter;
            QList<printing::BlockPart> block;
            for (const printing::BlockLine &line : printing::wrongAnswerLines(
                     {study.m_visit.scope().itemNumber(), q.question, q.a, q.b, q.c, q.d, q.snoop, q.answer,
                      study.m_visit.scope().itemAnswer(), q.notes}))
                block.append({.text = line.text, .linesAfter = line.extraLines});
            frame.printItem(block);
        }
    }

    title = QStringLiteral("Report For User: ") + contents.text(u"txtUser");
    frame.beginNextPage();
    platform::PageSurface &page = *surface;
    page.setTextSize(kSummarySize);
    page.setColor(Qt::black);
    page.drawText(*lastPage, printing::kFrameLeft, kSummaryTop, page.pageWidth() - printing::kFrameLeft);
    if (list)
        printing::showFirstQuestion(study);
}

} // namespace

void frmMain::cmdReport_Action()
{
    printReport(*this, Report::Results);
}

void frmMain::cmdReport2_Action()
{
    printReport(*this, Report::WrongAnswers);
}

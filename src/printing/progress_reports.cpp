// The printed progress reports of the last test: the results report and the
// list of wrongly answered questions, both started from the table of contents.

#include "contents/frm_contents.h"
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

// The results report's last page, from the last test the table of contents
// shows; nothing when the bank would not give its figures (a notice says so).
std::optional<QString> resultsPage(frmMain &study, frmContents &contents)
{
    printing::LastTest last;
    last.chapter = contents.text(u"txtChapterLook");
    last.date = contents.text(u"txtDate");
    last.time = contents.text(u"txtTime2");
    last.duration = contents.text(u"txtTime");
    last.correct = contents.text(u"txtCorrect");
    last.incorrect = contents.text(u"txtIncorrect");
    last.score = contents.text(u"txtScore");
    last.count = contents.text(u"txtCount");
    // Counted in the bank for the chapter the summary names: the study window's
    // set may be any selection, and the statistics may cover another chapter.
    const qint64 total = printing::questionCount(study.QVR1D, last.chapter);
    const qint64 wrong =
        study.QVR1D.lastError().isEmpty() ? printing::wrongAnswerCount(study.QVR1D, last.chapter) : 0;
    if (!platform::wasRead(study.QVR1D.lastError().isEmpty(),
                           QStringLiteral("The question counts of the results report"),
                           study.QVR1D.lastError()))
        return std::nullopt;
    return printing::resultsSummary(last, total, data::format0(wrong), study.text(u"txtSqlCall"));
}

void printReport(frmMain &study, Report report)
{
    frmContents &contents = platform::form<frmContents>();
    // Everything the report reads is read before anything changes: a bank that
    // refuses a read ends the report with a notice, and the study window keeps its set.
    const QString what = QStringLiteral("The wrongly answered questions");
    data::RecordSet wrong = study.QVR1D.select(printing::wrongAnswersStatement(study.text(u"txtK")));
    if (!platform::wasRead(study.QVR1D.lastError().isEmpty(), what, study.QVR1D.lastError()))
        return;
    printing::QuestionWalk walk(study, wrong);
    if (!walk.holdTexts(what))
        return;
    const std::optional<QString> lastPage =
        report == Report::Results ? resultsPage(study, contents) : contents.text(u"staCount");
    if (!lastPage)
        return;
    printing::takeSet(study, wrong);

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
            study.setText(u"txtSnoop2", printing::answerText(q));
            study.setText(u"txtN", data::format0(walk.number()));
            title = q.chapter;
            QList<printing::BlockPart> block;
            for (const printing::BlockLine &line :
                 printing::wrongAnswerLines({study.text(u"txtN"), q.question, q.a, q.b, q.c, q.d, q.snoop,
                                             q.answer, study.text(u"txtSnoop2"), q.notes}))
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

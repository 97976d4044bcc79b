// The study window's own printouts of a chapter: as lines, with notes under a
// page frame from the question on screen, and as one text printed in blocks.

#include "data/statements.h"
#include "data/values.h"
#include "platform/printing.h"
#include "platform/services.h"
#include "platform/write_notice.h"
#include "printing/page_frame.h"
#include "printing/question_walk.h"
#include "printing/study_set.h"
#include "study/frm_main.h"

#include <optional>

namespace {

const QChar kReturn(13);
constexpr int kLineSize = 10;
constexpr int kBlockHeight = 540;

bool refuseAllChapters(frmMain &study)
{
    if (!data::isAll(study.m_visit.scope().chapter()))
        return false;
    platform::dialogs().notice(QStringLiteral("Tessarine Recommends That You Print One Chapter At A Time"));
    return true;
}

// The chapter's whole set, selected through the window's own connection,
// becomes its set (also when the dialog is then cancelled); walk is the walk over
// it, its texts read. Null when the study window stands on all chapters, the bank
// would not give the chapter or its texts (a notice says so; the window keeps its
// set) or the dialog is cancelled.
std::unique_ptr<platform::PageSurface> startChapter(frmMain &study,
                                                    std::optional<printing::QuestionWalk> &walk)
{
    if (refuseAllChapters(study))
        return nullptr;
    const QString what = QStringLiteral("The chapter's questions");
    data::RecordSet chapter =
        study.QVR1D.select(data::statements::chapterSet(study.m_visit.scope().chapter()));
    if (!platform::wasRead(study.QVR1D.lastError().isEmpty(), what, study.QVR1D.lastError()))
        return nullptr;
    walk.emplace(study, chapter);
    if (!walk->holdTexts(what))
        return nullptr;
    printing::takeSet(study, chapter);
    return platform::printing().open();
}

QList<printing::BlockPart> questionBlock(const frmMain &study, const printing::PrintedQuestion &q)
{
    return {
        {.text = study.m_visit.scope().itemNumber() + QStringLiteral(") ") + q.question, .linesAfter = 1},
        {.text = QStringLiteral("A) ") + q.a},
        {.text = QStringLiteral("B) ") + q.b},
        {.text = QStringLiteral("C) ") + q.c},
        {.text = QStringLiteral("D) ") + q.d, .linesAfter = 1},
    };
}

} // namespace

void frmMain::cmdPrint2_Action()
{
    std::optional<printing::QuestionWalk> walk;
    std::unique_ptr<platform::PageSurface> surface = startChapter(*this, walk);
    if (!surface)
        return;
    // Lines in the surface's own typeface and colour, without a frame.
    printing::PageFrame frame(*surface, {.typeface = QString(), .bodySize = kLineSize},
                              {.reserveLines = 5, .header = false});
    printing::PrintedQuestion q;
    while (walk->next(q)) {
        numberPrintedItem(data::format0(walk->number()));
        frame.printItem(questionBlock(*this, q));
    }
    printing::showFirstQuestion(*this);
}

void frmMain::PushButton2_Action()
{
    if (refuseAllChapters(*this))
        return;
    // From the question on screen to the end of the set, numbered from 1.
    printing::QuestionWalk walk(*this, rs);
    if (!walk.holdTexts())
        return;
    std::unique_ptr<platform::PageSurface> surface = platform::printing().open();
    if (!surface)
        return;
    QString title;
    printing::PageFrame frame(*surface,
                              {.typeface = QString(),
                               .bodySize = kLineSize,
                               .titleColor = QColor(255, 0, 0),
                               .textColor = QColor(51, 51, 51)},
                              {.title = [&title] { return title; },
                               .pageBegun = [this](int page) { setText(u"txtP", data::format0(page)); }});
    printing::PrintedQuestion q;
    while (walk.next(q)) {
        numberPrintedItem(data::format0(walk.number()));
        title = q.chapter;
        QList<printing::BlockPart> block = questionBlock(*this, q);
        block.append({.text = QStringLiteral("Notes) ") + q.notes, .linesAfter = 1});
        frame.printItem(block);
    }
    printing::showFirstQuestion(*this);
}

void frmMain::cmdPrint_Action()
{
    std::optional<printing::QuestionWalk> walk;
    std::unique_ptr<platform::PageSurface> surface = startChapter(*this, walk);
    if (!surface)
        return;
    const QString cr(kReturn);
    QString collected;
    printing::PrintedQuestion q;
    while (walk->next(q)) {
        numberPrintedItem(data::format0(walk->number()));
        collected += m_visit.scope().itemNumber() + QStringLiteral(") ") + q.question + cr + cr +
                     QStringLiteral("A) ") + q.a + cr + QStringLiteral("B) ") + q.b + cr +
                     QStringLiteral("C) ") + q.c + cr + QStringLiteral("D) ") + q.d + cr + cr;
    }
    // The blank lines after the last question would only make an empty last page.
    while (collected.endsWith(kReturn))
        collected.chop(1);
    if (!collected.isEmpty()) {
        surface->setTextSize(kLineSize);
        printing::BlockPrinter blocks(*surface, collected, printing::kWrapWidth);
        // A page shorter than the block (landscape) takes a shorter block.
        const int height = qMin(kBlockHeight, surface->pageHeight() - printing::kBodyTop);
        // A block holds at least one line, so a line taller than a block cannot stall the printout.
        while (
            blocks.printNext(printing::kFrameLeft, printing::kBodyTop, qMax(height, blocks.nextLineHeight())))
            surface->nextPage();
    }
    printing::showFirstQuestion(*this);
}

#include "platform/services.h"
#include "platform/type_size.h"
#include "printing/frm_build.h"
#include "printing/question_walk.h"

namespace {

constexpr int kCardLeft = 150;
constexpr int kFirstCardTop = 75;
constexpr int kCardStep = 175;
constexpr int kCardWidth = 288;
constexpr int kCardsPerPage = 4;

enum class Side { Front, Back };

// Draws a card's text in its slot. A text taller than the slot is set smaller,
// a point at a time down to the smallest readable size, and what still does
// not fit is cut at a line boundary, so no card runs into the next.
void drawCard(platform::PageSurface &surface, const QString &text, int top)
{
    const int room = qMin(kCardStep, surface.pageHeight() - top);
    platform::TextLines lines = surface.layOut(text, kCardWidth);
    while (lines.height() > room && surface.textSize() > platform::kMinTypeSize) {
        surface.setTextSize(surface.textSize() - 1);
        lines = surface.layOut(text, kCardWidth);
    }
    printing::BlockPrinter(surface, lines).printNext(kCardLeft, top, room);
}

void printCards(frmBuild &w, Side side)
{
    const std::unique_ptr<printing::SetJob> job = printing::openSetJob(printing::AfterPrint::FirstQuestion);
    if (!job)
        return;
    platform::PageSurface *surface = job->surface.get();
    printing::PrintedQuestion q;
    int slot = 1;
    while (job->walk.next(q)) {
        const printing::PrintLook look = w.printLook();
        surface->setTypeface(look.typeface);
        surface->setTextSize(look.bodySize);
        surface->setColor(look.textColor);
        // A back whose answer names no option stays empty.
        drawCard(*surface, side == Side::Front ? q.question : printing::answerText(q),
                 kFirstCardTop + (slot - 1) * kCardStep);
        if (slot == kCardsPerPage) {
            surface->nextPage();
            slot = 1;
        } else {
            ++slot;
        }
    }
    job->walk.showFirstQuestion();
}

} // namespace

void frmBuild::cmdFlash1_Action()
{
    printCards(*this, Side::Front);
}

void frmBuild::cmdFlash2_Action()
{
    printCards(*this, Side::Back);
}

void frmBuild::cmdRead_Action()
{
    if (text(u"cmdRead") == QLatin1String("Help")) {
        for (const char *sentence : {
                 "When making flashcards it is important that you know that the software does not "
                 "automatically format the paper for you.  Its simply reads your questions and converts them "
                 "to flashcards in the same order they are displayed.",
                 "So. it is important that you follow these directions. First, print side one of the flash "
                 "cards. Remove the paper from the printer and take the first sheet on top and lay it on a "
                 "table.",
                 " Place the next sheet in the stack on top of the sheet on the table.  Repeat this until "
                 "all "
                 "the sheets are on the table.",
                 "The paper should now placed back into the print in the correct orientation.",
                 "Print side two.  You paper should be in the correct order.",
             })
            platform::speech().speak(QString::fromLatin1(sentence), false);
        setText(u"cmdRead", QStringLiteral("Stop"));
    } else if (text(u"cmdRead") == QLatin1String("Stop")) {
        platform::speech().speak(QStringLiteral(" "), true);
        setText(u"cmdRead", QStringLiteral("Help"));
    }
}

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
const QString kCut = QStringLiteral("\u2026");

enum class Side { Front, Back };

// Draws a card's text in its slot. A text taller than the slot is set smaller,
// a point at a time down to the smallest readable size; what still does not
// fit is cut at a line boundary and ends with "…", so no card runs into the
// next and the student sees that the card goes on in the program.
void drawCard(platform::PageSurface &surface, const QString &text, int top, int bottom)
{
    const int room = qMin(kCardStep, bottom - top);
    platform::TextLines lines = surface.layOut(text, kCardWidth);
    while (lines.height() > room && surface.textSize() > platform::kMinTypeSize) {
        surface.setTextSize(surface.textSize() - 1);
        lines = surface.layOut(text, kCardWidth);
    }
    if (lines.height() > room) {
        int fit = 0;
        while (fit < lines.count() && lines.heightOf(0, fit + 1) <= room)
            ++fit;
        // The lines that fit, broken where they broke; then shortened until the mark fits too.
        QString cut = lines.text(0, fit);
        for (;;) {
            while (cut.endsWith(QLatin1Char(' ')))
                cut.chop(1);
            lines = surface.layOut(cut + kCut, kCardWidth);
            if (lines.height() <= room || cut.isEmpty())
                break;
            // Off with the last word of the last line, or with its last character when it is one word.
            const qsizetype blank = cut.lastIndexOf(QLatin1Char(' '));
            if (blank > 0 && blank > cut.lastIndexOf(QLatin1Char('\n')))
                cut.truncate(blank);
            else
                cut.chop(cut.size() >= 2 && cut.back().isLowSurrogate() ? 2 : 1);
        }
    }
    printing::BlockPrinter(surface, lines).printNext(kCardLeft, top, room);
}

// The slots a page holds: those with at least half a slot on the page (all
// four on Letter and A4 upright, three on a landscape page).
int cardsPerPage(int pageHeight)
{
    int cards = 1;
    while (cards < kCardsPerPage && kFirstCardTop + cards * kCardStep + kCardStep / 2 <= pageHeight)
        ++cards;
    return cards;
}

void printCards(frmBuild &w, Side side)
{
    const std::unique_ptr<printing::SetJob> job = printing::openSetJob(printing::AfterPrint::FirstQuestion);
    if (!job)
        return;
    platform::PageSurface *surface = job->surface.get();
    const int perPage = cardsPerPage(surface->pageHeight());
    printing::PrintedQuestion q;
    int slot = 1;
    while (job->walk.next(q)) {
        const printing::PrintLook look = w.printLook();
        surface->setTypeface(look.typeface);
        surface->setTextSize(look.bodySize);
        surface->setColor(look.textColor);
        // A back whose answer names no option stays empty.
        drawCard(*surface, side == Side::Front ? q.question : printing::answerText(q),
                 kFirstCardTop + (slot - 1) * kCardStep, surface->pageHeight());
        if (slot == perPage) {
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
    if (m_help.press()) {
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
    } else {
        platform::speech().speak(QStringLiteral(" "), true);
    }
    setText(u"cmdRead", m_help.caption());
}

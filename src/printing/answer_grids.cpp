#include "data/values.h"
#include "printing/frm_build.h"
#include "printing/question_walk.h"

#include <QtMath>

namespace {

enum class Grid { Key, Sheet, Correction };

constexpr int kLinesPerColumn = 25;
constexpr int kGridSize = 10;

QString gridLine(Grid grid, int number, const QString &answer)
{
    const QString prefix = data::format0(number) + QStringLiteral(")  ");
    if (grid == Grid::Sheet)
        return prefix + QStringLiteral("A   B   C   D");
    const QString letter = printing::answerLetter(answer);
    if (grid == Grid::Key)
        // A row without a letter A to D shows that it has none.
        return prefix + (letter.isEmpty() ? QStringLiteral("?") : letter);
    QString sheet = QStringLiteral("A   B   C   D");
    if (!letter.isEmpty())
        sheet[(letter.at(0).unicode() - 'A') * 4] = QLatin1Char('X');
    return prefix + sheet;
}

// The answer key, the answer sheet and the correction key: one short line per
// question, 25 to a column (fewer where the page is shorter), as many columns
// as the page width takes.
void printGrid(frmBuild &w, Grid grid, int left)
{
    const std::unique_ptr<printing::SetJob> job =
        printing::openSetJob(printing::AfterPrint::SameQuestion, printing::Reads::AnswersOnly);
    if (!job)
        return;
    platform::PageSurface *surface = job->surface.get();
    printing::PrintLook look = w.printLook();
    // The correction key names no typeface: all of it is in the default face.
    if (grid == Grid::Correction)
        look.typeface.clear();
    look.bodySize = kGridSize;
    printing::PageFrame frame(*surface, look,
                              {.left = left,
                               .pageNumberInTitleColor = true,
                               .title = [&w] { return w.title(); },
                               .pageBegun = [&w](int page) { w.setText(u"txtP", data::format0(page)); }});
    frame.beginFirstPage();
    frame.useBody();
    const int columnWidth = qFloor(surface->pageWidth() / 4.0);
    const int line = surface->lineHeight();
    const int step = 2 * line;
    // Columns start below the title, however many lines it wrapped to.
    int x = left;
    int y = frame.bodyTop();
    int lines = 0;

    QString answer;
    while (job->walk.nextAnswer(answer)) {
        frame.useBody();
        surface->drawText(gridLine(grid, job->walk.number(), answer), x, y);
        y += step;
        // A column ends after its 25th line, or earlier where the next line
        // would reach the footer of a short page.
        if (++lines >= kLinesPerColumn || y + line > frame.bodyBottom()) {
            x += columnWidth;
            lines = 0;
            if (x > surface->pageWidth() - 4) {
                frame.beginNextPage();
                x = left;
            }
            y = frame.bodyTop();
        }
    }
}

} // namespace

void frmBuild::cmdAnswers_Action()
{
    printGrid(*this, Grid::Key, 40);
}

void frmBuild::cmdAnswerSheet_Action()
{
    printGrid(*this, Grid::Sheet, 30);
}

void frmBuild::cmdCorrection_Action()
{
    printGrid(*this, Grid::Correction, 30);
}

#include "look/media_files.h"
#include "printing/frm_build.h"
#include "printing/question_walk.h"
#include "study/frm_main.h"

// The test with pictures: per question its number and text, the four options
// and, below them, its picture. Later pages carry the chapter of the question
// that opens them as title.
void frmBuild::cmdPrintPictures_Action()
{
    const std::unique_ptr<printing::SetJob> job = printing::openSetJob(printing::AfterPrint::FirstQuestion);
    if (!job)
        return;
    printing::PrintedQuestion q;
    bool firstPage = true;
    printing::PageFrame frame(*job->surface, printLook(),
                              {.reserveLines = -1,
                               .title =
                                   [&] {
                                       const QString title = firstPage ? this->title() : q.chapter;
                                       firstPage = false;
                                       return title;
                                   },
                               .pageBegun = job->pageField()});
    while (job->walk.next(q)) {
        job->writeItemNumber();
        QList<printing::BlockPart> block = printing::questionBlock(job->study.text(u"txtN"), q);
        // A missing or unreadable picture leaves the item without one.
        if (!q.picture.isEmpty())
            if (const auto picture =
                    look::readPicture(look::mediaFile(QStringLiteral("Pictures"), q.picture)))
                block.append({.picture = *picture, .linesAfter = 3});
        frame.printItem(block);
    }
    job->walk.showFirstQuestion();
}

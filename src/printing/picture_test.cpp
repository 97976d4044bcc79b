#include "look/media_files.h"
#include "platform/services.h"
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
    QStringList missing;
    while (job->walk.next(q)) {
        job->writeItemNumber();
        QList<printing::BlockPart> block =
            printing::questionBlock(job->study.m_visit.scope().itemNumber(), q);
        // A missing or unreadable picture leaves the item without one; the
        // printout names it once at its end.
        if (!q.picture.isEmpty()) {
            if (const auto picture =
                    look::readPicture(look::mediaFile(QStringLiteral("Pictures"), q.picture)))
                block.append({.picture = *picture, .linesAfter = 3});
            else if (!missing.contains(q.picture))
                missing.append(q.picture);
        }
        frame.printItem(block);
    }
    job->walk.showFirstQuestion();
    job->surface.reset(); // the job is sent before the student is told what it lacks
    if (missing.size() == 1)
        platform::dialogs().notice(
            QStringLiteral("The picture \"%1\" was not printed: it is not in the Pictures "
                           "folder or is not a picture.")
                .arg(missing.first()));
    else if (!missing.isEmpty())
        platform::dialogs().notice(QStringLiteral("The pictures \"%1\" were not printed: they are not in the "
                                                  "Pictures folder or are not pictures.")
                                       .arg(missing.join(QStringLiteral("\", \""))));
}

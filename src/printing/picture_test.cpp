#include "data/values.h"
#include "look/media_files.h"
#include "platform/printing.h"
#include "platform/registry.h"
#include "printing/frm_build.h"
#include "printing/question_walk.h"
#include "study/frm_main.h"

// The test with pictures: per question its number and text, the four options
// and, below them, its picture. Later pages carry the chapter of the question
// that opens them as title.
void frmBuild::cmdPrintPictures_Action()
{
    std::unique_ptr<platform::PageSurface> surface = platform::printing().open();
    if (!surface)
        return;
    frmMain &study = platform::form<frmMain>();
    printing::QuestionWalk walk(study);
    printing::PrintedQuestion q;
    bool firstPage = true;
    printing::PageFrame frame(
        *surface, printLook(),
        {.reserveLines = -1,
         .title =
             [&] {
                 const QString title = firstPage ? this->title() : q.chapter;
                 firstPage = false;
                 return title;
             },
         .pageBegun = [&study](int page) { study.setText(u"txtP", data::format0(page)); }});
    while (walk.next(q)) {
        study.setText(u"txtN", data::format0(walk.number()));
        QList<printing::BlockPart> block{
            {.text = study.text(u"txtN") + QStringLiteral(") ") + q.question, .linesAfter = 1},
            {.text = QStringLiteral("A) ") + q.a},
            {.text = QStringLiteral("B) ") + q.b},
            {.text = QStringLiteral("C) ") + q.c},
            {.text = QStringLiteral("D) ") + q.d, .linesAfter = 1},
        };
        // A missing or unreadable picture leaves the item without one.
        if (!q.picture.isEmpty())
            if (const auto picture =
                    look::readPicture(look::mediaFile(QStringLiteral("Pictures"), q.picture)))
                block.append(
                    {.picture = *picture, .pictureSize = frame.fitPicture(picture->size()), .linesAfter = 3});
        frame.printItem(block);
    }
    walk.showFirstQuestion();
}

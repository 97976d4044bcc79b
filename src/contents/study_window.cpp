#include "contents/study_window.h"

#include "platform/registry.h"
#include "study/frm_main.h"

namespace contents {

namespace {
std::function<platform::Form &()> g_create;
std::function<platform::Form *()> g_existing;
} // namespace

platform::Form &studyWindow()
{
    if (g_create)
        return g_create();
    return platform::form<frmMain>();
}

platform::Form *existingStudyWindow()
{
    if (g_existing)
        return g_existing();
    return platform::existing<frmMain>();
}

void setStudyWindowAccess(std::function<platform::Form &()> create,
                          std::function<platform::Form *()> existing)
{
    g_create = std::move(create);
    g_existing = std::move(existing);
}

void tellStudyWindow(ChapterChange change, const QString &source, const QString &destination)
{
    auto *study = qobject_cast<frmMain *>(existingStudyWindow());
    if (!study)
        return;
    const frmMain::ChapterChange kind = change == ChapterChange::Renamed  ? frmMain::ChapterChange::Renamed
                                        : change == ChapterChange::Merged ? frmMain::ChapterChange::Merged
                                                                          : frmMain::ChapterChange::Deleted;
    study->followChapterChange(kind, source, destination);
}

} // namespace contents

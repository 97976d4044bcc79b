#include "contents/study_window.h"

#include "platform/registry.h"
#include "study/frm_main.h"

namespace contents {

namespace {
std::function<platform::Form &()> g_create;
std::function<platform::Form *()> g_existing;
std::function<void(platform::Form &, study::Request)> g_ask;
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

bool exitOffered(const platform::Form &study)
{
    const auto *window = qobject_cast<const frmMain *>(&study);
    return !window || window->m_visit.shown().buttons().exitOn;
}

void askStudyWindow(platform::Form &window, study::Request request)
{
    if (g_ask)
        g_ask(window, request);
    else if (auto *study = qobject_cast<frmMain *>(&window))
        study->perform(request);
}

void setStudyWindowAccess(std::function<platform::Form &()> create,
                          std::function<platform::Form *()> existing,
                          std::function<void(platform::Form &, study::Request)> ask)
{
    g_create = std::move(create);
    g_existing = std::move(existing);
    g_ask = std::move(ask);
}

void tellStudyWindow(ChapterChange change, const QString &source, const QString &destination)
{
    auto *study = qobject_cast<frmMain *>(existingStudyWindow());
    if (!study)
        return;
    study->followChapterChange(change, source, destination);
}

} // namespace contents

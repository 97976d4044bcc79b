#include "speller/file_change_watch.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>

namespace {

constexpr uint32_t kFileEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVE_SELF | IN_DELETE_SELF;
constexpr uint32_t kFolderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;

} // namespace

FileChangeWatch::~FileChangeWatch()
{
    close();
}

void FileChangeWatch::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = m_fileWatch = m_folderWatch = -1;
}

void FileChangeWatch::watch(const QByteArray &path)
{
    close();
    m_path = path;
    const qsizetype slash = path.lastIndexOf('/');
    m_name = path.mid(slash + 1);
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0)
        return;
    const QByteArray folder = slash > 0 ? path.left(slash) : QByteArray(slash == 0 ? "/" : ".");
    m_folderWatch = inotify_add_watch(m_fd, folder.constData(), kFolderEvents);
    m_fileWatch = inotify_add_watch(m_fd, path.constData(), kFileEvents); // -1 while there is no file
    if (m_folderWatch < 0)
        close();
}

bool FileChangeWatch::mayHaveChanged(const QByteArray &path)
{
    if (path != m_path || m_fd < 0) {
        watch(path);
        return true;
    }
    alignas(inotify_event) char buffer[4096];
    bool changed = false;
    ssize_t n;
    while ((n = read(m_fd, buffer, sizeof buffer)) > 0) {
        for (ssize_t at = 0; at < n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            const bool ours = event->wd == m_fileWatch || (event->mask & IN_Q_OVERFLOW) ||
                              (event->wd == m_folderWatch && event->len > 0 &&
                               std::strcmp(event->name, m_name.constData()) == 0);
            changed = changed || ours;
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    // A file made or put in place since is watched from now on.
    if (changed)
        m_fileWatch = inotify_add_watch(m_fd, path.constData(), kFileEvents);
    return changed;
}

#else

FileChangeWatch::~FileChangeWatch() = default;

void FileChangeWatch::watch(const QByteArray &path)
{
    m_path = path;
}

void FileChangeWatch::close() {}

bool FileChangeWatch::mayHaveChanged(const QByteArray &)
{
    return true;
}

#endif

#pragma once

#include <QByteArray>

// Tells whether a file may have changed since the last question, without
// asking the file system each time where the kernel reports changes (inotify):
// the report of a change is queued by the writer's own call, so a question
// asked after the write returned sees it. Elsewhere every question says "maybe".
class FileChangeWatch
{
public:
    FileChangeWatch() = default;
    ~FileChangeWatch();
    FileChangeWatch(const FileChangeWatch &) = delete;
    FileChangeWatch &operator=(const FileChangeWatch &) = delete;

    // True when path (encoded) may have changed, been replaced, made or removed
    // since the previous call for the same path; true on the first call.
    bool mayHaveChanged(const QByteArray &path);

private:
    void watch(const QByteArray &path);
    void close();

    QByteArray m_path;
    QByteArray m_name; // the file name, as the folder's reports give it
    int m_fd = -1;
    int m_fileWatch = -1;
    int m_folderWatch = -1;
};

#pragma once

#include <QByteArray>

#include <memory>

// Tells whether a file may have changed since the last question, without
// asking the file system each time where the kernel reports changes (inotify):
// the report of a change is queued by the writer's own call, so a question
// asked after the write returned sees it. Elsewhere every question says "maybe".
//
// Where the kernel can also post, into memory shared with us, that a report is
// waiting (an io_uring poll), a question while nothing happened is one load from
// that memory and no system call: the completion is posted before the asking
// thread next leaves the kernel, so what the reports show (the writer's call
// done) it shows too. Where it cannot, each question reads the reports.
class FileChangeWatch
{
public:
    enum class Notice { Posted, Read };

    explicit FileChangeWatch(Notice notice = Notice::Posted);
    ~FileChangeWatch();
    FileChangeWatch(const FileChangeWatch &) = delete;
    FileChangeWatch &operator=(const FileChangeWatch &) = delete;

    // True when path (encoded) may have changed, been replaced, made or removed
    // since the previous call for the same path; true on the first call.
    bool mayHaveChanged(const QByteArray &path);

    // Whether the questions are answered from posted completions (no system call
    // while nothing happened) rather than by reading the reports each time.
    bool answersWithoutCalls() const { return m_posted != nullptr; }

private:
    class PostedReady;

    void watch(const QByteArray &path);
    void close();
    bool readReports(); // whether a queued report is about the file

    Notice m_notice;
    QByteArray m_path;
    QByteArray m_name; // the file name, as the folder's reports give it
    int m_fd = -1;
    int m_fileWatch = -1;
    int m_folderWatch = -1;
    std::unique_ptr<PostedReady> m_posted; // null: the reports are read at every question
};

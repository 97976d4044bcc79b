/*
 * Answers whether a watched file may have changed by reading inotify reports from one non-blocking
 * descriptor that watches both the file and its folder; the folder watch catches the file being
 * made, replaced or removed by name. On Linux, mayHaveChanged calls watch() and answers true when
 * the path is new or nothing is open. Otherwise, when a PostedReady exists and has posted nothing,
 * it answers false from a single memory load. Only after that does it drain the reports with
 * readReports and ask the ring for another poll. Off Linux every question answers true.
 */
#include "speller/file_change_watch.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <poll.h>

#if __has_include(<linux/io_uring.h>) && defined(__NR_io_uring_setup) && defined(__NR_io_uring_enter)
#include <linux/io_uring.h>
// Set only when the io_uring header and both system-call numbers are known, since the ring is
// driven through syscall() with no helper library.
#define STUDIARY_HAS_IO_URING 1
#endif

namespace {

// Events on the file itself: it was written, its attributes changed, it was closed after writing,
// or it was moved or deleted.
constexpr uint32_t kFileEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVE_SELF | IN_DELETE_SELF;
// Folder events that name an entry; readReports keeps only those naming the file, so a file made,
// removed or renamed into place counts as a change.
constexpr uint32_t kFolderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;

} // namespace

#ifdef STUDIARY_HAS_IO_URING

// One poll of a descriptor for reading, kept asked through an io_uring of a
// single entry: the kernel writes the completion into the ring we share with
// it as soon as the descriptor is ready, as work of this thread done before it
// next leaves the kernel, so whether it is posted is a load from memory.
class FileChangeWatch::PostedReady
{
public:
    // Null when the ring cannot be set up or the first poll is refused; mayHaveChanged then reads
    // the reports at every question.
    static std::unique_ptr<PostedReady> start(int fd)
    {
        std::unique_ptr<PostedReady> ready(new PostedReady(fd));
        if (!ready->setUp() || !ready->ask())
            return nullptr;
        return ready;
    }

    // Each mapping is released only if it was made; with a single mapping the completion ring is
    // the submission ring's memory, so it is unmapped once.
    ~PostedReady()
    {
        if (m_sqes != MAP_FAILED)
            munmap(m_sqes, m_sqesSize);
        if (m_cqRing != MAP_FAILED && m_cqRing != m_sqRing)
            munmap(m_cqRing, m_cqRingSize);
        if (m_sqRing != MAP_FAILED)
            munmap(m_sqRing, m_sqRingSize);
        if (m_ring >= 0)
            ::close(m_ring);
    }

    // The poll has completed: the descriptor was ready (or the poll ended otherwise).
    bool posted() const
    {
        // The kernel advances the tail when it posts, and the acquire load pairs with that; the
        // head is written only by this class, so a relaxed load suffices.
        return std::atomic_ref<unsigned>(*m_cqTail).load(std::memory_order_acquire) !=
               std::atomic_ref<unsigned>(*m_cqHead).load(std::memory_order_relaxed);
    }

    // Takes the completion and asks again; false when the kernel refuses.
    bool askAgain()
    {
        // Moving the head past the completion hands its slot back to the kernel; the completion's
        // contents are never read, because only the fact that it was posted matters.
        const unsigned head = std::atomic_ref<unsigned>(*m_cqHead).load(std::memory_order_relaxed);
        std::atomic_ref<unsigned>(*m_cqHead).store(head + 1, std::memory_order_release);
        return ask();
    }

private:
    explicit PostedReady(int fd) : m_fd(fd) {}

    // Maps the submission ring, the completion ring and the entry array at the offsets the kernel
    // reports in params; on any failure it returns false and leaves cleanup to the destructor.
    bool setUp()
    {
        io_uring_params params{};
        m_ring = int(syscall(__NR_io_uring_setup, 1, &params));
        if (m_ring < 0)
            return false;
        // Each ring's mapping reaches to the end of its last array: submission indices for one
        // ring, completion entries for the other.
        m_sqRingSize = params.sq_off.array + params.sq_entries * sizeof(unsigned);
        m_cqRingSize = params.cq_off.cqes + params.cq_entries * sizeof(io_uring_cqe);
        // With IORING_FEAT_SINGLE_MMAP both rings share one mapping, which must then be large
        // enough for either.
        const bool single = params.features & IORING_FEAT_SINGLE_MMAP;
        if (single)
            m_sqRingSize = m_cqRingSize = std::max(m_sqRingSize, m_cqRingSize);
        m_sqRing = mmap(nullptr, m_sqRingSize, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, m_ring,
                        IORING_OFF_SQ_RING);
        if (m_sqRing == MAP_FAILED)
            return false;
        m_cqRing = single ? m_sqRing
                          : mmap(nullptr, m_cqRingSize, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE,
                                 m_ring, IORING_OFF_CQ_RING);
        m_sqesSize = params.sq_entries * sizeof(io_uring_sqe);
        m_sqes = mmap(nullptr, m_sqesSize, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, m_ring,
                      IORING_OFF_SQES);
        if (m_cqRing == MAP_FAILED || m_sqes == MAP_FAILED)
            return false;
        auto *sq = static_cast<char *>(m_sqRing);
        auto *cq = static_cast<char *>(m_cqRing);
        m_sqTail = reinterpret_cast<unsigned *>(sq + params.sq_off.tail);
        // The mask is read once because it is fixed at setup; the tail, array and head are kept as
        // pointers because their values change while the ring lives.
        m_sqMask = *reinterpret_cast<unsigned *>(sq + params.sq_off.ring_mask);
        m_sqArray = reinterpret_cast<unsigned *>(sq + params.sq_off.array);
        m_cqHead = reinterpret_cast<unsigned *>(cq + params.cq_off.head);
        m_cqTail = reinterpret_cast<unsigned *>(cq + params.cq_off.tail);
        return true;
    }

    // One poll for reading; a descriptor already ready completes it at once.
    bool ask()
    {
        // Fills the entry at the submission tail and publishes it by advancing the tail with
        // release ordering, so the kernel sees a complete entry. It then submits one entry without
        // waiting and succeeds only when exactly one was taken.
        const unsigned tail = std::atomic_ref<unsigned>(*m_sqTail).load(std::memory_order_relaxed);
        const unsigned index = tail & m_sqMask;
        io_uring_sqe &entry = static_cast<io_uring_sqe *>(m_sqes)[index];
        // Zeroed so that fields from an earlier entry in the same slot do not reach the kernel.
        std::memset(&entry, 0, sizeof entry);
        // A plain poll completes once, which is why askAgain must ask for it again after each
        // completion.
        entry.opcode = IORING_OP_POLL_ADD;
        entry.fd = m_fd;
        entry.poll32_events = POLLIN;
        // The array maps a ring slot to an entry index; here both are the same index.
        m_sqArray[index] = index;
        std::atomic_ref<unsigned>(*m_sqTail).store(tail + 1, std::memory_order_release);
        return syscall(__NR_io_uring_enter, m_ring, 1, 0, 0, nullptr, 0) == 1;
    }

    // The inotify descriptor belongs to FileChangeWatch and is not closed here.
    int m_fd;
    int m_ring = -1;
    void *m_sqRing = MAP_FAILED;
    void *m_cqRing = MAP_FAILED;
    void *m_sqes = MAP_FAILED;
    size_t m_sqRingSize = 0;
    size_t m_cqRingSize = 0;
    size_t m_sqesSize = 0;
    unsigned *m_sqTail = nullptr;
    unsigned m_sqMask = 0;
    unsigned *m_sqArray = nullptr;
    unsigned *m_cqHead = nullptr;
    unsigned *m_cqTail = nullptr;
};

#else

// No io_uring here: never made, so every question reads the reports.
class FileChangeWatch::PostedReady
{
public:
    // start() returns null, so m_posted stays null and mayHaveChanged never reaches the other two
    // members.
    static std::unique_ptr<PostedReady> start(int) { return nullptr; }
    bool posted() const { return true; }
    bool askAgain() { return false; }
};

#endif

// Nothing is watched yet: m_fd is -1, so the first mayHaveChanged sets up the watch and answers
// true.
FileChangeWatch::FileChangeWatch(Notice notice) : m_notice(notice) {}

FileChangeWatch::~FileChangeWatch()
{
    close();
}

void FileChangeWatch::close()
{
    // The ring is torn down before the inotify descriptor it polls is closed.
    m_posted.reset();
    if (m_fd >= 0)
        ::close(m_fd);
    // All three are reset, so the next mayHaveChanged sees m_fd < 0 and watches again.
    m_fd = m_fileWatch = m_folderWatch = -1;
}

void FileChangeWatch::watch(const QByteArray &path)
{
    close();
    m_path = path;
    // For "/home/a/words.txt" the name is "words.txt" and the folder is "/home/a"; a bare name is
    // taken whole.
    const qsizetype slash = path.lastIndexOf('/');
    m_name = path.mid(slash + 1);
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0)
        return;
    // A slash at position 0 (as in "/x") means the root folder; no slash at all (-1) means the
    // current folder.
    const QByteArray folder = slash > 0 ? path.left(slash) : QByteArray(slash == 0 ? "/" : ".");
    m_folderWatch = inotify_add_watch(m_fd, folder.constData(), kFolderEvents);
    m_fileWatch = inotify_add_watch(m_fd, path.constData(), kFileEvents); // -1 while there is no file
    // Without the folder watch a missing file could never be noticed, so everything is closed and
    // the next question tries again and answers true.
    if (m_folderWatch < 0) {
        close();
        return;
    }
    // Asked only after both watches exist, so the poll covers reports from either.
    if (m_notice == Notice::Posted)
        m_posted = PostedReady::start(m_fd);
}

// Reads until the non-blocking read returns no more data, so every queued report is consumed, and
// not only the first that matters.
bool FileChangeWatch::readReports()
{
    // Aligned so that the events the kernel packs into the buffer can be read through an
    // inotify_event pointer.
    alignas(inotify_event) char buffer[4096];
    bool changed = false;
    ssize_t n;
    while ((n = read(m_fd, buffer, sizeof buffer)) > 0) {
        for (ssize_t at = 0; at < n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            // An overflow means reports were lost, so anything may have changed and it counts as a
            // change.
            const bool ours = event->wd == m_fileWatch || (event->mask & IN_Q_OVERFLOW) ||
                              (event->wd == m_folderWatch && event->len > 0 &&
                               std::strcmp(event->name, m_name.constData()) == 0);
            changed = changed || ours;
            // Each event is its fixed header plus len bytes of padded name; a folder event with
            // len 16 moves the offset on by 32 bytes.
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    return changed;
}

bool FileChangeWatch::mayHaveChanged(const QByteArray &path)
{
    if (m_fd < 0 || path != m_path) {
        watch(path);
        return true;
    }
    // Nothing posted means no report is waiting, so the answer is false without a system call.
    if (m_posted && !m_posted->posted())
        return false;
    // The reports are read before the poll is asked again, so the poll sees only later ones.
    const bool changed = readReports();
    // If the kernel refuses the new poll, questions fall back to reading the reports each time.
    if (m_posted && !m_posted->askAgain())
        m_posted.reset();
    // A file made or put in place since is watched from now on.
    if (changed)
        m_fileWatch = inotify_add_watch(m_fd, path.constData(), kFileEvents);
    return changed;
}

#else

// Off Linux nothing is watched, so every question answers true and callers always look at the
// file.
class FileChangeWatch::PostedReady
{
};

FileChangeWatch::FileChangeWatch(Notice notice) : m_notice(notice) {}

FileChangeWatch::~FileChangeWatch() = default;

void FileChangeWatch::watch(const QByteArray &path)
{
    m_path = path;
}

void FileChangeWatch::close() {}

bool FileChangeWatch::readReports()
{
    return true;
}

bool FileChangeWatch::mayHaveChanged(const QByteArray &)
{
    return true;
}

#endif

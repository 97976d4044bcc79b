/*
 * Keeps a fixed catalogue of resource pictures, each decoded once into a shared pixmap and held
 * until reset(). One macro list produces the Id enum, the name and file table, and one accessor
 * per entry, all in the same order, so an Id indexes kEntries, the cache and the read-ahead slots
 * alike. readAhead starts decoding a file on a thread of its own; a later load takes that future's
 * image instead of reading the file again. The caches are used from the main thread; only
 * readImage runs on other threads.
 */
#include "picture_catalogue.h"

#include "platform/paths.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QtGlobal>

#include <array>
#include <future>
#include <mutex>
#include <optional>

namespace look {

namespace {

// accessor, file in the resource folder; five files carry no extension.
#define STUDIARY_PICTURES(X)                                                                                 \
    X(Apple2, "Apple2")                                                                                      \
    X(Apple2c, "Apple2c.jpg")                                                                                \
    X(beach1, "beach1.jpg")                                                                                  \
    X(beach1C, "beach1C.jpg")                                                                                \
    X(Beach22, "Beach22.jpg")                                                                                \
    X(Beach22c, "Beach22c.jpg")                                                                              \
    X(Beach3, "Beach3.jpg")                                                                                  \
    X(Beach3c, "Beach3c.jpg")                                                                                \
    X(Beach4, "Beach4.jpg")                                                                                  \
    X(Beach4c, "Beach4c.jpg")                                                                                \
    X(Bluff, "Bluff.jpg")                                                                                    \
    X(Bluffc, "Bluffc.jpg")                                                                                  \
    X(breakers, "breakers")                                                                                  \
    X(BreakersC, "BreakersC")                                                                                \
    X(Dune2, "Dune2.jpg")                                                                                    \
    X(Dune3, "Dune3.jpg")                                                                                    \
    X(Dune3c, "Dune3c.jpg")                                                                                  \
    X(Fire, "Fire.jpg")                                                                                      \
    X(FireC, "FireC")                                                                                        \
    X(Gray, "Gray.jpg")                                                                                      \
    X(Grayc, "Grayc.jpg")                                                                                    \
    X(Tessarine11, "Tessarine11.jpg")                                                                        \
    X(Tessarine13, "Tessarine13.jpg")                                                                        \
    X(TessarineNite, "TessarineNite.jpg")                                                                    \
    X(TessarineNitec, "TessarineNitec.jpg")                                                                  \
    X(Cherry, "Cherry.jpg")                                                                                  \
    X(Cherryc, "Cherryc.jpg")                                                                                \
    X(sunset, "sunset")                                                                                      \
    X(sunsetc, "sunsetc.jpg")                                                                                \
    X(White, "White.jpg")                                                                                    \
    X(Whitec, "Whitec.jpg")                                                                                  \
    X(Bluff_med, "Bluff_med.jpg")                                                                            \
    X(gradient, "gradient.jpg")                                                                              \
    X(lighthouseTerms2, "lighthouseTerms2.jpg")                                                              \
    X(Terminology, "Terminology.jpg")                                                                        \
    X(vocabulary, "vocabulary.jpg")                                                                          \
    X(radOn, "radOn.jpg")                                                                                    \
    X(radOff, "radOff.jpg")                                                                                  \
    X(Home2, "Home2.jpg")                                                                                    \
    X(Cart1, "Cart.jpg")                                                                                     \
    X(Help, "Help.jpg")                                                                                      \
    X(Blog, "Blog.jpg")                                                                                      \
    X(TV, "TV.jpg")                                                                                          \
    X(QVRSplash, "QVRSplash.jpg")                                                                            \
    X(AboutQVR1D, "About-QVR1.jpg")

// Count comes after the last entry, so it equals the number of entries, which the static_assert
// below checks against the table.
enum class Id {
#define STUDIARY_PICTURE_ID(name, file) name,
    STUDIARY_PICTURES(STUDIARY_PICTURE_ID)
#undef STUDIARY_PICTURE_ID
        Count
};

struct Entry
{
    // The accessor's name as text, matched by byName and listed by names().
    const char *name;
    const char *file;
};

constexpr Entry kEntries[] = {
#define STUDIARY_PICTURE_ENTRY(name, file) {#name, file},
    STUDIARY_PICTURES(STUDIARY_PICTURE_ENTRY)
#undef STUDIARY_PICTURE_ENTRY
};
static_assert(std::size(kEntries) == static_cast<std::size_t>(Id::Count));

std::array<PictureCatalogue::Picture, std::size(kEntries)> &loadedPictures()
{
    // A slot stays empty until a load succeeds, so a failed load is tried again on the next call.
    static std::array<PictureCatalogue::Picture, std::size(kEntries)> s;
    return s;
}

// The image plugins report damaged files on the message log. A picture that cannot be read is
// simply absent, so those reports are kept out of the log while a file is read, on whichever
// thread reads it; other threads' messages pass.
class QuietImageLog
{
public:
    QuietImageLog()
    {
        const std::lock_guard lock(s_mutex);
        // The handler is installed by the first user and the previous one restored by the last;
        // the counter is under the mutex because reads on several threads overlap.
        if (s_users++ == 0)
            s_previous = qInstallMessageHandler(&QuietImageLog::handle);
        // thread_local, so only messages from the thread now reading are held back.
        t_quiet = true;
    }
    ~QuietImageLog()
    {
        t_quiet = false;
        const std::lock_guard lock(s_mutex);
        if (--s_users == 0)
            qInstallMessageHandler(s_previous);
    }
    QuietImageLog(const QuietImageLog &) = delete;
    QuietImageLog &operator=(const QuietImageLog &) = delete;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        // Critical and fatal messages still pass on, even while quiet.
        if (t_quiet && type != QtCriticalMsg && type != QtFatalMsg)
            return;
        if (s_previous)
            s_previous(type, context, text);
    }
    static inline std::mutex s_mutex;
    static inline int s_users = 0;
    static inline QtMessageHandler s_previous = nullptr;
    static inline thread_local bool t_quiet = false;
};

QImage readImage(const QString &path)
{
    // The content decides the format: some files have no extension.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // Quiet only around read(), where the plugins decode the file.
    const QuietImageLog quiet;
    return reader.read();
}

// The pictures being read on threads of their own, each in its slot; used from the
// main thread only. Several may be under way: the start reads its own picture and,
// once the bank is open, the table of contents' backdrop.
std::array<std::future<QImage>, std::size(kEntries)> &readAheads()
{
    static std::array<std::future<QImage>, std::size(kEntries)> s;
    return s;
}

std::optional<std::size_t> indexOf(const QString &name)
{
    // Exact, case-sensitive match on the accessor name.
    for (std::size_t i = 0; i < std::size(kEntries); ++i)
        if (name == QLatin1String(kEntries[i].name))
            return i;
    return std::nullopt;
}

QString fileOf(Id id)
{
    const QString folder = platform::Paths::resourceFolder();
    // Without a resource folder there is no path, and both load and readAhead give up.
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(QString::fromLatin1(kEntries[static_cast<std::size_t>(id)].file));
}

PictureCatalogue::Picture load(Id id)
{
    auto &slot = loadedPictures()[static_cast<std::size_t>(id)];
    if (slot)
        return slot;
    QImage image;
    if (auto &ahead = readAheads()[static_cast<std::size_t>(id)]; ahead.valid()) {
        // get() waits for a read still under way and leaves the future invalid, so a failed
        // read-ahead is not reused: the next load reads the file itself.
        image = ahead.get();
    } else {
        const QString file = fileOf(id);
        if (file.isEmpty())
            return nullptr;
        image = readImage(file);
    }
    if (image.isNull())
        return nullptr;
    // Every later call returns this same shared pixmap.
    slot = std::make_shared<const QPixmap>(QPixmap::fromImage(image));
    return slot;
}

} // namespace

#define STUDIARY_PICTURE_ACCESSOR(name, file)                                                                \
    PictureCatalogue::Picture PictureCatalogue::name()                                                       \
    {                                                                                                        \
        return load(Id::name);                                                                               \
    }
// Expands to one accessor per entry of the list.
STUDIARY_PICTURES(STUDIARY_PICTURE_ACCESSOR)
#undef STUDIARY_PICTURE_ACCESSOR

PictureCatalogue::Picture PictureCatalogue::byName(const QString &name)
{
    const auto index = indexOf(name);
    return index ? load(static_cast<Id>(*index)) : nullptr;
}

void PictureCatalogue::readAhead(const QString &name)
{
    const auto index = indexOf(name);
    // Nothing to do for an unknown name, a picture already loaded, or one already being read.
    if (!index || loadedPictures()[*index] || readAheads()[*index].valid())
        return;
    const QString file = fileOf(static_cast<Id>(*index));
    if (file.isEmpty())
        return;
    // std::launch::async runs the read on a new thread; the path is captured by value.
    readAheads()[*index] = std::async(std::launch::async, [file] { return readImage(file); });
}

QStringList PictureCatalogue::names()
{
    QStringList result;
    // Names come in the list's order.
    for (const Entry &entry : kEntries)
        result << QString::fromLatin1(entry.name);
    return result;
}

void PictureCatalogue::reset()
{
    // Dropping a cached pixmap does not free it while a caller still holds its shared pointer.
    for (auto &slot : loadedPictures())
        slot.reset();
    for (auto &ahead : readAheads())
        ahead = {};
}

} // namespace look

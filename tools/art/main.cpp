// make_art RESOURCE_DIR SOUND_FILE CONTACT_SHEET
// Draws the program's pictures into RESOURCE_DIR, writes the start sound and an overview sheet.
#include "artwork.h"
#include "chime.h"
#include "contact_sheet.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Runs during the build, usually without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: make_art RESOURCE_DIR SOUND_FILE CONTACT_SHEET\n");
        return 2;
    }
    const QDir resources(args[1]);
    if (!QDir().mkpath(resources.absolutePath())) {
        std::fprintf(stderr, "make_art: cannot create %s\n", qPrintable(args[1]));
        return 1;
    }
    // The pictures are drawn with DejaVu; load it directly in case fontconfig does not offer it.
    const QDir dejavu(QStringLiteral("/usr/share/fonts/truetype/dejavu"));
    for (const QString &file : dejavu.entryList({QStringLiteral("*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(dejavu.filePath(file));

    QVector<art::SheetEntry> sheet;
    for (const art::ArtPiece &piece : art::artPieces()) {
        const QImage image = art::render(piece);
        const QString path = resources.filePath(piece.file);
        // Format given explicitly: five names carry no extension.
        if (!image.save(path, "JPEG", piece.fineDetail ? 100 : 92)) {
            std::fprintf(stderr, "make_art: cannot write %s\n", qPrintable(path));
            return 1;
        }
        sheet.append(
            {QStringLiteral("%1  %2×%3").arg(piece.file).arg(image.width()).arg(image.height()), image});
    }

    const int sampleRate = 44100;
    QSaveFile sound(args[2]);
    if (!sound.open(QIODevice::WriteOnly) ||
        sound.write(art::aiffFile(art::chimeSamples(sampleRate), sampleRate)) < 0 || !sound.commit()) {
        std::fprintf(stderr, "make_art: cannot write %s\n", qPrintable(args[2]));
        return 1;
    }

    if (!art::contactSheet(sheet).save(args[3], "PNG")) {
        std::fprintf(stderr, "make_art: cannot write %s\n", qPrintable(args[3]));
        return 1;
    }
    return 0;
}

// Builds the spell checker's base dictionary from Debian's SCOWL word lists:
// American spelling and its common variants, sizes up to 60, stored in Mac OS
// Roman (the encoding whose codes the word splitter and the capital test use).
//   make_dictionary <output file> <scowl folder>

#include "dictionary_writer.h"
#include "speller/text_encoding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <QTextStream>

#include <algorithm>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 3) {
        err << "usage: make_dictionary <output file> <scowl folder>\n";
        return 2;
    }
    const QString output = args[1];
    const QDir scowl(args[2]);

    const QStringList spellings{"english", "american", "variant_1"};
    const QStringList kinds{"words", "upper", "proper-names", "contractions", "abbreviations"};
    const QStringList sizes{"10", "20", "35", "40", "50", "55", "60"};

    QSet<QString> seen;
    QStringList words;
    int files = 0;
    for (const QString &spelling : spellings) {
        for (const QString &kind : kinds) {
            for (const QString &size : sizes) {
                QFile file(scowl.filePath(spelling + '-' + kind + '.' + size));
                if (!file.exists())
                    continue;
                if (!file.open(QIODevice::ReadOnly)) {
                    err << "cannot read " << file.fileName() << '\n';
                    return 1;
                }
                ++files;
                // Upstream SCOWL is ISO-8859-1; Debian's lists are UTF-8. Take UTF-8 when the file is valid
                // UTF-8.
                const QByteArray bytes = file.readAll();
                QStringDecoder utf8(QStringDecoder::Utf8);
                const QString decoded = utf8(bytes); // decoding happens on conversion
                Q_UNUSED(decoded);
                const TextEncoding &encoding =
                    *TextEncoding::byName(utf8.hasError() ? u"ISO-8859-1" : u"UTF-8");
                for (const QString &word : encoding.decodeLines(bytes)) {
                    const QString trimmed = word.trimmed();
                    if (!trimmed.isEmpty() && !seen.contains(trimmed)) {
                        seen.insert(trimmed);
                        words.append(trimmed);
                    }
                }
            }
        }
    }
    if (files == 0 || words.isEmpty()) {
        err << "no SCOWL word lists in " << scowl.path() << '\n';
        return 1;
    }
    // Alphabetical ignoring case, so the build is reproducible and lists read naturally.
    std::sort(words.begin(), words.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });

    const TextEncoding &macintosh = *TextEncoding::byName(u"macintosh");
    QList<DictionaryWriter::Item> items{DictionaryWriter::encodingMarker(macintosh.internetName())};
    items += DictionaryWriter::wordLists(words, macintosh);

    QDir().mkpath(QFileInfo(output).absolutePath());
    QString error;
    if (!DictionaryWriter::writeArchive(output, items, &error)) {
        err << "cannot write " << output << ": " << error << '\n';
        return 1;
    }
    QTextStream(stdout) << "make_dictionary: " << words.size() << " words from " << files << " lists\n";
    return 0;
}

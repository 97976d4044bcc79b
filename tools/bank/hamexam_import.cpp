#include "bank/hamexam_import.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace bankgen {

namespace {

struct Pool
{
    QChar letter;
    const char *name;
    const char *level; // FF
};

const Pool pools[] = {{QLatin1Char('T'), "Technician", "1"},
                      {QLatin1Char('G'), "General", "1"},
                      {QLatin1Char('E'), "Extra", "2"}};

// The diagram sheets of the package and the figures each one shows.
struct Sheet
{
    const char *file; // relative to the package root
    QStringList figures;
};

const QList<Sheet> &sheets()
{
    static const QList<Sheet> all = {
        {"Tpngs/T1.png", {"T1"}},
        {"Tpngs/T2.png", {"T2"}},
        {"Tpngs/T3.png", {"T3"}},
        {"Gpngs/G1.png", {"G7-1"}},
        {"Epngs/E1.png", {"E5-2", "E6-1", "E6-2", "E6-3"}},
        {"Epngs/E2.png", {"E6-5", "E7-1", "E7-2", "E7-3"}},
        {"Epngs/E3.png", {"E7-4", "E9-1", "E9-2", "E9-3"}},
    };
    return all;
}

} // namespace

QString chapterName(QChar pool, int subelement)
{
    static const char *topics[] = {"Safety",
                                   "Commission's Rules",
                                   "Operating Procedures",
                                   "Radio Wave Propagation",
                                   "Amateur Radio Practices",
                                   "Electrical Principles",
                                   "Circuit Components",
                                   "Practical Circuits",
                                   "Signals and Emissions",
                                   "Antennas and Feed Lines"};
    QString topic = QString::fromLatin1(topics[subelement]);
    QString poolName;
    if (pool == QLatin1Char('T')) {
        poolName = QStringLiteral("Technician");
        if (subelement == 3)
            topic = QStringLiteral("Radio Wave Characteristics");
        else if (subelement == 6)
            topic = QStringLiteral("Electronic and Electrical Components");
        else if (subelement == 7)
            topic = QStringLiteral("Station Equipment");
    } else if (pool == QLatin1Char('G')) {
        poolName = QStringLiteral("General");
    } else {
        poolName = QStringLiteral("Extra");
        if (subelement == 9)
            topic = QStringLiteral("Antennas and Transmission Lines");
    }
    return QStringLiteral("%1 %2%3 - %4").arg(poolName).arg(pool).arg(subelement).arg(topic);
}

bool importHamexam(const QString &root, ImportResult *result, QString *error)
{
    const QDir base(root);
    static const QRegularExpression header(
        QStringLiteral("^([TGE])(\\d)([A-Z])(\\d\\d) \\(([A-D])\\)\\s*(\\[[^\\]]*\\])?"));
    static const QRegularExpression figure(QStringLiteral("\\bfigure\\s+([TGE]\\d(?:-\\d)?)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);

    QMap<QString, QString> figureFiles; // figure -> sheet file name
    for (const Sheet &sheet : sheets()) {
        const QString source = base.filePath(QString::fromLatin1(sheet.file));
        if (!QFile::exists(source))
            continue;
        for (const QString &f : sheet.figures)
            figureFiles.insert(f, source);
    }

    Bank &bank = result->bank;
    for (const Pool &pool : pools) {
        QDir dir(base.filePath(QString(pool.letter)));
        if (!dir.exists()) {
            *error = QStringLiteral("No question pool at %1.").arg(dir.path());
            return false;
        }
        // File names sort as the pool runs: subelement, group, number.
        const QStringList files = dir.entryList(QDir::Files, QDir::Name);
        for (int subelement = 0; subelement <= 9; ++subelement) {
            const QString chapter = chapterName(pool.letter, subelement);
            bank.chapters.append(chapter);
            const QString prefix = QString(pool.letter) + QString::number(subelement);
            for (const QString &name : files) {
                if (!name.startsWith(prefix))
                    continue;
                QFile file(dir.filePath(name));
                if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
                    *error = QStringLiteral("Cannot read %1.").arg(file.fileName());
                    return false;
                }
                const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
                const auto match = header.match(lines.value(0));
                if (!match.hasMatch() || lines.size() < 6) {
                    *error = QStringLiteral("%1 is not a question file.").arg(file.fileName());
                    return false;
                }
                Question q;
                q.question = lines[1].trimmed();
                QString *options[] = {&q.a, &q.b, &q.c, &q.d};
                for (int i = 0; i < 4; ++i) {
                    const QString line = lines[2 + i].trimmed();
                    const QString label = QString(QChar(u'A' + i)) + QLatin1String(". ");
                    if (!line.startsWith(label)) {
                        *error =
                            QStringLiteral("%1: option %2 is missing.").arg(file.fileName(), label.left(1));
                        return false;
                    }
                    *options[i] = line.mid(label.size()).trimmed();
                }
                q.answer = match.captured(5);
                q.chapter = chapter;
                q.ff = QString::fromLatin1(pool.level);
                q.memo = (QStringLiteral("Pool question ") + name + QLatin1Char(' ') + match.captured(6))
                             .trimmed();
                const auto fig = figure.match(q.question);
                if (fig.hasMatch()) {
                    QString id = fig.captured(1).toUpper();
                    const QString source = figureFiles.value(id);
                    if (!source.isEmpty()) {
                        q.picture = QFileInfo(source).fileName();
                        result->pictures.insert(q.picture, source);
                    }
                }
                bank.questions.append(q);
            }
        }
    }
    return true;
}

} // namespace bankgen

// make_bank OUT_FILE PICTURES_DIR [HAMEXAM_DIR]
// Builds the shipped question bank from Debian's hamexam pools. An existing OUT_FILE
// is left alone: it holds the student's answers. An empty one holds nothing (a copy
// cut short, a file made by hand) and is replaced by a new bank.
#include "bank/bank.h"
#include "bank/diagram_pictures.h"
#include "bank/hamexam_import.h"
#include "bank/sample_terms.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace {

// A file that holds something: an empty one is no student's bank.
bool holdsBank(const QString &path)
{
    const QFileInfo file(path);
    return file.exists() && (!file.isFile() || file.size() > 0);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() < 3 || args.size() > 4) {
        err << "usage: make_bank OUT_FILE PICTURES_DIR [HAMEXAM_DIR]\n";
        return 2;
    }
    const QString out = args[1];
    const QString pictures = args[2];
    const QString root = args.size() > 3 ? args[3] : QStringLiteral("/usr/share/hamexam");

    bankgen::ImportResult imported;
    QString error;
    if (!bankgen::importHamexam(root, &imported, &error)) {
        // An existing bank needs nothing from the pools; its pictures stay as they are.
        if (holdsBank(out))
            return 0;
        err << "make_bank: " << error << "\n";
        return 1;
    }

    // The diagrams are shipped data, not the student's: a program folder made
    // before they were fitted to the study window gets them fitted too.
    if (!QDir().mkpath(pictures)) {
        err << "make_bank: cannot make " << pictures << "\n";
        return 1;
    }
    for (auto it = imported.pictures.cbegin(); it != imported.pictures.cend(); ++it) {
        if (!bankgen::shipDiagram(it.value(), QDir(pictures).filePath(it.key()), &error)) {
            err << "make_bank: " << error << "\n";
            return 1;
        }
    }

    if (holdsBank(out))
        return 0;

    bankgen::Bank &bank = imported.bank;
    bank.terms = bankgen::sampleTerms();
    bank.markRows = 20000;

    // Built under a temporary name and renamed, so an interrupted build leaves no half file.
    const QString temp = out + QStringLiteral(".part");
    QFile::remove(temp);
    if (!bankgen::createBank(temp, bank, &error)) {
        err << "make_bank: " << error << "\n";
        return 1;
    }
    // rename() takes the place of an empty file at once.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(out).constData()) != 0) {
        QFile::remove(temp);
        err << "make_bank: cannot rename " << temp << " to " << out << "\n";
        return 1;
    }
    QTextStream(stdout) << "make_bank: " << bank.questions.size() << " questions in " << bank.chapters.size()
                        << " chapters, " << imported.pictures.size() << " diagrams -> " << out << "\n";
    return 0;
}

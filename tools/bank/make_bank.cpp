// make_bank OUT_FILE PICTURES_DIR [HAMEXAM_DIR]
// Builds the shipped question bank from Debian's hamexam pools. An existing OUT_FILE
// is left alone: it holds the student's answers.
#include "bank/bank.h"
#include "bank/diagram_pictures.h"
#include "bank/hamexam_import.h"
#include "bank/sample_terms.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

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
        if (QFileInfo::exists(out))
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

    if (QFileInfo::exists(out))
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
    if (!QFile::rename(temp, out)) {
        QFile::remove(temp);
        err << "make_bank: cannot rename " << temp << " to " << out << "\n";
        return 1;
    }
    QTextStream(stdout) << "make_bank: " << bank.questions.size() << " questions in " << bank.chapters.size()
                        << " chapters, " << imported.pictures.size() << " diagrams -> " << out << "\n";
    return 0;
}

#pragma once

#include "bank/bank.h"

#include <QMap>
#include <QString>

// Reads Debian's hamexam question pools (one file per question:
//   "T1A01 (C) [97.1]", the question, then "A. ..." to "D. ...")
// into chapters, one per pool subelement: T0..T9, G0..G9, E0..E9.
namespace bankgen {

struct ImportResult
{
    Bank bank;
    // Picture file name -> source file, for the diagrams the questions refer to.
    QMap<QString, QString> pictures;
};

QString chapterName(QChar pool, int subelement);
bool importHamexam(const QString &root, ImportResult *result, QString *error);

} // namespace bankgen

#pragma once

#include <QList>
#include <QString>

// Splits the splitter's output (every separator already a space) at single
// spaces. Two spaces in a row give an empty piece between them; every piece
// keeps its exact position in the original text.
struct WordPiece
{
    qsizetype start = 0;
    QString text;
    qsizetype end() const { return start + text.size(); }
};

class WordTokenizer
{
public:
    // The pieces of stripped, each start counted from offset.
    static QList<WordPiece> pieces(const QString &stripped, qsizetype offset = 0);
};

#include "speller/ui/word_tokenizer.h"

QList<WordPiece> WordTokenizer::pieces(const QString &stripped, qsizetype offset)
{
    QList<WordPiece> result;
    qsizetype start = 0;
    for (;;) {
        const qsizetype space = stripped.indexOf(QLatin1Char(' '), start);
        const qsizetype end = space < 0 ? stripped.size() : space;
        result.append({offset + start, stripped.mid(start, end - start)});
        if (space < 0)
            break;
        start = space + 1;
    }
    return result;
}

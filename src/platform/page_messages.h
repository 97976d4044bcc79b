#pragma once

#include <QByteArray>
#include <QString>

// The lines the program and its page viewer (studiary_pages, a process of its
// own) send each other over the viewer's standard input and output: a word,
// then its text in base 64, so that no address can break a line.
//
// program -> viewer: "load" address, "stop", "size" "W H", "answer" "1" (the
//                    load may go ahead) or "0", and the end of input to quit.
// viewer -> program: "ready" (the page view is in the program's window),
//                    "unavailable" reason, "mayload" address (waits for its
//                    "answer"), "started" address, "finished" address.
namespace platform::pages {

struct Message
{
    QByteArray word;
    QString text;
};

inline QByteArray line(const char *word, const QString &text = QString())
{
    return QByteArray(word) + ' ' + text.toUtf8().toBase64() + '\n';
}

// One line without its end; an empty word when the line is no message.
inline Message parse(const QByteArray &line)
{
    const qsizetype blank = line.indexOf(' ');
    if (blank <= 0)
        return {};
    return {line.left(blank), QString::fromUtf8(QByteArray::fromBase64(line.mid(blank + 1)))};
}

// The viewer's file beside the program's modules.
inline constexpr char kViewer[] = "studiary_pages";

} // namespace platform::pages

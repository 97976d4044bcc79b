#pragma once

#include <QString>

namespace platform {

// Said in place of the reason when the bank's pages are damaged: no later try helps.
inline constexpr const char *kDamagedAdvice =
    "the question bank is damaged: part of it cannot be read, and nothing more is written into it.  "
    "Close the program and put a backup copy of the question bank in its place.";

// What was not stored, as the notice names it: one thing, or several
// (plural("The typeface and sizes"), told "were not stored").
struct Subject
{
    Subject(const QString &name) : text(name) {}
    QString text;
    bool plural = false;
};
inline Subject plural(const QString &name)
{
    Subject subject(name);
    subject.plural = true;
    return subject;
}

// The one text of a write the question bank refused: "<what> was not stored:
// <reason>", with a word of advice when another program holds the bank, and
// the advice above when its pages are damaged.
QString notStoredText(const Subject &what, const QString &reason);

// Shows that text when ok is false. Returns ok, so a caller can stop at once:
// if (!stored(...)) return;
bool stored(bool ok, const Subject &what, const QString &reason);

// The same for a read the bank refused: "<what> could not be read: <reason>".
QString notReadText(const QString &what, const QString &reason);
// Shows that text when ok is false and returns ok: if (!wasRead(...)) return;
bool wasRead(bool ok, const QString &what, const QString &reason);

} // namespace platform

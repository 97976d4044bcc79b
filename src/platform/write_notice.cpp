#include "platform/write_notice.h"

#include "platform/services.h"

namespace platform {

namespace {

// What SQLite says of damaged pages, and the data layer of a change it refused
// because the bank is known damaged ("not authorized": its authorizer said no).
bool damaged(const QString &reason)
{
    return reason.contains(QLatin1String("database disk image is malformed")) ||
           reason.contains(QLatin1String("file is not a database")) ||
           reason.contains(QLatin1String("question bank is damaged")) ||
           reason == QLatin1String("not authorized");
}

QString because(const QString &reason)
{
    if (damaged(reason))
        return QString::fromLatin1(kDamagedAdvice);
    QString why = reason.isEmpty() ? QStringLiteral("the question bank refused it.") : reason;
    // The usual cause: another program holds the bank, and a later try may succeed.
    if (reason.contains(QLatin1String("database is locked")) ||
        reason.contains(QLatin1String("database is busy")))
        why += QStringLiteral(".  Another program is using the question bank; please try again in a moment.");
    return why;
}

} // namespace

QString notStoredText(const Subject &what, const QString &reason)
{
    return what.text +
           (what.plural ? QStringLiteral(" were not stored: ") : QStringLiteral(" was not stored: ")) +
           because(reason);
}

QString notReadText(const QString &what, const QString &reason)
{
    return what + QStringLiteral(" could not be read: ") + because(reason);
}

bool stored(bool ok, const Subject &what, const QString &reason)
{
    if (!ok)
        dialogs().notice(notStoredText(what, reason));
    return ok;
}

bool wasRead(bool ok, const QString &what, const QString &reason)
{
    if (!ok)
        dialogs().notice(notReadText(what, reason));
    return ok;
}

} // namespace platform

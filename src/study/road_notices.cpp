/*
 * Counts nested roads and keeps one held notice. The two scoped flags decide whether a look's or a
 * write's notice is held or returned to be told now.
 */
#include "study/road_notices.h"

#include <utility>

namespace study {

QString RoadNotices::leave()
{
    if (--m_depth > 0)
        return QString();
    return takeHeld();
}

QString RoadNotices::fromLook(const QString &text)
{
    if (!running())
        return text;
    hold(text);
    return QString();
}

QString RoadNotices::notStored(const QString &text)
{
    if (!m_lookHolds)
        return own(text);
    hold(text);
    return QString();
}

QString RoadNotices::own(const QString &text)
{
    const QString held = std::exchange(m_held, QString());
    // The held text comes first, joined by two spaces; when either side is empty, the other comes
    // alone.
    return held.isEmpty() ? text : text.isEmpty() ? held : held + QStringLiteral("  ") + text;
}

void RoadNotices::refuseInput(const QString &notice)
{
    if (m_held.isEmpty())
        hold(notice);
}

} // namespace study

/*
 * Holds the copy panel's state. list() replaces the listed chapters with a fresh read and stamps
 * the bank version, so stale() can tell when a reread is due. The list choice and the target name
 * are followed through renames by comparing the old list with the new. fileUnder() records the
 * chapter and premise taken at Add, and copied() stores the new numbers and makes that filed
 * chapter the target.
 */
#include "study/copy_target.h"

#include "data/values.h"

namespace study {

bool CopyTarget::stale(qint64 bankVersion) const
{
    // A negative version is never stale, and a list never read is stale for any known version. For
    // example, a list read at 4 is stale when the bank is at 5.
    return bankVersion >= 0 && (!m_readAt || *m_readAt != bankVersion);
}

QString CopyTarget::listedName(int row) const
{
    return row >= 0 && row < m_listed.size() ? m_listed.at(row).name : QString();
}

int CopyTarget::list(const QList<contents::ListedChapter> &now, qint64 readAt, bool keepChoice,
                     const QString &chosen)
{
    const contents::FollowedChoice kept = contents::followChoice(m_listed, now, chosen);
    const contents::FollowedChoice target = contents::followChoice(m_listed, now, m_target);
    int row = -1;
    // The kept choice is found again in the new list by case-insensitive ASCII name, first match;
    // an unlisted choice gives -1.
    if (keepChoice && !kept.name.isEmpty() && kept.kind != contents::FollowedChoice::Kind::Unlisted)
        for (int i = 0; i < now.size() && row < 0; ++i)
            if (data::upperAscii(now.at(i).name) == data::upperAscii(kept.name))
                row = i;
    // Only a rename moves the target; a typed target that is merely absent stays as typed.
    if (target.kind == contents::FollowedChoice::Kind::Renamed)
        m_target = target.name;
    // Both followChoice calls above compare against the old list, so it is replaced only after
    // them.
    m_listed = now;
    m_readAt = readAt;
    return row;
}

QString CopyTarget::refusal() const
{
    const QString target = m_target.trimmed();
    // Whitespace is trimmed first, so a blank target or "All" is refused.
    if (target.isEmpty() || data::isAll(target))
        return QStringLiteral("The question was not copied: please choose the chapter to copy it into.");
    return QString();
}

QString CopyTarget::noChapterNotice() const
{
    return QStringLiteral("The question was not copied: there is no chapter ") + m_target.trimmed() +
           QStringLiteral(".  Please choose a chapter in the list.");
}

QString CopyTarget::notStored() const
{
    return QStringLiteral("The copy of the question into ") + m_target.trimmed();
}

QString CopyTarget::notDone()
{
    return QStringLiteral("the question was not copied");
}

void CopyTarget::fileUnder(const QString &chapter, const data::Premise &premise)
{
    m_filed = chapter;
    m_premise = premise;
}

void CopyTarget::copied(const QString &number, const QString &call)
{
    m_number = number;
    m_call = call;
    // The target becomes the chapter as the bank filed it.
    m_target = m_filed;
}

} // namespace study

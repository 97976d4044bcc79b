/*
 * Backs the multi-chapter random test's two lists with no widget attached. Moving a chapter
 * between the available and chosen lists raises or lowers the running count. Before a draw, rows()
 * gathers every Chapters ID so the caller can look the rows up again. follow() then renames or
 * drops picks by that look-up and reports the chosen chapters that went. drawStatement() then
 * builds the query from the chosen names as they stand.
 */
#include "study/chapter_picks.h"

#include "data/values.h"
#include "study/set_rules.h"

namespace study {

QString ChapterPicks::countText() const
{
    return data::format0(m_count);
}

void ChapterPicks::fill(const QList<Pick> &listed)
{
    m_available = listed;
    m_count = 0;
}

void ChapterPicks::clear(const QList<Pick> &listed)
{
    m_chosen.clear();
    fill(listed);
}

bool ChapterPicks::move(Side from, int row)
{
    QList<Pick> &source = from == Side::Chosen ? m_chosen : m_available;
    QList<Pick> &target = from == Side::Chosen ? m_available : m_chosen;
    // Out-of-range rows and picks with an empty name are refused, leaving the lists, the selection
    // and the count untouched.
    if (row < 0 || row >= source.size() || source.at(row).name.isEmpty())
        return false;
    m_selected = source.at(row).name;
    target.append(source.takeAt(row));
    // The count is widened to 64 bits and then truncated, so it wraps like a 32-bit counter.
    // fill() keeps the chosen list, so moving a chosen chapter out right after a fill gives a
    // count of -1.
    m_count = qint32(qint64(m_count) + (from == Side::Available ? 1 : -1));
    return true;
}

ChapterPicks::Count ChapterPicks::countOf(const QString &typed)
{
    // Non-numeric text gives number 0 and asks for the typed text to be emptied. A number below
    // one keeps the text and returns that number with its notice.
    if (!data::isNumeric(typed))
        return {0, QString::fromLatin1(sets::kNumericValue), true};
    const qint32 number = sets::countFromText(typed);
    if (number < 1)
        return {number, QString::fromLatin1(sets::kCountBelowOne), false};
    return {number, QString(), false};
}

QList<qint64> ChapterPicks::rows() const
{
    QList<qint64> rows;
    // Chosen rows come first, then available ones; a row named in both lists appears twice.
    for (const QList<Pick> *list : {&m_chosen, &m_available})
        for (const Pick &pick : *list)
            rows.append(pick.row);
    return rows;
}

QStringList ChapterPicks::follow(const QHash<qint64, QString> &now)
{
    QStringList gone;
    for (QList<Pick> *list : {&m_chosen, &m_available}) {
        // Walking backwards lets removeAt(i) drop an entry without shifting any entry still to be
        // visited. Prepending then leaves gone in the chosen list's order.
        for (qsizetype i = list->size() - 1; i >= 0; --i) {
            Pick &pick = (*list)[i];
            if (const auto name = now.constFind(pick.row); name != now.cend()) {
                pick.name = *name;
                continue;
            }
            if (list == &m_chosen) {
                gone.prepend(pick.name);
                m_count = qint32(qint64(m_count) - 1);
            }
            list->removeAt(i);
        }
    }
    return gone;
}

QString ChapterPicks::goneNotice(const QStringList &gone)
{
    return QStringLiteral("The random test was not drawn: ") +
           (gone.size() == 1 ? QStringLiteral("the chapter ") + gone.front() + QStringLiteral(" is")
                             : QStringLiteral("the chapters ") + gone.join(QStringLiteral(", ")) +
                                   QStringLiteral(" are")) +
           QStringLiteral(
               " no longer in the question bank.  Please check the chapters to include and create the "
               "test again.");
}

data::Query ChapterPicks::drawStatement(qint32 count) const
{
    QStringList names;
    for (const Pick &pick : m_chosen)
        names.append(pick.name);
    return sets::multiChapterStatement(names, count);
}

} // namespace study

#include "study/visit_scope.h"

#include "data/values.h"

namespace study {

bool VisitScope::wholeBank() const
{
    return data::isAll(m_chapter);
}

bool VisitScope::isChapter() const
{
    return !m_chapter.trimmed().isEmpty() && !wholeBank();
}

void VisitScope::choose(const QString &name, std::optional<qint64> row)
{
    m_chapter = name;
    takeRow(row);
}

void VisitScope::takeRow(std::optional<qint64> row)
{
    // "All" and no chapter name no row; a refused look-up is made again later.
    m_rowKnown = !isChapter() || row.has_value();
    m_chapterId = isChapter() ? row.value_or(0) : 0;
}

bool VisitScope::follow(const ChapterRow &now)
{
    const bool renamed = m_chapter != now.name;
    m_chapter = now.name;
    m_chapterId = now.id;
    m_rowKnown = true;
    return renamed;
}

QString VisitScope::choiceOf(const QString &typed, const QString &visitBefore) const
{
    const auto named = [](const QString &name) { return data::upperAscii(name.trimmed()); };
    if (m_chapter != visitBefore && !m_chapter.isEmpty() && named(typed) == named(visitBefore))
        return m_chapter;
    return typed;
}

void VisitScope::showSessionRow(const QString &markLast)
{
    if (m_sessionOpening)
        m_resumeCall = markLast;
    m_sessionOpening = false;
}

QString VisitScope::chapterToStore(const QString &shownChapter, bool shownFound) const
{
    const QString chapter = m_chapter.trimmed();
    if (!data::isAll(chapter) && shownFound && !shownChapter.isEmpty() &&
        QString::compare(shownChapter, chapter, Qt::CaseInsensitive) != 0)
        return shownChapter;
    return chapter;
}

std::optional<VisitScope::LastTest> VisitScope::leave(const QString &listed, const Place &shown)
{
    QString chapter = listed;
    // Questions filed under a name without a chapter row are found through the
    // whole bank only: the test is one of the whole bank, by bank number.
    if (chapter.isEmpty() && shown.found && !shown.call.isEmpty())
        chapter = QStringLiteral("All");
    // Chapter and question gone: no test Resume could go back to.
    if (chapter.isEmpty())
        return std::nullopt;
    m_lastChapter = chapter;
    m_lastNumber = !shown.found ? QString() : data::isAll(chapter) ? shown.call : shown.qnum;
    return LastTest{m_lastChapter, m_lastNumber};
}

void VisitScope::takeLastTest(const QString &chapter, const QString &total)
{
    m_lastNumber = total;
    m_lastChapter = chapter;
}

void VisitScope::resume(const QString &chapter, const QString &total, std::optional<qint64> row)
{
    takeLastTest(chapter, total);
    choose(data::isAll(chapter) ? QStringLiteral("All") : chapter, row);
}

void VisitScope::askRandomCount(const QString &count)
{
    m_randomCount = count;
    ++m_countsAsked;
}

QString VisitScope::bankCountText() const
{
    return m_bankCount ? data::format0(*m_bankCount) : QString();
}

void VisitScope::chooseSession(const QString &number, const QString &chapter)
{
    m_chosenSession = number;
    m_chosenChapter = chapter;
}

} // namespace study

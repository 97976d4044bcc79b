/*
 * Answers whether the choice is the whole bank and follows this window's renames, comparing names
 * upper-cased.
 */
#include "contents/contents_choice.h"

#include "data/values.h"

namespace contents {

bool ContentsChoice::wholeBank() const
{
    return data::isAll(m_chapter);
}

bool ContentsChoice::renamed(const QString &source, const QString &name)
{
    if (data::upperAscii(m_chapter) != data::upperAscii(source))
        return false;
    m_chapter = name;
    return true;
}

} // namespace contents

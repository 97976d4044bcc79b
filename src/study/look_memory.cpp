/*
 * Remembers what a look at the bank changed on screen, so that the input it ran for can be refused
 * or reread. lookBegins clears the per-input flags before each look, and looked compares the
 * before and after Screens to record a replaced question, changed fields and a chapter-box change.
 * refuseInput and answerMeets both consume the replaced record, which resets to Same after either
 * call. boxChoice gives back the box choice from before the look.
 */
#include "study/look_memory.h"

namespace study {

void LookMemory::lookBegins()
{
    m_replacedNow = false;
    m_fieldsNow.clear();
}

void LookMemory::looked(const Screen &before, const Screen &after, quint64 seen, quint64 action)
{
    // Typing over a question that went becomes a new question: nothing stored is answered.
    const bool becameNew = after.newQuestion && !before.newQuestion;
    if (!before.shownId.isEmpty() &&
        (after.shownId != before.shownId || becameNew || after.texts != before.texts)) {
        // Same id and not newly typed means Changed; an id of "5" becoming "7" is Gone.
        m_replaced = {after.shownId == before.shownId && !becameNew ? Shown::Changed : Shown::Gone, seen,
                      after.shownId, after.texts};
        m_replacedNow = true;
    }
    // Fields are compared by index; value(i) yields an empty pair past the end of before, so an
    // added field counts as changed.
    for (qsizetype i = 0; i < after.fields.size(); ++i)
        if (after.fields[i] != before.fields.value(i))
            m_fieldsNow.append(after.fields[i].first);
    if (after.box != before.box)
        m_box = {action, before.visitChapter, before.box, after.box};
}

std::optional<LookMemory::Shown> LookMemory::refuseInput(bool onQuestion, const QString &field)
{
    if (!(m_replacedNow && onQuestion) && !(!field.isEmpty() && m_fieldsNow.contains(field)))
        return std::nullopt;
    // For a field-only refusal this returns whatever is stored, which may be Same.
    return std::exchange(m_replaced, {}).shown;
}

bool LookMemory::meets(const Replaced &replaced, quint64 seen, const QString &shownId,
                       const QStringList &texts)
{
    return replaced.shown != Shown::Same && replaced.seen == seen && replaced.id == shownId &&
           replaced.texts == texts;
}

LookMemory::Shown LookMemory::answerMeets(quint64 seen, const QString &shownId, const QStringList &texts)
{
    // Taken out before the test, so a mismatch also forgets it.
    const Replaced replaced = std::exchange(m_replaced, {});
    return meets(replaced, seen, shownId, texts) ? replaced.shown : Shown::Same;
}

std::pair<QString, QString> LookMemory::boxChoice(quint64 action, const QString &visit,
                                                  const QString &chosen) const
{
    // An action of 0 means no box change was recorded.
    if (m_box.action != 0 && m_box.action == action && chosen == m_box.after)
        return {m_box.visitBefore, m_box.before};
    return {visit, chosen};
}

QString LookMemory::inputNotice(Shown shown)
{
    return shown == Shown::Gone
               ? QStringLiteral("Another program deleted this question since it was shown, so your input was "
                                "not applied to it.")
               : QStringLiteral(
                     "Another program changed this question since it was shown, so your input was not "
                     "applied to it.  It is shown now as it is stored.");
}

QString LookMemory::answerNotice(Shown shown)
{
    if (shown != Shown::Changed)
        return QString();
    return QStringLiteral(
        "Another program changed this question since it was shown, so the answer was not counted.  "
        "It is shown now as it is stored; please answer it again.");
}

} // namespace study

#pragma once

#include "contents/choice_follow.h"
#include "data/premise.h"

#include <QList>
#include <QString>

#include <optional>

namespace study {

// The copy panel without a widget: the chapters it lists (each its Chapters row)
// and the bank's version they were read at, the chapter the copy goes into as the
// student picked or typed it, the premise the copy is written under, and what the
// last copy was numbered. The panel's list and fields show it.
class CopyTarget
{
public:
    // ---- The list ----
    const QList<contents::ListedChapter> &listed() const { return m_listed; }
    // Whether the list is older than the bank's version now (unknown, negative: not
    // known to be older; the action's own read meets a busy bank).
    bool stale(qint64 bankVersion) const;
    // The chapters read at readAt become the list. With keepChoice the row chosen
    // (by its text) stays chosen on its Chapters row; the target follows the row it
    // named through a rename. The row to choose (-1: none).
    int list(const QList<contents::ListedChapter> &now, qint64 readAt, bool keepChoice,
             const QString &chosen);
    // The name of row of the list (empty when it has no such row).
    QString listedName(int row) const;

    // ---- The target ----
    // The name as the student typed it or picked it in the list.
    const QString &target() const { return m_target; }
    void type(const QString &typed) { m_target = typed; }
    // A chapter picked in the list: the target, and how many questions it holds
    // (none: not known, the bank refused the count).
    void pick(const QString &name) { m_target = name; }
    void countChapter(std::optional<qint64> questions) { m_chapterCount = questions; }
    const std::optional<qint64> &chapterCount() const { return m_chapterCount; }

    // ---- The copy ----
    // Why nothing may be copied into the target (blank or "All"), as the notice; empty when it may.
    QString refusal() const;
    // The notice when the bank files no chapter under the target's name.
    QString noChapterNotice() const;
    // What is not stored when the copy fails.
    QString notStored() const;
    // Words of a premise that no longer holds.
    static QString notDone();
    // The premise the copy is written under: the Chapters row of the chapter as the
    // bank writes its name, read when the student pressed Add.
    void fileUnder(const QString &chapter, const data::Premise &premise);
    const QString &filedUnder() const { return m_filed; }
    data::Premise &premise() { return m_premise; }
    // The copy stored: its numbers in the chapter and in the bank; the panel names
    // the chapter it went into as the bank spells it.
    void copied(const QString &number, const QString &call);
    const QString &copyNumber() const { return m_number; }
    const QString &copyCall() const { return m_call; }

private:
    QList<contents::ListedChapter> m_listed;
    std::optional<qint64> m_readAt;
    QString m_target;
    std::optional<qint64> m_chapterCount;
    QString m_filed;
    data::Premise m_premise;
    QString m_number, m_call;
};

} // namespace study

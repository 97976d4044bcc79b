#pragma once

#include "data/query.h"
#include "platform/spoken_help.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace study {

// The multi-chapter random test's builder without a widget: the chapters the bank
// lists (available) and the chapters chosen, each with the Chapters row it names,
// and the running count of moves since the available list was last filled. The
// window's two lists and its count field show it.
class ChapterPicks
{
public:
    struct Pick
    {
        qint64 row = 0;
        QString name;
        bool operator==(const Pick &) const = default;
    };
    enum class Side { Available, Chosen };

    const QList<Pick> &available() const { return m_available; }
    const QList<Pick> &chosen() const { return m_chosen; }
    const QList<Pick> &list(Side side) const { return side == Side::Chosen ? m_chosen : m_available; }
    // Plus one per move into the chosen list, minus one per move out, since the
    // available list was filled; wraps as a 32-bit count does.
    qint32 count() const { return m_count; }
    QString countText() const;
    // The name of the row last selected or moved in either list.
    const QString &selected() const { return m_selected; }

    // The bank's chapters become the available list and the count starts again at
    // 0. The chosen list stays: chapters chosen before are listed again too.
    void fill(const QList<Pick> &listed);
    // Clear Box: the chosen list empties as well.
    void clear(const QList<Pick> &listed);
    // A row selected in a list, by its text.
    void select(const QString &name) { m_selected = name; }
    // The row-th chapter of from goes to the end of the other list. False (nothing
    // moves) without such a row or when it names nothing.
    bool move(Side from, int row);

    // The count typed for the test: the number drawn, or why none is (the notice,
    // and whether the typed text is emptied).
    struct Count
    {
        qint32 number = 0;
        QString refusal;
        bool emptyTyped = false;
    };
    static Count countOf(const QString &typed);

    // Every Chapters row the lists name, for the look-up before a draw.
    QList<qint64> rows() const;
    // The lists as the bank names their rows now (by ID): a renamed row shows its
    // new name, a row gone leaves its list (a chosen one lowers the count). The
    // names of the chosen chapters gone, in list order.
    QStringList follow(const QHash<qint64, QString> &now);
    // The notice when chosen chapters went before a draw.
    static QString goneNotice(const QStringList &gone);
    // The draw of count questions from the chosen chapters, as they are named.
    data::Query drawStatement(qint32 count) const;
    // The builder's help read aloud, or stopped (cmdHelp shows which).
    platform::SpokenHelp &help() { return m_help; }

private:
    QList<Pick> m_available, m_chosen;
    qint32 m_count = 0;
    QString m_selected;
    platform::SpokenHelp m_help;
};

} // namespace study

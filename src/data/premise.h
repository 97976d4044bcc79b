#pragma once

#include "data/query.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace data {

class Database;

// What a write was decided on: the rows the student saw or confirmed, as they read
// when the decision was made (a question's version on screen, a chapter's row and
// the questions a confirm counted). A write carries its premise into its own
// transaction (data::Transaction), which reads every part again right after its
// BEGIN IMMEDIATE, before anything is written: when another program changed any of
// it meanwhile (during a confirm's wait, a dialog left open, the gap between a read
// and its write), nothing is written, broken() is true and whatChanged() says what
// changed, in words for the student. A write decided on nothing the bank holds (the
// start's repairs, a setting the student chose) says so: Premise::notNeeded().
class Premise
{
public:
    using Rows = QList<QStringList>;
    // The student's words for a part that reads otherwise now (before: as decided,
    // now: as read inside the write's transaction).
    using Tell = std::function<QString(const Rows &before, const Rows &now)>;

    // A write whose decision read nothing that another program could change first.
    static Premise notNeeded() { return Premise(); }

    // The rows query gives now are part of the decision: the write goes ahead only
    // while it gives the same rows. False, with the bank's reason in error, when the
    // bank refused the read (nothing may be decided then).
    bool read(Database &db, const Query &query, const Tell &tell, QString *error = nullptr);
    // The rows query gave when the decision was made (what the screen shows).
    void expect(const Query &query, const Rows &rows, const Tell &tell);
    // One row of table, by ID, holding these columns as shown (a missing row reads as no row).
    void expectRow(const QString &table, qint64 id, const QList<QPair<QString, QString>> &shown,
                   const Tell &tell);

    // Reads every part again (inside the write's transaction); false, with
    // whatChanged() set, at the first that reads otherwise or cannot be read.
    bool holds(Database &db);
    // Every part of other joins this premise after its own.
    void add(const Premise &other) { m_parts.append(other.m_parts); }
    bool broken() const { return m_broken; }
    // Broken by a part that reads no row now (the row was deleted).
    bool gone() const { return m_gone; }
    QString whatChanged() const { return m_changed; }
    // What part index read when it was taken (read() or expect()), in order.
    const Rows &rowsOf(int part) const;
    int parts() const { return int(m_parts.size()); }

private:
    struct Part
    {
        Query query;
        Rows rows;
        Tell tell;
    };
    QList<Part> m_parts;
    bool m_broken = false;
    bool m_gone = false;
    QString m_changed;
};

// The rows a query gives, every column as text ("" for NULL), in order; false with
// the bank's reason when it refused the read.
bool readRows(Database &db, const Query &query, Premise::Rows *rows, QString *error);

// For tests: runs on the connection of every change right before it begins, so a test
// can commit another program's change between a decision and its write.
void setBeforeChangeHook(std::function<void(Database &)> hook);

} // namespace data

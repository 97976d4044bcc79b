#pragma once

#include <QString>
#include <QStringList>

// The web-page window's record of visited addresses, for its back and
// forward buttons. It knows nothing of the page view: it is told of every
// announced load and hands back the address a step should load.
class HistoryClass
{
public:
    // At most this many addresses are kept; the oldest goes first.
    static constexpr int kMaxEntries = 101;

    // The page view is about to load URL.
    void Add(const QString &URL);
    // The address for a step back / forward; the step's own load is then not
    // recorded again. An empty history has nothing to give: an empty text.
    QString Back();
    QString Fwd();
    bool validBack() const { return mValidBack; }
    bool validFwd() const { return mValidFwd; }

private:
    QString current() const;

    QStringList historyList;
    qint32 historyPos = 0;
    bool fromHistory = false;
    bool mValidBack = false;
    bool mValidFwd = false;
};

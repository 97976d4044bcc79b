#include "app/history_class.h"

void HistoryClass::Add(const QString &URL)
{
    if (!fromHistory) {
        // A new page goes after the newest entry; the steps ahead of the
        // current one stay, so forward history is never lost.
        historyList.append(URL);
        if (historyList.size() > kMaxEntries)
            historyList.removeFirst();
        historyPos = qint32(historyList.size() - 1);
        mValidFwd = false;
    }
    if (historyPos > 0)
        mValidBack = true;
    fromHistory = false;
}

QString HistoryClass::Back()
{
    if (historyPos > 0) {
        --historyPos;
        fromHistory = true;
        mValidFwd = true;
        if (historyPos < 1)
            mValidBack = false;
    }
    return current();
}

QString HistoryClass::Fwd()
{
    const qint32 last = qint32(historyList.size() - 1);
    if (historyPos < last) {
        ++historyPos;
        fromHistory = true;
        if (historyPos == last)
            mValidFwd = false;
    }
    return current();
}

QString HistoryClass::current() const
{
    return historyPos < historyList.size() ? historyList.at(historyPos) : QString();
}

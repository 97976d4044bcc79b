#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace testing {

// Answers every real message box that comes up with one key, as a user at the
// keyboard would, and records each box's text. For roads that run with the real
// dialogs (platform::makeMessageBoxDialogs()) instead of the scripted ones.
// Given several keys, the n-th box gets the n-th key and every later box the last.
class KeyAnswerer : public QObject
{
public:
    explicit KeyAnswerer(Qt::Key key) : KeyAnswerer(QList<Qt::Key>{key}) {}
    explicit KeyAnswerer(const QList<Qt::Key> &keys) : m_keys(keys)
    {
        m_poll.setInterval(20);
        connect(&m_poll, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || box == m_last)
                return;
            m_last = box;
            texts.append(box->text());
            frames.append(box->frameGeometry());
            QTest::keyClick(box, m_keys.at(qMin(texts.size(), m_keys.size()) - 1));
        });
        m_poll.start();
    }
    QStringList texts;
    QList<QRect> frames; // where each box stood on the screen as it was answered

private:
    QList<Qt::Key> m_keys;
    QTimer m_poll;
    QPointer<QMessageBox> m_last;
};

} // namespace testing

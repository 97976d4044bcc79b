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
class KeyAnswerer : public QObject
{
public:
    explicit KeyAnswerer(Qt::Key key) : m_key(key)
    {
        m_poll.setInterval(20);
        connect(&m_poll, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || box == m_last)
                return;
            m_last = box;
            texts.append(box->text());
            QTest::keyClick(box, m_key);
        });
        m_poll.start();
    }
    QStringList texts;

private:
    Qt::Key m_key;
    QTimer m_poll;
    QPointer<QMessageBox> m_last;
};

} // namespace testing

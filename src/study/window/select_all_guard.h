#pragma once

#include <QObject>

class QWidget;

namespace platform {
class Form;
}

namespace studywindow {

// The text field that standard editing acts on when `object` has the focus:
// a line edit, a text edit or the line edit of an editable combo box; null otherwise.
QWidget *textFieldOf(QObject *object);

// Ctrl+A belongs to two items of the study window's menu bar: "Select All" and
// the whole-bank random test. In a focused text field of the window it runs
// "Select All"; anywhere else in the window (a button, the window itself, the
// menu bar) it runs the random test.
class SelectAllGuard : public QObject
{
    Q_OBJECT
public:
    // Installs the guard for the window's lifetime; the window's menu must exist.
    static void install(platform::Form &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit SelectAllGuard(platform::Form &window);
    platform::Form &m_window;
};

} // namespace studywindow

#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace platform {
class Form;
}

// How the walk names what it acts on, and the order it sees the windows in.
namespace monkey {

// A widget by the names of its containers within its window: "frmMain.content.cmdSave".
QString nameOf(const QWidget *w);

// The caption of a button without its mnemonic marker; empty for other widgets.
QString captionOf(const QWidget *w);

// Every window of the program in a fixed order (the registry's own order varies from run to run).
QList<platform::Form *> allWindows();

} // namespace monkey

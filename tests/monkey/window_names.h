#pragma once

#include <QString>

class QWidget;

// How the walk names what it acts on.
namespace monkey {

// A widget by the names of its containers within its window: "frmMain.content.cmdSave".
QString nameOf(const QWidget *w);

// The caption of a button without its mnemonic marker; empty for other widgets.
QString captionOf(const QWidget *w);

} // namespace monkey

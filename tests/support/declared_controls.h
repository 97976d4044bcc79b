#pragma once

#include "platform/control_decl.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <span>

namespace platform {
class Form;
}

// What a window's declarations say of each control, and the one check that the
// window built a control as declared. Shared by the declaration tests of the
// windows; the declarations in src are the only copy of the tables.
namespace testing {

// One declared control, as the built widget must show it.
struct ExpectedControl
{
    QString name, kind;
    QRect rect;     // in content coordinates
    QString parent; // empty: the content area
    int tab = -1;
    QString text;
    bool visible = true, enabled = true, readOnly = false, bold = false;
    int size = 0; // 0: the system size
    QRgb textColor = 0, backColor = 0;
    QString align, help;
    QStringList flags; // names of platform::Flag values
    int value = 0;     // facing of a pop-up arrow, value of a progress bar
    QString picture;   // backdrop of a canvas
    QString events;
    int period = 0; // of a timer
    QString mode;   // of a timer
};

// The expected controls of a window's tables, in declared order.
QList<ExpectedControl> expectedControls(const QList<std::span<const platform::ControlDecl>> &tables);

// Names of the rows in table order.
QStringList controlNames(const QList<ExpectedControl> &rows);

// Test data of one case per row, named after its control, in an int column "row".
void addControlRows(const QList<ExpectedControl> &rows);

// The platform::Flag bits named; an unknown name gives a bit no flag uses.
unsigned flagBits(const QStringList &names);
// The names of the platform::Flag bits set; a bit no flag uses is named "unknown".
QStringList flagNames(unsigned bits);

QString kindName(platform::Kind kind);

// Compares everything a row says with the control the window built: its
// declaration, widget class, parent, place, text, state, font, colours,
// alignment, help, flags, kind-specific state and bound handlers.
void verifyControl(const platform::Form &w, const ExpectedControl &e);

} // namespace testing

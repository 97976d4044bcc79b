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

// Tables of expected controls and the one check that a window built a control
// as it is listed there. Shared by the declaration tests of the windows.
namespace testing {

// One row of a table of expected controls.
struct ExpectedControl
{
    int group = 0; // the control group that creates it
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

// The rows of a tab-separated file whose first line is exactly `header`; every
// row has as many cells. Empty (with a warning) when the file does not match.
QList<QStringList> readTsv(const QString &path, const QStringList &header);

// Columns: group name kind left top width height parent tab text visible
// enabled readOnly bold size textColor backColor align help flags value
// picture events period mode. Flags are joined by "|", colours are hex RGB.
QList<ExpectedControl> loadExpectedControls(const QString &tsvPath);

// Names of the rows in table order; only those of `group` unless it is -1.
QStringList controlNames(const QList<ExpectedControl> &rows, int group = -1);

// Names of a window's declared control group, in declared order.
QStringList declaredNames(std::span<const platform::ControlDecl> group);

// Test data of one case per row, named after its control, in an int column "row".
void addControlRows(const QList<ExpectedControl> &rows);

// The platform::Flag bits named; an unknown name gives a bit no flag uses.
unsigned flagBits(const QStringList &names);

QString kindName(platform::Kind kind);

// Compares everything a row says with the control the window built: its
// declaration, widget class, parent, place, text, state, font, colours,
// alignment, help, flags, kind-specific state and bound handlers.
void verifyControl(const platform::Form &w, const ExpectedControl &e);

} // namespace testing

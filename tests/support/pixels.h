#pragma once

class QWidget;

namespace testing {

// The darkest grey level a widget draws, from 0 (black) to 255 (white).
int darkest(QWidget *w);

} // namespace testing

#pragma once

#include <QLabel>

// A multi-line label whose text breaks its lines with carriage returns, as
// the program writes them; QLabel itself would run the lines together. The
// text is kept as set, so reading it back gives the same characters.
class ReturnLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override;
};

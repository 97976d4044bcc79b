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

    // Each line keeps a row of its own, so that lines set side by side in two
    // labels stay beside each other: a line too long for the label is cut
    // short with an ellipsis and shown whole in the label's tool tip.
    void setOneRowPerLine(bool on);
    bool oneRowPerLine() const { return m_oneRowPerLine; }
    // The lines that do not fit their row, whole, in order.
    QStringList cutLines() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QStringList lines() const;
    bool m_oneRowPerLine = false;
};

#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

// Small drawing helpers shared by the scenes: gradients, glows, clouds,
// wave and ridge outlines, grain.
namespace art {

QColor mix(const QColor &a, const QColor &b, double t);
QColor withAlpha(QColor c, int alpha);

void fillVertical(QPainter &p, const QRectF &r, const QGradientStops &stops);
void glow(QPainter &p, QPointF centre, double radius, const QColor &colour);
void cloud(QPainter &p, QPointF centre, double width, const QColor &colour, QRandomGenerator &rng);
void stars(QPainter &p, const QRectF &area, int count, QRandomGenerator &rng);

// The region below a wavy line from x = 0 to width, closed at bottom.
QPainterPath waveBand(double width, double y, double amplitude, double wavelength, double phase,
                      double bottom);
// A rough skyline (hills, rocks) from left to right, closed at bottom.
QPainterPath ridge(double left, double right, double baseY, double amplitude, int points, double bottom,
                   QRandomGenerator &rng);

void grain(QImage &image, int amount, quint32 seed);
// Recolours every pixel by its relative luminance (0 to 1) along ramp, a list
// of colours at rising luminances.
void toneRamp(QImage &image, const QGradientStops &ramp);
void vignette(QPainter &p, const QSizeF &size, double strength);

} // namespace art

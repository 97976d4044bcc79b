#include "paint_kit.h"

#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace art {

QColor mix(const QColor &a, const QColor &b, double t)
{
    auto lerp = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                  lerp(a.alpha(), b.alpha()));
}

QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

void fillVertical(QPainter &p, const QRectF &r, const QGradientStops &stops)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setStops(stops);
    p.fillRect(r, g);
}

void glow(QPainter &p, QPointF centre, double radius, const QColor &colour)
{
    QRadialGradient g(centre, radius);
    g.setColorAt(0, colour);
    g.setColorAt(0.35, withAlpha(colour, colour.alpha() / 2));
    g.setColorAt(1, withAlpha(colour, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
}

void cloud(QPainter &p, QPointF centre, double width, const QColor &colour, QRandomGenerator &rng)
{
    const int puffs = 7 + rng.bounded(5);
    for (int i = 0; i < puffs; ++i) {
        const double dx = (rng.generateDouble() - 0.5) * width;
        const double dy = (rng.generateDouble() - 0.6) * width * 0.12;
        const double r = width * (0.12 + 0.12 * rng.generateDouble()) * (1.0 - std::abs(dx) / width);
        QRadialGradient g(centre + QPointF(dx, dy), r * 1.6);
        g.setColorAt(0, colour);
        g.setColorAt(0.55, withAlpha(colour, colour.alpha() * 2 / 3));
        g.setColorAt(1, withAlpha(colour, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(centre + QPointF(dx, dy), r * 1.6, r * 1.1);
    }
}

void stars(QPainter &p, const QRectF &area, int count, QRandomGenerator &rng)
{
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF at(area.left() + rng.generateDouble() * area.width(),
                         area.top() + std::pow(rng.generateDouble(), 1.4) * area.height());
        const double size = 0.5 + 1.4 * std::pow(rng.generateDouble(), 3);
        const int alpha = 90 + rng.bounded(166);
        p.setBrush(QColor(255, 250, 235, alpha));
        p.drawEllipse(at, size, size);
        if (size > 1.5)
            glow(p, at, size * 5, QColor(200, 220, 255, 60));
    }
}

QPainterPath waveBand(double width, double y, double amplitude, double wavelength, double phase,
                      double bottom)
{
    QPainterPath path(QPointF(0, bottom));
    for (double x = 0; x <= width + 4; x += 4) {
        const double t = x / wavelength * 2 * M_PI + phase;
        path.lineTo(x, y + amplitude * (std::sin(t) + 0.35 * std::sin(2.3 * t + 1.1)));
    }
    path.lineTo(width, bottom);
    path.closeSubpath();
    return path;
}

QPainterPath ridge(double left, double right, double baseY, double amplitude, int points, double bottom,
                   QRandomGenerator &rng)
{
    QPainterPath path(QPointF(left, bottom));
    double prevY = baseY;
    QPointF prev(left, baseY);
    path.lineTo(prev);
    for (int i = 1; i <= points; ++i) {
        const double x = left + (right - left) * i / points;
        const double y = std::clamp(prevY + (rng.generateDouble() - 0.5) * amplitude, baseY - amplitude * 1.5,
                                    baseY + amplitude * 0.8);
        const QPointF next(x, y);
        path.quadTo(QPointF((prev.x() + x) / 2, std::min(prev.y(), y) - amplitude * 0.15), next);
        prev = next;
        prevY = y;
    }
    path.lineTo(right, bottom);
    path.closeSubpath();
    return path;
}

void grain(QImage &image, int amount, quint32 seed)
{
    QRandomGenerator rng(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int d = static_cast<int>(rng.bounded(2 * amount + 1)) - amount;
            const QRgb c = line[x];
            line[x] = qRgba(std::clamp(qRed(c) + d, 0, 255), std::clamp(qGreen(c) + d, 0, 255),
                            std::clamp(qBlue(c) + d, 0, 255), qAlpha(c));
        }
    }
}

void toneRamp(QImage &image, const QGradientStops &ramp)
{
    auto linear = [](int v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            const double l =
                0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
            int i = 1;
            while (i < ramp.size() - 1 && ramp[i].first < l)
                ++i;
            const auto &[from, low] = ramp[i - 1];
            const auto &[to, high] = ramp[i];
            const double t = to > from ? std::clamp((l - from) / (to - from), 0.0, 1.0) : 1.0;
            line[x] = mix(low, high, t).rgb();
        }
    }
}

void vignette(QPainter &p, const QSizeF &size, double strength)
{
    const QPointF centre(size.width() / 2, size.height() / 2);
    QRadialGradient g(centre, std::hypot(size.width(), size.height()) / 2);
    g.setColorAt(0.55, QColor(0, 0, 0, 0));
    g.setColorAt(1, QColor(0, 0, 0, static_cast<int>(255 * strength)));
    p.fillRect(QRectF(QPointF(0, 0), size), g);
}

} // namespace art

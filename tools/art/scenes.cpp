#include "scenes.h"

#include "paint_kit.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace art {

namespace {

struct SeaLook
{
    QColor far, near, crest;
};

// Rows of gentle swells between the horizon and the shore, lighter crests towards the viewer.
void drawSea(QPainter &p, const QSizeF &s, double horizon, double shore, const SeaLook &look, quint32 seed)
{
    QRandomGenerator rng(seed);
    fillVertical(p, QRectF(0, horizon, s.width(), shore - horizon + 2), {{0, look.far}, {1, look.near}});
    p.setPen(Qt::NoPen);
    const int rows = 14;
    for (int i = 0; i < rows; ++i) {
        const double t = double(i) / rows;
        const double y = horizon + (shore - horizon) * t * t + 3;
        const double amp = 0.6 + 4.5 * t * t;
        const double len = 40 + 260 * t;
        QPainterPath crest = waveBand(s.width(), y, amp, len, rng.generateDouble() * 6.28, y + amp * 1.3 + 1);
        p.setBrush(withAlpha(look.crest, static_cast<int>(25 + 55 * t)));
        p.drawPath(crest);
    }
}

void drawPalm(QPainter &p, QPointF base, double height, const QColor &colour, bool leanLeft)
{
    const double lean = leanLeft ? -1 : 1;
    const QPointF top = base + QPointF(lean * height * 0.28, -height);
    QPainterPath trunk;
    trunk.moveTo(base + QPointF(-height * 0.035, 0));
    trunk.quadTo(base + QPointF(lean * height * 0.02, -height * 0.55), top + QPointF(-height * 0.012, 0));
    trunk.lineTo(top + QPointF(height * 0.012, 0));
    trunk.quadTo(base + QPointF(lean * height * 0.07, -height * 0.5), base + QPointF(height * 0.035, 0));
    trunk.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(trunk);
    for (int i = 0; i < 8; ++i) {
        const double a = (-170 + i * 45 + (i % 2) * 12) * M_PI / 180;
        const double len = height * (0.42 + 0.08 * (i % 3));
        const QPointF tip = top + QPointF(std::cos(a) * len, std::sin(a) * len * 0.55 + len * 0.35);
        const QPointF mid = top + QPointF(std::cos(a) * len * 0.5, std::sin(a) * len * 0.5 - len * 0.08);
        QPainterPath frond;
        frond.moveTo(top);
        frond.quadTo(mid + QPointF(0, -height * 0.04), tip);
        frond.quadTo(mid + QPointF(0, height * 0.03), top);
        p.drawPath(frond);
    }
}

void drawSailboat(QPainter &p, QPointF at, double size, const QColor &hull, const QColor &sail)
{
    p.setPen(Qt::NoPen);
    QPainterPath h;
    h.moveTo(at + QPointF(-size * 0.5, 0));
    h.lineTo(at + QPointF(size * 0.5, 0));
    h.lineTo(at + QPointF(size * 0.36, size * 0.14));
    h.lineTo(at + QPointF(-size * 0.4, size * 0.14));
    h.closeSubpath();
    p.setBrush(hull);
    p.drawPath(h);
    QPainterPath s1;
    s1.moveTo(at + QPointF(-size * 0.02, -size * 0.05));
    s1.lineTo(at + QPointF(-size * 0.02, -size * 1.1));
    s1.quadTo(at + QPointF(size * 0.3, -size * 0.5), at + QPointF(size * 0.42, -size * 0.05));
    s1.closeSubpath();
    QPainterPath s2;
    s2.moveTo(at + QPointF(-size * 0.07, -size * 0.05));
    s2.lineTo(at + QPointF(-size * 0.07, -size * 0.9));
    s2.lineTo(at + QPointF(-size * 0.42, -size * 0.05));
    s2.closeSubpath();
    p.setBrush(sail);
    p.drawPath(s1);
    p.drawPath(s2);
}

void drawLighthouse(QPainter &p, QPointF base, double height, const QColor &body, const QColor &stripe,
                    const QColor &lamp)
{
    const double w0 = height * 0.16, w1 = height * 0.1;
    QPainterPath tower;
    tower.moveTo(base + QPointF(-w0 / 2, 0));
    tower.lineTo(base + QPointF(-w1 / 2, -height * 0.8));
    tower.lineTo(base + QPointF(w1 / 2, -height * 0.8));
    tower.lineTo(base + QPointF(w0 / 2, 0));
    tower.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawPath(tower);
    p.save();
    p.setClipPath(tower);
    p.setBrush(stripe);
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(base.x() - w0, base.y() - height * (0.18 + 0.22 * i), 2 * w0, height * 0.1));
    p.restore();
    p.setBrush(stripe);
    p.drawRect(QRectF(base.x() - w1 * 0.75, base.y() - height * 0.83, w1 * 1.5, height * 0.04));
    p.setBrush(lamp);
    p.drawRect(QRectF(base.x() - w1 * 0.4, base.y() - height * 0.93, w1 * 0.8, height * 0.1));
    QPainterPath roof;
    roof.moveTo(base + QPointF(-w1 * 0.6, -height * 0.93));
    roof.lineTo(base + QPointF(0, -height * 1.02));
    roof.lineTo(base + QPointF(w1 * 0.6, -height * 0.93));
    roof.closeSubpath();
    p.setBrush(stripe);
    p.drawPath(roof);
}

} // namespace

void drawBeach(QPainter &p, const QSizeF &s, Beach which)
{
    const double w = s.width(), h = s.height();
    QRandomGenerator rng(static_cast<quint32>(which) * 97 + 11);
    struct Look
    {
        QGradientStops sky;
        double horizon, shore;
        SeaLook sea;
        QColor sandTop, sandBottom, foam, cloud;
        int clouds;
        bool palm;
        QColor palmColour;
    };
    Look l;
    switch (which) {
    case Beach::One: // clear morning: deep blue above, a pale strip of sand along the bottom; sky and
                     // clouds stay deep enough for the white captions over them
        l = {{{0, QColor(18, 58, 118)}, {0.7, QColor(40, 92, 150)}, {1, QColor(70, 120, 170)}},
             0.44,
             0.87,
             {QColor(40, 110, 150), QColor(18, 78, 120), QColor(200, 235, 245)},
             QColor(238, 224, 190),
             QColor(222, 200, 160),
             QColor(250, 252, 255),
             QColor(110, 146, 192, 110),
             5,
             false,
             {}};
        break;
    case Beach::Two: // tropical dusk with a palm
        l = {{{0, QColor(14, 26, 58)},
              {0.55, QColor(40, 58, 104)},
              {0.85, QColor(150, 96, 110)},
              {1, QColor(214, 140, 98)}},
             0.56,
             0.88,
             {QColor(58, 66, 102), QColor(16, 36, 70), QColor(230, 160, 130)},
             QColor(86, 74, 80),
             QColor(50, 44, 52),
             QColor(200, 190, 210),
             QColor(255, 200, 190, 50),
             3,
             true,
             QColor(14, 14, 26)};
        break;
    case Beach::Three: // overcast teal shore with rocks; the foam keeps below the captions near the shore
        l = {{{0, QColor(44, 56, 70)}, {0.7, QColor(86, 102, 114)}, {1, QColor(126, 142, 150)}},
             0.48,
             0.9,
             {QColor(56, 96, 104), QColor(24, 60, 68), QColor(190, 220, 220)},
             QColor(104, 100, 92),
             QColor(70, 68, 64),
             QColor(220, 232, 232),
             QColor(112, 124, 136, 110),
             7,
             false,
             {}};
        break;
    case Beach::Four: // bright noon, turquoise water, wide sand
        l = {{{0, QColor(150, 198, 234)}, {1, QColor(226, 240, 250)}},
             0.36,
             0.62,
             {QColor(96, 178, 206), QColor(120, 214, 208), QColor(240, 255, 252)},
             QColor(246, 236, 210),
             QColor(236, 220, 186),
             QColor(255, 255, 255),
             QColor(255, 255, 255, 170),
             6,
             true,
             QColor(70, 110, 60)};
        break;
    }
    const double horizon = h * l.horizon, shore = h * l.shore;
    fillVertical(p, QRectF(0, 0, w, horizon + 1), l.sky);
    if (which == Beach::Two)
        glow(p, QPointF(w * 0.3, horizon), w * 0.22, QColor(255, 170, 110, 110));
    if (which == Beach::Four)
        glow(p, QPointF(w * 0.78, h * 0.1), w * 0.12, QColor(255, 255, 240, 200));
    for (int i = 0; i < l.clouds; ++i)
        cloud(
            p,
            QPointF(w * (0.08 + 0.85 * rng.generateDouble()), horizon * (0.3 + 0.55 * rng.generateDouble())),
            w * (0.12 + 0.12 * rng.generateDouble()), l.cloud, rng);
    drawSea(p, s, horizon, shore, l.sea, 5 + static_cast<quint32>(which));
    if (which == Beach::Three) {
        p.setPen(Qt::NoPen);
        // Weathered rocks standing in the surf, lit from the upper left.
        auto rocks = [&](double left, double right, double top, double bottom) {
            QPainterPath outline(QPointF(left, bottom));
            const int steps = 18;
            for (int i = 1; i < steps; ++i) {
                const double envelope = std::pow(std::sin(M_PI * i / steps), 0.5);
                outline.lineTo(left + (right - left) * i / steps,
                               bottom - (bottom - top) * envelope * (0.82 + 0.18 * rng.generateDouble()));
            }
            outline.lineTo(right, bottom);
            outline.closeSubpath();
            QLinearGradient rg(left, top - h * 0.05, left + (right - left) * 0.4, bottom);
            rg.setColorAt(0, QColor(96, 98, 100));
            rg.setColorAt(0.5, QColor(58, 60, 62));
            rg.setColorAt(1, QColor(30, 32, 34));
            p.setBrush(rg);
            p.drawPath(outline);
            p.save();
            p.setClipPath(outline);
            for (int i = 0; i < 14; ++i) {
                const double x = left + (right - left) * rng.generateDouble();
                p.setPen(QPen(QColor(20, 20, 22, 110), 2));
                p.drawLine(QPointF(x, top - h * 0.06), QPointF(x + w * 0.02, bottom));
            }
            p.restore();
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(225, 235, 235, 120));
            p.drawPath(waveBand(w, bottom - h * 0.012, h * 0.006, w * 0.05, 0.3, bottom + 2)
                           .intersected(QPainterPath(outline)));
        };
        rocks(w * 0.7, w + 10, horizon + h * 0.1, shore - h * 0.03);
        rocks(-10, w * 0.16, horizon + h * 0.2, shore + h * 0.01);
    }
    // Sand with a lacy wash of foam along its edge.
    QPainterPath sand = waveBand(w, shore, h * 0.008, w * 0.45, 0.7, h + 2);
    QLinearGradient sg(0, shore, 0, h);
    sg.setColorAt(0, l.sandTop);
    sg.setColorAt(1, l.sandBottom);
    p.setPen(Qt::NoPen);
    p.setBrush(sg);
    p.drawPath(sand);
    p.setBrush(withAlpha(l.foam, 150));
    p.drawPath(waveBand(w, shore - h * 0.006, h * 0.006, w * 0.21, 2.0, shore + h * 0.004));
    p.setBrush(withAlpha(l.foam, 70));
    p.drawPath(waveBand(w, shore + h * 0.004, h * 0.01, w * 0.33, 0.3, shore + h * 0.018));
    if (l.palm)
        drawPalm(p, QPointF(which == Beach::Two ? w * 0.9 : w * 0.06, h * 1.01), h * 0.62, l.palmColour,
                 which == Beach::Two);
}

void drawSunset(QPainter &p, const QSizeF &s)
{
    const double w = s.width(), h = s.height();
    const double horizon = h * 0.62;
    fillVertical(p, QRectF(0, 0, w, horizon + 1),
                 {{0, QColor(30, 16, 52)},
                  {0.45, QColor(98, 30, 70)},
                  {0.8, QColor(192, 70, 52)},
                  {1, QColor(246, 148, 58)}});
    const QPointF sun(w * 0.62, horizon);
    glow(p, sun, w * 0.3, QColor(255, 150, 60, 120));
    glow(p, sun, w * 0.06, QColor(255, 236, 170, 255));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 226, 150));
    p.drawEllipse(sun, h * 0.05, h * 0.05);
    QRandomGenerator rng(31);
    // Long thin clouds lit from below.
    for (int i = 0; i < 9; ++i) {
        const double y = horizon * (0.25 + 0.6 * rng.generateDouble());
        const double x = w * rng.generateDouble();
        const double len = w * (0.15 + 0.25 * rng.generateDouble());
        QLinearGradient g(0, y - 6, 0, y + 8);
        g.setColorAt(0, QColor(70, 24, 60, 160));
        g.setColorAt(1, QColor(255, 120, 80, 150));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(x - len / 2, y, len, 5 + 8 * rng.generateDouble()), 6, 6);
    }
    fillVertical(p, QRectF(0, horizon, w, h - horizon),
                 {{0, QColor(120, 50, 60)}, {0.3, QColor(58, 24, 48)}, {1, QColor(22, 12, 30)}});
    // The sun's path on the water: broken strokes that widen towards the viewer.
    for (int i = 0; i < 60; ++i) {
        const double t = i / 60.0;
        const double y = horizon + 2 + (h - horizon) * t * t;
        const double half = w * (0.02 + 0.11 * t) * (0.5 + rng.generateDouble());
        p.setBrush(QColor(255, 190, 100, static_cast<int>(200 * (1 - t) + 30)));
        p.drawRect(
            QRectF(sun.x() - half + (rng.generateDouble() - 0.5) * w * 0.05 * t, y, 2 * half, 1 + 3 * t));
    }
    p.setBrush(QColor(18, 10, 22));
    p.drawPath(ridge(-10, w * 0.3, horizon - h * 0.03, h * 0.03, 7, horizon + 1, rng));
}

void drawBluff(QPainter &p, const QSizeF &s)
{
    const double w = s.width(), h = s.height();
    const double horizon = h * 0.5;
    QRandomGenerator rng(7);
    fillVertical(p, QRectF(0, 0, w, horizon + 1),
                 {{0, QColor(30, 50, 78)}, {0.65, QColor(70, 98, 122)}, {1, QColor(120, 132, 140)}});
    // Clouds of a dusky grey: white captions lie over them.
    for (int i = 0; i < 5; ++i)
        cloud(p,
              QPointF(w * (0.4 + 0.6 * rng.generateDouble()), horizon * (0.2 + 0.5 * rng.generateDouble())),
              w * 0.18, QColor(118, 136, 156, 70), rng);
    drawSea(p, s, horizon, h, {QColor(70, 100, 118), QColor(22, 42, 62), QColor(190, 210, 220)}, 9);
    // Distant headland, then the bluff itself: a tall cliff face on the left with a grassy crown.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 86, 100));
    p.drawPath(ridge(w * 0.66, w + 10, horizon - h * 0.05, h * 0.03, 8, horizon + 2, rng));
    QPainterPath cliff;
    cliff.moveTo(-5, h + 5);
    cliff.lineTo(-5, h * 0.22);
    cliff.cubicTo(w * 0.12, h * 0.19, w * 0.26, h * 0.2, w * 0.36, h * 0.27);
    cliff.cubicTo(w * 0.38, h * 0.4, w * 0.35, h * 0.55, w * 0.42, h * 0.66);
    cliff.cubicTo(w * 0.46, h * 0.78, w * 0.44, h * 0.9, w * 0.52, h + 5);
    cliff.closeSubpath();
    QLinearGradient cg(0, 0, w * 0.45, 0);
    cg.setColorAt(0, QColor(36, 34, 40));
    cg.setColorAt(0.75, QColor(74, 64, 64));
    cg.setColorAt(1, QColor(120, 104, 92));
    p.setBrush(cg);
    p.drawPath(cliff);
    // Strata on the cliff face.
    p.save();
    p.setClipPath(cliff);
    for (int i = 0; i < 26; ++i) {
        const double y = h * (0.28 + 0.72 * rng.generateDouble());
        p.setPen(QPen(QColor(20, 18, 24, 90), 1 + 2 * rng.generateDouble()));
        p.drawLine(QPointF(w * 0.1 * rng.generateDouble(), y),
                   QPointF(w * 0.5, y + h * 0.05 * rng.generateDouble()));
    }
    p.restore();
    QPainterPath grass;
    grass.moveTo(-5, h * 0.22);
    grass.cubicTo(w * 0.12, h * 0.19, w * 0.26, h * 0.2, w * 0.36, h * 0.27);
    grass.lineTo(w * 0.355, h * 0.3);
    grass.cubicTo(w * 0.25, h * 0.24, w * 0.12, h * 0.235, -5, h * 0.26);
    grass.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(56, 84, 52));
    p.drawPath(grass);
    // Surf at the foot of the cliff.
    for (int i = 0; i < 40; ++i) {
        const double t = rng.generateDouble();
        const double y = h * (0.66 + 0.34 * t);
        const double x = w * (0.42 + 0.1 * t) + (rng.generateDouble() - 0.2) * w * 0.06;
        glow(p, QPointF(x, y), w * 0.02 * (0.5 + rng.generateDouble()), QColor(230, 240, 245, 90));
    }
}

void drawBreakers(QPainter &p, const QSizeF &s)
{
    const double w = s.width(), h = s.height();
    QRandomGenerator rng(17);
    fillVertical(p, QRectF(0, 0, w, h * 0.36), {{0, QColor(30, 40, 38)}, {1, QColor(92, 110, 104)}});
    for (int i = 0; i < 6; ++i)
        cloud(p, QPointF(w * rng.generateDouble(), h * (0.05 + 0.22 * rng.generateDouble())), w * 0.22,
              QColor(60, 72, 70, 120), rng);
    fillVertical(p, QRectF(0, h * 0.36, w, h * 0.64),
                 {{0, QColor(40, 70, 62)}, {0.4, QColor(30, 84, 76)}, {1, QColor(50, 110, 100)}});
    p.setPen(Qt::NoPen);
    // Three rows of breaking waves close to the shore, so that the open sea
    // above stays dark and calm under the white captions and the foam below
    // light under the black ones.
    const double rows[] = {0.6, 0.65, 0.69};
    for (int r = 0; r < 3; ++r) {
        const double y = h * rows[r];
        const double amp = h * (0.008 + 0.008 * r);
        QPainterPath face = waveBand(w, y, amp, w * (0.3 + 0.15 * r), r * 1.7, y + h * 0.08);
        QLinearGradient fg(0, y - amp, 0, y + h * 0.08);
        fg.setColorAt(0, QColor(70, 140, 126));
        fg.setColorAt(1, QColor(24, 70, 64));
        p.setBrush(fg);
        p.drawPath(face);
        p.setBrush(QColor(236, 244, 240, 200));
        p.drawPath(waveBand(w, y - amp * 0.3, amp * 0.9, w * (0.3 + 0.15 * r), r * 1.7, y + amp * 0.6));
        for (int i = 0; i < 40 + 40 * r; ++i) {
            const double x = w * rng.generateDouble();
            const double fy = y + (rng.generateDouble() - 0.5) * amp * 2;
            glow(p, QPointF(x, fy), h * (0.006 + 0.008 * r) * (0.5 + rng.generateDouble()),
                 QColor(250, 252, 250, 160));
        }
    }
    // Foam sheet running up the sand.
    QPainterPath foam = waveBand(w, h * 0.725, h * 0.008, w * 0.4, 0.4, h + 2);
    QLinearGradient fg(0, h * 0.725, 0, h);
    fg.setColorAt(0, QColor(240, 246, 244));
    fg.setColorAt(0.6, QColor(226, 234, 228));
    fg.setColorAt(1, QColor(214, 206, 186));
    p.setBrush(fg);
    p.drawPath(foam);
    for (int i = 0; i < 90; ++i) {
        const QPointF at(w * rng.generateDouble(), h * (0.75 + 0.23 * rng.generateDouble()));
        p.setBrush(QColor(150, 180, 172, 30));
        p.drawEllipse(at, w * 0.02 * rng.generateDouble() + 3, h * 0.004 + 1);
    }
}

void drawDune(QPainter &p, const QSizeF &s, int variant)
{
    const double w = s.width(), h = s.height();
    QRandomGenerator rng(41 + variant);
    fillVertical(p, QRectF(0, 0, w, h),
                 {{0, QColor(176, 206, 232)}, {0.45, QColor(228, 232, 236)}, {0.6, QColor(246, 232, 206)}});
    glow(p, QPointF(w * (variant == 2 ? 0.2 : 0.8), h * 0.12), w * 0.14, QColor(255, 252, 236, 200));
    // Dunes from back to front: each a sunlit face and a shaded lee side split along its crest.
    const int layers = 5;
    for (int i = 0; i < layers; ++i) {
        const double t = double(i) / (layers - 1);
        const double base = h * (0.42 + 0.14 * i);
        const double crestX = w * (0.15 + 0.7 * rng.generateDouble());
        const double peak = base - h * (0.1 + 0.06 * rng.generateDouble());
        QPainterPath dune;
        dune.moveTo(-10, base + h * 0.04);
        dune.cubicTo(crestX * 0.5, base, crestX * 0.8, peak, crestX, peak);
        dune.cubicTo(crestX + w * 0.12, peak + h * 0.02, crestX + w * 0.3, base + h * 0.02, w + 10,
                     base - h * 0.02);
        dune.lineTo(w + 10, h + 10);
        dune.lineTo(-10, h + 10);
        dune.closeSubpath();
        const QColor lit = mix(QColor(246, 226, 190), QColor(236, 196, 140), t);
        const QColor shade = mix(QColor(222, 196, 158), QColor(206, 160, 108), t);
        p.setPen(Qt::NoPen);
        QLinearGradient g(0, peak, 0, h);
        g.setColorAt(0, lit);
        g.setColorAt(1, mix(lit, shade, 0.5));
        p.setBrush(g);
        p.drawPath(dune);
        // The lee side: a shaded slip face falling away to the right of the crest.
        QPainterPath lee;
        lee.moveTo(crestX, peak);
        lee.cubicTo(crestX + w * 0.12, peak + h * 0.02, crestX + w * 0.3, base + h * 0.02, w + 10,
                    base - h * 0.02);
        lee.lineTo(w + 10, base + h * 0.05);
        lee.cubicTo(crestX + w * 0.3, base + h * 0.09, crestX + w * 0.1, base + h * 0.06, crestX, peak);
        lee.closeSubpath();
        QLinearGradient lg(crestX, peak, crestX + w * 0.3, base);
        lg.setColorAt(0, withAlpha(shade.darker(108), 170));
        lg.setColorAt(1, withAlpha(shade, 40));
        p.setBrush(lg);
        p.drawPath(lee);
        // Wind ripples.
        p.save();
        p.setClipPath(dune);
        p.setPen(QPen(withAlpha(shade.darker(112), 34), 1.4));
        p.setBrush(Qt::NoBrush);
        for (int k = 0; k < 7; ++k) {
            const double y = base + h * (0.015 + 0.035 * k);
            const double x0 = w * rng.generateDouble() * 0.6 - w * 0.1;
            QPainterPath ripple;
            ripple.moveTo(x0, y);
            ripple.cubicTo(x0 + w * 0.15, y - h * 0.02, x0 + w * 0.3, y + h * 0.015, x0 + w * 0.5,
                           y - h * 0.01);
            p.drawPath(ripple);
        }
        p.restore();
    }
}

// The flames are drawn bright, then recoloured by brightness from black
// through red to an orange no lighter than white captions need around them,
// for they lie over the flames anywhere in both windows.
void drawFire(QPainter &out, const QSizeF &s)
{
    QImage flames(s.toSize(), QImage::Format_RGB32);
    flames.fill(Qt::black);
    QPainter p(&flames);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = s.width(), h = s.height();
    QRandomGenerator rng(23);
    fillVertical(
        p, QRectF(0, 0, w, h),
        {{0, QColor(8, 4, 4)}, {0.55, QColor(34, 8, 4)}, {0.9, QColor(60, 14, 4)}, {1, QColor(20, 6, 4)}});
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    glow(p, QPointF(w * 0.5, h * 0.95), w * 0.6, QColor(120, 30, 0, 120));
    // Tongues of flame: layered from deep red to yellow, each a curved teardrop.
    const QColor palette[] = {QColor(150, 24, 0, 70), QColor(210, 70, 0, 70), QColor(250, 150, 20, 60),
                              QColor(255, 220, 120, 50)};
    for (int layer = 0; layer < 4; ++layer) {
        const int count = 26 - layer * 4;
        for (int i = 0; i < count; ++i) {
            const double x = w * rng.generateDouble();
            const double baseY = h * (0.9 + 0.05 * rng.generateDouble());
            const double height = h * (0.2 + 0.35 * rng.generateDouble()) * (1.0 - 0.18 * layer);
            const double width = w * (0.03 + 0.04 * rng.generateDouble());
            const double sway = (rng.generateDouble() - 0.5) * width * 2.5;
            QPainterPath flame;
            flame.moveTo(x - width, baseY);
            flame.cubicTo(x - width * 1.2, baseY - height * 0.4, x + sway - width * 0.3, baseY - height * 0.7,
                          x + sway, baseY - height);
            flame.cubicTo(x + sway + width * 0.2, baseY - height * 0.6, x + width * 1.3,
                          baseY - height * 0.35, x + width, baseY);
            flame.closeSubpath();
            QLinearGradient g(0, baseY - height, 0, baseY);
            g.setColorAt(0, withAlpha(palette[layer], 0));
            g.setColorAt(0.5, palette[layer]);
            g.setColorAt(1, withAlpha(palette[layer], palette[layer].alpha() / 2));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawPath(flame);
        }
    }
    // Sparks drifting up.
    for (int i = 0; i < 160; ++i) {
        const QPointF at(w * rng.generateDouble(), h * std::pow(rng.generateDouble(), 0.6) * 0.85);
        const double r = 0.8 + 1.6 * rng.generateDouble();
        glow(p, at, r * 3, QColor(255, 150, 40, 120));
        p.setBrush(QColor(255, 210, 120, 200));
        p.drawEllipse(at, r * 0.6, r * 0.6);
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Charred logs along the bottom keep the status line dark.
    QPainterPath logs = ridge(-10, w + 10, h * 0.93, h * 0.02, 16, h + 5, rng);
    p.setBrush(QColor(16, 8, 6));
    p.drawPath(logs);
    for (int i = 0; i < 30; ++i)
        glow(p, QPointF(w * rng.generateDouble(), h * (0.94 + 0.05 * rng.generateDouble())), w * 0.012,
             QColor(255, 90, 20, 120));
    p.end();
    toneRamp(flames, {{0, QColor(0, 0, 0)},
                      {0.03, QColor(70, 10, 2)},
                      {0.15, QColor(150, 32, 4)},
                      {0.4, QColor(200, 66, 10)},
                      {1, QColor(225, 90, 20)}});
    out.drawImage(QPointF(0, 0), flames);
}

void drawGray(QPainter &p, const QSizeF &s)
{
    const double w = s.width(), h = s.height();
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor(84, 90, 96));
    g.setColorAt(0.5, QColor(62, 66, 71));
    g.setColorAt(1, QColor(40, 43, 47));
    p.fillRect(QRectF(0, 0, w, h), g);
    QRandomGenerator rng(3);
    // Brushed-metal streaks and a soft diagonal sheen.
    for (int i = 0; i < 900; ++i) {
        const double y = h * rng.generateDouble();
        const double x = w * rng.generateDouble();
        const int shade = rng.bounded(2) ? 255 : 0;
        p.setPen(QPen(QColor(shade, shade, shade, 10 + rng.bounded(14)), 1));
        p.drawLine(QPointF(x, y), QPointF(x + w * (0.1 + 0.3 * rng.generateDouble()), y));
    }
    QLinearGradient sheen(0, 0, w, h);
    sheen.setColorAt(0.25, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.4, QColor(255, 255, 255, 26));
    sheen.setColorAt(0.55, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(0, 0, w, h), sheen);
    // Faint bevelled panels.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 4; ++i) {
        const QRectF r(w * (0.05 + 0.2 * i), h * (0.1 + 0.05 * i), w * 0.5, h * 0.6);
        p.setPen(QPen(QColor(255, 255, 255, 14), 2));
        p.drawRoundedRect(r, 24, 24);
        p.setPen(QPen(QColor(0, 0, 0, 30), 2));
        p.drawRoundedRect(r.translated(2, 2), 24, 24);
    }
    vignette(p, s, 0.35);
}

void drawWhite(QPainter &p, const QSizeF &s)
{
    const double w = s.width(), h = s.height();
    fillVertical(p, QRectF(0, 0, w, h), {{0, QColor(255, 255, 255)}, {1, QColor(244, 245, 248)}});
    // Silky ribbons of light grey sweeping across.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 18; ++i) {
        QPainterPath ribbon;
        const double y0 = h * (0.55 + 0.02 * i);
        ribbon.moveTo(-20, y0);
        ribbon.cubicTo(w * 0.3, y0 - h * (0.35 - 0.01 * i), w * 0.6, y0 + h * 0.25, w + 20, y0 - h * 0.2);
        p.setPen(QPen(QColor(150, 160, 178, 10 + i), 1.5 + 0.4 * i));
        p.drawPath(ribbon);
    }
    glow(p, QPointF(w * 0.15, h * 0.1), w * 0.3, QColor(230, 236, 248, 120));
}

void drawCherry(QPainter &p, const QSizeF &s)
{
    const double w = s.width(), h = s.height();
    QRadialGradient bg(QPointF(w * 0.35, h * 0.4), w * 0.8);
    bg.setColorAt(0, QColor(150, 22, 44));
    bg.setColorAt(0.6, QColor(104, 12, 30));
    bg.setColorAt(1, QColor(52, 4, 14));
    p.fillRect(QRectF(0, 0, w, h), bg);
    QRandomGenerator rng(13);
    // Drifting blossom petals.
    for (int i = 0; i < 70; ++i) {
        p.save();
        p.translate(w * rng.generateDouble(), h * rng.generateDouble());
        p.rotate(rng.bounded(360));
        const double r = 4 + 9 * rng.generateDouble();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 190, 206, 30 + rng.bounded(50)));
        p.drawEllipse(QPointF(0, 0), r, r * 0.6);
        p.restore();
    }
    // A branch with three pairs of glossy cherries in the upper right.
    const double k = h / 784.0;
    QPainterPath branch;
    branch.moveTo(w + 10, h * 0.02);
    branch.cubicTo(w * 0.9, h * 0.1, w * 0.82, h * 0.08, w * 0.7, h * 0.16);
    p.setPen(QPen(QColor(52, 26, 18), 16 * k, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(branch);
    auto leaf = [&](QPointF at, double angle, double len) {
        p.save();
        p.translate(at);
        p.rotate(angle);
        QPainterPath l;
        l.moveTo(0, 0);
        l.quadTo(len * 0.5, -len * 0.28, len, 0);
        l.quadTo(len * 0.5, len * 0.28, 0, 0);
        QLinearGradient lg(0, -len * 0.2, 0, len * 0.2);
        lg.setColorAt(0, QColor(70, 130, 50));
        lg.setColorAt(1, QColor(28, 70, 26));
        p.setPen(Qt::NoPen);
        p.setBrush(lg);
        p.drawPath(l);
        p.setPen(QPen(QColor(140, 190, 100, 140), 1.5 * k));
        p.drawLine(QPointF(2, 0), QPointF(len * 0.9, 0));
        p.restore();
    };
    leaf(QPointF(w * 0.86, h * 0.08), 150, 120 * k);
    leaf(QPointF(w * 0.78, h * 0.11), 30, 110 * k);
    leaf(QPointF(w * 0.72, h * 0.15), 170, 100 * k);
    auto cherry = [&](QPointF stalkTop, QPointF centre, double r) {
        p.setPen(QPen(QColor(70, 90, 30), 4 * k, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath stalk;
        stalk.moveTo(stalkTop);
        stalk.quadTo(QPointF(centre.x() + r * 0.2, stalkTop.y() + (centre.y() - stalkTop.y()) * 0.3),
                     centre + QPointF(0, -r * 0.8));
        p.drawPath(stalk);
        QRadialGradient g(centre + QPointF(-r * 0.35, -r * 0.35), r * 1.3);
        g.setColorAt(0, QColor(240, 60, 70));
        g.setColorAt(0.5, QColor(170, 10, 30));
        g.setColorAt(1, QColor(70, 0, 10));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(centre, r, r * 0.95);
        p.setBrush(QColor(255, 255, 255, 170));
        p.drawEllipse(centre + QPointF(-r * 0.38, -r * 0.4), r * 0.18, r * 0.12);
    };
    const double r = 38 * k;
    cherry(QPointF(w * 0.84, h * 0.085), QPointF(w * 0.8, h * 0.3), r);
    cherry(QPointF(w * 0.84, h * 0.085), QPointF(w * 0.87, h * 0.32), r);
    cherry(QPointF(w * 0.745, h * 0.14), QPointF(w * 0.73, h * 0.35), r * 0.9);
    cherry(QPointF(w * 0.745, h * 0.14), QPointF(w * 0.675, h * 0.31), r * 0.85);
    vignette(p, s, 0.3);
}

void drawApple(QPainter &p, const QSizeF &s)
{
    const double w = s.width(), h = s.height();
    QRadialGradient bg(QPointF(w * 0.4, h * 0.35), w * 0.85);
    bg.setColorAt(0, QColor(232, 246, 196));
    bg.setColorAt(0.6, QColor(196, 228, 140));
    bg.setColorAt(1, QColor(150, 196, 90));
    p.fillRect(QRectF(0, 0, w, h), bg);
    // Scattered leaf silhouettes, then one large apple outline to the right.
    QRandomGenerator rng(19);
    for (int i = 0; i < 40; ++i) {
        p.save();
        p.translate(w * rng.generateDouble(), h * rng.generateDouble());
        p.rotate(rng.bounded(360));
        const double len = 30 + 50 * rng.generateDouble();
        QPainterPath l;
        l.moveTo(0, 0);
        l.quadTo(len * 0.5, -len * 0.3, len, 0);
        l.quadTo(len * 0.5, len * 0.3, 0, 0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 40));
        p.drawPath(l);
        p.restore();
    }
    const double k = h / 784.0;
    const QPointF c(w * 0.8, h * 0.62);
    const double r = 210 * k;
    QPainterPath apple;
    apple.moveTo(c + QPointF(0, -r * 0.72));
    apple.cubicTo(c + QPointF(r * 0.45, -r * 1.05), c + QPointF(r * 1.1, -r * 0.75),
                  c + QPointF(r * 0.98, -r * 0.05));
    apple.cubicTo(c + QPointF(r * 0.9, r * 0.6), c + QPointF(r * 0.5, r * 0.98),
                  c + QPointF(r * 0.2, r * 0.9));
    apple.cubicTo(c + QPointF(r * 0.08, r * 0.86), c + QPointF(-r * 0.08, r * 0.86),
                  c + QPointF(-r * 0.2, r * 0.9));
    apple.cubicTo(c + QPointF(-r * 0.5, r * 0.98), c + QPointF(-r * 0.9, r * 0.6),
                  c + QPointF(-r * 0.98, -r * 0.05));
    apple.cubicTo(c + QPointF(-r * 1.1, -r * 0.75), c + QPointF(-r * 0.45, -r * 1.05),
                  c + QPointF(0, -r * 0.72));
    QRadialGradient ag(c + QPointF(-r * 0.35, -r * 0.35), r * 1.4);
    ag.setColorAt(0, QColor(200, 240, 120, 170));
    ag.setColorAt(1, QColor(110, 170, 40, 150));
    p.setBrush(ag);
    p.drawPath(apple);
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawEllipse(c + QPointF(-r * 0.45, -r * 0.35), r * 0.16, r * 0.1);
    p.setPen(QPen(QColor(96, 70, 40, 200), 10 * k, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(0, -r * 0.7), c + QPointF(r * 0.08, -r * 1.05));
    p.setPen(Qt::NoPen);
    QPainterPath leaf;
    const QPointF ls = c + QPointF(r * 0.06, -r * 0.95);
    leaf.moveTo(ls);
    leaf.quadTo(ls + QPointF(r * 0.25, -r * 0.3), ls + QPointF(r * 0.55, -r * 0.2));
    leaf.quadTo(ls + QPointF(r * 0.3, r * 0.1), ls);
    p.setBrush(QColor(70, 140, 40, 210));
    p.drawPath(leaf);
}

void drawEvening(QPainter &p, const QSizeF &s, Evening which)
{
    const double w = s.width(), h = s.height();
    const bool night = which == Evening::Night;
    const double horizon = h * (which == Evening::Harbour ? 0.6 : 0.64);
    QRandomGenerator rng(61 + static_cast<quint32>(which));
    if (night) {
        fillVertical(p, QRectF(0, 0, w, horizon + 1),
                     {{0, QColor(6, 10, 28)}, {0.6, QColor(18, 32, 66)}, {1, QColor(44, 62, 98)}});
        stars(p, QRectF(0, 0, w, horizon * 0.9), 420, rng);
        const QPointF moon(w * 0.74, h * 0.2);
        glow(p, moon, h * 0.22, QColor(190, 210, 255, 70));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(248, 246, 228));
        p.drawEllipse(moon, h * 0.045, h * 0.045);
        p.setBrush(QColor(225, 222, 200));
        p.drawEllipse(moon + QPointF(-h * 0.012, h * 0.008), h * 0.01, h * 0.008);
        p.drawEllipse(moon + QPointF(h * 0.015, -h * 0.014), h * 0.007, h * 0.006);
    } else {
        // A pale lavender dusk with a peach glow low on the horizon.
        fillVertical(p, QRectF(0, 0, w, horizon + 1),
                     {{0, QColor(200, 204, 232)}, {0.55, QColor(232, 218, 236)}, {1, QColor(252, 218, 196)}});
        glow(p, QPointF(w * 0.3, horizon), w * 0.3, QColor(255, 226, 196, 140));
        for (int i = 0; i < 6; ++i)
            cloud(p, QPointF(w * rng.generateDouble(), horizon * (0.15 + 0.5 * rng.generateDouble())),
                  w * 0.2, QColor(255, 244, 250, 120), rng);
    }
    // The far shore: hills with a small town of gabled houses.
    const QColor hill = night ? QColor(14, 20, 38) : QColor(190, 178, 206);
    const QColor town = night ? QColor(10, 14, 28) : QColor(170, 158, 190);
    p.setPen(Qt::NoPen);
    p.setBrush(hill);
    p.drawPath(ridge(-10, w + 10, horizon - h * 0.04, h * 0.035, 10, horizon + 1, rng));
    const double townLeft = which == Evening::Lighthouse ? w * 0.05 : w * 0.12;
    const double townRight = which == Evening::Lighthouse ? w * 0.45 : w * 0.62;
    for (double x = townLeft; x < townRight;) {
        const double bw = w * (0.015 + 0.02 * rng.generateDouble());
        const double bh = h * (0.025 + 0.035 * rng.generateDouble());
        QPainterPath house;
        house.moveTo(x, horizon + 1);
        house.lineTo(x, horizon - bh);
        house.lineTo(x + bw / 2, horizon - bh - bw * 0.45);
        house.lineTo(x + bw, horizon - bh);
        house.lineTo(x + bw, horizon + 1);
        house.closeSubpath();
        p.setBrush(town);
        p.drawPath(house);
        if (night) {
            for (int wi = 0; wi < 3; ++wi) {
                if (rng.bounded(3) == 0)
                    continue;
                const QRectF win(x + bw * (0.2 + 0.3 * (wi % 2)), horizon - bh + bh * (0.25 + 0.3 * (wi / 2)),
                                 bw * 0.18, bh * 0.18);
                p.setBrush(QColor(255, 214, 120));
                p.drawRect(win);
                glow(p, win.center(), bw * 0.5, QColor(255, 190, 90, 60));
            }
        }
        x += bw + w * 0.002;
    }
    if (which != Evening::Harbour) {
        const double lx = which == Evening::Night ? w * 0.88 : w * 0.83;
        QPainterPath rock =
            ridge(lx - w * 0.08, lx + w * 0.08, horizon - h * 0.01, h * 0.015, 6, horizon + 3, rng);
        p.setBrush(town);
        p.drawPath(rock);
        drawLighthouse(p, QPointF(lx, horizon - h * 0.005), h * 0.2,
                       night ? QColor(30, 34, 52) : QColor(236, 230, 240),
                       night ? QColor(70, 30, 40) : QColor(196, 120, 140),
                       night ? QColor(255, 236, 160) : QColor(255, 244, 210));
        if (night) {
            const QPointF lamp(lx, horizon - h * 0.005 - h * 0.2 * 0.88);
            glow(p, lamp, h * 0.06, QColor(255, 236, 170, 160));
            QPainterPath beam;
            beam.moveTo(lamp);
            beam.lineTo(lamp + QPointF(-w * 0.45, -h * 0.08));
            beam.lineTo(lamp + QPointF(-w * 0.45, h * 0.02));
            beam.closeSubpath();
            QLinearGradient bg(lamp, lamp + QPointF(-w * 0.45, 0));
            bg.setColorAt(0, QColor(255, 240, 190, 70));
            bg.setColorAt(1, QColor(255, 240, 190, 0));
            p.setBrush(bg);
            p.drawPath(beam);
        }
    }
    // Still water with the sky mirrored in it.
    if (night) {
        fillVertical(p, QRectF(0, horizon, w, h - horizon),
                     {{0, QColor(30, 44, 74)}, {1, QColor(6, 10, 24)}});
        for (int i = 0; i < 80; ++i) {
            const double t = i / 80.0;
            const double y = horizon + 3 + (h - horizon) * t;
            const double half = w * (0.01 + 0.05 * t) * (0.4 + rng.generateDouble());
            p.setBrush(QColor(230, 236, 255, static_cast<int>(110 * (1 - t) + 20)));
            p.drawRect(
                QRectF(w * 0.74 - half + (rng.generateDouble() - 0.5) * w * 0.04, y, 2 * half, 1.5 + 2 * t));
        }
    } else {
        fillVertical(p, QRectF(0, horizon, w, h - horizon),
                     {{0, QColor(236, 212, 218)}, {1, QColor(206, 204, 228)}});
        for (int i = 0; i < 60; ++i) {
            const double y = horizon + 4 + (h - horizon) * std::pow(rng.generateDouble(), 1.5);
            const double x = w * rng.generateDouble();
            p.setBrush(QColor(255, 255, 255, 70));
            p.drawRect(QRectF(x, y, w * (0.02 + 0.06 * rng.generateDouble()), 1.5));
        }
    }
    if (which == Evening::Lighthouse)
        drawSailboat(p, QPointF(w * 0.58, horizon + h * 0.1), h * 0.1, QColor(150, 130, 170),
                     QColor(250, 246, 250));
    if (which == Evening::Harbour)
        drawSailboat(p, QPointF(w * 0.78, horizon + h * 0.08), h * 0.08, QColor(150, 130, 170),
                     QColor(250, 246, 250));
}

} // namespace art

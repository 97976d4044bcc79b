/*
 * Defines each generated image asset as a file name, a pixel size and a drawing function, and
 * rasterises any one of them on request. artPieces returns the catalogue. It holds full backdrops
 * drawn by the scene functions, many of them paired with a smaller question-canvas variant from
 * companion or a lightened one from veiled. It also holds title bands, radio images, picture
 * buttons, a print gradient, a card, a splash and an about panel. Each Draw is a closure that
 * takes a painter and the target size, and most drawings place their shapes relative to that size.
 * render paints the piece onto a white RGB32 image with antialiasing, then adds grain unless the
 * piece is marked as fine detail.
 */
#include "artwork.h"

#include "paint_kit.h"
#include "scenes.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace art {

namespace {

using Draw = std::function<void(QPainter &, const QSizeF &)>;

// Size shared by the full backdrop pieces; the next two are the question canvas and the picture
// buttons, and pieces of any other size give it inline in artPieces.
const QSize kBackdrop(1280, 784);
const QSize kCanvas(808, 542);
const QSize kButton(50, 52);

// Builds a font sized in pixels rather than points, so text is measured in image pixels; the size
// is rounded and clamped to at least 1, e.g. 0.4 rounds to 0 and becomes 1, while 23.4 becomes 23.
QFont font(const QString &family, double pixels, int weight = QFont::Normal, bool italic = false)
{
    QFont f(family);
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setItalic(italic);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// The question canvas: the skin's scene behind a light veil, lightest at the left where the black
// option letters and the radio images sit, and calm in the middle under the white text fields.
Draw companion(Draw scene, QColor tint, int alpha)
{
    // The closure captures the scene, tint and alpha by value, so the returned Draw stays valid
    // after companion returns; the layers are painted in order, each over the ones before it.
    return [scene, tint, alpha](QPainter &p, const QSizeF &s) {
        scene(p, s);
        // A uniform veil goes over the whole scene first; the two gradients below add more of the
        // same tint only at the left edge and around the middle.
        p.fillRect(QRectF(QPointF(0, 0), s), withAlpha(tint, alpha));
        // Horizontal gradient over the first 110 pixels, from alpha 150 at x = 0 to fully clear at
        // x = 110; its width is fixed in pixels and does not scale with the canvas.
        QLinearGradient left(0, 0, 110, 0);
        left.setColorAt(0, withAlpha(tint, 150));
        left.setColorAt(1, withAlpha(tint, 0));
        p.fillRect(QRectF(0, 0, 110, s.height()), left);
        // Centred slightly right of middle at 55% of the width with a radius of half the width,
        // e.g. on the 808 by 542 canvas the centre is (444.4, 271) and the radius 404, fading from
        // alpha 110 to clear.
        QRadialGradient calm(QPointF(s.width() * 0.55, s.height() * 0.5), s.width() * 0.5);
        calm.setColorAt(0, withAlpha(tint, 110));
        calm.setColorAt(1, withAlpha(tint, 0));
        p.fillRect(QRectF(QPointF(0, 0), s), calm);
        p.setBrush(Qt::NoBrush);
        // A 3 px translucent white pen centred 1.5 px in covers exactly pixels 0 to 3 at each
        // edge, and subtracting 3 from the size keeps the far edges symmetric.
        p.setPen(QPen(QColor(255, 255, 255, 160), 3));
        p.drawRect(QRectF(QPointF(1.5, 1.5), s - QSizeF(3, 3)));
        // A faint 1 px line at 4.5 lands on whole pixel row 4, just inside the white frame.
        p.setPen(QPen(QColor(0, 0, 0, 40), 1));
        p.drawRect(QRectF(QPointF(4.5, 4.5), s - QSizeF(9, 9)));
    };
}

// Uses a fixed 8.5 px radius that does not scale with s; on the 22 by 21 images the centre is (11,
// 10.5), so the ring spans x 2.5 to 19.5 and y 2 to 19 and stays inside the image. The on state
// changes the ring colour and face tint and adds a blue dot with a small white highlight.
void drawRadio(QPainter &p, const QSizeF &s, bool on)
{
    p.fillRect(QRectF(QPointF(0, 0), s), QColor(246, 247, 249));
    const QPointF c(s.width() / 2, s.height() / 2);
    const double r = 8.5;
    // The gradient centre is shifted up and left, so the face is lightest at its upper left.
    QRadialGradient face(c + QPointF(-2, -3), r * 1.6);
    face.setColorAt(0, QColor(255, 255, 255));
    face.setColorAt(1, on ? QColor(214, 226, 246) : QColor(222, 224, 228));
    p.setBrush(face);
    p.setPen(QPen(on ? QColor(22, 84, 190) : QColor(118, 122, 130), 1.6));
    p.drawEllipse(c, r, r);
    if (on) {
        QRadialGradient dot(c + QPointF(-1.2, -1.6), 6);
        dot.setColorAt(0, QColor(120, 180, 255));
        dot.setColorAt(1, QColor(16, 70, 180));
        p.setPen(Qt::NoPen);
        p.setBrush(dot);
        p.drawEllipse(c, 4.8, 4.8);
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(c + QPointF(-1.6, -1.8), 1.3, 1.0);
    }
}

// A picture button: a glossy rounded tile with a white glyph.
Draw button(QColor top, QColor bottom, std::function<void(QPainter &, const QRectF &)> glyph)
{
    // Captures everything by value, including the glyph function. It paints the backing colour,
    // then a rounded tile inset 2 px, then a gloss over the tile's upper half, and finally hands
    // the glyph a rect inset a further 9 px. For a 50 by 52 button the tile is (2, 2, 46, 48) and
    // the glyph rect is (11, 11, 28, 30).
    return [=](QPainter &p, const QSizeF &s) {
        p.fillRect(QRectF(QPointF(0, 0), s), QColor(236, 238, 242));
        const QRectF tile(2, 2, s.width() - 4, s.height() - 4);
        QLinearGradient g(tile.topLeft(), tile.bottomLeft());
        g.setColorAt(0, top);
        g.setColorAt(1, bottom);
        p.setPen(QPen(bottom.darker(140), 1));
        p.setBrush(g);
        p.drawRoundedRect(tile, 9, 9);
        // The gloss fades from the tile top to its vertical centre; it is inset 2 px and drawn
        // without a pen, so it leaves the tile's darker outline visible.
        QLinearGradient gloss(tile.topLeft(), QPointF(tile.left(), tile.center().y()));
        gloss.setColorAt(0, QColor(255, 255, 255, 110));
        gloss.setColorAt(1, QColor(255, 255, 255, 10));
        p.setPen(Qt::NoPen);
        p.setBrush(gloss);
        p.drawRoundedRect(QRectF(tile.left() + 2, tile.top() + 2, tile.width() - 4, tile.height() / 2 - 2), 7,
                          7);
        // Glyphs may reach a few pixels past this rect, e.g. the home roof extends 2 px beyond
        // each side, and the 9 px inset leaves room for that.
        glyph(p, tile.adjusted(9, 9, -9, -9));
    };
}

void glyphHome(QPainter &p, const QRectF &r)
{
    // The roof is a stroked open chevron that starts 2 px outside the glyph rect at 48% of its
    // height, rises to the top centre and comes back down.
    QPainterPath roof;
    roof.moveTo(r.left() - 2, r.top() + r.height() * 0.48);
    roof.lineTo(r.center().x(), r.top());
    roof.lineTo(r.right() + 2, r.top() + r.height() * 0.48);
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(roof);
    QPainterPath body;
    const QRectF house(r.left() + r.width() * 0.16, r.top() + r.height() * 0.42, r.width() * 0.68,
                       r.height() * 0.58);
    body.addRect(house);
    // The door is a 6 px wide rect over the lower 60% of the house; with OddEvenFill the overlap
    // of the two rects is left unfilled, so the door is cut out of the white body and the tile
    // shows through.
    body.addRect(
        QRectF(house.center().x() - 3, house.bottom() - house.height() * 0.6, 6, house.height() * 0.6));
    body.setFillRule(Qt::OddEvenFill);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(body);
}

void glyphCart(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath cart;
    // One stroke draws the handle along the top left, drops to the basket floor at 68% of the
    // height, runs right, climbs to the rim at 22% and returns left along the rim.
    cart.moveTo(r.left() - 2, r.top() + 2);
    cart.lineTo(r.left() + 5, r.top() + 2);
    cart.lineTo(r.left() + 10, r.top() + r.height() * 0.68);
    cart.lineTo(r.right() - 2, r.top() + r.height() * 0.68);
    cart.lineTo(r.right() + 1, r.top() + r.height() * 0.22);
    cart.lineTo(r.left() + 6.5, r.top() + r.height() * 0.22);
    p.drawPath(cart);
    // A thinner middle rail at 45% of the height, between the floor and the rim.
    p.setPen(QPen(Qt::white, 1.6));
    p.drawLine(QPointF(r.left() + 8, r.top() + r.height() * 0.45),
               QPointF(r.right() - 0.5, r.top() + r.height() * 0.45));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The two wheels are centred 1 px above the rect bottom.
    p.drawEllipse(QPointF(r.left() + 12, r.bottom() - 1), 2.8, 2.8);
    p.drawEllipse(QPointF(r.right() - 4, r.bottom() - 1), 2.8, 2.8);
}

void glyphHelp(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(Qt::white, 2.5));
    p.setBrush(Qt::NoBrush);
    // The circle's diameter is the shorter side plus 2, e.g. 30 for the 28 by 30 glyph rect of a
    // 50 by 52 button; the question mark's size is 78% of that, 23.4, which font rounds to 23.
    const double d = std::min(r.width(), r.height()) + 2;
    p.drawEllipse(QRectF(r.center().x() - d / 2, r.center().y() - d / 2, d, d));
    // The pen is still the white ring pen, so the text is drawn in white.
    p.setFont(font(QStringLiteral("DejaVu Sans"), d * 0.78, QFont::Bold));
    p.drawText(QRectF(r.center().x() - d / 2, r.center().y() - d / 2, d, d), Qt::AlignCenter,
               QStringLiteral("?"));
}

void glyphBlog(QPainter &p, const QRectF &r)
{
    QPainterPath bubble;
    // The bubble covers the top 75% of the rect and extends 2 px past each side; the tail reaches
    // from its bottom edge to 1 px below the rect.
    const QRectF b(r.left() - 2, r.top(), r.width() + 4, r.height() * 0.75);
    bubble.addRoundedRect(b, 6, 6);
    QPainterPath tail;
    tail.moveTo(b.left() + 7, b.bottom() - 1);
    tail.lineTo(b.left() + 5, r.bottom() + 1);
    tail.lineTo(b.left() + 15, b.bottom() - 1);
    tail.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // Uniting the bubble and tail into one path fills them in a single pass with no seam between
    // them.
    p.drawPath(bubble.united(tail));
    // Three text lines sit at 28%, 52% and 76% of the bubble height, 5 px in from each side, and
    // the last one is 8 px shorter.
    p.setPen(QPen(QColor(150, 80, 20), 2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        const double y = b.top() + b.height() * (0.28 + 0.24 * i);
        p.drawLine(QPointF(b.left() + 5, y), QPointF(b.right() - 5 - (i == 2 ? 8 : 0), y));
    }
}

void glyphTv(QPainter &p, const QRectF &r)
{
    // The screen starts 4 px below the rect top and covers 72% of its height; the two antenna
    // strokes rise from the screen's top centre to 3 px above the rect, 6 px to each side.
    const QRectF screen(r.left() - 2, r.top() + 4, r.width() + 4, r.height() * 0.72);
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(screen.center().x() - 6, r.top() - 3), QPointF(screen.center().x(), screen.top()));
    p.drawLine(QPointF(screen.center().x() + 6, r.top() - 3), QPointF(screen.center().x(), screen.top()));
    p.drawRoundedRect(screen, 4, 4);
    // The stand line lies 1 px below the rect bottom, 6 px in from each side of the screen.
    p.drawLine(QPointF(screen.left() + 6, r.bottom() + 1), QPointF(screen.right() - 6, r.bottom() + 1));
    QPainterPath play;
    // The filled play triangle runs from x - 4 to x + 7 around the screen centre, so its shape
    // sits slightly right of centre.
    play.moveTo(screen.center() + QPointF(-4, -6));
    play.lineTo(screen.center() + QPointF(7, 0));
    play.lineTo(screen.center() + QPointF(-4, 6));
    play.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(play);
}

// Draws an open book with its spine at centre; side takes the values -1 and +1 to mirror one leaf
// path left and right. Each leaf is h = 0.42 times width tall. It curves from the spine top out to
// the outer edge, runs down that edge to 78% of h, and curves back to the spine foot at centre
// plus (0, h).
void drawBook(QPainter &p, QPointF centre, double width, const QColor &page, const QColor &edge)
{
    const double h = width * 0.42;
    for (int side = -1; side <= 1; side += 2) {
        QPainterPath leaf;
        leaf.moveTo(centre);
        leaf.cubicTo(centre + QPointF(side * width * 0.18, -h * 0.22),
                     centre + QPointF(side * width * 0.36, -h * 0.16),
                     centre + QPointF(side * width * 0.5, -h * 0.06));
        leaf.lineTo(centre + QPointF(side * width * 0.5, h * 0.78));
        leaf.cubicTo(centre + QPointF(side * width * 0.36, h * 0.68),
                     centre + QPointF(side * width * 0.18, h * 0.72), centre + QPointF(0, h));
        leaf.closeSubpath();
        // The gradient runs from the spine outward: darkest at the spine, plain page colour a
        // quarter of the way out, and slightly lighter at the outer edge.
        QLinearGradient g(centre, centre + QPointF(side * width * 0.5, 0));
        g.setColorAt(0, page.darker(118));
        g.setColorAt(0.25, page);
        g.setColorAt(1, page.lighter(104));
        p.setPen(QPen(edge, 2));
        p.setBrush(g);
        p.drawPath(leaf);
        p.setPen(QPen(withAlpha(edge, 90), 1.4));
        // Six faint text lines per page, from 12% to 62% of h; each begins 3% of h lower at the
        // spine end, so the lines tilt with the curved page.
        for (int i = 0; i < 6; ++i) {
            const double y = h * (0.12 + 0.1 * i);
            p.drawLine(centre + QPointF(side * width * 0.08, y + h * 0.03),
                       centre + QPointF(side * width * 0.42, y));
        }
    }
}

void drawSplash(QPainter &p, const QSizeF &s)
{
    // Paints a dark gradient sky with stars and a glow, the open book with rising sparks, and a
    // text block on the right: a fitted title with a drop shadow, a rule, a tagline and a wrapped
    // sub-line.
    const double w = s.width(), h = s.height();
    QLinearGradient bg(0, 0, w, h);
    bg.setColorAt(0, QColor(12, 24, 58));
    bg.setColorAt(0.6, QColor(22, 48, 96));
    bg.setColorAt(1, QColor(10, 18, 42));
    p.fillRect(QRectF(0, 0, w, h), bg);
    // The fixed seed makes the stars and sparks come out the same on every render.
    QRandomGenerator rng(5);
    stars(p, QRectF(0, 0, w, h * 0.9), 160, rng);
    glow(p, QPointF(w * 0.25, h * 0.62), w * 0.32, QColor(255, 210, 120, 90));
    drawBook(p, QPointF(w * 0.25, h * 0.58), w * 0.36, QColor(250, 244, 226), QColor(120, 96, 60));
    // Sparks of light rising from the pages.
    for (int i = 0; i < 40; ++i) {
        // t sets both height and spread: a spark rises up to 40% of the image height above 56%,
        // and its horizontal spread grows with t, from none at t = 0 to about plus or minus 15% of
        // the width near t = 1, forming a widening cone over the book.
        const double t = rng.generateDouble();
        const QPointF at(w * 0.25 + (rng.generateDouble() - 0.5) * w * 0.3 * t, h * 0.56 - h * 0.4 * t);
        glow(p, at, 6 + 10 * rng.generateDouble(), QColor(255, 230, 150, 150));
    }
    p.setPen(QColor(255, 255, 255));
    const QRectF title(w * 0.46, h * 0.06, w * 0.5, h * 0.24);
    // Starts at 104 px and steps down 2 px at a time until the title fits the title rect's width,
    // which is half the image width, 423.5 px on the 847 px splash; it stops at 20 px even if the
    // text still does not fit.
    double px = 104;
    while (QFontMetricsF(font(QStringLiteral("DejaVu Serif"), px, QFont::Bold))
                   .horizontalAdvance(QStringLiteral("Studiary")) > title.width() &&
           px > 20)
        px -= 2;
    p.setFont(font(QStringLiteral("DejaVu Serif"), px, QFont::Bold));
    // The shadow is drawn first, 3 px right and 4 px down in translucent black, so the gradient
    // title painted next lies over it.
    p.setPen(QColor(0, 0, 0, 120));
    p.drawText(title.translated(3, 4), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Studiary"));
    QLinearGradient tg(title.topLeft(), title.bottomLeft());
    tg.setColorAt(0, QColor(255, 246, 214));
    tg.setColorAt(1, QColor(244, 196, 96));
    // Text is filled with the pen, so the vertical gradient goes on the pen's brush; its stops
    // span the title rect, taking the letters from pale cream at the top to gold at the bottom.
    p.setPen(QPen(QBrush(tg), 1));
    p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Studiary"));
    p.setPen(QColor(200, 214, 240));
    p.setFont(font(QStringLiteral("DejaVu Sans"), 22, QFont::Normal, true));
    p.drawText(QRectF(w * 0.47, h * 0.42, w * 0.5, 40), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Ask. Answer. Remember."));
    p.setFont(font(QStringLiteral("DejaVu Sans"), 16));
    p.setPen(QColor(160, 180, 214));
    p.drawText(QRectF(w * 0.47, h * 0.5, w * 0.5, 60), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("Your own question bank, studied at your own pace."));
    // The rule at 39.5% of the height sits between the title rect, which ends at 30%, and the
    // tagline, which starts at 42%.
    p.setPen(QPen(QColor(244, 196, 96, 160), 2));
    p.drawLine(QPointF(w * 0.47, h * 0.395), QPointF(w * 0.93, h * 0.395));
}

void drawAbout(QPainter &p, const QSizeF &s)
{
    const double w = s.width(), h = s.height();
    QLinearGradient bg(0, 0, 0, h);
    bg.setColorAt(0, QColor(24, 44, 90));
    bg.setColorAt(1, QColor(14, 26, 58));
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    // fillRect paints white without using the brush; the rounded rect is then filled with the navy
    // gradient and no pen, leaving white corners outside the 18 px radius and a 2 px white margin.
    p.fillRect(QRectF(0, 0, w, h), QColor(255, 255, 255));
    p.drawRoundedRect(QRectF(2, 2, w - 4, h - 4), 18, 18);
    QRandomGenerator rng(9);
    // Stars fill only the upper half, inset 10 px, with their own fixed seed.
    stars(p, QRectF(10, 10, w - 20, h * 0.5), 50, rng);
    glow(p, QPointF(w / 2, h * 0.36), w * 0.3, QColor(255, 210, 120, 90));
    drawBook(p, QPointF(w / 2, h * 0.3), w * 0.42, QColor(250, 244, 226), QColor(120, 96, 60));
    // The title uses a fixed 54 px size and is not fitted to the width as on the splash, which
    // relies on the panel size set in artPieces.
    p.setFont(font(QStringLiteral("DejaVu Serif"), 54, QFont::Bold));
    p.setPen(QColor(248, 226, 160));
    p.drawText(QRectF(0, h * 0.58, w, h * 0.24), Qt::AlignCenter, QStringLiteral("Studiary"));
    p.setFont(font(QStringLiteral("DejaVu Sans"), 15));
    p.setPen(QColor(190, 204, 232));
    p.drawText(QRectF(0, h * 0.8, w, h * 0.12), Qt::AlignCenter, QStringLiteral("Version 1.0"));
}

// Draws a word in white on a rounded band with a vertical gradient and a translucent gloss over
// its upper 42%; the corner radius is 20% of the height.
void drawTitleArt(QPainter &p, const QSizeF &s, const QString &text, QColor top, QColor bottom)
{
    p.fillRect(QRectF(QPointF(0, 0), s), QColor(255, 255, 255));
    const QRectF band(1, 1, s.width() - 2, s.height() - 2);
    QLinearGradient g(band.topLeft(), band.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(band, s.height() * 0.2, s.height() * 0.2);
    p.setBrush(QColor(255, 255, 255, 50));
    p.drawRoundedRect(QRectF(band.left() + 3, band.top() + 3, band.width() - 6, band.height() * 0.42),
                      s.height() * 0.15, s.height() * 0.15);
    // Largest type that fits the band.
    double px = s.height() * 0.62;
    QFont f = font(QStringLiteral("DejaVu Serif"), px, QFont::Bold);
    // The width limit is the band width minus half the height, leaving a quarter of the height as
    // margin on each side. For the 271 by 83 title, px starts at 51.46 and drops by 1 until the
    // text is at most 269 - 41.5 = 227.5 wide. The loop also ends once px is 6 or below.
    while (QFontMetricsF(f).horizontalAdvance(text) > band.width() - s.height() * 0.5 && px > 6) {
        px -= 1;
        f = font(QStringLiteral("DejaVu Serif"), px, QFont::Bold);
    }
    p.setFont(f);
    // The shadow is drawn first, offset 1.5 px right and 2 px down, then the white text over it;
    // both are centred in the band.
    p.setPen(QColor(0, 0, 0, 110));
    p.drawText(band.translated(1.5, 2), Qt::AlignCenter, text);
    p.setPen(QColor(255, 255, 255));
    p.drawText(band, Qt::AlignCenter, text);
}

// Fills a light diagonal gradient, then strokes seven translucent white rings centred beyond the
// bottom-right corner at (1.05 w, 1.4 h), so only their arcs cross the image. Each ring is wider
// and taller than the last, and its pen thinner, going from 18 px down to 6 px.
void drawPrintGradient(QPainter &p, const QSizeF &s)
{
    const double w = s.width(), h = s.height();
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor(214, 228, 244));
    g.setColorAt(0.5, QColor(246, 248, 252));
    g.setColorAt(1, QColor(226, 220, 240));
    p.fillRect(QRectF(0, 0, w, h), g);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 7; ++i) {
        p.setPen(QPen(QColor(255, 255, 255, 90), 18 - 2 * i));
        p.drawEllipse(QPointF(w * 1.05, h * 1.4), w * (0.35 + 0.08 * i), h * (0.9 + 0.2 * i));
    }
}

void drawLighthouseCard(QPainter &p, const QSizeF &s)
{
    const double w = s.width(), h = s.height();
    fillVertical(p, QRectF(0, 0, w, h),
                 {{0, QColor(248, 250, 253)},
                  {0.68, QColor(232, 240, 248)},
                  {0.8, QColor(214, 230, 240)},
                  {1, QColor(196, 218, 232)}});
    // The tower stands on this base point, 74% across and 84% down, and all its parts are measured
    // from it; the rock under it runs from the middle of the card to 2 px past the right edge.
    const QPointF base(w * 0.74, h * 0.84);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 196, 204));
    QPainterPath rock;
    rock.moveTo(w * 0.5, h * 0.86);
    rock.quadTo(w * 0.62, h * 0.8, w * 0.9, h * 0.81);
    rock.quadTo(w * 1.0, h * 0.83, w + 2, h * 0.86);
    rock.lineTo(w + 2, h * 0.9);
    rock.lineTo(w * 0.5, h * 0.9);
    rock.closeSubpath();
    p.drawPath(rock);
    // Light beam first, so the tower stands in front of it.
    const QPointF lamp(base.x(), base.y() - h * 0.2 * 0.88);
    // The lamp sits 88% of the tower height above the base, inside the lantern drawn later from
    // 83% to 93%; h * 0.2 matches the tower height defined below. The beam is a wedge to the left
    // edge, from 6% of h above the lamp to 3% below, fading to clear.
    QPainterPath beam;
    beam.moveTo(lamp);
    beam.lineTo(QPointF(0, lamp.y() - h * 0.06));
    beam.lineTo(QPointF(0, lamp.y() + h * 0.03));
    beam.closeSubpath();
    QLinearGradient bg(lamp, QPointF(0, lamp.y()));
    bg.setColorAt(0, QColor(255, 236, 170, 120));
    bg.setColorAt(1, QColor(255, 236, 170, 0));
    p.setBrush(bg);
    p.drawPath(beam);
    // Thirty short white streaks on the water band from 88% of the height to the bottom; the fixed
    // seed repeats them on every render.
    QRandomGenerator rng(71);
    for (int i = 0; i < 30; ++i) {
        const double y = h * (0.88 + 0.12 * rng.generateDouble());
        p.setBrush(QColor(255, 255, 255, 120));
        p.drawRect(QRectF(w * rng.generateDouble(), y, w * 0.1 * rng.generateDouble() + 4, 1.2));
    }
    QColor body(246, 246, 248), stripe(206, 110, 110);
    // The tower is 20% of the card height, e.g. 86 px on the 430 px card, and tapers from w0 =
    // 13.76 px at the base to w1 = 8.6 px at 80% of its height.
    const double height = h * 0.2;
    const double w0 = height * 0.16, w1 = height * 0.1;
    QPainterPath tower;
    tower.moveTo(base + QPointF(-w0 / 2, 0));
    tower.lineTo(base + QPointF(-w1 / 2, -height * 0.8));
    tower.lineTo(base + QPointF(w1 / 2, -height * 0.8));
    tower.lineTo(base + QPointF(w0 / 2, 0));
    tower.closeSubpath();
    p.setPen(QPen(QColor(150, 150, 160), 1));
    p.setBrush(body);
    p.drawPath(tower);
    // Saving and restoring around the clip trims the stripe rects to the tower outline, since they
    // are twice the base width; parts drawn afterwards are not clipped.
    p.save();
    p.setClipPath(tower);
    p.setPen(Qt::NoPen);
    p.setBrush(stripe);
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(base.x() - w0, base.y() - height * (0.18 + 0.22 * i), 2 * w0, height * 0.1));
    p.restore();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 90, 100));
    // The gallery deck spans 1.5 times the top width; above it come the yellow lantern from 83% to
    // 93% and the roof peaking at 103% of the tower height.
    p.drawRect(QRectF(base.x() - w1 * 0.75, base.y() - height * 0.83, w1 * 1.5, height * 0.04));
    p.setBrush(QColor(255, 230, 140));
    p.drawRect(QRectF(base.x() - w1 * 0.4, base.y() - height * 0.93, w1 * 0.8, height * 0.1));
    QPainterPath roof;
    roof.moveTo(base + QPointF(-w1 * 0.6, -height * 0.93));
    roof.lineTo(base + QPointF(0, -height * 1.03));
    roof.lineTo(base + QPointF(w1 * 0.6, -height * 0.93));
    roof.closeSubpath();
    p.setBrush(stripe);
    p.drawPath(roof);
    p.setBrush(Qt::NoBrush);
    // The 2 px frame is drawn last, over everything else.
    p.setPen(QPen(QColor(150, 170, 190), 2));
    p.drawRect(QRectF(1, 1, w - 2, h - 2));
}

Draw veiled(Draw scene, QColor tint, int alpha)
{
    // The scene plus one uniform tint layer and nothing else, for backdrops that only need
    // lightening.
    return [=](QPainter &p, const QSizeF &s) {
        scene(p, s);
        p.fillRect(QRectF(QPointF(0, 0), s), withAlpha(tint, alpha));
    };
}

} // namespace

std::vector<ArtPiece> artPieces()
{
    // The scene functions take a variant argument, so each of these lambdas fixes one variant to
    // match the Draw signature; the same Draw can then serve a backdrop and its canvas.
    const Draw beach1 = [](QPainter &p, const QSizeF &s) { drawBeach(p, s, Beach::One); };
    const Draw beach2 = [](QPainter &p, const QSizeF &s) { drawBeach(p, s, Beach::Two); };
    const Draw beach3 = [](QPainter &p, const QSizeF &s) { drawBeach(p, s, Beach::Three); };
    const Draw beach4 = [](QPainter &p, const QSizeF &s) { drawBeach(p, s, Beach::Four); };
    const Draw dune2 = [](QPainter &p, const QSizeF &s) { drawDune(p, s, 2); };
    const Draw dune3 = [](QPainter &p, const QSizeF &s) { drawDune(p, s, 3); };
    const Draw harbour = [](QPainter &p, const QSizeF &s) { drawEvening(p, s, Evening::Harbour); };
    const Draw lighthouse = [](QPainter &p, const QSizeF &s) { drawEvening(p, s, Evening::Lighthouse); };
    const Draw night = [](QPainter &p, const QSizeF &s) { drawEvening(p, s, Evening::Night); };
    const QColor paper(252, 252, 250);

    // Each entry gives the file name, the pixel size, the draw function and, for the radio and
    // button images, a trailing true that render reads as fineDetail to skip grain. Canvas
    // variants wrap the same Draw as their backdrop in companion, each with its own tint and veil
    // alpha.
    return {
        {QStringLiteral("Apple2"), kBackdrop, drawApple},
        {QStringLiteral("Apple2c.jpg"), kCanvas, companion(drawApple, QColor(250, 255, 240), 150)},
        {QStringLiteral("beach1.jpg"), kBackdrop, beach1},
        {QStringLiteral("beach1C.jpg"), kCanvas, companion(beach1, QColor(248, 251, 255), 175)},
        {QStringLiteral("Beach22.jpg"), kBackdrop, beach2},
        {QStringLiteral("Beach22c.jpg"), kCanvas, companion(beach2, QColor(246, 244, 252), 180)},
        {QStringLiteral("Beach3.jpg"), kBackdrop, beach3},
        {QStringLiteral("Beach3c.jpg"), kCanvas, companion(beach3, QColor(246, 250, 250), 175)},
        {QStringLiteral("Beach4.jpg"), kBackdrop, beach4},
        {QStringLiteral("Beach4c.jpg"), kCanvas, companion(beach4, QColor(255, 255, 255), 120)},
        {QStringLiteral("Bluff.jpg"), kBackdrop, drawBluff},
        {QStringLiteral("Bluffc.jpg"), kCanvas, companion(drawBluff, QColor(244, 248, 252), 180)},
        {QStringLiteral("breakers"), kBackdrop, drawBreakers},
        {QStringLiteral("BreakersC"), kCanvas, companion(drawBreakers, QColor(244, 250, 248), 170)},
        {QStringLiteral("Dune2.jpg"), kBackdrop, dune2},
        {QStringLiteral("Dune3.jpg"), kBackdrop, dune3},
        {QStringLiteral("Dune3c.jpg"), kCanvas, companion(dune3, QColor(255, 252, 244), 120)},
        {QStringLiteral("Fire.jpg"), kBackdrop, drawFire},
        {QStringLiteral("FireC"), kCanvas, companion(drawFire, QColor(255, 246, 236), 190)},
        {QStringLiteral("Gray.jpg"), kBackdrop, drawGray},
        {QStringLiteral("Grayc.jpg"), kCanvas, companion(drawGray, QColor(246, 247, 248), 185)},
        // Light enough for the grey captions of "Tessarine 1".
        {QStringLiteral("Tessarine11.jpg"), kBackdrop, veiled(harbour, QColor(255, 255, 255), 90)},
        {QStringLiteral("Tessarine13.jpg"), kBackdrop, lighthouse},
        {QStringLiteral("TessarineNite.jpg"), kBackdrop, night},
        {QStringLiteral("TessarineNitec.jpg"), kCanvas, companion(night, QColor(240, 244, 252), 185)},
        {QStringLiteral("Cherry.jpg"), kBackdrop, drawCherry},
        {QStringLiteral("Cherryc.jpg"), kCanvas, companion(drawCherry, QColor(255, 246, 248), 185)},
        {QStringLiteral("sunset"), kBackdrop, drawSunset},
        {QStringLiteral("sunsetc.jpg"), kCanvas, companion(drawSunset, QColor(255, 244, 236), 180)},
        {QStringLiteral("White.jpg"), kBackdrop, drawWhite},
        {QStringLiteral("Whitec.jpg"), kCanvas, companion(drawWhite, paper, 60)},
        {QStringLiteral("Bluff_med.jpg"), QSize(700, 470), veiled(drawBluff, QColor(255, 255, 255), 30)},
        {QStringLiteral("gradient.jpg"), QSize(1280, 479), drawPrintGradient},
        {QStringLiteral("lighthouseTerms2.jpg"), QSize(241, 430), drawLighthouseCard},
        {QStringLiteral("Terminology.jpg"), QSize(271, 83),
         [](QPainter &p, const QSizeF &s) {
             drawTitleArt(p, s, QStringLiteral("Terminology"), QColor(40, 120, 150), QColor(16, 60, 96));
         }},
        {QStringLiteral("vocabulary.jpg"), QSize(173, 54),
         [](QPainter &p, const QSizeF &s) {
             drawTitleArt(p, s, QStringLiteral("Vocabulary"), QColor(120, 70, 160), QColor(60, 30, 100));
         }},
        {QStringLiteral("radOn.jpg"), QSize(22, 21),
         [](QPainter &p, const QSizeF &s) { drawRadio(p, s, true); }, true},
        {QStringLiteral("radOff.jpg"), QSize(22, 21),
         [](QPainter &p, const QSizeF &s) { drawRadio(p, s, false); }, true},
        {QStringLiteral("Home2.jpg"), kButton, button(QColor(90, 170, 240), QColor(24, 92, 180), glyphHome),
         true},
        {QStringLiteral("Cart.jpg"), kButton, button(QColor(110, 200, 110), QColor(30, 120, 50), glyphCart),
         true},
        {QStringLiteral("Help.jpg"), kButton, button(QColor(250, 110, 100), QColor(176, 30, 40), glyphHelp),
         true},
        {QStringLiteral("Blog.jpg"), kButton, button(QColor(250, 180, 70), QColor(200, 110, 10), glyphBlog),
         true},
        {QStringLiteral("TV.jpg"), QSize(52, 52), button(QColor(170, 120, 230), QColor(90, 44, 160), glyphTv),
         true},
        {QStringLiteral("QVRSplash.jpg"), QSize(847, 548), drawSplash},
        {QStringLiteral("About-QVR1.jpg"), QSize(391, 281), drawAbout},
    };
}

QImage render(const ArtPiece &piece)
{
    // RGB32 has no alpha channel, so the image is filled white first; any pixel a draw function
    // leaves untouched or only partly covers shows white.
    QImage image(piece.size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own scope, so it is finished with the image before grain
        // changes pixels directly.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The size is passed as QSizeF so draw functions can place shapes at fractional pixel
        // positions.
        piece.draw(p, QSizeF(piece.size));
    }
    // A touch of grain keeps the large gradients from banding once saved as JPEG.
    if (!piece.fineDetail)
        grain(image, 2, static_cast<quint32>(qHash(piece.file)));
    return image;
}

} // namespace art

#pragma once

#include <QPainter>
#include <QSizeF>

// The backdrops: each draws one whole scene into a picture of the given size.
namespace art {

enum class Beach { One, Two, Three, Four };
enum class Evening { Harbour, Lighthouse, Night };

void drawBeach(QPainter &p, const QSizeF &s, Beach which);
void drawSunset(QPainter &p, const QSizeF &s);
void drawBluff(QPainter &p, const QSizeF &s);
void drawBreakers(QPainter &p, const QSizeF &s);
void drawDune(QPainter &p, const QSizeF &s, int variant);
void drawFire(QPainter &p, const QSizeF &s);
void drawGray(QPainter &p, const QSizeF &s);
void drawWhite(QPainter &p, const QSizeF &s);
void drawCherry(QPainter &p, const QSizeF &s);
void drawApple(QPainter &p, const QSizeF &s);
void drawEvening(QPainter &p, const QSizeF &s, Evening which);

} // namespace art

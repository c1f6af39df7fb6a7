/*
 * Paints the demo book's page pictures and the demo logo with QPainter, all at 240 x 160. Each
 * picture starts from Canvas, a black RGB32 image, and Sky fills it with a vertical gradient.
 * Hills, shapes and a leaf are drawn on top. Leaf saves and restores the painter, so its
 * translation and rotation do not carry over to later drawing. Every shape comes from fixed
 * numbers, with no randomness.
 */
#include "app/demo/demopictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace lw {

namespace {

constexpr int Width = 240;
constexpr int Height = 160;

QImage Canvas()
{
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

void Sky(QPainter &p, QColor top, QColor bottom)
{
    // The gradient runs from y 0 to Height, with the top colour at the top edge.
    QLinearGradient sky(0, 0, 0, Height);
    sky.setColorAt(0, top);
    sky.setColorAt(1, bottom);
    p.fillRect(0, 0, Width, Height, sky);
}

void Hill(QPainter &p, double baseY, double amplitude, double phase, QColor colour)
{
    QPainterPath path(QPointF(0, Height));
    // Samples every 4 pixels from x 0 to 240 inclusive. The sine's period is 2π·40, about 251
    // pixels, so one rise and dip spans the picture. For example, at x 0 with phase 0 the edge
    // lies at baseY.
    for (int x = 0; x <= Width; x += 4)
        path.lineTo(x, baseY - amplitude * std::sin(x / 40.0 + phase));
    // The path starts and ends at the bottom corners, so the area below the curve is what gets
    // filled.
    path.lineTo(Width, Height);
    path.closeSubpath();
    p.fillPath(path, colour);
}

// A leaf: two arcs meeting at the tips, with a midrib.
void Leaf(QPainter &p, QPointF centre, double length, double angle, QColor colour)
{
    p.save();
    p.translate(centre);
    p.rotate(angle);
    QPainterPath leaf(QPointF(-length / 2, 0));
    // Control points at ±length/2.5 make the two arcs bulge. For length 40 the leaf is 40 long and
    // 16 wide, since each arc reaches half of its control offset, 8.
    leaf.quadTo(0, -length / 2.5, length / 2, 0);
    leaf.quadTo(0, length / 2.5, -length / 2, 0);
    p.fillPath(leaf, colour);
    p.setPen(QPen(colour.darker(150), 1));
    p.drawLine(QPointF(-length / 2, 0), QPointF(length / 2, 0));
    p.restore();
}

QImage HillsByDay()
{
    QImage image = Canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Sky(p, QColor(70, 140, 230), QColor(180, 220, 255));
    p.setBrush(QColor(255, 230, 90));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(200, 30), 16, 16);
    Hill(p, 110, 10, 0.0, QColor(90, 170, 80));
    Hill(p, 128, 8, 2.0, QColor(60, 140, 60));
    Leaf(p, QPointF(120, 80), 40, -30, QColor(110, 190, 60));
    return image;
}

QImage Forest()
{
    QImage image = Canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Sky(p, QColor(30, 80, 40), QColor(70, 130, 70));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 7; ++i) {
        // Trees stand 36 pixels apart, from x 15 to x 231. Each is a trunk plus a triangle 40
        // wide, and the crown colours cycle with i.
        const double x = 15 + i * 36;
        p.setBrush(QColor(90, 60, 30));
        p.drawRect(QRectF(x - 4, 90, 8, 50));
        p.setBrush(QColor(20 + 10 * (i % 3), 100 + 15 * (i % 2), 40));
        p.drawPolygon(QPolygonF({QPointF(x, 40), QPointF(x - 20, 100), QPointF(x + 20, 100)}));
    }
    p.fillRect(0, 135, Width, 25, QColor(50, 90, 40));
    Leaf(p, QPointF(120, 115), 26, 20, QColor(230, 200, 60));
    return image;
}

QImage Sea()
{
    QImage image = Canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Sky(p, QColor(150, 200, 255), QColor(230, 240, 255));
    QLinearGradient water(0, 80, 0, Height);
    water.setColorAt(0, QColor(40, 110, 190));
    water.setColorAt(1, QColor(10, 50, 120));
    p.fillRect(0, 80, Width, Height - 80, water);
    p.setPen(QPen(QColor(200, 230, 255), 1.5));
    for (int row = 0; row < 4; ++row) {
        for (int x = (row % 2) * 15; x < Width; x += 30)
            p.drawArc(QRectF(x, 92 + row * 12, 14, 6), 0, 180 * 16);
    }
    p.setPen(Qt::NoPen);
    p.fillRect(0, 130, Width, 10, QColor(230, 210, 150));
    Leaf(p, QPointF(150, 60), 24, 40, QColor(200, 120, 40));
    return image;
}

QImage Night()
{
    QImage image = Canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Sky(p, QColor(10, 10, 50), QColor(40, 30, 90));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 220));
    // Stars at fixed places, so every build draws the same picture.
    for (int i = 0; i < 40; ++i) {
        // For example, star 3 sits at x 291 % 240 = 51 and y 40 + 159 % 90 = 109. Odd stars have
        // radius 1.6, even ones 1.0.
        const double x = (i * 97) % Width;
        const double y = 40 + (i * 53) % 90;
        p.drawEllipse(QPointF(x, y), 1.0 + i % 2 * 0.6, 1.0 + i % 2 * 0.6);
    }
    p.drawEllipse(QPointF(200, 60), 14, 14);
    // A sky-coloured circle, offset up and to the right, covers most of the moon and leaves a
    // crescent.
    p.setBrush(QColor(10, 10, 50));
    p.drawEllipse(QPointF(207, 55), 12, 12);
    Hill(p, 140, 6, 1.0, QColor(20, 40, 30));
    Leaf(p, QPointF(110, 128), 22, 0, QColor(120, 90, 50));
    return image;
}

} // namespace

QList<QImage> DemoPages()
{
    return {HillsByDay(), Forest(), Sea(), Night()};
}

QImage DemoLogo()
{
    QImage image = Canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), QColor(245, 245, 230));
    Leaf(p, QPointF(120, 62), 90, -35, QColor(70, 160, 60));
    // If this font is not installed, Qt substitutes another, so the logo's text can differ between
    // systems.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(26);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(40, 90, 40));
    p.drawText(QRect(0, 112, Width, 40), Qt::AlignCenter, QStringLiteral("Leafwork"));
    return image;
}

} // namespace lw

/*
 * Paints the title picture back to front through one painter: stage, light beams, a darkened floor
 * with value tiles, stars, a warm glow and finally the lettering. drawTitle holds the layout and
 * passes positions and sizes to the helpers, which set the pen, brush and font they use. Opacity
 * is different: drawTitle sets it for the tiles and must put it back itself. The random numbers
 * serve only the stars and start from a fixed seed.
 */
#include "Pictures.h"

#include "Painting.h"

#include <QColor>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <cstdint>

using Painting::boldFont;
using Painting::centredText;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Small fixed-seed generator so the pictures are identical on every run.
class Lcg {
public:
    explicit Lcg(std::uint32_t seed) : m_state(seed) {}
    double next() // uniform in [0, 1)
    {
        // The unsigned arithmetic wraps modulo 2^32 by design. The low bits of such a generator
        // repeat quickly, so next() drops eight and divides the upper 24 by 2^24, which can never
        // give 1. From state 0 the first result is 3960563 / 16777216, about 0.236.
        m_state = m_state * 1664525u + 1013904223u;
        return (m_state >> 8) / double(1u << 24);
    }
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    std::uint32_t m_state;
};

// Four-pointed sparkle.
QPainterPath sparkle(QPointF c, double r)
{
    QPainterPath path;
    // The control points lie close to the centre, which bends the sides inward: with r = 10 they
    // are 2.2 out on each axis, and each side passes 3.6 out on each axis at its middle.
    const double w = r * 0.22;
    path.moveTo(c.x(), c.y() - r);
    path.quadTo(c.x() + w, c.y() - w, c.x() + r, c.y());
    path.quadTo(c.x() + w, c.y() + w, c.x(), c.y() + r);
    path.quadTo(c.x() - w, c.y() + w, c.x() - r, c.y());
    path.quadTo(c.x() - w, c.y() - w, c.x(), c.y() - r);
    return path;
}

void drawStageBackground(QPainter &p, const QRectF &r)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, QColor(8, 10, 48));
    g.setColorAt(0.45, QColor(24, 22, 96));
    g.setColorAt(1.0, QColor(10, 6, 36));
    p.fillRect(r, g);
}

void drawRays(QPainter &p, QPointF centre, double radius)
{
    QRadialGradient g(centre, radius);
    g.setColorAt(0.0, QColor(255, 255, 220, 70));
    g.setColorAt(1.0, QColor(255, 255, 220, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // Every second slice is drawn: 14 rays with equal gaps of about 12.9 degrees. The count must
    // be even, or the last ray would touch the first.
    const int count = 28;
    for (int i = 0; i < count; i += 2) {
        const double a0 = 2 * kPi * i / count;
        const double a1 = 2 * kPi * (i + 1) / count;
        QPainterPath wedge(centre);
        wedge.lineTo(centre + radius * QPointF(std::cos(a0), std::sin(a0)));
        wedge.lineTo(centre + radius * QPointF(std::cos(a1), std::sin(a1)));
        wedge.closeSubpath();
        p.drawPath(wedge);
    }
}

void drawSpotlight(QPainter &p, QPointF source, QPointF target, double spread)
{
    const QPointF d = target - source;
    // n is the unit vector across the beam, so spread is half the beam's width at the target.
    // Source and target must differ, or the length divided by is zero.
    const QPointF n = QPointF(-d.y(), d.x()) / std::hypot(d.x(), d.y());
    QPainterPath cone(source);
    cone.lineTo(target + n * spread);
    cone.lineTo(target - n * spread);
    cone.closeSubpath();
    QLinearGradient g(source, target);
    g.setColorAt(0.0, QColor(200, 220, 255, 110));
    g.setColorAt(1.0, QColor(200, 220, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(cone);
}

void drawValueTile(QPainter &p, const QRectF &r, int value)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, QColor(40, 60, 200));
    g.setColorAt(1.0, QColor(14, 22, 120));
    p.setPen(QPen(QColor(120, 150, 255), 2));
    p.setBrush(g);
    p.drawRoundedRect(r, 6, 6);
    p.setFont(boldFont(r.height() * 0.55));
    p.setPen(QColor(255, 210, 80));
    p.drawText(r, Qt::AlignCenter, QString::number(value));
}

void drawTileGrid(QPainter &p, const QRectF &area, int columns, int rows)
{
    const double gap = 10;
    // Only the gaps between tiles are taken off: 880 wide with 6 columns gives (880 - 50) / 6,
    // about 138.3 for each tile.
    const double w = (area.width() - gap * (columns - 1)) / columns;
    const double h = (area.height() - gap * (rows - 1)) / rows;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col) {
            const QRectF tile(area.left() + col * (w + gap), area.top() + row * (h + gap), w, h);
            drawValueTile(p, tile, 100 * (row + 1));
        }
}

void drawStars(QPainter &p, const QRectF &area, int count, std::uint32_t seed)
{
    Lcg rng(seed);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        // Each star takes four numbers from the generator: two for its place, one for its size and
        // one for its alpha. One more draw in the loop would change the stars that follow.
        const QPointF c(rng.range(area.left(), area.right()), rng.range(area.top(), area.bottom()));
        const double r = rng.range(2.0, 7.0);
        p.setBrush(QColor(255, 255, 230, int(rng.range(120, 255))));
        p.drawPath(sparkle(c, r));
    }
}

void drawGoldTitle(QPainter &p, const QString &text, QPointF centre, double maxWidth)
{
    QFont font = boldFont(150);
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    // The text is only ever shrunk. A width of 1000 against a limit of 700 gives 105 pixels; the
    // cast rounds down, to the side that fits.
    if (width > maxWidth)
        font.setPixelSize(int(150 * maxWidth / width));
    const QPainterPath path = centredText(text, font, centre);
    const QRectF box = path.boundingRect();

    // The strokes are 18 down to 3 pixels wide and equally faint. All six overlap close to the
    // letters, adding up to about half opacity, while only the widest reaches 9 pixels out, so the
    // edge fades.
    for (int i = 6; i >= 1; --i) // soft shadow from widening strokes
        p.strokePath(path.translated(7, 9), QPen(QColor(0, 0, 0, 28), i * 3.0, Qt::SolidLine,
                                                 Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(path.translated(7, 9), QColor(0, 0, 0, 150));

    // Half of this stroke falls inside the letters, where the gold fill then covers it; a brown
    // rim of 3.5 pixels remains outside.
    p.strokePath(path, QPen(QColor(90, 45, 0), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QLinearGradient gold(box.topLeft(), box.bottomLeft());
    gold.setColorAt(0.0, QColor(255, 250, 200));
    gold.setColorAt(0.35, QColor(255, 215, 40));
    gold.setColorAt(0.55, QColor(220, 140, 0));
    gold.setColorAt(0.8, QColor(255, 200, 50));
    gold.setColorAt(1.0, QColor(255, 235, 140));
    p.fillPath(path, gold);
    p.strokePath(path, QPen(QColor(255, 255, 230, 160), 1.2));
}

void drawSubtitle(QPainter &p, const QString &text, QPointF centre)
{
    QFont font = boldFont(34);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 10);
    p.setFont(font);
    const double w = QFontMetricsF(font).horizontalAdvance(text);
    const QRectF box(centre.x() - w / 2 - 20, centre.y() - 26, w + 40, 52);
    p.setPen(QColor(0, 0, 0, 160));
    p.drawText(box.translated(3, 3), Qt::AlignCenter, text);
    p.setPen(QColor(200, 225, 255));
    p.drawText(box, Qt::AlignCenter, text);
    p.setPen(QPen(QColor(255, 210, 80), 3));
    const double y = centre.y();
    p.drawLine(QPointF(box.left() - 110, y), QPointF(box.left() - 10, y));
    p.drawLine(QPointF(box.right() + 10, y), QPointF(box.right() + 110, y));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 210, 80));
    // With radius 10, the star centred 120 pixels out just touches the end of the line at 110.
    p.drawPath(sparkle(QPointF(box.left() - 120, y), 10));
    p.drawPath(sparkle(QPointF(box.right() + 120, y), 10));
}

} // namespace

QImage drawTitle()
{
    QImage img(800, 600, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF all = img.rect();

    drawStageBackground(p, all);
    drawRays(p, QPointF(400, 200), 620);
    drawSpotlight(p, QPointF(-20, -20), QPointF(320, 300), 140);
    drawSpotlight(p, QPointF(820, -20), QPointF(480, 300), 140);

    QLinearGradient fade(0, 315, 0, 600); // darker stage floor under the tiles
    fade.setColorAt(0.0, QColor(10, 10, 50, 0));
    fade.setColorAt(0.25, QColor(10, 10, 50, 220));
    fade.setColorAt(1.0, QColor(6, 4, 30, 255));
    p.fillRect(QRectF(0, 315, 800, 285), fade);
    p.setOpacity(0.8);
    // The grid is wider than the picture, from -40 to 840, so the outer columns are cut off at the
    // edges.
    drawTileGrid(p, QRectF(-40, 354, 880, 236), 6, 5);
    // Without this reset everything drawn later would be translucent too.
    p.setOpacity(1.0);
    QLinearGradient veil(0, 340, 0, 600);
    veil.setColorAt(0.0, QColor(10, 10, 50, 200));
    veil.setColorAt(0.4, QColor(10, 10, 50, 30));
    veil.setColorAt(1.0, QColor(6, 4, 30, 90));
    p.fillRect(QRectF(0, 340, 800, 260), veil);
    drawStars(p, QRectF(10, 10, 780, 300), 60, 20240601u);

    QRadialGradient glow(QPointF(400, 195), 330);
    glow.setColorAt(0.0, QColor(255, 200, 60, 110));
    glow.setColorAt(1.0, QColor(255, 200, 60, 0));
    p.fillRect(all, glow);

    drawGoldTitle(p, QStringLiteral("Зорвенга"), QPointF(400, 190), 700);
    drawSubtitle(p, QStringLiteral("ВИКТОРИНА"), QPointF(400, 305));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 240));
    p.drawPath(sparkle(QPointF(716, 100), 22));
    p.drawPath(sparkle(QPointF(84, 262), 15));
    return img;
}

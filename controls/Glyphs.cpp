/*
 * Paints small black pictures with plain QPainter calls: navigator glyphs onto a transparent
 * pixmap of their own, row indicators straight onto the caller's painter. Both ways share one
 * triangle helper, which draws with whatever pen is set, so a black pen is set before the choice
 * of picture. The bars and triangles keep to whole pixels, while the check mark, the cross and the
 * refresh arrow turn antialiasing on for their slanted or curved strokes.
 */
#include "controls/Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace Glyphs {

namespace {

void triangle(QPainter &p, int tipX, int baseX, int centreY, int half)
{
    // Pixel-exact: one column per step, so small sizes stay crisp without antialiasing.
    const int step = tipX < baseX ? 1 : -1;
    // From the tip, each column grows by one pixel up and down until half is reached. With tipX 6,
    // baseX 11, centreY 8 and half 5, column 6 is the single pixel at y 8 and column 11 runs from
    // y 3 to 13.
    for (int i = 0; i <= std::abs(baseX - tipX); ++i) {
        const int x = tipX + step * i;
        const int h = std::min(i, half);
        p.drawLine(x, centreY - h, x, centreY + h);
    }
}

} // namespace

QPixmap navigatorPicture(Navigator button)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    switch (button) {
    case Navigator::First:
        p.fillRect(4, 3, 2, 10, Qt::black);
        triangle(p, 6, 11, 8, 5);
        break;
    case Navigator::Prior:
        triangle(p, 5, 10, 8, 5);
        break;
    case Navigator::Next:
        triangle(p, 10, 5, 8, 5);
        break;
    case Navigator::Last:
        triangle(p, 9, 4, 8, 5);
        p.fillRect(10, 3, 2, 10, Qt::black);
        break;
    case Navigator::Insert:
        p.fillRect(7, 3, 2, 10, Qt::black);
        p.fillRect(3, 7, 10, 2, Qt::black);
        break;
    case Navigator::Delete:
        p.fillRect(3, 7, 10, 2, Qt::black);
        break;
    case Navigator::Edit:
        // Rows 5 to 10 widen downwards: i = 2 covers columns 6 to 9 and i = 5 columns 3 to 12, an
        // even width that sits centred in 16 pixels.
        for (int i = 0; i <= 5; ++i)
            p.drawLine(8 - i, 5 + i, 8 + i - 1, 5 + i);
        break;
    case Navigator::Post:
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 2.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(3.5, 8.5), QPointF(6.5, 11.5), QPointF(12.5, 4.5)}));
        break;
    case Navigator::Cancel:
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 2.2));
        p.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
        p.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
        break;
    case Navigator::Refresh: {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The
        // arc runs from 100 to 380 degrees, leaving a gap at the upper right for the arrowhead.
        p.drawArc(QRectF(3.5, 3.5, 9, 9), 100 * 16, 280 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPolygon(QPolygonF({QPointF(6.5, 1.0), QPointF(10.5, 4.0), QPointF(6.5, 7.0)}));
        break;
    }
    }
    return pixmap;
}

void drawIndicator(QPainter &p, const QRect &rect, Indicator indicator)
{
    // The centre is a whole pixel: a rect 12 wide from x = 0 gives 5, so the pointer fills columns
    // 3 to 7.
    const QPoint c = rect.center();
    p.save();
    p.setPen(Qt::black);
    switch (indicator) {
    case Indicator::Pointer:
        triangle(p, c.x() + 2, c.x() - 2, c.y(), 4);
        break;
    case Indicator::Edit: // an I-beam
        p.drawLine(c.x(), c.y() - 4, c.x(), c.y() + 4);
        p.drawLine(c.x() - 2, c.y() - 5, c.x() - 1, c.y() - 5);
        p.drawLine(c.x() + 1, c.y() - 5, c.x() + 2, c.y() - 5);
        p.drawLine(c.x() - 2, c.y() + 5, c.x() - 1, c.y() + 5);
        p.drawLine(c.x() + 1, c.y() + 5, c.x() + 2, c.y() + 5);
        break;
    case Indicator::Insert: // an asterisk
        p.drawLine(c.x(), c.y() - 4, c.x(), c.y() + 4);
        p.drawLine(c.x() - 3, c.y() - 2, c.x() + 3, c.y() + 2);
        p.drawLine(c.x() - 3, c.y() + 2, c.x() + 3, c.y() - 2);
        break;
    }
    p.restore();
}

} // namespace Glyphs

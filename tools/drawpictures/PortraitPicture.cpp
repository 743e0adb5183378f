/*
 * Paints the whole portrait through one painter, back to front: drawPortrait calls one helper
 * after another, and later layers cover parts of earlier ones, so the order of the calls is part
 * of the picture. The helpers set the pen and brush they need and leave them set, so none should
 * count on what it inherits. The head and its features are placed relative to kHead, but
 * background, clothes and neck use fixed coordinates, so moving kHead alone would pull the head
 * off the neck.
 */
#include "Pictures.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

const QPointF kHead(219, 250); // centre of the face oval

void drawPortraitBackground(QPainter &p, const QRectF &r)
{
    // The two bottom corners lie about 430 pixels from the gradient's centre, beyond its radius of
    // 380; the last colour simply continues there.
    QRadialGradient g(QPointF(219, 230), 380);
    g.setColorAt(0.0, QColor(120, 170, 210));
    g.setColorAt(0.6, QColor(50, 90, 150));
    g.setColorAt(1.0, QColor(20, 35, 80));
    p.fillRect(r, g);
}

void drawJacket(QPainter &p)
{
    QPainterPath body;
    body.moveTo(0, 600);
    body.lineTo(0, 500);
    body.cubicTo(20, 440, 90, 420, 160, 405);
    body.lineTo(278, 405);
    body.cubicTo(348, 420, 418, 440, 438, 500);
    body.lineTo(438, 600);
    body.closeSubpath();
    QLinearGradient g(0, 400, 0, 600);
    g.setColorAt(0.0, QColor(50, 40, 110));
    g.setColorAt(1.0, QColor(22, 16, 60));
    p.setPen(QPen(QColor(12, 8, 36), 3));
    p.setBrush(g);
    p.drawPath(body);
}

void drawShirtAndTie(QPainter &p)
{
    QPainterPath shirt;
    shirt.moveTo(165, 405);
    shirt.lineTo(273, 405);
    shirt.lineTo(219, 560);
    shirt.closeSubpath();
    p.setPen(QPen(QColor(160, 160, 170), 2));
    p.setBrush(QColor(245, 245, 250));
    p.drawPath(shirt);

    // The right lapel is the left one mirrored about the middle of the picture: each x becomes 438
    // - x, so 150 pairs with 288 and 172 with 266. Change both together.
    QPainterPath lapelL, lapelR; // lapels fold over the shirt edges
    lapelL.moveTo(160, 405);
    lapelL.lineTo(219, 570);
    lapelL.lineTo(150, 490);
    lapelL.lineTo(172, 470);
    lapelL.lineTo(130, 430);
    lapelL.closeSubpath();
    lapelR.moveTo(278, 405);
    lapelR.lineTo(219, 570);
    lapelR.lineTo(288, 490);
    lapelR.lineTo(266, 470);
    lapelR.lineTo(308, 430);
    lapelR.closeSubpath();
    p.setPen(QPen(QColor(12, 8, 36), 2.5));
    p.setBrush(QColor(70, 58, 145));
    p.drawPath(lapelL);
    p.drawPath(lapelR);

    QPainterPath bow; // bow tie
    bow.moveTo(219, 438);
    bow.lineTo(178, 418);
    bow.lineTo(178, 462);
    bow.closeSubpath();
    bow.moveTo(219, 438);
    bow.lineTo(260, 418);
    bow.lineTo(260, 462);
    bow.closeSubpath();
    p.setPen(QPen(QColor(90, 0, 10), 2));
    p.setBrush(QColor(200, 20, 40));
    p.drawPath(bow);
    // The knot goes on last to cover the point where the two halves meet.
    p.drawEllipse(QPointF(219, 440), 11, 12);

    p.setPen(Qt::NoPen); // pocket square
    p.setBrush(QColor(255, 210, 80));
    QPainterPath pocket;
    pocket.moveTo(328, 508);
    pocket.lineTo(336, 490);
    pocket.lineTo(346, 500);
    pocket.lineTo(356, 486);
    pocket.lineTo(366, 498);
    pocket.lineTo(372, 508);
    pocket.closeSubpath();
    p.drawPath(pocket);
}

// Drawn after the bow tie, yet the curved lower edge reaches only y = 426 at the middle, halfway
// between 412 and the control point's 440. That is just above the knot, whose top is at 428; a
// longer neck would paint over the tie.
void drawNeck(QPainter &p)
{
    QLinearGradient g(180, 0, 258, 0);
    g.setColorAt(0.0, QColor(200, 140, 105));
    g.setColorAt(0.5, QColor(228, 172, 135));
    g.setColorAt(1.0, QColor(200, 140, 105));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    QPainterPath neck;
    neck.moveTo(178, 320);
    neck.lineTo(260, 320);
    neck.lineTo(268, 412);
    neck.quadTo(219, 440, 170, 412);
    neck.closeSubpath();
    p.drawPath(neck);
}

QBrush skinBrush(QPointF centre, double radius)
{
    QRadialGradient g(centre + QPointF(-20, -30), radius);
    g.setColorAt(0.0, QColor(255, 222, 190));
    g.setColorAt(0.7, QColor(240, 190, 150));
    g.setColorAt(1.0, QColor(210, 150, 115));
    return g;
}

void drawHeadShape(QPainter &p)
{
    p.setPen(QPen(QColor(150, 95, 70), 2.5));
    // The ears use radius 150 and the face 170, so the ears darken sooner: the right ear's centre,
    // about 122 pixels from the bright point, falls at 0.81 of the gradient instead of 0.72. The
    // face is painted afterwards and hides their inner halves.
    p.setBrush(skinBrush(kHead, 150));
    for (int side : {-1, 1}) // ears
        p.drawEllipse(QPointF(kHead.x() + side * 95, kHead.y() + 10), 20, 34);
    p.setPen(QPen(QColor(170, 110, 80), 2));
    // Angles are in sixteenths of a degree, counter-clockwise from three o'clock. The right arc
    // runs from 300 through 0 to 120 degrees, the left from 60 through 180 to 240, so both bulge
    // away from the face.
    for (int side : {-1, 1})
        p.drawArc(QRectF(kHead.x() + side * 95 - 9, kHead.y() - 10, 18, 40), side > 0 ? 300 * 16 : 60 * 16,
                  180 * 16);

    QPainterPath face;
    face.moveTo(kHead.x() - 95, kHead.y() - 40);
    face.cubicTo(kHead.x() - 100, kHead.y() - 170, kHead.x() + 100, kHead.y() - 170, kHead.x() + 95,
                 kHead.y() - 40);
    face.cubicTo(kHead.x() + 95, kHead.y() + 90, kHead.x() + 60, kHead.y() + 135, kHead.x(), kHead.y() + 135);
    face.cubicTo(kHead.x() - 60, kHead.y() + 135, kHead.x() - 95, kHead.y() + 90, kHead.x() - 95,
                 kHead.y() - 40);
    p.setPen(QPen(QColor(150, 95, 70), 2.5));
    p.setBrush(skinBrush(kHead, 170));
    p.drawPath(face);
}

// Callers pass the bounding box of their own path, so hair, beard and moustache each run through
// the full range from near white at the top to grey at the bottom.
QBrush hairBrush(const QRectF &r)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, QColor(250, 250, 252));
    g.setColorAt(1.0, QColor(175, 178, 190));
    return g;
}

void drawHair(QPainter &p)
{
    QPainterPath top; // swept-back silver hair
    top.moveTo(kHead.x() - 102, kHead.y() - 10);
    top.cubicTo(kHead.x() - 125, kHead.y() - 150, kHead.x() - 40, kHead.y() - 195, kHead.x() + 20,
                kHead.y() - 185);
    top.cubicTo(kHead.x() + 95, kHead.y() - 178, kHead.x() + 128, kHead.y() - 110, kHead.x() + 102,
                kHead.y() - 10);
    top.cubicTo(kHead.x() + 96, kHead.y() - 60, kHead.x() + 85, kHead.y() - 95, kHead.x() + 60,
                kHead.y() - 110);
    top.cubicTo(kHead.x() + 10, kHead.y() - 90, kHead.x() - 40, kHead.y() - 140, kHead.x() - 70,
                kHead.y() - 100);
    top.cubicTo(kHead.x() - 90, kHead.y() - 80, kHead.x() - 95, kHead.y() - 50, kHead.x() - 102,
                kHead.y() - 10);
    p.setPen(QPen(QColor(120, 122, 135), 2.5));
    p.setBrush(hairBrush(top.boundingRect()));
    p.drawPath(top);

    p.save();
    // The clip keeps the strands inside the hair outline. The save and restore around it matter:
    // with the clip still set, the frame drawn next would show only within the hair.
    p.setClipPath(top);
    p.setPen(QPen(QColor(150, 152, 165), 2)); // a few strands
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 4; ++i) {
        QPainterPath strand;
        strand.moveTo(kHead.x() - 70 + i * 30, kHead.y() - 120 + (i % 2) * 6);
        strand.quadTo(kHead.x() - 40 + i * 30, kHead.y() - 175, kHead.x() + 10 + i * 25, kHead.y() - 170);
        p.drawPath(strand);
    }
    p.restore();
}

void drawBeard(QPainter &p)
{
    QPainterPath beard;
    beard.moveTo(kHead.x() - 93, kHead.y() + 10);
    beard.cubicTo(kHead.x() - 90, kHead.y() + 120, kHead.x() - 50, kHead.y() + 170, kHead.x(), kHead.y() + 172);
    beard.cubicTo(kHead.x() + 50, kHead.y() + 170, kHead.x() + 90, kHead.y() + 120, kHead.x() + 93,
                  kHead.y() + 10);
    beard.cubicTo(kHead.x() + 80, kHead.y() + 60, kHead.x() + 60, kHead.y() + 75, kHead.x() + 40,
                  kHead.y() + 72);
    beard.cubicTo(kHead.x() + 20, kHead.y() + 66, kHead.x() - 20, kHead.y() + 66, kHead.x() - 40,
                  kHead.y() + 72);
    beard.cubicTo(kHead.x() - 60, kHead.y() + 75, kHead.x() - 80, kHead.y() + 60, kHead.x() - 93,
                  kHead.y() + 10);
    p.setPen(QPen(QColor(120, 122, 135), 2.5));
    p.setBrush(hairBrush(beard.boundingRect()));
    p.drawPath(beard);
}

void drawEyes(QPainter &p)
{
    for (int side : {-1, 1}) {
        const QPointF eye(kHead.x() + side * 40, kHead.y() - 20);
        p.setPen(QPen(QColor(110, 70, 50), 2));
        p.setBrush(Qt::white);
        p.drawEllipse(eye, 17, 11);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 110, 60));
        // Multiplying by side moves iris and pupil 2 pixels towards the nose in both eyes.
        p.drawEllipse(eye + QPointF(side * -2, 1), 8, 8);
        p.setBrush(QColor(20, 20, 20));
        p.drawEllipse(eye + QPointF(side * -2, 1), 4, 4);
        p.setBrush(Qt::white);
        // The 3 is not multiplied by side, so the glint sits to the right in both eyes, as if from
        // one light.
        p.drawEllipse(eye + QPointF(side * -2 + 3, -2), 2, 2);

        QPainterPath brow; // bushy, raised eyebrows
        brow.moveTo(eye + QPointF(side * -24, -16));
        brow.quadTo(eye + QPointF(0, -36), eye + QPointF(side * 26, -20));
        // One path is stroked twice, wide and light first; in the other order the wide stroke
        // would hide the thin dark one.
        p.strokePath(brow, QPen(QColor(200, 200, 208), 9, Qt::SolidLine, Qt::RoundCap));
        p.strokePath(brow, QPen(QColor(140, 140, 150), 2, Qt::SolidLine, Qt::RoundCap));
    }
}

// The lenses are a faint white wash, so the eyes must already be painted beneath them. Each lens
// spans 40 - 29 = 11 to 40 + 29 = 69 pixels from the middle, which is where the bridge and the
// side arms start; a new lens width means moving those too.
void drawGlasses(QPainter &p)
{
    const QPen frame(QColor(90, 55, 20), 4);
    p.setPen(frame);
    p.setBrush(QColor(255, 255, 255, 30));
    for (int side : {-1, 1})
        p.drawEllipse(QPointF(kHead.x() + side * 40, kHead.y() - 18), 29, 25);
    QPainterPath bridge;
    bridge.moveTo(kHead.x() - 11, kHead.y() - 22);
    bridge.quadTo(kHead.x(), kHead.y() - 30, kHead.x() + 11, kHead.y() - 22);
    // strokePath leaves the current brush out; drawPath would also fill the space under the curve
    // with the lens tint.
    p.strokePath(bridge, frame);
    p.drawLine(QPointF(kHead.x() - 69, kHead.y() - 24), QPointF(kHead.x() - 93, kHead.y() - 30));
    p.drawLine(QPointF(kHead.x() + 69, kHead.y() - 24), QPointF(kHead.x() + 93, kHead.y() - 30));
}

void drawNoseAndMouth(QPainter &p)
{
    QPainterPath nose;
    nose.moveTo(kHead.x() - 4, kHead.y() - 5);
    nose.cubicTo(kHead.x() - 10, kHead.y() + 25, kHead.x() - 22, kHead.y() + 38, kHead.x() - 8, kHead.y() + 42);
    nose.quadTo(kHead.x(), kHead.y() + 47, kHead.x() + 10, kHead.y() + 42);
    p.strokePath(nose, QPen(QColor(160, 100, 75), 3, Qt::SolidLine, Qt::RoundCap));

    p.setPen(Qt::NoPen); // rosy cheeks
    for (int side : {-1, 1}) {
        // Both stops share one colour and only the alpha falls, reaching 0 at the ellipse's own
        // radius of 24, so the blush has no visible rim.
        QRadialGradient blush(QPointF(kHead.x() + side * 58, kHead.y() + 30), 24);
        blush.setColorAt(0.0, QColor(240, 120, 110, 110));
        blush.setColorAt(1.0, QColor(240, 120, 110, 0));
        p.setBrush(blush);
        p.drawEllipse(QPointF(kHead.x() + side * 58, kHead.y() + 30), 24, 24);
    }

    QPainterPath mouth; // open smile inside the beard
    mouth.moveTo(kHead.x() - 34, kHead.y() + 80);
    mouth.quadTo(kHead.x(), kHead.y() + 90, kHead.x() + 34, kHead.y() + 80);
    mouth.quadTo(kHead.x(), kHead.y() + 125, kHead.x() - 34, kHead.y() + 80);
    p.setPen(QPen(QColor(110, 40, 40), 2.5));
    p.setBrush(QColor(150, 50, 55));
    p.drawPath(mouth);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The teeth are the lower half of an ellipse. Its flat side lies 73 + 12 = 85 below kHead.y(),
    // level with the middle of the upper lip (halfway between 80 and the control point's 90),
    // which keeps the teeth inside the mouth.
    p.drawChord(QRectF(kHead.x() - 28, kHead.y() + 73, 56, 24), 180 * 16, 180 * 16);
}

// Covers the middle of the beard's upper edge, so it has to come after drawBeard.
void drawMoustache(QPainter &p)
{
    QPainterPath m;
    m.moveTo(kHead.x(), kHead.y() + 52);
    m.cubicTo(kHead.x() + 25, kHead.y() + 42, kHead.x() + 55, kHead.y() + 55, kHead.x() + 52, kHead.y() + 80);
    m.cubicTo(kHead.x() + 35, kHead.y() + 70, kHead.x() + 15, kHead.y() + 76, kHead.x(), kHead.y() + 72);
    m.cubicTo(kHead.x() - 15, kHead.y() + 76, kHead.x() - 35, kHead.y() + 70, kHead.x() - 52, kHead.y() + 80);
    m.cubicTo(kHead.x() - 55, kHead.y() + 55, kHead.x() - 25, kHead.y() + 42, kHead.x(), kHead.y() + 52);
    p.setPen(QPen(QColor(120, 122, 135), 2));
    p.setBrush(hairBrush(m.boundingRect()));
    p.drawPath(m);
}

void drawFrame(QPainter &p, const QRectF &r)
{
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0.0, QColor(255, 230, 140));
    g.setColorAt(0.5, QColor(190, 130, 30));
    g.setColorAt(1.0, QColor(255, 215, 100));
    p.setBrush(Qt::NoBrush);
    // A pen is centred on the line it draws, so a width of 18 on a rectangle inset by 9 gives a
    // band from 0 to 18 along each side.
    p.setPen(QPen(QBrush(g), 18));
    p.drawRect(r.adjusted(9, 9, -9, -9));
    p.setPen(QPen(QColor(70, 40, 0), 2));
    p.drawRect(r.adjusted(1, 1, -2, -2));
    p.drawRect(r.adjusted(18, 18, -19, -19));
}

} // namespace

QImage drawPortrait()
{
    // A new QImage has undefined pixels, so the background must fill all of it before anything is
    // blended on top.
    QImage img(438, 600, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    drawPortraitBackground(p, img.rect());
    drawJacket(p);
    drawShirtAndTie(p);
    drawNeck(p);
    drawHeadShape(p);
    drawBeard(p);
    drawNoseAndMouth(p);
    drawMoustache(p);
    drawEyes(p);
    drawGlasses(p);
    drawHair(p);
    drawFrame(p, img.rect());
    return img;
}

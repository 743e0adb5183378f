/*
 * Draws the program's icon, a yellow letter with a black shadow on a framed blue square, in two
 * separate ways. One works in whole pixels at 32x32 and reduces the result to 16 indexed colours;
 * the other scales the same design to a given size with smooth edges and stays in full colour.
 * They share no constants, so a change of colour or proportion has to be made in both.
 */
#include "Pictures.h"

#include "Painting.h"

#include <QColor>
#include <QPainter>

namespace {

QList<QRgb> vgaPalette()
{
    // The order fixes each colour's index in the converted image. The colours drawIcon() paints
    // are all here, (85, 85, 255) being 0xff5555ff, so the conversion leaves them exact.
    return {0xff000000, 0xff0000aa, 0xff00aa00, 0xff00aaaa, 0xffaa0000, 0xffaa00aa, 0xffaa5500, 0xffaaaaaa,
            0xff555555, 0xff5555ff, 0xff55ff55, 0xff55ffff, 0xffff5555, 0xffff55ff, 0xffffff55, 0xffffffff};
}

} // namespace

QImage drawIcon()
{
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(QColor(0, 0, 170));
    QPainter p(&img);
    p.setPen(QColor(85, 85, 255));
    p.drawRect(0, 0, 31, 31);
    p.setPen(QColor(0, 0, 0));
    p.drawRect(1, 1, 29, 29);
    QFont font = Painting::boldFont(30);
    // Smoothed edges would bring in blends that the 16 colours don't hold.
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    p.setPen(QColor(0, 0, 0));
    p.drawText(QRect(2, 2, 32, 32), Qt::AlignCenter, QStringLiteral("З"));
    p.setPen(QColor(255, 255, 85));
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("З"));
    p.end();
    return img.convertToFormat(QImage::Format_Indexed8, vgaPalette(), Qt::ThresholdDither);
}

QImage drawIcon(int size)
{
    // The 32x32 icon's design at scale s: 1/32 light frame, 1/32 black frame, a glyph of 30/32
    // with its shadow 2/32 below and right.
    const double s = size / 32.0;
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(QColor(0, 0, 170));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(85, 85, 255), s, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // A pen straddles its line, so the rectangle is inset by half its width: at size 64, s is 2
    // and the line at 1 covers 0 to 2; the black one, at 3, covers 2 to 4.
    p.drawRect(QRectF(0.5 * s, 0.5 * s, size - s, size - s));
    p.setPen(QPen(QColor(0, 0, 0), s, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(QRectF(1.5 * s, 1.5 * s, size - 3 * s, size - 3 * s));

    // Centres the outline's own box, not the font's line box. boldFont() drops the fraction of the
    // pixel size: at size 20, 18.75 becomes 18.
    const QPainterPath glyph = Painting::centredText(QStringLiteral("З"), Painting::boldFont(30 * s),
                                                     QPointF(size / 2.0, size / 2.0));
    p.fillPath(glyph.translated(2 * s, 2 * s), QColor(0, 0, 0));
    p.fillPath(glyph, QColor(255, 255, 85));
    return img;
}

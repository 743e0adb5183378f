#include "Painting.h"

namespace Painting {

QFont boldFont(double pixelSize)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setBold(true);
    font.setPixelSize(int(pixelSize));
    return font;
}

// A text outline whose bounding box is centred on `centre`.
QPainterPath centredText(const QString &text, const QFont &font, QPointF centre)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    return path.translated(centre - box.center());
}

} // namespace Painting

#pragma once

#include <QFont>
#include <QPainterPath>
#include <QPointF>
#include <QString>

// What the pictures share: the bold typeface and text outlines placed by their own bounds.
namespace Painting {

// Liberation Sans bold, DejaVu Sans where it is missing, at a size in pixels.
QFont boldFont(double pixelSize);

// A text outline whose bounding box is centred on `centre`.
QPainterPath centredText(const QString &text, const QFont &font, QPointF centre);

} // namespace Painting

#pragma once

#include <QPixmap>

class QPainter;
class QRect;

// The small black pictures of the data-aware controls, drawn in code.
namespace Glyphs {

enum class Navigator { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };
// A 16 x 16 picture for a navigator button.
QPixmap navigatorPicture(Navigator button);

enum class Indicator { Pointer, Edit, Insert };
// Draws the indicator of the current row centred in rect.
void drawIndicator(QPainter &painter, const QRect &rect, Indicator indicator);

} // namespace Glyphs

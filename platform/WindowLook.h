#pragma once

#include "platform/Appearance.h"

class QWidget;

// The Appearance applied to windows and widgets.
namespace Appearance {

// Places a top-level window with its outer top-left corner at (left, top) and the client
// area that the outer size leaves.
void placeWindow(QWidget *window, int left, int top, int outerWidth, int outerHeight);

// Sets a widget's background (and, when valid, text) colour through its palette.
void setColors(QWidget *widget, const QColor &background, const QColor &text = QColor());

} // namespace Appearance

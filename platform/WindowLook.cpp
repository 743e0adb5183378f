/*
 * Turns outer window sizes into client sizes and colours widgets through their palettes.
 */
#include "platform/WindowLook.h"

#include <QPalette>
#include <QWidget>

namespace Appearance {

void placeWindow(QWidget *window, int left, int top, int outerWidth, int outerHeight)
{
    // resize() counts without the frame, move() with it: an outer 408 by 331 leaves a client area
    // of 400 by 300.
    window->resize(clientWidthFor(outerWidth), clientHeightFor(outerHeight));
    window->move(left, top);
}

void setColors(QWidget *widget, const QColor &background, const QColor &text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Base, background);
    // The default, an invalid colour, keeps the text colours the widget had.
    if (text.isValid()) {
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::ButtonText, text);
    }
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace Appearance

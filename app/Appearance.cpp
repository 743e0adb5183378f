#include "app/Appearance.h"

#include <QPalette>
#include <QWidget>

namespace Appearance {

void installFontSubstitutes()
{
    QFont::insertSubstitutions(FontFamily, {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

// The stand-ins are named directly: asking for a family the system lacks makes the font
// database search fontconfig's fallbacks for every new font, which costs at start-up.
static QFont windowsTypeface()
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), FontFamily});
    return font;
}

QFont fontOfPixelHeight(int pixels, bool bold)
{
    QFont font = windowsTypeface();
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QFont fontOfPointSize(int points, bool bold)
{
    QFont font = windowsTypeface();
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

void placeWindow(QWidget *window, int left, int top, int outerWidth, int outerHeight)
{
    window->resize(clientWidthFor(outerWidth), clientHeightFor(outerHeight));
    window->move(left, top);
}

void setColors(QWidget *widget, const QColor &background, const QColor &text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Base, background);
    if (text.isValid()) {
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::ButtonText, text);
    }
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace Appearance

#include "platform/Appearance.h"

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

} // namespace Appearance

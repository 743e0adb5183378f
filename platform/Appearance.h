#pragma once

#include <QColor>
#include <QFont>

// The colours, font and window frame that the windows are laid out for, chosen once here.
// Qt Gui alone: the host's sheet prints in the same typeface; WindowLook.h applies them to widgets.
namespace Appearance {

// System colours, fixed to the classic desktop's defaults.
inline const QColor DesktopColor{0, 78, 152};
inline const QColor Light3DColor{227, 227, 227};
inline const QColor HotLightColor{0, 102, 204};
inline const QColor ButtonFaceColor{240, 240, 240};
inline const QColor WindowTextColor{0, 0, 0};

// Named colours.
inline const QColor Yellow{255, 255, 0};
inline const QColor White{255, 255, 255};
inline const QColor SkyBlue{166, 202, 240};
inline const QColor Maroon{128, 0, 0};
inline const QColor Navy{0, 0, 128};

// The focus mark of the board's values: two rings of FocusRingWidth pixels along the button's
// edge. Light buttons stand on the dark desktop colour, so no one colour could contrast 3:1
// with both: the outer ring contrasts with the board, the inner one with the button's face.
inline const QColor FocusRingOnBoard = Yellow;
inline const QColor FocusRingOnFace = WindowTextColor;
constexpr int FocusRingWidth = 2;

// The windows' typeface; stands for "MS Sans Serif", which is substituted by Liberation Sans,
// then DejaVu Sans (both carry Cyrillic).
inline const QString FontFamily = QStringLiteral("MS Sans Serif");
void installFontSubstitutes();
QFont fontOfPixelHeight(int pixels, bool bold = false);
QFont fontOfPointSize(int points, bool bold = false);

// Window sizes are outer sizes, frame included: a sizeable frame of 4 pixels on each side
// and a caption of 23 pixels.
constexpr int FrameBorder = 4;
constexpr int CaptionHeight = 23;
constexpr int clientWidthFor(int outerWidth) { return outerWidth - 2 * FrameBorder; }
constexpr int clientHeightFor(int outerHeight) { return outerHeight - 2 * FrameBorder - CaptionHeight; }

} // namespace Appearance

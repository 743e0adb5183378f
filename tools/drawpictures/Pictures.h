#pragma once

#include <QImage>

// The game's pictures, drawn in code; the same picture comes out byte for byte on every run.

// 800x600 title picture: the game's name over a quiz-show stage.
QImage drawTitle();

// 438x600 stylised bust portrait of a friendly grey-haired host.
QImage drawPortrait();

// The 32x32 program icon in the 16 VGA colours: a blue tile with a yellow "З".
QImage drawIcon();

// The same icon at a larger size (48 and up) for menus and docks, drawn with antialiasing
// rather than scaled up from the 32x32 one.
QImage drawIcon(int size);

#pragma once

#include <QString>

// A caption as the old platform shows it: "&" underlines the next character (its access
// key), "&&" shows one "&", and a lone "&" at the end shows nothing. Category names are
// stored so; the board, the question window, the tool's check and its exports all read them
// by these two.

// Rich text for such a caption, the underlined character in <u>.
QString acceleratorMarkup(const QString &caption);
// The characters such a caption shows, without the underlines: what a screen reader reads,
// and what an export writes.
QString acceleratorPlainText(const QString &caption);

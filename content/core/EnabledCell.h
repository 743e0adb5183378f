#pragma once

#include "content/core/Content.h"

#include <QString>
#include <optional>

// What a cell of a spreadsheet's enabled column says, for every reader of rows (CSV and
// workbooks): the words of both languages that spreadsheets and hosts write for yes and no
// (1/0, yes/no, true/false, on/off, да/нет, истина/ложь as Russian Excel writes TRUE and
// FALSE, вкл/выкл, +/-), in any case; any other whole number as the q_en to store (a
// base may hold 2, which keeps a question off the board); "null" for a NULL q_en, as this
// program's export writes it. None for anything else, and for a blank cell.
namespace Content {

std::optional<Flag> enabledCell(const QString &cell);

// The cell's text for a q_en, as an export writes it: the number, or "null".
QString enabledCellText(Flag flag);

} // namespace Content

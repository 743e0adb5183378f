#pragma once

#include <QString>

// One cell of a workbook's sheet as its file holds it, before the rows' rules read it.
namespace Content {

struct SheetCell
{
    enum class Kind {
        Empty,
        Text,    // text: the characters as the cell shows them
        Number,  // text: the value as the file writes it ("100", "1E2", "100.5")
        Boolean, // text: "TRUE" or "FALSE"
        Date,    // text: what the file says, for the message
        Error,   // text: the error's code ("#DIV/0!")
    };

    Kind kind = Kind::Empty;
    QString text;

    // No cell at all, or one without a value; a text cell of no characters is an empty
    // text (which a base stores otherwise than a NULL).
    bool isEmpty() const { return kind == Kind::Empty; }
};

} // namespace Content

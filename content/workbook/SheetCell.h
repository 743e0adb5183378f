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

    bool isEmpty() const { return kind == Kind::Empty || (kind == Kind::Text && text.isEmpty()); }
};

} // namespace Content

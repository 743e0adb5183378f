#pragma once

class QKeyEvent;
class QString;

// What a key pressed in a grid (or in its open cell editor) asks the grid to do. Keys the
// grid leaves alone (None) go on to the editor or the window.
enum class GridCommand {
    None,
    Swallow,       // taken, doing nothing (F2 while the editor is open)
    RowUp,
    RowDown,       // on the last row: append
    PageUp,
    PageDown,
    FirstRow,
    LastRow,
    FirstColumn,
    LastColumn,
    ColumnLeft,
    ColumnRight,
    TabForward,    // past the last cell: next row, or append
    TabBackward,   // before the first cell: previous row, or leave the grid
    LeaveForward,  // Ctrl+Tab: the next control
    LeaveBackward, // Ctrl+Shift+Tab
    OpenList,      // Alt+Down on a looked-up cell
    Escape,        // revert the open cell, then cancel the row
    WriteCell,     // Enter in the editor
    OpenEditor,    // Enter, F2
    InsertRow,
    DeleteRow,     // Ctrl+Delete
    Type,          // printable text over the cell: opens the editor with it
};

GridCommand gridCommandOf(const QKeyEvent &event, bool editorOpen);

// Whether text begins with a printable character (a whole code point, so a character
// outside the Basic Multilingual Plane counts by itself and not by its first UTF-16 half).
bool startsPrintable(const QString &text);

#pragma once

#include "dataset/RowStore.h"

#include <QVariant>
#include <vector>

class Statement;
struct sqlite3_stmt;

// Moving values between the engine, the rows held and QVariant: an invalid QVariant is NULL,
// integers are qint64, text QString, blobs QByteArray, floats double.
namespace CellValues {

QVariant variantOfCell(const RowStore::Cell &cell);

// The cells of the current result row of `statement`, pointing into the statement's memory.
void readCells(sqlite3_stmt *statement, std::vector<RowStore::Cell> &cells);

// Binds a value exactly as it was read, so that "column IS ?" finds the row unchanged.
void bindCell(Statement &statement, int position, const RowStore::Cell &cell);
void bindVariant(Statement &statement, int position, const QVariant &value);

// The value to write in place of a held cell: a text keeps the bytes of the held text that it
// did not change, bytes that are no UTF-8 too (see TextBytes).
QVariant valueToWrite(const QVariant &value, const RowStore::Cell &held);

// Whether a value is one of the integer types, which are bound and looked up by value.
bool holdsInteger(const QVariant &value);

// The whole number a double holds, when it is whole and within the range of qint64 (a cast
// of anything else is undefined).
bool wholeInteger(double real, qint64 *integer);

// A value as a cell shows it and its editor opens with it: what the file holds, an integer as
// its decimal digits, a real as the board shows it, text as it is.
QString displayText(const QVariant &value);

} // namespace CellValues

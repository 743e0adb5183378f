/*
 * Carries values from SQLite result rows through RowStore cells to QVariants and back into
 * statement parameters. readCells() fills cells that borrow the statement's memory, and
 * variantOfCell() turns one into a QVariant. On the way back, valueToWrite() may wrap edited text
 * in a type private to this file, which bindVariant() unwraps, so its result is meant for
 * bindVariant() and not for display.
 */
#include "dataset/CellValues.h"

#include "data/Sqlite.h"
#include "data/TextBytes.h"

#include <cmath>

namespace CellValues {

using Cell = RowStore::Cell;

QVariant variantOfCell(const Cell &cell)
{
    switch (cell.type) {
    case RowStore::Type::Null:
        return {};
    case RowStore::Type::Integer:
        return QVariant::fromValue<qint64>(cell.integer);
    case RowStore::Type::Float:
        return cell.real;
    case RowStore::Type::Text:
        return storedText(cell.data, cell.size);
    case RowStore::Type::Blob:
        return QByteArray(cell.data, cell.size);
    }
    return {};
}

void readCells(sqlite3_stmt *statement, std::vector<Cell> &cells)
{
    // The caller sizes the vector to the columns it wants; it must not exceed the statement's
    // column count. Text and blob pointers hold only until the statement is stepped, reset or
    // finalized.
    const int count = int(cells.size());
    for (int c = 0; c < count; ++c) {
        Cell &cell = cells[size_t(c)];
        switch (sqlite3_column_type(statement, c)) {
        case SQLITE_INTEGER:
            cell.type = RowStore::Type::Integer;
            cell.integer = sqlite3_column_int64(statement, c);
            break;
        case SQLITE_FLOAT:
            cell.type = RowStore::Type::Float;
            cell.real = sqlite3_column_double(statement, c);
            break;
        case SQLITE_TEXT:
            cell.type = RowStore::Type::Text;
            cell.data = reinterpret_cast<const char *>(sqlite3_column_text(statement, c));
            // Asked for after sqlite3_column_text(), so that the count is that of the UTF-8 form
            // the pointer refers to.
            cell.size = sqlite3_column_bytes(statement, c);
            break;
        case SQLITE_BLOB:
            cell.type = RowStore::Type::Blob;
            cell.data = static_cast<const char *>(sqlite3_column_blob(statement, c));
            cell.size = sqlite3_column_bytes(statement, c);
            break;
        default:
            // Only NULL resets the whole cell. The other cases set just the members their type
            // uses, so a reused cell may carry leftovers and readers must go by type first.
            cell = {};
            break;
        }
    }
}

void bindCell(Statement &statement, int position, const Cell &cell)
{
    switch (cell.type) {
    case RowStore::Type::Null:
        statement.bindNull(position);
        break;
    case RowStore::Type::Integer:
        statement.bindInt64(position, cell.integer);
        break;
    case RowStore::Type::Float:
        statement.bindDouble(position, cell.real);
        break;
    case RowStore::Type::Text:
        statement.bindText(position, cell.data, int(cell.size));
        break;
    case RowStore::Type::Blob:
        statement.bindBlob(position, cell.data, int(cell.size));
        break;
    }
}

bool holdsInteger(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

namespace {

// Text given as the UTF-8 bytes to store.
struct StoredBytes
{
    // A plain QByteArray would be bound as a blob, and a QString cannot carry bytes that are no
    // valid UTF-8; a type of its own marks these bytes as text.
    QByteArray utf8;
};

} // namespace

QVariant valueToWrite(const QVariant &value, const Cell &held)
{
    // There are held bytes to keep only when text replaces text. A string written over a NULL or a
    // number passes through and is encoded in bindVariant().
    if (held.type != RowStore::Type::Text || value.typeId() != QMetaType::QString)
        return value;
    return QVariant::fromValue(StoredBytes{TextBytes::toStore(value.toString(), QByteArrayView(held.data, held.size))});
}

void bindVariant(Statement &statement, int position, const QVariant &value)
{
    // Tested first because the wrapper is a valid variant that is no integer: it would otherwise
    // reach the default case, where toString() knows no conversion for it and yields empty text.
    if (value.metaType() == QMetaType::fromType<StoredBytes>()) {
        const QByteArray &utf8 = static_cast<const StoredBytes *>(value.constData())->utf8;
        statement.bindText(position, utf8.constData(), int(utf8.size()));
        return;
    }
    // Only an invalid variant becomes NULL. An empty QString is still valid and goes on to be
    // bound as text of length 0.
    if (!value.isValid()) {
        statement.bindNull(position);
        return;
    }
    if (holdsInteger(value)) {
        statement.bindInt64(position, value.toLongLong());
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        statement.bindDouble(position, value.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        statement.bindBlob(position, bytes.constData(), int(bytes.size()));
        break;
    }
    default: {
        const QByteArray utf8 = value.toString().toUtf8();
        statement.bindText(position, utf8.constData(), int(utf8.size()));
        break;
    }
    }
}

bool wholeInteger(double real, qint64 *integer)
{
    // -2^63 is a double exactly, 2^63 - 1 is not: the range is [-2^63, 2^63). NaN fails both.
    constexpr double Limit = 9223372036854775808.0;
    // The range is tested before the cast below. 3.0 passes and gives 3, 3.5 fails because trunc()
    // makes it 3, and infinity fails the range.
    if (!(real >= -Limit && real < Limit) || std::trunc(real) != real)
        return false;
    // Callers that only need the answer may pass nullptr; on failure the target is left untouched.
    if (integer)
        *integer = qint64(real);
    return true;
}

QString displayText(const QVariant &value)
{
    // NULL and empty text look the same here, so the shown text alone cannot tell them apart.
    if (!value.isValid())
        return {};
    if (holdsInteger(value))
        return QString::number(value.toLongLong());
    // With 15 significant digits 2.0 shows as 2 and 0.1 + 0.2 as 0.3, so reading the shown text
    // back need not give the same double.
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // As the game's queries read a real, so that the editor and the board agree.
        return QString::number(value.toDouble(), 'g', 15);
    default:
        return value.toString();
    }
}

} // namespace CellValues

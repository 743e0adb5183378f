/*
 * Holds the rows of one SQLite table in memory and lets its users move through them, change them
 * and look values up in them. open() reads the rows and works out which cell each field shows;
 * value() then answers from those cells, from the pending change of the current row or from
 * another table. A change is gathered field by field, written by post() in a transaction and read
 * back, so that the held row matches the base. Moving, inserting or refreshing first posts a
 * modified change or drops an untouched one.
 */
#include "dataaware/DataTable.h"

#include "data/Connection.h"
#include "data/Error.h"
#include "data/Sqlite.h"
#include "dataaware/RowStore.h"
#include "dataaware/TableColumns.h"
#include "dataaware/WriteTransaction.h"

#include <QHash>
#include <QPointer>
#include <vector>

namespace {

const QString ClosedMessage = QStringLiteral("Cannot perform this operation on a closed dataset");
const QString EmptyMessage = QStringLiteral("Cannot perform this operation on an empty dataset");
const QString ReadOnlyMessage = QStringLiteral("Cannot modify a read-only dataset");
const QString RowNotLocatedMessage = QStringLiteral(
    "Row cannot be located for updating. Some values may have been changed since it was last read");

using Cell = RowStore::Cell;

// A NULL cell becomes an invalid QVariant, which bindVariant() binds as NULL again, so the two
// agree on what stands for no value.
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
        return QString::fromUtf8(cell.data, cell.size);
    case RowStore::Type::Blob:
        return QByteArray(cell.data, cell.size);
    }
    return {};
}

// The cells of the current result row of `statement`, pointing into the statement's memory.
void readCells(sqlite3_stmt *statement, std::vector<Cell> &cells)
{
    // The caller sizes cells to the number of result columns; that size alone decides how many
    // columns are read. Text and blob pointers last until the statement steps, resets or is
    // finalized, so a row has to be stored before the next step.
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
            // The text is asked for before its length: the first call settles on UTF-8, and the
            // byte count that follows is then the count for that form.
            cell.data = reinterpret_cast<const char *>(sqlite3_column_text(statement, c));
            cell.size = sqlite3_column_bytes(statement, c);
            break;
        case SQLITE_BLOB:
            cell.type = RowStore::Type::Blob;
            cell.data = static_cast<const char *>(sqlite3_column_blob(statement, c));
            cell.size = sqlite3_column_bytes(statement, c);
            break;
        default:
            // NULL clears the whole cell. The other cases set just the members of their type and
            // may leave old ones from the row before, which variantOfCell() and bindCell() do not
            // look at for that type.
            cell = {};
            break;
        }
    }
}

// Binds a value exactly as it was read, so that "column IS ?" finds the row unchanged.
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

// Whether a value is one of the integer types, which are bound and looked up by value.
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

// Binds a value given by a user of the table, as opposed to bindCell(), which binds one that was
// read. Whatever is no integer, float or byte array goes in as UTF-8 text.
void bindVariant(Statement &statement, int position, const QVariant &value)
{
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

// A key as the lookup index holds it: integers (and whole floats) by value, text by its
// bytes. Other values match nothing.
struct LookupKey
{
    bool valid = false;
    bool isInteger = false;
    qint64 integer = 0;
    QByteArray text;
};

// The rules here must match those of keyOfVariant(), since one builds the index and the other the
// key searched in it. A stored 3.0 and a wanted 3 meet as the integer 3, 2.5 and NULL match
// nothing, and the text "3" does not match the number 3.
LookupKey keyOfCell(const Cell &cell)
{
    LookupKey key;
    switch (cell.type) {
    case RowStore::Type::Integer:
        key = {true, true, cell.integer, {}};
        break;
    case RowStore::Type::Float:
        if (cell.real == double(qint64(cell.real)))
            key = {true, true, qint64(cell.real), {}};
        break;
    case RowStore::Type::Text:
        key.valid = true;
        key.text = QByteArray(cell.data, cell.size);
        break;
    default:
        break;
    }
    return key;
}

LookupKey keyOfVariant(const QVariant &value)
{
    LookupKey key;
    if (!value.isValid())
        return key;
    // Integers are settled first because they share one lookup by value whatever their width, so
    // an int 7 finds a row read as a 64-bit 7.
    if (holdsInteger(value))
        return {true, true, value.toLongLong(), {}};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double real = value.toDouble();
        if (real == double(qint64(real)))
            key = {true, true, qint64(real), {}};
        break;
    }
    case QMetaType::QString:
        key.valid = true;
        key.text = value.toString().toUtf8();
        break;
    default:
        break;
    }
    return key;
}

// Maps a key to the row's number in the RowStore, not to the number shown; locate() converts it on
// the way out. Integers and texts are kept apart so that 3 and "3" stay different keys.
struct LookupIndex
{
    QHash<qint64, int> integers;
    QHash<QByteArray, int> texts;
};

} // namespace

// The state behind a DataTable. Once open, fields, fieldCell, pending and changed run in parallel,
// one entry per field. Between calls insertAt is 0 or more just while inserting, and the new row
// is then the current one. Rows have two numberings, as shown and as stored, which differ only
// below a new row.
struct DataTable::Impl
{
    Connection *connection;
    QString tableName;

    // As configured; empty: one field per column, made at open.
    QList<FieldDef> configuredFields;
    // The fields in use, worked out by open() from the configured ones or from the columns. They
    // stay after close(), so field names and counts can still be asked for then.
    QList<FieldDef> fields;

    // Cell 0 of every held row is the rowid; each column field has a cell (the rowid column
    // itself shares cell 0), looked-up fields have none (-1).
    std::vector<int> fieldCell;
    // Quoted column names of cells 1...
    std::vector<QByteArray> cellColumns;
    // Kept without a WHERE so that refresh() can run it as it is and readRowBack() can add a
    // condition on the rowid; both rely on its column order being the cell order.
    QByteArray selectSql; // SELECT rowid, columns FROM table

    RowStore rows;
    State state = State::Closed;
    int current = -1;
    // Row (as shown) of the new row while inserting, which is not in `rows`.
    int insertAt = -1;

    // The pending change: a value per field (looked-up ones unused) and what was changed.
    std::vector<QVariant> pending;
    // Decides which columns a post writes. A field set to the value it already had counts as
    // changed too.
    std::vector<bool> changed;
    bool modified = false;

    // Per key field (lower-case name): built on first use, dropped when the rows change.
    mutable QHash<QString, LookupIndex> lookupIndexes;

    // One more than the named columns, for the rowid in cell 0.
    int cellCount() const { return int(cellColumns.size()) + 1; }

    // Turns a shown row into its number in rows, -1 for the new row itself. With insertAt 2, shown
    // rows 0 and 1 stay as they are, 2 gives -1 and 3 gives 2.
    int storeRow(int row) const
    {
        if (insertAt < 0 || row < insertAt)
            return row;
        return row == insertAt ? -1 : row - 1;
    }
    // The way back from storeRow(): with insertAt 2, stored row 1 is shown as 1 and stored row 2
    // as 3.
    int shownRow(int stored) const
    {
        return (insertAt >= 0 && stored >= insertAt) ? stored + 1 : stored;
    }
    int rowCount() const { return rows.rowCount() + (insertAt >= 0 ? 1 : 0); }

    // Sizes both lists to the fields in use, so d->fields has to be set before this is called;
    // open() keeps that order.
    void clearPending()
    {
        pending.assign(size_t(fields.size()), QVariant());
        changed.assign(size_t(fields.size()), false);
        modified = false;
    }

    // Takes a row number of the store and a field that has a cell. Looked-up fields have cell -1
    // and must be resolved by value() instead.
    QVariant storedValue(int stored, int field) const
    {
        const int cell = fieldCell[size_t(field)];
        return variantOfCell(rows.cell(stored, cell));
    }
};

DataTable::DataTable(Connection *connection, const QString &name, QObject *parent)
    : QObject(parent), d(std::make_unique<Impl>())
{
    setObjectName(name);
    d->connection = connection;
}

DataTable::~DataTable() = default;

void DataTable::setTableName(const QString &tableName)
{
    d->tableName = tableName;
}

const QString &DataTable::tableName() const
{
    return d->tableName;
}

// Only notes the field; the next open() checks it against the table's columns. Once one field is
// configured, columns without a field are no longer read.
void DataTable::addField(const QString &name, FieldKind kind, int size)
{
    FieldDef field;
    field.name = name;
    field.kind = kind;
    field.size = size;
    d->configuredFields.append(field);
}

// A null lookupTable is accepted here, and open() is where it fails. The key field may be added
// before or after this one, since the names are checked at open as well.
void DataTable::addLookupField(const QString &name, const QString &keyField, DataTable *lookupTable,
                               const QString &lookupKeyField, const QString &lookupResultField, int size)
{
    FieldDef field;
    field.name = name;
    field.kind = FieldKind::LookedUp;
    field.size = size;
    field.keyField = keyField;
    field.lookupTable = lookupTable;
    field.lookupKeyField = lookupKeyField;
    field.lookupResultField = lookupResultField;
    d->configuredFields.append(field);
    if (lookupTable) {
        // Whatever changes the rows held over there may change what is shown here.
        connect(lookupTable, &DataTable::opened, this, &DataTable::lookedUpValuesChanged, Qt::UniqueConnection);
        // Several fields may look up in the same table; the unique connection keeps one link per
        // signal, so a change over there is announced once and not once per field.
        connect(lookupTable, &DataTable::closed, this, &DataTable::lookedUpValuesChanged, Qt::UniqueConnection);
        connect(lookupTable, &DataTable::rowChanged, this, &DataTable::lookedUpValuesChanged, Qt::UniqueConnection);
        connect(lookupTable, &DataTable::rowRemoved, this, &DataTable::lookedUpValuesChanged, Qt::UniqueConnection);
        connect(lookupTable, &DataTable::rowsReloaded, this, &DataTable::lookedUpValuesChanged, Qt::UniqueConnection);
        // A table destroyed before this one must not be used afterwards.
        connect(lookupTable, &QObject::destroyed, this, [this](QObject *gone) {
            // Both lists are cleared: the configured one, from which the next open() starts and
            // throws for a missing table, and the one in use, where value() then gives an empty
            // value.
            for (FieldDef &f : d->configuredFields)
                if (f.lookupTable == gone)
                    f.lookupTable = nullptr;
            for (FieldDef &f : d->fields)
                if (f.lookupTable == gone)
                    f.lookupTable = nullptr;
        });
    }
}

// --- Opening and closing ------------------------------------------------------------------

void DataTable::open()
{
    // Opening an open table does nothing, which lets several tables open the same lookup table in
    // turn without its rows being read again.
    if (isOpen())
        return;
    sqlite3 *db = d->connection->handle();

    // A table with looked-up fields opens the tables it looks values up in first.
    for (const FieldDef &field : std::as_const(d->configuredFields)) {
        if (!field.isLookup())
            continue;
        if (!field.lookupTable)
            throw Error(QStringLiteral("Field '%1' not found").arg(field.lookupKeyField));
        field.lookupTable->open();
    }

    const TableColumns columns = TableColumns::read(db, d->tableName);
    if (columns.isEmpty()) {
        // Let the engine word the failure ("no such table: ...").
        Statement probe(db, "SELECT * FROM " + quotedIdentifier(d->tableName));
        // Reached when the probe can be prepared after all, so that opening never goes on with no
        // columns known.
        throw Error(QStringLiteral("no such table: %1").arg(d->tableName));
    }

    QList<FieldDef> fields;
    // Everything is built in locals and handed to d at the end, so a failure on the way leaves
    // this table closed with its former fields. Lookup tables opened above stay open.
    std::vector<int> fieldCell;
    std::vector<QByteArray> cellColumns;
    // Gives a field its cell. Cell 0 is the rowid, so the size after the push is the new column's
    // cell number: for id (the rowid), name and note, fieldCell becomes 0, 1, 2 while cellColumns
    // holds name and note.
    const auto addColumnField = [&](FieldDef field, const TableColumns::Column &column) {
        if (columns.isRowId(column)) {
            fieldCell.push_back(0);
        } else {
            cellColumns.push_back(quotedIdentifier(column.name));
            fieldCell.push_back(int(cellColumns.size()));
        }
        fields.append(field);
    };

    if (d->configuredFields.isEmpty()) {
        for (const TableColumns::Column &column : columns.all()) {
            FieldDef field;
            field.name = column.name;
            field.kind = columns.kindOf(column, &field.size);
            addColumnField(field, column);
        }
    } else {
        for (const FieldDef &configured : std::as_const(d->configuredFields)) {
            if (configured.isLookup()) {
                fields.append(configured);
                // A looked-up field still takes an entry, or the cells of the fields after it
                // would shift.
                fieldCell.push_back(-1);
                continue;
            }
            const QString problem = columns.fieldProblem(configured);
            if (!problem.isEmpty())
                throw Error(problem);
            // The result of find() is used unchecked and relies on fieldProblem() having turned
            // down a name that is no column.
            const TableColumns::Column &column = *columns.find(configured.name);
            int size = 0;
            columns.kindOf(column, &size);
            // A size configured by the caller wins; one of 0 or less is replaced by the size of
            // the column.
            FieldDef field = configured;
            if (field.size <= 0)
                field.size = size;
            addColumnField(field, column);
        }
        // The key of every looked-up field must be a column of this table, and the other
        // table must have the fields named.
        for (const FieldDef &field : std::as_const(fields)) {
            if (!field.isLookup())
                continue;
            bool keyFound = false;
            for (const FieldDef &other : std::as_const(fields))
                if (!other.isLookup() && other.name.compare(field.keyField, Qt::CaseInsensitive) == 0)
                    keyFound = true;
            if (!keyFound)
                throw Error(QStringLiteral("Field '%1' not found").arg(field.keyField));
            // Both names can be checked because the other table was opened above; before its first
            // open it has no fields and every name would seem to be missing.
            if (field.lookupTable->fieldIndex(field.lookupKeyField) < 0)
                throw Error(QStringLiteral("Field '%1' not found").arg(field.lookupKeyField));
            if (field.lookupTable->fieldIndex(field.lookupResultField) < 0)
                throw Error(QStringLiteral("Field '%1' not found").arg(field.lookupResultField));
        }
    }

    QByteArray selectSql = "SELECT rowid";
    for (const QByteArray &column : cellColumns)
        selectSql += ", " + column;
    selectSql += " FROM " + quotedIdentifier(d->tableName);

    // Values are looked up as rows are read: settle the other tables' pending changes.
    for (const FieldDef &field : std::as_const(fields))
        if (field.isLookup() && field.lookupTable->isEditingOrInserting())
            field.lookupTable->postOrDrop();

    // One cell more than the named columns, to match the rowid that leads the SELECT.
    RowStore rows(int(cellColumns.size()) + 1);
    {
        Statement select(db, selectSql);
        std::vector<Cell> cells(size_t(rows.columnCount()));
        while (select.step()) {
            readCells(select.get(), cells);
            rows.appendRow(cells.data());
        }
    }

    // From here on the new state is taken over as a whole. The signals come last, so that whoever
    // answers them finds the table open, with its rows and its current row in place.
    d->fields = fields;
    d->fieldCell = std::move(fieldCell);
    d->cellColumns = std::move(cellColumns);
    d->selectSql = selectSql;
    d->rows = std::move(rows);
    d->lookupIndexes.clear();
    d->insertAt = -1;
    d->clearPending();
    d->state = State::Browsing;
    d->current = d->rows.rowCount() > 0 ? 0 : -1;

    emit opened();
    emit stateChanged(d->state);
    emit currentRowChanged(d->current);
}

// A pending change is discarded, not posted; a caller that wants to keep it calls post() first.
// The state is already Closed when the signals go out, so value() answers them with empty values.
void DataTable::close()
{
    if (!isOpen())
        return;
    d->rows.reset(0);
    d->lookupIndexes.clear();
    d->insertAt = -1;
    d->clearPending();
    d->state = State::Closed;
    d->current = -1;
    emit stateChanged(d->state);
    emit currentRowChanged(-1);
    emit closed();
}

bool DataTable::isOpen() const
{
    return d->state != State::Closed;
}

DataTable::State DataTable::state() const
{
    return d->state;
}

bool DataTable::isEditingOrInserting() const
{
    return d->state == State::Editing || d->state == State::Inserting;
}

// Asked anew each time, since the connection can be closed or be unchangeable while the rows read
// earlier are still held and shown.
bool DataTable::canModify() const
{
    return isOpen() && d->connection->isOpen() && d->connection->isChangeable();
}

// --- Rows ---------------------------------------------------------------------------------

int DataTable::rowCount() const
{
    return isOpen() ? d->rowCount() : 0;
}

bool DataTable::isEmpty() const
{
    return rowCount() == 0;
}

int DataTable::currentRow() const
{
    return d->current;
}

// On an empty table the current row is -1, so both this and isLast() are true.
bool DataTable::isFirst() const
{
    return d->current <= 0;
}

bool DataTable::isLast() const
{
    return d->current >= rowCount() - 1;
}

namespace {

void requireOpen(const DataTable &table)
{
    if (!table.isOpen())
        throw Error(ClosedMessage);
}

void requireChangeable(const DataTable &table)
{
    // Checked first because canModify() is false for a closed table too, and the caller would be
    // told that it is read-only.
    requireOpen(table);
    if (!table.canModify())
        throw Error(ReadOnlyMessage);
}

} // namespace

void DataTable::first()
{
    requireOpen(*this);
    moveToShownRow(0);
}

void DataTable::prior()
{
    requireOpen(*this);
    moveToShownRow(d->current - 1);
}

void DataTable::next()
{
    requireOpen(*this);
    moveToShownRow(d->current + 1);
}

void DataTable::last()
{
    requireOpen(*this);
    // rowCount() includes a new row. With five rows and an untouched new one at row 2 the target
    // is 5, which moveToShownRow() lowers to 4 once the new row is dropped.
    moveToShownRow(rowCount() - 1);
}

void DataTable::moveTo(int row)
{
    requireOpen(*this);
    // Going to the row that is already current leaves a pending change pending, unlike first() or
    // last(), which settle it even when the row stays the same.
    if (row == d->current)
        return;
    moveToShownRow(row);
}

// All moves end here. If posting fails, the error leaves before the current row is touched, so the
// change stays open on its row.
void DataTable::moveToShownRow(int target)
{
    // The pending change is posted (or an untouched one dropped) before the row changes; a
    // dropped new row takes its place among the rows away, so a target below it moves up.
    if (isEditingOrInserting()) {
        // Noted before postOrDrop(), which resets both. A new row that was modified is posted at
        // the same place, so the numbers stay valid; one dropped at row 2 makes a target of 4 into
        // 3.
        const int droppedAt = d->insertAt;
        const bool dropsNewRow = d->state == State::Inserting && !d->modified;
        postOrDrop();
        if (dropsNewRow && target > droppedAt)
            --target;
    }
    settleLookupTables();
    const int count = d->rowCount();
    // Targets outside the rows are brought to the nearest one, so prior() on the first row and
    // next() on the last stay put; without rows the current row is -1.
    target = count == 0 ? -1 : qBound(0, target, count - 1);
    if (target != d->current) {
        d->current = target;
        emit currentRowChanged(target);
    }
}

// Looked-up values come from the rows the other table holds, where a change still pending does not
// count. Posting it first makes what is shown here current; the error of a failed post goes on to
// the caller.
void DataTable::settleLookupTables()
{
    for (const FieldDef &field : std::as_const(d->fields))
        if (field.isLookup() && field.lookupTable && field.lookupTable->isEditingOrInserting())
            field.lookupTable->postOrDrop();
}

// --- Changing -----------------------------------------------------------------------------

void DataTable::edit()
{
    requireOpen(*this);
    if (isEditingOrInserting())
        return;
    requireChangeable(*this);
    // With no row to edit, a new one is started, so a value can be typed straight into an empty
    // table.
    if (d->rowCount() == 0) {
        insert();
        return;
    }
    // Done before any state of this table changes, so that a failure over there leaves it
    // browsing.
    settleLookupTables();
    d->clearPending();
    const int stored = d->storeRow(d->current);
    // value() reads the current row from pending during an edit, so the untouched fields need
    // their held values as well. Looked-up fields are left out, since value() works them out from
    // their key.
    for (int f = 0; f < d->fields.size(); ++f)
        if (!d->fields.at(f).isLookup())
            d->pending[size_t(f)] = d->storedValue(stored, f);
    d->state = State::Editing;
    emit stateChanged(d->state);
}

void DataTable::insert()
{
    startInsert(false);
}

void DataTable::append()
{
    startInsert(true);
}

// Both kinds of new row exist only here until they are posted; nothing is written yet. insert()
// puts the row in front of the current one, append() after the last.
void DataTable::startInsert(bool atEnd)
{
    requireOpen(*this);
    postOrDrop();
    requireChangeable(*this);
    settleLookupTables();
    // Worked out after postOrDrop(), which may have removed a row or moved the current one. In an
    // empty table the current row is -1 and the new row goes to 0.
    const int row = atEnd ? d->rowCount() : qMax(d->current, 0);
    d->clearPending();
    d->insertAt = row;
    d->current = row;
    d->state = State::Inserting;
    emit rowInserted(row);
    emit stateChanged(d->state);
    emit currentRowChanged(row);
}

// Does nothing while browsing. When writing fails, the error is thrown before the pending change
// is cleared, so the values can be corrected and posted again or given up with cancel().
void DataTable::post()
{
    requireOpen(*this);
    if (d->state == State::Inserting)
        postInsert();
    else if (d->state == State::Editing)
        postEdit();
}

// Names just the columns that were set, so the others get the defaults declared in the table.
// Setting name and note gives INSERT INTO "T" ("name", "note") VALUES (?, ?).
void DataTable::postInsert()
{
    sqlite3 *db = d->connection->handle();
    QByteArray columns;
    QByteArray values;
    std::vector<int> written;
    for (int f = 0; f < d->fields.size(); ++f) {
        if (!d->changed[size_t(f)] || d->fields.at(f).isReadOnly())
            continue;
        const int cell = d->fieldCell[size_t(f)];
        // Skips looked-up fields (-1) and the rowid column (0), whose value the engine chooses.
        if (cell <= 0)
            continue;
        columns += (written.empty() ? "" : ", ") + d->cellColumns[size_t(cell - 1)];
        values += written.empty() ? "?" : ", ?";
        written.push_back(f);
    }
    const QByteArray table = quotedIdentifier(d->tableName);
    // A new row with nothing set reaches this only through a direct post(); postOrDrop() would
    // have dropped it.
    const QByteArray sql = written.empty()
        ? "INSERT INTO " + table + " DEFAULT VALUES"
        : "INSERT INTO " + table + " (" + columns + ") VALUES (" + values + ")";

    WriteTransaction transaction(db);
    Statement insert(db, sql);
    for (size_t i = 0; i < written.size(); ++i)
        bindVariant(insert, int(i) + 1, d->pending[size_t(written[i])]);
    insert.step();
    // Must be asked right after the insert, since another insert on this connection would replace
    // it.
    const sqlite3_int64 rowid = sqlite3_last_insert_rowid(db);
    // Read back inside the transaction, so the row held has the defaults and converted values as
    // stored, and no other program can change it in between.
    RowStore fresh = readRowBack(db, rowid);
    transaction.commit();

    std::vector<Cell> cells(size_t(d->cellCount()));
    for (int c = 0; c < d->cellCount(); ++c)
        cells[size_t(c)] = fresh.cell(0, c);
    // The row is kept where it was shown, not where a fresh SELECT would put it. Rows above the
    // new one have the same number in both numberings, so insertAt serves as the store's row as it
    // is.
    const int row = d->insertAt;
    d->rows.insertRow(row, cells.data());
    d->insertAt = -1;
    d->current = row;
    finishPost(row);
}

// Writes the changed columns alone, so what another program wrote to the rest of the row is kept
// and shows up here when the row is read back.
void DataTable::postEdit()
{
    const int stored = d->storeRow(d->current);
    std::vector<int> written;
    for (int f = 0; f < d->fields.size(); ++f)
        if (d->changed[size_t(f)] && !d->fields.at(f).isReadOnly() && d->fieldCell[size_t(f)] > 0)
            written.push_back(f);
    // An edit without changes ends here with no transaction, so it cannot fail on a lock or on a
    // row that has gone.
    if (written.empty()) {
        // Nothing to write.
        d->clearPending();
        d->state = State::Browsing;
        emit stateChanged(d->state);
        return;
    }

    sqlite3 *db = d->connection->handle();
    QByteArray sets;
    QByteArray checks;
    for (size_t i = 0; i < written.size(); ++i) {
        const QByteArray &column = d->cellColumns[size_t(d->fieldCell[size_t(written[i])] - 1)];
        sets += (i ? ", " : "") + column + " = ?";
        checks += " AND " + column + " IS ?";
    }
    // The markers are bound in this order: new values, rowid, old values. For two changed columns
    // that is 1 and 2, then 3, then 4 and 5. IS is used for the old values because = never matches
    // NULL.
    const QByteArray sql = "UPDATE " + quotedIdentifier(d->tableName) + " SET " + sets
        + " WHERE rowid = ?" + checks;

    WriteTransaction transaction(db);
    Statement update(db, sql);
    int position = 1;
    for (int f : written)
        bindVariant(update, position++, d->pending[size_t(f)]);
    const Cell rowid = d->rows.cell(stored, 0);
    bindCell(update, position++, rowid);
    // Only where the changed columns still hold what was read: another program's change to
    // them is not overwritten.
    for (int f : written)
        bindCell(update, position++, d->rows.cell(stored, d->fieldCell[size_t(f)]));
    update.step();
    // No row matched: it was deleted, or one of the changed columns holds something else by now.
    // Throwing before commit() keeps the edit pending here.
    if (sqlite3_changes(db) == 0)
        throw Error(RowNotLocatedMessage);
    RowStore fresh = readRowBack(db, rowid.integer);
    transaction.commit();

    std::vector<Cell> cells(size_t(d->cellCount()));
    for (int c = 0; c < d->cellCount(); ++c)
        cells[size_t(c)] = fresh.cell(0, c);
    d->rows.replaceRow(stored, cells.data());
    finishPost(d->current);
}

// Reads one row with the same columns as open(), so its cells can go straight into rows. Throws
// when the row is not there, which stops a post before it commits.
RowStore DataTable::readRowBack(sqlite3 *db, qint64 rowid) const
{
    Statement select(db, d->selectSql + " WHERE rowid = ?");
    select.bindInt64(1, rowid);
    if (!select.step())
        throw Error(RowNotLocatedMessage);
    RowStore fresh(d->cellCount());
    std::vector<Cell> cells(size_t(d->cellCount()));
    readCells(select.get(), cells);
    fresh.appendRow(cells.data());
    return fresh;
}

// The indexes go first: a listener of rowChanged may look a value up at once and must not be given
// a row number or key from before the post.
void DataTable::finishPost(int row)
{
    d->lookupIndexes.clear();
    d->clearPending();
    d->state = State::Browsing;
    emit rowChanged(row);
    emit stateChanged(d->state);
}

void DataTable::cancel()
{
    if (d->state == State::Editing) {
        // Collected before clearPending() wipes the marks; afterwards nothing would tell which
        // fields need showing anew.
        std::vector<int> reverted;
        for (int f = 0; f < d->fields.size(); ++f)
            if (d->changed[size_t(f)])
                reverted.push_back(f);
        d->clearPending();
        d->state = State::Browsing;
        emit stateChanged(d->state);
        if (!reverted.empty()) {
            emit rowChanged(d->current);
            emitFieldsChanged(reverted);
        }
    } else if (d->state == State::Inserting) {
        const int row = d->insertAt;
        d->insertAt = -1;
        d->clearPending();
        d->state = State::Browsing;
        // The row that was current before the insert is back in its place.
        const int count = d->rowCount();
        // A new row dropped at row 2 makes the row it had pushed down current. One appended at row
        // 5 of five rows has nothing below it, so the last row, 4, is taken.
        d->current = count == 0 ? -1 : qMin(row, count - 1);
        emit rowRemoved(row);
        emit stateChanged(d->state);
        emit currentRowChanged(d->current);
    }
}

void DataTable::remove()
{
    requireOpen(*this);
    // A new row is not in the base yet, so removing it is the same as cancelling it, whatever was
    // typed into it.
    if (d->state == State::Inserting) {
        cancel();
        return;
    }
    requireChangeable(*this);
    if (d->rowCount() == 0)
        throw Error(EmptyMessage);

    const int row = d->current;
    const int stored = d->storeRow(row);
    sqlite3 *db = d->connection->handle();
    // Every column is compared with what was read, not just the changed ones as in postEdit(): a
    // row that another program altered anywhere is not deleted unseen. With two named columns the
    // markers are the rowid and the two old values, in cell order.
    QByteArray sql = "DELETE FROM " + quotedIdentifier(d->tableName) + " WHERE rowid = ?";
    for (const QByteArray &column : d->cellColumns)
        sql += " AND " + column + " IS ?";
    {
        WriteTransaction transaction(db);
        Statement remove(db, sql);
        for (int c = 0; c < d->cellCount(); ++c)
            bindCell(remove, c + 1, d->rows.cell(stored, c));
        remove.step();
        if (sqlite3_changes(db) == 0)
            throw Error(RowNotLocatedMessage);
        remove.finalize();
        transaction.commit();
    }

    // An edit in progress is given up only now that the row is really gone; had the delete failed,
    // it would still be pending.
    const bool wasEditing = d->state == State::Editing;
    d->clearPending();
    d->state = State::Browsing;
    d->rows.removeRow(stored);
    d->lookupIndexes.clear();
    const int count = d->rowCount();
    // The row below moves up and becomes current under the same number; after the last row is
    // deleted it is the new last one, and -1 when none is left.
    d->current = count == 0 ? -1 : qMin(row, count - 1);
    emit rowRemoved(row);
    if (wasEditing)
        emit stateChanged(d->state);
    emit currentRowChanged(d->current);
}

// Keeps the order on screen, in which posted rows stay where they were inserted, instead of taking
// over the order of the SELECT. The whole table is therefore read once and the held rows are then
// matched to it by rowid.
void DataTable::refresh()
{
    requireOpen(*this);
    postOrDrop();
    settleLookupTables();

    sqlite3 *db = d->connection->handle();
    RowStore all(d->cellCount());
    QHash<qint64, int> byRowId;
    {
        Statement select(db, d->selectSql);
        std::vector<Cell> cells(size_t(d->cellCount()));
        while (select.step()) {
            readCells(select.get(), cells);
            // Notes where the row is about to go, so this has to come before appendRow() raises
            // the count.
            byRowId.insert(cells[0].integer, all.rowCount());
            all.appendRow(cells.data());
        }
    }

    // The rows held, in their order, with the values the file holds now; rows deleted
    // meanwhile are gone, rows added meanwhile are not read.
    RowStore reread(d->cellCount());
    std::vector<Cell> cells(size_t(d->cellCount()));
    int newCurrent = -1;
    for (int r = 0; r < d->rows.rowCount(); ++r) {
        const qint64 rowid = d->rows.cell(r, 0).integer;
        const auto found = byRowId.constFind(rowid);
        if (found == byRowId.constEnd())
            continue;
        // The current row stays current; when it is gone, the next row held takes its place.
        if (newCurrent < 0 && d->current >= 0 && r >= d->current)
            newCurrent = reread.rowCount();
        for (int c = 0; c < d->cellCount(); ++c)
            cells[size_t(c)] = all.cell(*found, c);
        reread.appendRow(cells.data());
    }
    // Nothing from the current row on is left, so the last remaining row is taken, or -1 when
    // there is none. For held rowids 10, 20 and 30 with 20 current, losing 20 gives row 1 (30),
    // and losing 20 and 30 gives row 0 (10).
    if (newCurrent < 0)
        newCurrent = reread.rowCount() - 1;

    d->rows = std::move(reread);
    d->lookupIndexes.clear();
    d->current = newCurrent;
    emit rowsReloaded();
    emit currentRowChanged(d->current);
}

// Settles a change before the table does something else. Dropping an untouched new row keeps a
// mere insert() from leaving an empty row in the base.
void DataTable::postOrDrop()
{
    if (!isEditingOrInserting())
        return;
    if (d->modified)
        post();
    else
        cancel();
}

bool DataTable::isModified() const
{
    return isEditingOrInserting() && d->modified;
}

// --- Fields -------------------------------------------------------------------------------

int DataTable::fieldCount() const
{
    return int(d->fields.size());
}

const FieldDef &DataTable::field(int index) const
{
    return d->fields.at(index);
}

const QList<FieldDef> &DataTable::fixedFields() const
{
    // Empty when no field was configured, even while the table is open with one field per column;
    // field() gives those.
    return d->configuredFields;
}

int DataTable::fieldIndex(const QString &name) const
{
    for (int f = 0; f < d->fields.size(); ++f)
        if (d->fields.at(f).name.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return -1;
}

QVariant DataTable::value(int row, int field) const
{
    // Anything out of range gives an empty value instead of an error, so the -1 of an empty table
    // or of an unknown field name can be passed in as it is.
    if (!isOpen() || row < 0 || row >= d->rowCount() || field < 0 || field >= d->fields.size())
        return {};
    const FieldDef &def = d->fields.at(field);
    if (def.isLookup()) {
        if (!def.lookupTable)
            return {};
        // The key is read through value() as well, so a key just changed in the current row shows
        // its new looked-up value before it is posted.
        const QVariant key = value(row, fieldIndex(def.keyField));
        return def.lookupTable->lookup(def.lookupKeyField, key, def.lookupResultField);
    }
    // While inserting, the current row is the new one, so it is answered here and never reaches
    // the store, where it has no number.
    if (row == d->current && isEditingOrInserting())
        return d->pending[size_t(field)];
    return d->storedValue(d->storeRow(row), field);
}

QVariant DataTable::fieldValue(int field) const
{
    return value(d->current, field);
}

// The field a value is written into: open table, existing and writable field.
static const FieldDef &writableField(const DataTable &table, int field)
{
    requireOpen(table);
    if (field < 0 || field >= table.fieldCount())
        throw Error(QStringLiteral("Field index out of range"));
    const FieldDef &def = table.field(field);
    if (def.isReadOnly())
        throw Error(QStringLiteral("Field '%1' cannot be modified").arg(def.name));
    return def;
}

// The value is converted before anything else happens, so one that does not fit its field throws
// without starting an edit or disturbing a pending one. Null and invalid values both become NULL.
void DataTable::setFieldValue(int field, const QVariant &value)
{
    const FieldDef &def = writableField(*this, field);

    QVariant stored;
    if (value.isValid() && !value.isNull()) {
        switch (def.kind) {
        case FieldKind::Integer: {
            if (value.typeId() == QMetaType::QString) {
                // Typed text has to fit 32 bits, while a value passed as a number may use all 64.
                // Both are kept as qint64, the type that variantOfCell() gives for a held integer.
                qint32 number;
                if (!integerFromText(value.toString(), &number))
                    throw Error(QStringLiteral("'%1' is not a valid integer value for field '%2'")
                                    .arg(value.toString(), def.name));
                stored = QVariant::fromValue<qint64>(number);
            } else {
                bool ok = false;
                const qint64 number = value.toLongLong(&ok);
                if (!ok)
                    throw Error(QStringLiteral("'%1' is not a valid integer value for field '%2'")
                                    .arg(value.toString(), def.name));
                stored = QVariant::fromValue<qint64>(number);
            }
            break;
        }
        case FieldKind::Float: {
            bool ok = false;
            const double number = value.toDouble(&ok);
            if (!ok)
                throw Error(QStringLiteral("'%1' is not a valid floating point value for field '%2'")
                                .arg(value.toString(), def.name));
            stored = number;
            break;
        }
        case FieldKind::Blob:
            stored = value.typeId() == QMetaType::QString ? value.toString().toUtf8() : value.toByteArray();
            break;
        default:
            stored = value.toString();
            break;
        }
    }

    // The first value set starts the edit by itself, or a new row when the table is empty. On a
    // read-only table edit() throws here, before anything is noted as changed.
    if (d->state == State::Browsing)
        edit();
    settleLookupTables();
    d->pending[size_t(field)] = stored;
    d->changed[size_t(field)] = true;
    d->modified = true;

    // Fields looked up by this one show something else now, though they were not written, so they
    // are announced along with it.
    std::vector<int> changedFields{field};
    for (int f = 0; f < d->fields.size(); ++f)
        if (d->fields.at(f).isLookup() && d->fields.at(f).keyField.compare(def.name, Qt::CaseInsensitive) == 0)
            changedFields.push_back(f);
    emit rowChanged(d->current);
    emitFieldsChanged(changedFields);
}

// Takes what was typed into a control. Clearing a text field stores an empty text, not NULL;
// clearing a number stores NULL.
void DataTable::setFieldText(int field, const QString &text)
{
    const FieldDef &def = writableField(*this, field);
    switch (def.kind) {
    case FieldKind::Integer:
    case FieldKind::Float:
        // Empty text makes a number NULL; other text is checked by setFieldValue().
        setFieldValue(field, text.isEmpty() ? QVariant() : QVariant(text));
        break;
    case FieldKind::Blob:
        setFieldValue(field, text.toUtf8());
        break;
    default:
        setFieldValue(field, text);
        break;
    }
}

void DataTable::emitFieldsChanged(const std::vector<int> &fields)
{
    for (int f : fields)
        emit fieldChanged(f);
}

// --- Looking up ---------------------------------------------------------------------------

int DataTable::locate(const QString &keyField, const QVariant &key) const
{
    if (!isOpen())
        return -1;
    const int field = fieldIndex(keyField);
    if (field < 0 || d->fields.at(field).isLookup())
        return -1;
    const LookupKey wanted = keyOfVariant(key);
    if (!wanted.valid)
        return -1;

    const QString indexName = d->fields.at(field).name.toLower();
    auto index = d->lookupIndexes.find(indexName);
    // The first search on a field costs one pass over all rows, the later ones a hash lookup until
    // the rows change and the index is dropped.
    if (index == d->lookupIndexes.end()) {
        LookupIndex built;
        const int cell = d->fieldCell[size_t(field)];
        // Walked from the end, so that the first row with a key is the one kept.
        for (int r = d->rows.rowCount() - 1; r >= 0; --r) {
            const LookupKey k = keyOfCell(d->rows.cell(r, cell));
            if (!k.valid)
                continue;
            // Inserting a key again replaces its row: if rows 0 and 3 both hold 7, row 3 goes in
            // first and row 0 takes its place.
            if (k.isInteger)
                built.integers.insert(k.integer, r);
            else
                built.texts.insert(k.text, r);
        }
        index = d->lookupIndexes.insert(indexName, std::move(built));
    }
    int stored = -1;
    if (wanted.isInteger) {
        const auto found = index->integers.constFind(wanted.integer);
        if (found != index->integers.constEnd())
            stored = *found;
    } else {
        const auto found = index->texts.constFind(wanted.text);
        if (found != index->texts.constEnd())
            stored = *found;
    }
    return stored < 0 ? -1 : d->shownRow(stored);
}

// Gives an empty value when the key or the result field is not found, so a reference to a missing
// row shows as blank.
QVariant DataTable::lookup(const QString &keyField, const QVariant &key, const QString &resultField) const
{
    const int row = locate(keyField, key);
    const int result = fieldIndex(resultField);
    if (row < 0 || result < 0)
        return {};
    const FieldDef &def = d->fields.at(result);
    // The result may be looked up in a further table, which value() follows. A plain field is read
    // from the held row, so a change still pending on it is not seen.
    if (def.isLookup())
        return value(row, result);
    return d->storedValue(d->storeRow(row), result);
}

qint64 DataTable::heldBytes() const
{
    return d->rows.heldBytes();
}

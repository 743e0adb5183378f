#include "dataset/DataTable.h"

#include "data/Connection.h"
#include "data/Error.h"
#include "data/Sqlite.h"
#include "dataset/CellValues.h"
#include "dataset/LookupIndex.h"
#include "dataset/RowStore.h"
#include "dataset/RowWriter.h"
#include "dataset/TableLayout.h"
#include "dataset/WriteTransaction.h"

#include <QHash>
#include <QPointer>
#include <algorithm>
#include <vector>

namespace {

const QString ClosedMessage = QStringLiteral("Cannot perform this operation on a closed dataset");
const QString EmptyMessage = QStringLiteral("Cannot perform this operation on an empty dataset");
const QString ReadOnlyMessage = QStringLiteral("Cannot modify a read-only dataset");

using Cell = RowStore::Cell;
using CellValues::readCells;
using CellValues::variantOfCell;

} // namespace

struct DataTable::Impl
{
    Connection *connection;
    QString tableName;

    // As configured; empty: one field per column, made at open.
    QList<FieldDef> configuredFields;
    QList<FieldDef> fields;

    // Where the fields lie in the rows held (see TableLayout).
    std::vector<int> fieldCell;
    std::vector<QByteArray> cellColumns;
    QByteArray selectSql;
    // The field of a rowid column that is written as a plain integer key, -1 when none is.
    int rowIdField = -1;

    RowStore rows;
    State state = State::Closed;
    int current = -1;
    // Row (as shown) of the new row while inserting, which is not in `rows`.
    int insertAt = -1;

    // The pending change: a value per field (looked-up ones unused) and what was changed.
    std::vector<QVariant> pending;
    std::vector<bool> changed;
    bool modified = false;

    QString newRowKeyField;
    NewRowKey newRowKey;

    // Per key field (lower-case name): built on first use, dropped when the rows change.
    mutable QHash<QString, LookupIndex> lookupIndexes;

    int cellCount() const { return int(cellColumns.size()) + 1; }

    int storeRow(int row) const
    {
        if (insertAt < 0 || row < insertAt)
            return row;
        return row == insertAt ? -1 : row - 1;
    }
    int shownRow(int stored) const
    {
        return (insertAt >= 0 && stored >= insertAt) ? stored + 1 : stored;
    }
    int rowCount() const { return rows.rowCount() + (insertAt >= 0 ? 1 : 0); }

    void clearPending()
    {
        pending.assign(size_t(fields.size()), QVariant());
        changed.assign(size_t(fields.size()), false);
        modified = false;
    }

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

void DataTable::setNewRowKey(const QString &field, NewRowKey rule)
{
    d->newRowKeyField = field;
    d->newRowKey = std::move(rule);
}

void DataTable::addField(const QString &name, FieldKind kind, int size)
{
    FieldDef field;
    field.name = name;
    field.kind = kind;
    field.size = size;
    d->configuredFields.append(field);
}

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
        connect(lookupTable, &DataTable::closed, this, &DataTable::lookedUpValuesChanged, Qt::UniqueConnection);
        connect(lookupTable, &DataTable::rowChanged, this, &DataTable::lookedUpValuesChanged, Qt::UniqueConnection);
        connect(lookupTable, &DataTable::rowRemoved, this, &DataTable::lookedUpValuesChanged, Qt::UniqueConnection);
        connect(lookupTable, &DataTable::rowsReloaded, this, &DataTable::lookedUpValuesChanged, Qt::UniqueConnection);
        // A table destroyed before this one must not be used afterwards.
        connect(lookupTable, &QObject::destroyed, this, [this](QObject *gone) {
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

    TableLayout layout = TableLayout::read(db, d->tableName, d->configuredFields);
    const QList<FieldDef> &fields = layout.fields;

    // Values are looked up as rows are read: settle the other tables' pending changes.
    for (const FieldDef &field : std::as_const(fields))
        if (field.isLookup() && field.lookupTable->isEditingOrInserting())
            field.lookupTable->postOrDrop();

    RowStore rows(int(layout.cellColumns.size()) + 1);
    {
        Statement select(db, layout.selectSql);
        select.setTableName(d->tableName);
        std::vector<Cell> cells(size_t(rows.columnCount()));
        while (select.step()) {
            readCells(select.get(), cells);
            rows.appendRow(cells.data());
        }
    }

    d->fields = layout.fields;
    d->rowIdField = layout.rowIdField;
    d->fieldCell = std::move(layout.fieldCell);
    d->cellColumns = std::move(layout.cellColumns);
    d->selectSql = layout.selectSql;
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
    moveToShownRow(rowCount() - 1);
}

void DataTable::moveTo(int row)
{
    requireOpen(*this);
    if (row == d->current)
        return;
    moveToShownRow(row);
}

void DataTable::moveToShownRow(int target)
{
    // The pending change is posted (or an untouched one dropped) before the row changes; a
    // dropped new row takes its place among the rows away, so a target below it moves up.
    if (isEditingOrInserting()) {
        const int droppedAt = d->insertAt;
        const bool dropsNewRow = d->state == State::Inserting && !d->modified;
        postOrDrop();
        if (dropsNewRow && target > droppedAt)
            --target;
    }
    settleLookupTables();
    const int count = d->rowCount();
    target = count == 0 ? -1 : qBound(0, target, count - 1);
    if (target != d->current) {
        d->current = target;
        emit currentRowChanged(target);
    }
}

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
    if (d->rowCount() == 0) {
        insert();
        return;
    }
    settleLookupTables();
    d->clearPending();
    const int stored = d->storeRow(d->current);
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

void DataTable::startInsert(bool atEnd)
{
    requireOpen(*this);
    postOrDrop();
    requireChangeable(*this);
    settleLookupTables();
    const int row = atEnd ? d->rowCount() : qMax(d->current, 0);
    d->clearPending();
    d->insertAt = row;
    d->current = row;
    d->state = State::Inserting;
    emit rowInserted(row);
    emit stateChanged(d->state);
    emit currentRowChanged(row);
}

void DataTable::post()
{
    requireOpen(*this);
    if (d->state == State::Inserting)
        postInsert();
    else if (d->state == State::Editing)
        postEdit();
}

QByteArray DataTable::columnOfField(int field) const
{
    const int cell = d->fieldCell[size_t(field)];
    return cell > 0 ? d->cellColumns[size_t(cell - 1)] : QByteArray();
}

void DataTable::postInsert()
{
    std::vector<QByteArray> columns;
    std::vector<QVariant> values;
    for (int f = 0; f < d->fields.size(); ++f) {
        if (!d->changed[size_t(f)] || d->fields.at(f).isReadOnly() || columnOfField(f).isEmpty())
            continue;
        columns.push_back(columnOfField(f));
        values.push_back(d->pending[size_t(f)]);
    }

    sqlite3 *db = d->connection->handle();
    WriteTransaction transaction(db);
    // Only in place of the key the engine would give: a rowid column written as a plain integer.
    const int keyField = d->newRowKey ? fieldIndex(d->newRowKeyField) : -1;
    if (const QByteArray column = keyField >= 0 ? columnOfField(keyField) : QByteArray();
        keyField == d->rowIdField && !column.isEmpty()) {
        const auto given = std::find(columns.begin(), columns.end(), column);
        const QVariant key = d->newRowKey(db, given == columns.end() ? QVariant() : values[size_t(given - columns.begin())]);
        if (given == columns.end()) {
            columns.push_back(column);
            values.push_back(key);
        } else {
            values[size_t(given - columns.begin())] = key;
        }
    }
    const qint64 rowid = RowWriter(db, quotedIdentifier(d->tableName)).insertRow(columns, values);
    // Read back, so that the row holds what the database made of it: its key, defaults.
    RowStore fresh = readRowBack(db, rowid);
    transaction.commit();

    std::vector<Cell> cells(size_t(d->cellCount()));
    for (int c = 0; c < d->cellCount(); ++c)
        cells[size_t(c)] = fresh.cell(0, c);
    const int row = d->insertAt;
    d->rows.insertRow(row, cells.data());
    d->insertAt = -1;
    d->current = row;
    finishPost(row);
}

void DataTable::postEdit()
{
    const int stored = d->storeRow(d->current);
    std::vector<QByteArray> columns;
    std::vector<QVariant> values;
    std::vector<RowWriter::Check> checks;
    const Cell rowid = d->rows.cell(stored, 0);
    qint64 newRowId = rowid.integer;
    for (int f = 0; f < d->fields.size(); ++f) {
        const QByteArray column = columnOfField(f);
        if (!d->changed[size_t(f)] || d->fields.at(f).isReadOnly() || column.isEmpty())
            continue;
        columns.push_back(column);
        values.push_back(d->pending[size_t(f)]);
        // Only where the changed columns still hold what was read: another program's change
        // to them is not overwritten.
        checks.emplace_back(column, d->rows.cell(stored, d->fieldCell[size_t(f)]));
        // A new key in a column that is the rowid moves the row to that rowid.
        if (f == d->rowIdField && CellValues::holdsInteger(d->pending[size_t(f)]))
            newRowId = d->pending[size_t(f)].toLongLong();
    }
    if (columns.empty()) {
        // Nothing to write.
        d->clearPending();
        d->state = State::Browsing;
        emit stateChanged(d->state);
        return;
    }

    sqlite3 *db = d->connection->handle();
    WriteTransaction transaction(db);
    RowWriter(db, quotedIdentifier(d->tableName)).updateRow(rowid, columns, values, checks);
    RowStore fresh = readRowBack(db, newRowId);
    transaction.commit();

    std::vector<Cell> cells(size_t(d->cellCount()));
    for (int c = 0; c < d->cellCount(); ++c)
        cells[size_t(c)] = fresh.cell(0, c);
    d->rows.replaceRow(stored, cells.data());
    finishPost(d->current);
}

RowStore DataTable::readRowBack(sqlite3 *db, qint64 rowid) const
{
    Statement select(db, d->selectSql + " WHERE rowid = ?");
    select.bindInt64(1, rowid);
    if (!select.step())
        throw Error(RowWriter::RowNotLocatedMessage);
    RowStore fresh(d->cellCount());
    std::vector<Cell> cells(size_t(d->cellCount()));
    readCells(select.get(), cells);
    fresh.appendRow(cells.data());
    return fresh;
}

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
        d->current = count == 0 ? -1 : qMin(row, count - 1);
        emit rowRemoved(row);
        emit stateChanged(d->state);
        emit currentRowChanged(d->current);
    }
}

void DataTable::remove()
{
    requireOpen(*this);
    if (d->state == State::Inserting) {
        cancel();
        return;
    }
    requireChangeable(*this);
    if (d->rowCount() == 0)
        throw Error(EmptyMessage);

    const int row = d->current;
    const int stored = d->storeRow(row);
    std::vector<RowWriter::Check> checks;
    for (int c = 1; c < d->cellCount(); ++c)
        checks.emplace_back(d->cellColumns[size_t(c - 1)], d->rows.cell(stored, c));
    {
        sqlite3 *db = d->connection->handle();
        WriteTransaction transaction(db);
        RowWriter(db, quotedIdentifier(d->tableName)).deleteRow(d->rows.cell(stored, 0), checks);
        transaction.commit();
    }

    const bool wasEditing = d->state == State::Editing;
    d->clearPending();
    d->state = State::Browsing;
    d->rows.removeRow(stored);
    d->lookupIndexes.clear();
    const int count = d->rowCount();
    d->current = count == 0 ? -1 : qMin(row, count - 1);
    emit rowRemoved(row);
    if (wasEditing)
        emit stateChanged(d->state);
    emit currentRowChanged(d->current);
}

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
        select.setTableName(d->tableName);
        std::vector<Cell> cells(size_t(d->cellCount()));
        while (select.step()) {
            readCells(select.get(), cells);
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
    if (newCurrent < 0)
        newCurrent = reread.rowCount() - 1;

    d->rows = std::move(reread);
    d->lookupIndexes.clear();
    d->current = newCurrent;
    emit rowsReloaded();
    emit currentRowChanged(d->current);
}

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
    if (!isOpen() || row < 0 || row >= d->rowCount() || field < 0 || field >= d->fields.size())
        return {};
    const FieldDef &def = d->fields.at(field);
    if (def.isLookup()) {
        if (!def.lookupTable)
            return {};
        const QVariant key = value(row, fieldIndex(def.keyField));
        return def.lookupTable->lookup(def.lookupKeyField, key, def.lookupResultField);
    }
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

void DataTable::setFieldValue(int field, const QVariant &value)
{
    const FieldDef &def = writableField(*this, field);

    const QVariant stored = storedValueOf(def, value);

    if (d->state == State::Browsing)
        edit();
    settleLookupTables();
    d->pending[size_t(field)] = stored;
    d->changed[size_t(field)] = true;
    d->modified = true;

    std::vector<int> changedFields{field};
    for (int f = 0; f < d->fields.size(); ++f)
        if (d->fields.at(f).isLookup() && d->fields.at(f).keyField.compare(def.name, Qt::CaseInsensitive) == 0)
            changedFields.push_back(f);
    emit rowChanged(d->current);
    emitFieldsChanged(changedFields);
}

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
    if (!key.isValid())
        return -1;

    const QString indexName = d->fields.at(field).name.toLower();
    auto index = d->lookupIndexes.find(indexName);
    if (index == d->lookupIndexes.end()) {
        LookupIndex built;
        built.build(d->rows, d->fieldCell[size_t(field)]);
        index = d->lookupIndexes.insert(indexName, std::move(built));
    }
    const int stored = index->find(key);
    return stored < 0 ? -1 : d->shownRow(stored);
}

QVariant DataTable::lookup(const QString &keyField, const QVariant &key, const QString &resultField) const
{
    const int row = locate(keyField, key);
    const int result = fieldIndex(resultField);
    if (row < 0 || result < 0)
        return {};
    const FieldDef &def = d->fields.at(result);
    if (def.isLookup())
        return value(row, result);
    return d->storedValue(d->storeRow(row), result);
}

qint64 DataTable::heldBytes() const
{
    return d->rows.heldBytes();
}

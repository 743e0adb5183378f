/*
 * Loads a database table into memory and answers questions about its rows, fields and current
 * position from that copy. The setters fill the configuration in the shared Impl, open() turns it
 * into a layout and a row store, and later reads go to these instead of the file. Row numbers in
 * the interface are shown rows, which differ from stored rows while a new row is pending, so reads
 * pass through storeRow() and shownRow(). Moving first settles the pending change through
 * postOrDrop(). Looked-up fields hold no value of their own: value() asks the other table, which
 * searches a hash index over its held rows.
 */
#include "dataset/DataTableImpl.h"

#include "data/Connection.h"
#include "data/Sqlite.h"
#include "dataset/TableLayout.h"

DataTable::DataTable(Connection *connection, const QString &name, QObject *parent)
    : QObject(parent), d(std::make_unique<Impl>())
{
    setObjectName(name);
    // The connection is not owned and is used again by each open, post, delete and refresh, so it
    // must outlive those calls.
    d->connection = connection;
}

// Defined here because unique_ptr needs the complete Impl to destroy it, and the header only
// declares it.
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
    // Kept as a name and resolved when a new row is posted, so the field need not exist yet. A
    // second call replaces the earlier rule.
    d->newRowKeyField = field;
    d->newRowKey = std::move(rule);
}

void DataTable::addField(const QString &name, FieldKind kind, int size)
{
    FieldDef field;
    field.name = name;
    field.kind = kind;
    field.size = size;
    // Goes to the configured list alone; d->fields is replaced by open(), so a field added while
    // the table is open appears after the next open.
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
    // A null table is accepted here and refused by open(). Several fields may look into the same
    // table; the unique connections keep one change there from being announced once per field.
    if (lookupTable) {
        // Whatever changes the rows held over there may change what is shown here.
        connect(lookupTable, &DataTable::opened, this, &DataTable::lookedUpValuesChanged, Qt::UniqueConnection);
        connect(lookupTable, &DataTable::closed, this, &DataTable::lookedUpValuesChanged, Qt::UniqueConnection);
        connect(lookupTable, &DataTable::rowChanged, this, &DataTable::lookedUpValuesChanged, Qt::UniqueConnection);
        connect(lookupTable, &DataTable::rowRemoved, this, &DataTable::lookedUpValuesChanged, Qt::UniqueConnection);
        connect(lookupTable, &DataTable::rowsReloaded, this, &DataTable::lookedUpValuesChanged, Qt::UniqueConnection);
        // A table destroyed before this one must not be used afterwards.
        connect(lookupTable, &QObject::destroyed, this, [this](QObject *gone) {
            // The pointer is held in the configuration and in the fields of the open table, so
            // both are cleared. From then on value() returns NULL for such a field and open()
            // throws.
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
        // Returns at once when that table is already open. This table still counts as closed here,
        // so tables must not look values up in each other in a circle.
        field.lookupTable->open();
    }

    // Layout and rows are built in local variables: if a check or a read throws, d is untouched
    // and the table stays closed.
    TableLayout layout = TableLayout::read(db, d->tableName, d->configuredFields);
    const QList<FieldDef> &fields = layout.fields;

    // Values are looked up as rows are read: settle the other tables' pending changes.
    for (const FieldDef &field : std::as_const(fields))
        if (field.isLookup() && field.lookupTable->isEditingOrInserting())
            field.lookupTable->postOrDrop();

    // One cell more than there are columns: cell 0 holds the rowid, and column c lies in cell c +
    // 1.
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
    // Must follow the assignment of d->fields, whose size decides how many pending values and
    // flags are made.
    d->clearPending();
    d->state = State::Browsing;
    d->current = d->rows.rowCount() > 0 ? 0 : -1;

    // Signals come after the whole state is set, so a listener may read rows and fields at once.
    emit opened();
    emit stateChanged(d->state);
    emit currentRowChanged(d->current);
}

void DataTable::close()
{
    if (!isOpen())
        return;
    // The fields stay, but the rows, the indexes built over them and the pending change go
    // together; an index kept here would point at rows no longer held.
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
    // Also true for -1, so on a closed or empty table both isFirst() and isLast() hold (-1 >= 0 -
    // 1).
    return d->current <= 0;
}

bool DataTable::isLast() const
{
    return d->current >= rowCount() - 1;
}


void DataTable::first()
{
    requireOpen(*this);
    moveToShownRow(0);
}

void DataTable::prior()
{
    requireOpen(*this);
    // May ask for -1 on the first row, as next() may ask for one past the last; moveToShownRow()
    // brings both back into range.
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
    // Asking for the row already current leaves a pending change pending, unlike first() or
    // last(), which settle it even when the row stays the same.
    if (row == d->current)
        return;
    moveToShownRow(row);
}

void DataTable::moveToShownRow(int target)
{
    // The pending change is posted (or an untouched one dropped) before the row changes; a
    // dropped new row takes its place among the rows away, so a target below it moves up.
    if (isEditingOrInserting()) {
        // Both are read before postOrDrop(), which resets them. With 4 held rows and an untouched
        // new row at 1, shown row 3 is stored row 2; dropping the new row turns target 3 into 2. A
        // posted new row keeps its place, so nothing shifts.
        const int droppedAt = d->insertAt;
        const bool dropsNewRow = d->state == State::Inserting && !d->modified;
        // If posting throws, the move ends here with the current row and the pending change kept.
        postOrDrop();
        if (dropsNewRow && target > droppedAt)
            --target;
    }
    settleLookupTables();
    // Counted only now, since dropping a new row changes the count.
    const int count = d->rowCount();
    target = count == 0 ? -1 : qBound(0, target, count - 1);
    if (target != d->current) {
        d->current = target;
        emit currentRowChanged(target);
    }
}

void DataTable::settleLookupTables()
{
    // lookup() reads held rows and not pending values, so a change still pending over there would
    // not show here until posted. The pointer may be null once that table is destroyed.
    for (const FieldDef &field : std::as_const(d->fields))
        if (field.isLookup() && field.lookupTable && field.lookupTable->isEditingOrInserting())
            field.lookupTable->postOrDrop();
}

// --- Fields -------------------------------------------------------------------------------

int DataTable::fieldCount() const
{
    return int(d->fields.size());
}

const FieldDef &DataTable::field(int index) const
{
    // The reference points into a list that open() replaces; do not keep it across a reopening.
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
        // Read through value(), so while the current row is edited the looked-up text follows the
        // pending key. An unknown key field gives index -1, hence a NULL key and a NULL result.
        const QVariant key = value(row, fieldIndex(def.keyField));
        return def.lookupTable->lookup(def.lookupKeyField, key, def.lookupResultField);
    }
    // Must come before the stored read: a row being inserted is the current row and has no stored
    // row, storeRow() giving -1 for it.
    if (row == d->current && isEditingOrInserting())
        return d->pending[size_t(field)];
    return d->storedValue(d->storeRow(row), field);
}

QVariant DataTable::fieldValue(int field) const
{
    return value(d->current, field);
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

    // Named after the field itself in lower case, so that spellings differing in case share one
    // index.
    const QString indexName = d->fields.at(field).name.toLower();
    auto index = d->lookupIndexes.find(indexName);
    if (index == d->lookupIndexes.end()) {
        LookupIndex built;
        built.build(d->rows, d->fieldCell[size_t(field)]);
        index = d->lookupIndexes.insert(indexName, std::move(built));
    }
    // The index knows stored rows, so it stays valid while a new row is pending; only the result
    // is shifted. With a new row at 2, stored row 3 is shown row 4.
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
    // Reads the store directly, passing by the pending values that value() would give for the
    // current row. The row came from a stored one, so storeRow() cannot give -1.
    return d->storedValue(d->storeRow(row), result);
}

qint64 DataTable::heldBytes() const
{
    return d->rows.heldBytes();
}

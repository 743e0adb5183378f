/*
 * Carries a change from the first keystroke to the database and back into the held rows. edit() or
 * startInsert() prepares the pending values, setFieldValue() fills and flags them, and post()
 * writes the flagged columns in a transaction. The written row is read back before the commit, and
 * only after it do the held rows change, so a failure leaves them and the pending change as they
 * were. remove() and refresh() keep the same order: database first, memory second. Signals follow
 * once the state they report is in place.
 */
#include "dataset/DataTableImpl.h"

#include "data/Connection.h"
#include "data/Sqlite.h"
#include "data/SqliteTransaction.h"
#include "dataset/RowWriter.h"

#include <algorithm>

// --- Changing -----------------------------------------------------------------------------

void DataTable::edit()
{
    requireOpen(*this);
    // An edit under way is kept: starting again would overwrite the pending values with the stored
    // ones.
    if (isEditingOrInserting())
        return;
    requireChangeable(*this);
    if (d->rowCount() == 0) {
        insert();
        return;
    }
    settleLookupTables();
    // Sizes the pending values and resets the flags, so it must precede the copying. Looked-up
    // fields stay empty, as value() works them out from their key.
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
    // Settled before the row is chosen, since posting or dropping can change the row count and the
    // current row.
    postOrDrop();
    requireChangeable(*this);
    settleLookupTables();
    // On an empty table current is -1 and the new row becomes row 0. With 3 rows and row 1
    // current, insert() takes row 1, moving the old one to shown row 2, and append() takes row 3.
    const int row = atEnd ? d->rowCount() : qMax(d->current, 0);
    d->clearPending();
    // The row is not added to d->rows; insertAt alone makes it count and shifts the rows below it.
    d->insertAt = row;
    d->current = row;
    d->state = State::Inserting;
    // Announced before currentRowChanged, so that a listener already has the row when told that it
    // is current.
    emit rowInserted(row);
    emit stateChanged(d->state);
    emit currentRowChanged(row);
}

void DataTable::post()
{
    requireOpen(*this);
    // While browsing there is nothing pending and post() does nothing.
    if (d->state == State::Inserting)
        postInsert();
    else if (d->state == State::Editing)
        postEdit();
}

QByteArray DataTable::columnOfField(int field) const
{
    // Cell 0 is the rowid and has no entry in cellColumns, so cell 3 belongs to cellColumns[2].
    const int cell = d->fieldCell[size_t(field)];
    return cell > 0 ? d->cellColumns[size_t(cell - 1)] : QByteArray();
}

void DataTable::postInsert()
{
    std::vector<QByteArray> columns;
    std::vector<QVariant> values;
    for (int f = 0; f < d->fields.size(); ++f) {
        // Columns that were not set are left out of the statement, not written as NULL, so that
        // the database fills in their defaults.
        if (!d->changed[size_t(f)] || d->fields.at(f).isReadOnly() || columnOfField(f).isEmpty())
            continue;
        columns.push_back(columnOfField(f));
        values.push_back(d->pending[size_t(f)]);
    }

    sqlite3 *db = d->connection->handle();
    SqliteTransaction transaction(db);
    // Only in place of the key the engine would give: a rowid column written as a plain integer.
    const int keyField = d->newRowKey ? fieldIndex(d->newRowKeyField) : -1;
    // Without a rule keyField is -1, which equals rowIdField when no field is the rowid; the empty
    // column then keeps this block from running.
    if (const QByteArray column = keyField >= 0 ? columnOfField(keyField) : QByteArray();
        keyField == d->rowIdField && !column.isEmpty()) {
        const auto given = std::find(columns.begin(), columns.end(), column);
        // The rule's result replaces the value given or is added as a new column, so the key
        // column is named once in the statement.
        const QVariant key = d->newRowKey(db, given == columns.end() ? QVariant() : values[size_t(given - columns.begin())]);
        if (given == columns.end()) {
            columns.push_back(column);
            values.push_back(key);
        } else {
            values[size_t(given - columns.begin())] = key;
        }
    }
    // Both lists are empty when post() is called on an untouched new row and no key rule applies.
    const qint64 rowid = RowWriter(db, quotedIdentifier(d->tableName)).insertRow(columns, values);
    // Read back, so that the row holds what the database made of it: its key, defaults.
    RowStore fresh = readRowBack(db, rowid);
    // Comes after the read-back, so a row that cannot be found again throws before anything is
    // committed.
    transaction.commit();

    std::vector<Cell> cells(size_t(d->cellCount()));
    for (int c = 0; c < d->cellCount(); ++c)
        cells[size_t(c)] = fresh.cell(0, c);
    const int row = d->insertAt;
    // The shown number serves as the stored one because rows above insertAt are not shifted. With
    // 3 stored rows and insertAt 1, the new row becomes stored row 1 and the old rows 1 and 2
    // become 2 and 3, just as they were shown.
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
    // The row is addressed by the rowid it was read with, even when the edit changes its key. With
    // rowid 7 and a new key 12, the update looks for 7 and the read-back for 12.
    const Cell rowid = d->rows.cell(stored, 0);
    qint64 newRowId = rowid.integer;
    for (int f = 0; f < d->fields.size(); ++f) {
        const QByteArray column = columnOfField(f);
        if (!d->changed[size_t(f)] || d->fields.at(f).isReadOnly() || column.isEmpty())
            continue;
        columns.push_back(column);
        values.push_back(CellValues::valueToWrite(d->pending[size_t(f)], d->rows.cell(stored, d->fieldCell[size_t(f)])));
        // Only where the changed columns still hold what was read: another program's change
        // to them is not overwritten.
        checks.emplace_back(column, d->rows.cell(stored, d->fieldCell[size_t(f)]));
        // A new key in a column that is the rowid moves the row to that rowid.
        if (f == d->rowIdField && CellValues::holdsInteger(d->pending[size_t(f)]))
            newRowId = d->pending[size_t(f)].toLongLong();
    }
    // Reached, for example, by post() on an edit in which no field was set. The held row is
    // unchanged, so no rowChanged is sent.
    if (columns.empty()) {
        // Nothing to write.
        d->clearPending();
        d->state = State::Browsing;
        emit stateChanged(d->state);
        return;
    }

    sqlite3 *db = d->connection->handle();
    SqliteTransaction transaction(db);
    RowWriter(db, quotedIdentifier(d->tableName)).updateRow(rowid, columns, values, checks);
    RowStore fresh = readRowBack(db, newRowId);
    transaction.commit();

    std::vector<Cell> cells(size_t(d->cellCount()));
    for (int c = 0; c < d->cellCount(); ++c)
        cells[size_t(c)] = fresh.cell(0, c);
    // The row keeps its place among the held rows even when its key has changed.
    d->rows.replaceRow(stored, cells.data());
    finishPost(d->current);
}

RowStore DataTable::readRowBack(sqlite3 *db, qint64 rowid) const
{
    // The condition is appended to the statement used by open(), which must therefore end where a
    // WHERE clause can follow. Using the same columns gives the cells the same layout as the held
    // rows.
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
    // Expects the caller to have put the new cells into d->rows. A key value may have changed or a
    // row been added, so the indexes are built anew on next use.
    d->lookupIndexes.clear();
    d->clearPending();
    // Set before the signals; otherwise value() would answer a listener from the pending values
    // just cleared.
    d->state = State::Browsing;
    emit rowChanged(row);
    emit stateChanged(d->state);
}

void DataTable::cancel()
{
    if (d->state == State::Editing) {
        // Collected first, because clearPending() wipes the flags that tell which fields go back
        // to their stored values.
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
        // After an appended row is dropped the last row becomes current: with 3 held rows the new
        // one was row 3, and qMin(3, 2) gives 2.
        d->current = count == 0 ? -1 : qMin(row, count - 1);
        emit rowRemoved(row);
        emit stateChanged(d->state);
        emit currentRowChanged(d->current);
    }
}

void DataTable::remove()
{
    requireOpen(*this);
    // The new row exists only in memory, so there is nothing to delete from the file.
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
    // The checks cover each column read, not just changed ones as in postEdit(), and use the
    // stored cells, so values typed in a pending edit play no part.
    for (int c = 1; c < d->cellCount(); ++c)
        checks.emplace_back(d->cellColumns[size_t(c - 1)], d->rows.cell(stored, c));
    {
        sqlite3 *db = d->connection->handle();
        SqliteTransaction transaction(db);
        RowWriter(db, quotedIdentifier(d->tableName)).deleteRow(d->rows.cell(stored, 0), checks);
        transaction.commit();
    }

    // Remembered before the state is overwritten, so that stateChanged is sent only if the state
    // did change.
    const bool wasEditing = d->state == State::Editing;
    d->clearPending();
    d->state = State::Browsing;
    d->rows.removeRow(stored);
    d->lookupIndexes.clear();
    const int count = d->rowCount();
    // The row below moves up and becomes current; after the last row is deleted, the one above
    // does. Deleting row 3 of 4 leaves 3 rows and gives qMin(3, 2) = 2.
    d->current = count == 0 ? -1 : qMin(row, count - 1);
    emit rowRemoved(row);
    if (wasEditing)
        emit stateChanged(d->state);
    emit currentRowChanged(d->current);
}

void DataTable::refresh()
{
    requireOpen(*this);
    // Leaves the table browsing with no new row, so that d->current can be compared below with
    // stored row numbers.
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
            // The count before appending is the index the row is about to get. The map lets one
            // pass over the table serve all held rows instead of a query for each.
            byRowId.insert(cells[0].integer, all.rowCount());
            all.appendRow(cells.data());
        }
    }

    // The rows held, in their order, with the values the file holds now; rows deleted
    // meanwhile are gone, rows added meanwhile are not read.
    RowStore reread(d->cellCount());
    std::vector<Cell> cells(size_t(d->cellCount()));
    int newCurrent = -1;
    // With rowids 1, 2, 3, 4 held, row 2 current and rowids 1 and 3 deleted, rowid 2 becomes row
    // 0, rowid 3 is skipped, and rowid 4 sets newCurrent to 1.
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
    // No row at or below the current one is left, so the last remaining row is taken; with none
    // left this gives -1.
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
    // The flag tells that a field was set, not that its value differs: writing the same value
    // again still leads to a post.
    if (d->modified)
        post();
    else
        cancel();
}

bool DataTable::isModified() const
{
    return isEditingOrInserting() && d->modified;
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

    // Converted before an edit is started, so a value refused here leaves the table browsing.
    const QVariant stored = storedValueOf(def, value);

    if (d->state == State::Browsing)
        edit();
    settleLookupTables();
    d->pending[size_t(field)] = stored;
    d->changed[size_t(field)] = true;
    d->modified = true;

    // Fields looked up by the one written show another value too, though nothing is stored for
    // them, so they are announced with it.
    std::vector<int> changedFields{field};
    for (int f = 0; f < d->fields.size(); ++f)
        if (d->fields.at(f).isLookup() && d->fields.at(f).keyField.compare(def.name, Qt::CaseInsensitive) == 0)
            changedFields.push_back(f);
    emit rowChanged(d->current);
    emitFieldsChanged(changedFields);
}

void DataTable::setFieldText(int field, const QString &text)
{
    // Needed here for the kind of the field; setFieldValue() repeats the checks.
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
        // Empty text is passed on as an empty string here, unlike the number fields, where it
        // becomes NULL.
        setFieldValue(field, text);
        break;
    }
}

void DataTable::emitFieldsChanged(const std::vector<int> &fields)
{
    // Callers have already updated the pending values and the state, so a listener that reads the
    // field gets the new value.
    for (int f : fields)
        emit fieldChanged(f);
}

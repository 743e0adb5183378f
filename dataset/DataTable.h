#pragma once

#include "dataset/FieldDef.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class Connection;
class RowStore;
struct sqlite3;

// A whole database table held as a static copy, with a current row and the states of an
// editable dataset: closed, browsing, editing the current row, inserting a new row. The
// change held while editing or inserting is the pending change; it reaches the file only
// when posted. Every failure throws Error with the engine's (or the table's) message, and a
// refused operation leaves the table as it was.
//
// Values are QVariant: an invalid QVariant is NULL; integers are qint64, text QString,
// blobs QByteArray, floats double.
class DataTable : public QObject
{
    Q_OBJECT

public:
    enum class State { Closed, Browsing, Editing, Inserting };
    Q_ENUM(State)

    DataTable(Connection *connection, const QString &name, QObject *parent = nullptr);
    ~DataTable() override;

    // --- Configuration, before open() -------------------------------------------------
    void setTableName(const QString &tableName);
    const QString &tableName() const;
    // Fixed fields, checked against the columns at open. With none, one field is made for
    // each column when the table opens.
    void addField(const QString &name, FieldKind kind, int size = 0);
    // A looked-up text field; opening this table opens lookupTable first.
    void addLookupField(const QString &name, const QString &keyField, DataTable *lookupTable,
                        const QString &lookupKeyField, const QString &lookupResultField, int size);
    // The fixed and looked-up fields as configured (empty: a field per column).
    const QList<FieldDef> &fixedFields() const;
    // A rule for the key of a new row, run inside the transaction that posts it: it gets the
    // value given to field (NULL when none) and returns the value to write there. Applies
    // where field is the rowid column written as a plain integer, whose key the engine
    // would otherwise choose.
    using NewRowKey = std::function<QVariant(sqlite3 *db, const QVariant &given)>;
    void setNewRowKey(const QString &field, NewRowKey rule);

    // --- Opening and closing ------------------------------------------------------------
    // Reads the whole table; the first row becomes current. Does nothing when already open.
    // Fields made for the columns (no fixed fields) stay after close() and are made afresh
    // by the next open(). Fails with "Field '%s' not
    // found" or "Type mismatch for field '%s', expecting: %s actual: %s" for a fixed field
    // that does not fit the table, leaving it closed.
    void open();
    // Drops any pending change.
    void close();
    bool isOpen() const;
    State state() const;
    bool isEditingOrInserting() const;
    // Changes are possible: the table is open and the database allows changes.
    bool canModify() const;

    // --- Rows -----------------------------------------------------------------------------
    // Rows held, including a row being inserted.
    int rowCount() const;
    bool isEmpty() const;
    // The current row, -1 when the table is closed or empty.
    int currentRow() const;
    bool isFirst() const;
    bool isLast() const;
    // Moving posts the pending change first (or drops it when nothing was changed).
    void first();
    void prior();
    void next();
    void last();
    void moveTo(int row);

    // --- Changing -------------------------------------------------------------------------
    // Starts editing the current row; on an empty table, inserts one.
    void edit();
    // A new empty row above the current row / after the last row (pending change posted first).
    void insert();
    void append();
    // Writes the pending change in one transaction. An edit is written only where the changed
    // columns still hold the values read; otherwise "Row cannot be located for updating. Some
    // values may have been changed since it was last read" and the table stays editing.
    void post();
    // Drops the pending change; a new row disappears.
    void cancel();
    // Deletes the current row from the file at once (a row being inserted is only dropped).
    void remove();
    // Posts the pending change (or drops an untouched one), then reads again the values of
    // the rows held.
    void refresh();
    // Posts a pending change that changed something and drops one that did not.
    void postOrDrop();
    // Whether the pending change has changed any field.
    bool isModified() const;

    // --- Fields -------------------------------------------------------------------------
    int fieldCount() const;
    const FieldDef &field(int index) const;
    // -1 when there is no such field; names compare without regard to case.
    int fieldIndex(const QString &name) const;

    // The value of a field in a row as shown: the pending values for the current row while
    // editing or inserting; looked-up fields worked out against the looked-up table.
    QVariant value(int row, int field) const;
    // Same, for the current row.
    QVariant fieldValue(int field) const;
    // Writes into the current row, starting an edit when browsing. Read-only fields refuse.
    void setFieldValue(int field, const QVariant &value);
    // Text written into a field: for integer fields a whole decimal number within the signed
    // 32-bit range ("+" and "-" allowed), empty text making it NULL; anything else fails with
    // "'%s' is not a valid integer value for field '%s'" and the field keeps its value.
    void setFieldText(int field, const QString &text);

    // --- Looking up ---------------------------------------------------------------------
    // The row (as shown) of the first held row whose keyField equals key; -1 when there is
    // none, the key is NULL or the table is closed. Uses a hash index built on first use and
    // dropped whenever the held rows change.
    int locate(const QString &keyField, const QVariant &key) const;
    // resultField of that row as held (not the pending change); NULL when there is none.
    QVariant lookup(const QString &keyField, const QVariant &key, const QString &resultField) const;

    // Bytes the held rows take in memory.
    qint64 heldBytes() const;

signals:
    void opened();
    void closed();
    void stateChanged(DataTable::State state);
    void currentRowChanged(int row);
    // A field of the current row changed value (pending change).
    void fieldChanged(int field);
    // Row structure and values; the model of a grid follows these.
    void rowInserted(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    void rowsReloaded();
    // A table this one looks values up in changed its rows, opened or closed: the looked-up
    // fields of every row may show other values now.
    void lookedUpValuesChanged();

private:
    void moveToShownRow(int target);
    void settleLookupTables();
    void startInsert(bool atEnd);
    void postInsert();
    void postEdit();
    // The quoted column a field is written to; empty for looked-up fields and the rowid.
    QByteArray columnOfField(int field) const;
    RowStore readRowBack(sqlite3 *db, qint64 rowid) const;
    void finishPost(int row);
    void emitFieldsChanged(const std::vector<int> &fields);

    struct Impl;
    std::unique_ptr<Impl> d;
};

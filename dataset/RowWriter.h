#pragma once

#include "dataset/RowStore.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

struct sqlite3;

// The statements that post a table's rows: one insert, update or delete each, checked by the
// rows it changed. A constraint or trigger can make the engine skip a row without an error
// (ON CONFLICT IGNORE, RAISE(IGNORE)); such a write is refused here like any other, so that
// the table never shows what the file does not hold. Runs inside the caller's transaction.
class RowWriter
{
public:
    // A column and the value it was read with, matched with "IS".
    using Check = std::pair<QByteArray, RowStore::Cell>;

    static const QString RowNotLocatedMessage;
    static const QString IgnoredInsertMessage;
    static const QString IgnoredUpdateMessage;
    static const QString IgnoredDeleteMessage;

    RowWriter(sqlite3 *db, QByteArray quotedTable);

    // Inserts a row with the given (quoted) columns; the rowid of the new row.
    qint64 insertRow(const std::vector<QByteArray> &columns, const std::vector<QVariant> &values);
    // Sets the columns of the row with this rowid, only where the checks still hold.
    void updateRow(const RowStore::Cell &rowid, const std::vector<QByteArray> &columns,
                   const std::vector<QVariant> &values, const std::vector<Check> &checks);
    // Deletes the row with this rowid, only where the checks still hold.
    void deleteRow(const RowStore::Cell &rowid, const std::vector<Check> &checks);

private:
    // After a write that changed nothing: the ignored-write message when the row is there as
    // read, the row-not-located one when it is gone or changed.
    [[noreturn]] void refuseUnchanged(const RowStore::Cell &rowid, const std::vector<Check> &checks,
                                      const QString &ignoredMessage);

    sqlite3 *m_db;
    QByteArray m_table;
};

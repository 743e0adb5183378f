/*
 * Builds and runs the statement that writes one row, with values bound as parameters and names
 * pasted in as already quoted SQL. Update and delete share whereClause() and bindWhere(), and when
 * no row changed they go to refuseUnchanged(), which asks the same condition again to choose the
 * message. sqlite3_changes() belongs to the connection, so it is read right after each step(),
 * before another statement can alter it.
 */
#include "dataset/RowWriter.h"

#include "data/Error.h"
#include "data/Sqlite.h"
#include "dataset/CellValues.h"

const QString RowWriter::RowNotLocatedMessage = QStringLiteral(
    "Row cannot be located for updating. Some values may have been changed since it was last read");
const QString RowWriter::IgnoredInsertMessage =
    QStringLiteral("The database ignored the new row; nothing was written");
const QString RowWriter::IgnoredUpdateMessage =
    QStringLiteral("The database ignored the change to the row; nothing was written");
const QString RowWriter::IgnoredDeleteMessage =
    QStringLiteral("The database ignored the deletion; the row stays");

namespace {

// IS is also true for two NULLs, where = would not be, so a column read as NULL still matches.
QByteArray whereClause(const std::vector<RowWriter::Check> &checks)
{
    QByteArray sql = " WHERE rowid = ?";
    for (const RowWriter::Check &check : checks)
        sql += " AND " + check.first + " IS ?";
    return sql;
}

// Binds in the order in which whereClause() writes its marks: the rowid, then the checks.
void bindWhere(Statement &statement, int position, const RowStore::Cell &rowid,
               const std::vector<RowWriter::Check> &checks)
{
    CellValues::bindCell(statement, position++, rowid);
    for (const RowWriter::Check &check : checks)
        CellValues::bindCell(statement, position++, check.second);
}

} // namespace

RowWriter::RowWriter(sqlite3 *db, QByteArray quotedTable) : m_db(db), m_table(std::move(quotedTable))
{
}

qint64 RowWriter::insertRow(const std::vector<QByteArray> &columns, const std::vector<QVariant> &values)
{
    QByteArray names;
    QByteArray marks;
    // Columns and values belong together by index, so both lists need the same length.
    for (size_t i = 0; i < columns.size(); ++i) {
        names += (i ? ", " : "") + columns[i];
        marks += i ? ", ?" : "?";
    }
    // SQL does not accept an empty column list, so a row without values takes the DEFAULT VALUES
    // form.
    const QByteArray sql = columns.empty() ? "INSERT INTO " + m_table + " DEFAULT VALUES"
                                           : "INSERT INTO " + m_table + " (" + names + ") VALUES (" + marks + ")";
    Statement insert(m_db, sql);
    // SQLite counts parameters from 1.
    for (size_t i = 0; i < values.size(); ++i)
        CellValues::bindVariant(insert, int(i) + 1, values[i]);
    insert.step();
    // Without a row inserted, the last rowid is that of an earlier insert: never to be used.
    if (sqlite3_changes(m_db) != 1)
        throw Error(IgnoredInsertMessage);
    return sqlite3_last_insert_rowid(m_db);
}

// Needs at least one column, as an empty SET list is not valid SQL.
void RowWriter::updateRow(const RowStore::Cell &rowid, const std::vector<QByteArray> &columns,
                          const std::vector<QVariant> &values, const std::vector<Check> &checks)
{
    QByteArray sets;
    for (size_t i = 0; i < columns.size(); ++i)
        sets += (i ? ", " : "") + columns[i] + " = ?";
    Statement update(m_db, "UPDATE " + m_table + " SET " + sets + whereClause(checks));
    for (size_t i = 0; i < values.size(); ++i)
        CellValues::bindVariant(update, int(i) + 1, values[i]);
    // The marks of the SET list come first: with two columns and one check, the values are 1 and
    // 2, the rowid 3 and the check 4.
    bindWhere(update, int(values.size()) + 1, rowid, checks);
    update.step();
    if (sqlite3_changes(m_db) != 1)
        refuseUnchanged(rowid, checks, IgnoredUpdateMessage);
}

void RowWriter::deleteRow(const RowStore::Cell &rowid, const std::vector<Check> &checks)
{
    Statement remove(m_db, "DELETE FROM " + m_table + whereClause(checks));
    bindWhere(remove, 1, rowid, checks);
    remove.step();
    if (sqlite3_changes(m_db) != 1)
        refuseUnchanged(rowid, checks, IgnoredDeleteMessage);
}

void RowWriter::refuseUnchanged(const RowStore::Cell &rowid, const std::vector<Check> &checks,
                                const QString &ignoredMessage)
{
    // A row found here still has the values it was read with, so the write itself was skipped; no
    // row means it is gone or has changed.
    Statement probe(m_db, "SELECT 1 FROM " + m_table + whereClause(checks));
    bindWhere(probe, 1, rowid, checks);
    throw Error(probe.step() ? ignoredMessage : RowNotLocatedMessage);
}

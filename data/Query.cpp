/*
 * Runs one statement at a time and hands out its current row by column name. open() prepares or
 * reuses a statement, binds the stored parameters and takes the first step, so m_eof is known at
 * once; next() advances. close() finalizes the statement or, when asked to keep it, parks it in
 * m_kept for the next open().
 */
#include "data/Query.h"

#include "data/ColumnNames.h"
#include "data/Connection.h"
#include "data/Error.h"

Query::Query(Connection *connection, const QString &name, QObject *parent)
    : QObject(parent), m_connection(connection)
{
    setObjectName(name);
}

Query::~Query() = default;

void Query::setSql(const QString &sql)
{
    // Closing comes first because close() files a kept statement under m_sql, which must still be
    // the text it was prepared from.
    close();
    m_sql = sql;
    m_parameters.clear();
}

void Query::bindInteger(int position, qint64 value)
{
    if (position < 1)
        return;
    // Positions skipped over hold 0: binding only position 3 to 7 gives 0, 0, 7.
    if (m_parameters.size() < position)
        m_parameters.resize(position);
    m_parameters[position - 1] = value;
}

void Query::setKeepsPrepared(bool keeps)
{
    m_keepsPrepared = keeps;
    if (!keeps)
        m_kept.finalize();
}

void Query::open()
{
    close();
    sqlite3 *db = m_connection->handle();
    Statement statement = m_kept.isValid() && m_keptDb == db && m_keptSql == m_sql ? std::move(m_kept)
                                                                                  : Statement(db, m_sql.toUtf8());
    for (int i = 0; i < m_parameters.size(); ++i)
        statement.bindInt64(i + 1, m_parameters.at(i));
    // The members are set only after the step has succeeded, so a failure leaves the query closed.
    const bool hasRow = statement.step();
    QStringList columns = columnNames(statement.get());

    m_statement = std::move(statement);
    m_columns = std::move(columns);
    m_eof = !hasRow;
}

void Query::close()
{
    if (m_keepsPrepared && m_statement.isValid()) {
        m_statement.reset(); // its rows go on counting against the read bound
        // handle() would reopen a closed connection, so only an open one is asked. A null m_keptDb
        // matches no later handle, and the statement is then prepared anew.
        m_keptDb = m_connection->isOpen() ? m_connection->handle() : nullptr;
        m_keptSql = m_sql;
        m_kept = std::move(m_statement);
    }
    m_statement.finalize();
    m_columns.clear();
    m_eof = true;
}

void Query::next()
{
    // Stepping a finished statement again would restart it from the first row.
    if (!m_eof)
        m_eof = !m_statement.step();
}

int Query::columnIndex(const QString &column) const
{
    const int index = indexOfName(m_columns, column);
    if (index >= 0)
        return index;
    throw Error(objectName() + QStringLiteral(": Field '") + column + QStringLiteral("' not found"));
}

QString Query::fieldAsText(const QString &column) const
{
    // Looked up before the test for the end, so a wrong name fails even on an empty result.
    const int index = columnIndex(column);
    if (m_eof)
        return {};
    sqlite3_stmt *stmt = m_statement.get();
    switch (sqlite3_column_type(stmt, index)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(stmt, index));
    case SQLITE_FLOAT:
        return QString::number(sqlite3_column_double(stmt, index), 'g', 15);
    default: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, index));
        return storedText(text, sqlite3_column_bytes(stmt, index));
    }
    }
}

qint64 Query::fieldAsInteger(const QString &column) const
{
    const int index = columnIndex(column);
    if (m_eof)
        return 0;
    sqlite3_stmt *stmt = m_statement.get();
    switch (sqlite3_column_type(stmt, index)) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_INTEGER:
        return sqlite3_column_int64(stmt, index);
    default: {
        // A real number goes through its text: 3.0 becomes "3" and gives 3, while 2.5 throws.
        const QString text = fieldAsText(column);
        bool ok = false;
        const qint64 value = text.toLongLong(&ok);
        if (!ok)
            throw Error(QStringLiteral("'%1' is not a valid integer value").arg(text));
        return value;
    }
    }
}

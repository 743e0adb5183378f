#pragma once

#include "data/Sqlite.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

class Connection;

// A read-only result over the shared connection: set the statement, bind its parameters,
// open (which moves to the first row), then walk the rows with next() until isEof().
// Reading a column of a result without rows gives empty text or 0.
class Query : public QObject
{
    Q_OBJECT

public:
    Query(Connection *connection, const QString &name, QObject *parent = nullptr);
    ~Query() override;

    // Replaces the statement and forgets earlier parameters; closes an open result.
    void setSql(const QString &sql);
    // Binds the 1-based parameter of the statement set last.
    void bindInteger(int position, qint64 value);

    void open();
    void close();
    // Keeps the statement prepared when the result is closed, for the next open() of the same
    // statement on the same connection: for whoever runs one statement over and over (the
    // board of every theme of a base). The closed result holds no lock all the same, and the
    // rows of all its runs count together against the read bound (Sqlite.h).
    void setKeepsPrepared(bool keeps);
    bool isOpen() const { return m_statement.isValid(); }
    bool isEof() const { return m_eof; }
    void next();

    // Columns are found by name without regard to case, the first match winning; a name the
    // result lacks fails with "<name of this query>: Field '<column>' not found".
    QString fieldAsText(const QString &column) const;
    qint64 fieldAsInteger(const QString &column) const;

private:
    int columnIndex(const QString &column) const;

    Connection *m_connection;
    QString m_sql;
    QVector<qint64> m_parameters;
    Statement m_statement;
    bool m_keepsPrepared = false;
    Statement m_kept; // closed, prepared for m_keptSql on m_keptDb
    QString m_keptSql;
    sqlite3 *m_keptDb = nullptr;
    QStringList m_columns;
    bool m_eof = true;
};

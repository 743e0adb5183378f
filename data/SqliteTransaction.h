#pragma once

#include <sqlite3.h>

// One transaction on the file, ended by commit() or, when it goes out of scope uncommitted,
// by ROLLBACK. A write begins IMMEDIATE, taking the write lock at once, so that a lock held by
// another program fails here (after the connection's busy timeout) and nothing is read that
// another writer then changes; a read begins DEFERRED, one consistent view of the file for
// many statements.
class SqliteTransaction
{
public:
    enum class Kind { Write, Read };

    explicit SqliteTransaction(sqlite3 *db, Kind kind = Kind::Write);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction &) = delete;
    SqliteTransaction &operator=(const SqliteTransaction &) = delete;

    void commit();

private:
    sqlite3 *m_db;
    bool m_open = false;
};

#pragma once

#include <sqlite3.h>

// One write to the file as a whole: BEGIN IMMEDIATE on construction (taking the write lock
// at once, so that a lock held by another program fails here, after the connection's busy
// timeout), COMMIT by commit(), ROLLBACK when it goes out of scope uncommitted.
class WriteTransaction
{
public:
    explicit WriteTransaction(sqlite3 *db);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;

    void commit();

private:
    sqlite3 *m_db;
    bool m_open = false;
};

#include "dataset/WriteTransaction.h"

#include "data/Sqlite.h"

WriteTransaction::WriteTransaction(sqlite3 *db) : m_db(db)
{
    execute(m_db, "BEGIN IMMEDIATE");
    m_open = true;
}

WriteTransaction::~WriteTransaction()
{
    // The engine may already have rolled back on its own (after some errors); the error
    // that brought us here is the one reported, so a failing ROLLBACK is not raised over it.
    if (m_open && !sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void WriteTransaction::commit()
{
    execute(m_db, "COMMIT");
    m_open = false;
}

#include "data/SqliteTransaction.h"

#include "data/Sqlite.h"

SqliteTransaction::SqliteTransaction(sqlite3 *db, Kind kind) : m_db(db)
{
    execute(m_db, kind == Kind::Write ? "BEGIN IMMEDIATE" : "BEGIN");
    m_open = true;
}

SqliteTransaction::~SqliteTransaction()
{
    // The engine may already have rolled back on its own (after some errors); the error
    // that brought us here is the one reported, so a failing ROLLBACK is not raised over it.
    if (m_open && !sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteTransaction::commit()
{
    execute(m_db, "COMMIT");
    m_open = false;
}

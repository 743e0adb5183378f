#include "data/SqliteTransaction.h"

#include "data/EngineError.h"
#include "data/Sqlite.h"

#include <QCoreApplication>

SqliteTransaction::SqliteTransaction(sqlite3 *db, Kind kind) : m_db(db)
{
    execute(m_db, kind == Kind::Write ? "BEGIN IMMEDIATE" : "BEGIN");
    m_open = true;
    if (kind != Kind::Read) {
        sqlite3_commit_hook(m_db, &SqliteTransaction::refuseOtherCommits, this);
        m_guarding = true;
    }
}

SqliteTransaction::~SqliteTransaction()
{
    // The engine may already have rolled back on its own (after some errors); the error
    // that brought us here is the one reported, so a failing ROLLBACK is not raised over it.
    if (m_open && !sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (m_guarding)
        sqlite3_commit_hook(m_db, nullptr, nullptr);
}

int SqliteTransaction::refuseOtherCommits(void *transaction)
{
    // Only this transaction's COMMIT; a statement that would commit on its own after the
    // engine ended the transaction is turned into a rollback, and fails.
    return static_cast<SqliteTransaction *>(transaction)->m_committing ? 0 : 1;
}

bool SqliteTransaction::stands() const
{
    return m_open && !sqlite3_get_autocommit(m_db);
}

bool SqliteTransaction::standsOn(sqlite3 *db)
{
    return !sqlite3_get_autocommit(db);
}

void SqliteTransaction::requireStanding() const
{
    if (stands())
        return;
    // The error that ended it is still the connection's, unless a later call replaced it.
    EngineError error = EngineError::of(m_db);
    if (sqlite3_errcode(m_db) == SQLITE_OK)
        error = EngineError(QCoreApplication::translate("zorvenga",
                                                        "the write was undone after an error: nothing of it was kept"),
                            SQLITE_ABORT, 0, error.basePath());
    throw error;
}

void SqliteTransaction::commit()
{
    requireStanding();
    m_committing = true;
    try {
        execute(m_db, "COMMIT");
    } catch (...) {
        m_committing = false;
        throw;
    }
    m_committing = false;
    m_open = false;
}

#pragma once

#include <sqlite3.h>

// One transaction on the file, ended by commit() or, when it goes out of scope uncommitted,
// by ROLLBACK. A write begins IMMEDIATE, taking the write lock at once, so that a lock held by
// another program fails here (after the connection's busy timeout) and nothing is read that
// another writer then changes; a read begins DEFERRED, one consistent view of the file for
// many statements.
//
// The engine ends a transaction on its own after some errors (a full disk, an I/O error, out
// of memory, a lock it could not get): every statement after that would be a transaction of
// its own, committed at once. While a write transaction lives, nothing else commits on its
// connection: such a statement fails and is undone. A writer that goes on after a failed
// statement (to name what failed, say) first asks stands(), or calls requireStanding().
class SqliteTransaction
{
public:
    // DeferredWrite: a write whose lock comes with its first statement that writes, for a
    // transaction that also reads an attached database (IMMEDIATE would take that one's write
    // lock too, and commit the two through a super-journal).
    enum class Kind { Write, Read, DeferredWrite };

    explicit SqliteTransaction(sqlite3 *db, Kind kind = Kind::Write);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction &) = delete;
    SqliteTransaction &operator=(const SqliteTransaction &) = delete;

    // False once the engine has rolled the transaction back by itself.
    bool stands() const;
    // Throws the engine's error (EngineError) when the transaction no longer stands.
    void requireStanding() const;
    // Commits; throws when the COMMIT fails (the transaction is then rolled back when this
    // goes out of scope) or when the engine ended the transaction before.
    void commit();

    // Whether db is inside a transaction that the engine has not ended: for writers that
    // hold no SqliteTransaction of their own but write inside their caller's.
    static bool standsOn(sqlite3 *db);

private:
    static int refuseOtherCommits(void *transaction);

    sqlite3 *m_db;
    bool m_open = false;
    bool m_guarding = false;   // the commit hook is ours
    bool m_committing = false; // our own COMMIT is running
};

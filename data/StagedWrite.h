#pragma once

#include "data/Connection.h"

#include <functional>
#include <sqlite3.h>

// A long write into a base that holds the base's write lock only for a moment, so that the
// game's New game and other programs reading or writing the base meanwhile wait a moment at
// most instead of failing.
//
// The write runs, as it is, on a private copy of the base in the temporary folder (made with
// the engine's backup, under a read lock that the game's reads share), whose triggers note
// every row it touches. Once it has committed there, those rows are copied into the base in
// one short transaction, all or nothing (a table that was empty is copied whole, and into a
// base that held no rows at all the copy goes back page by page, in one transaction too). Should another program have written the base since
// the copy was made, the copy is made again and the write runs again; on a base whose rows
// the copy cannot follow (a table without an INTEGER PRIMARY KEY, a trigger of its own, a
// virtual table) the write runs on the base itself, holding its lock throughout.
namespace StagedWrite {

// The work of one write: everything it writes goes to db (the copy or the base) in
// transactions of its own, committed before it returns; it throws Error to fail, and then
// nothing of it reaches the base. It may run more than once (see above): each run starts
// afresh.
using Work = std::function<void(sqlite3 *db)>;

// Runs work as described above. Throws what work throws, and Error for a failure of the copy
// or of the base's transaction (a lock that outlasts the connection's wait among them); the
// base is then as it was.
void run(Connection &base, const Work &work);

// Whether the write on this base can be staged: every table has an INTEGER PRIMARY KEY, and
// there is no trigger and no virtual table.
bool canStage(sqlite3 *db);

// How many times a write is made again when other programs keep writing the base meanwhile.
constexpr int MaxRuns = 3;

} // namespace StagedWrite

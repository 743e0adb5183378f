#include "data/Hardening.h"

#include "data/Error.h"
#include "data/Sqlite.h"

namespace Hardening {

void harden(sqlite3 *db)
{
    // Defensive: no writable_schema, no writes to shadow tables, no other ways for SQL to
    // corrupt the file. Untrusted schema: triggers, views, defaults and CHECK constraints may
    // call only the functions and virtual tables that are safe there (innocuous ones).
    // Extension loading is off by default; the C switch is closed all the same.
    for (const auto &[option, value] : {std::pair{SQLITE_DBCONFIG_DEFENSIVE, 1},
                                        std::pair{SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
                                        std::pair{SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0}}) {
        if (sqlite3_db_config(db, option, value, nullptr) != SQLITE_OK)
            throwEngineError(db);
    }
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, MaxValueBytes);
    sqlite3_limit(db, SQLITE_LIMIT_SQL_LENGTH, MaxSqlBytes);
    sqlite3_limit(db, SQLITE_LIMIT_EXPR_DEPTH, MaxExpressionDepth);
    sqlite3_limit(db, SQLITE_LIMIT_TRIGGER_DEPTH, MaxTriggerDepth);
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
    // A page whose cells claim more room than it has is reported as corrupt, not followed.
    execute(db, "PRAGMA cell_size_check = ON");
}

} // namespace Hardening

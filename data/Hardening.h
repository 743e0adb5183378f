#pragma once

struct sqlite3;

// A base.mdb can come from anyone. The connection opens it the way SQLite's advice for
// untrusted database files says (https://sqlite.org/security.html): defensive mode, a
// schema that is not trusted, cell size checks, no extension loading, and limits that keep
// a hostile file from exhausting memory.
namespace Hardening {

// The longest text or blob a value may hold, and the longest row (SQLite applies the one
// limit to both). The content tool takes media entries of up to 64 MB into a base; a row
// holding such a picture keeps 16 MB for its texts. A hostile file cannot make the program
// hold more than this for one value (copied a few times on its way to the screen).
constexpr int MaxValueBytes = 80 * 1024 * 1024;
// The longest SQL statement, the schema's own CREATE statements included: ours are short, a
// base's schema is some kilobytes.
constexpr int MaxSqlBytes = 1000 * 1000;
// Nesting of expressions and of triggers firing triggers: both take stack and memory.
constexpr int MaxExpressionDepth = 100;
constexpr int MaxTriggerDepth = 10;

// Applies the settings to a connection just opened; throws Error when the engine refuses one.
void harden(sqlite3 *db);

} // namespace Hardening

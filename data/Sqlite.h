#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <sqlite3.h>

// Thin RAII layer over the SQLite C API. Every failure becomes an Error carrying the
// engine's own message.

struct SqliteCloser
{
    void operator()(sqlite3 *db) const noexcept { sqlite3_close_v2(db); }
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;

// The engine's message with trailing blanks and full stops removed.
QString engineMessage(sqlite3 *db);
QString trimmedMessage(const QString &message);
[[noreturn]] void throwEngineError(sqlite3 *db);

// A prepared statement; finalized when it goes out of scope.
class Statement
{
public:
    Statement() = default;
    Statement(sqlite3 *db, const QByteArray &sql);
    Statement(Statement &&other) noexcept;
    Statement &operator=(Statement &&other) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    ~Statement();

    bool isValid() const { return m_stmt != nullptr; }
    sqlite3_stmt *get() const { return m_stmt; }

    void bindNull(int position);
    void bindInt64(int position, sqlite3_int64 value);
    void bindDouble(int position, double value);
    void bindText(int position, const char *utf8, int bytes);
    void bindBlob(int position, const void *data, int bytes);

    // Steps once: true while a row is available, false when done; throws on failure.
    bool step();
    void reset();
    void finalize();

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
};

// Bounds the work of any one step of a statement on db (and of one execute()): a view of a
// hostile file can run for ever (a recursive one that never ends), which would hang the
// window that asked. A step past the bound fails with the engine's "interrupted". The bound
// is a few tenths of a second of such a view, and several times what a step of this
// program's statements needs: one row read, or a scan of 300,000 rows without an index.
constexpr int MaxStepInstructions = 5'000'000;
void limitStepWork(sqlite3 *db);

// A text column's UTF-8 as the QString it stores. Unlike QString::fromUtf8, which drops a
// leading U+FEFF as a byte-order mark, every character is kept: a text read and written back
// must come back byte for byte.
QString storedText(const char *utf8, qsizetype bytes);

// Runs statements that return no rows.
void execute(sqlite3 *db, const QByteArray &sql);

// Double-quoted identifier, safe for any name.
QByteArray quotedIdentifier(const QString &name);

#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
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

// What one statement may read from a file that anyone may have made. A view of a hostile
// file can make up rows for ever (a recursive one that never ends) or values of any size,
// and whoever keeps what it reads (the editor's tables, the checker, the exporter) would
// grow until memory runs out. Rows read from the file's tables cannot outnumber or outweigh
// what the file stores: every row takes at least MinRowBytes of it (a cell pointer, the
// cell's length, its key), and a text takes at most twice its stored bytes once read as
// UTF-8 (from UTF-16). So a statement that reads more rows or more bytes of text and blobs
// than the file's size allows, counted over all its runs (a statement run once for each
// category reads each question once), is reading what a view invents, and its step fails. The first few rows and bytes are allowed whatever the size (results that no table
// stores, such as a pragma's), so small results never ask the file's size.
namespace ReadBound {
constexpr qint64 MinRowBytes = 4;
constexpr qint64 TextBytesPerStoredByte = 2;
constexpr qint64 RowsAlwaysAllowed = 1000;
constexpr qint64 BytesAlwaysAllowed = 1024 * 1024;
// The bytes of the database behind db as it reads them now (the write-ahead log's pages
// included): its page count times its page size.
qint64 databaseBytes(sqlite3 *db);
} // namespace ReadBound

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
    // The one way texts, optional whole numbers and blobs go in and come out: a text as its
    // UTF-8 and read back as storedText() keeps it (a leading U+FEFF too), a number or NULL
    // for none. Columns are read from the current row; a negative column, one the result
    // lacks, reads as NULL.
    void bindText(int position, const QString &text);
    void bindOptional(int position, std::optional<qint64> value);
    void bindBlob(int position, const QByteArray &bytes);
    bool isNull(int column) const;
    QString text(int column) const; // empty for NULL
    std::optional<qint64> optionalInteger(int column) const;
    QByteArray blob(int column) const; // empty for NULL

    // The table the statement reads, named in the messages of the bounds.
    void setTableName(const QString &table) { m_table = table; }
    // Work a step may take instead of MaxStepInstructions: for statements whose one step
    // does work that grows with the file (the integrity check).
    void setStepInstructions(qint64 instructions) { m_stepInstructions = instructions; }

    // Steps once: true while a row is available, false when done; throws on failure, also
    // when the rows read by this statement exceed the read bound.
    bool step();
    void reset();
    void finalize();

private:
    void checkReadBound();
    QString boundMessage(const QString &what) const;

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_table;
    qint64 m_stepInstructions = 0; // 0: MaxStepInstructions
    qint64 m_rows = 0;
    qint64 m_valueBytes = 0;
    qint64 m_fileBytes = -1; // asked once the first rows have been read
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

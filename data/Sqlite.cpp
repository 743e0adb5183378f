/*
 * Wraps the engine's statements and bounds the work and data a base can demand. A Statement is
 * prepared, bound, stepped and read, and throws on failure. Before preparing, each step and each
 * execute(), startCount() sets a fresh allowance of instructions, which the progress handler
 * installed by limitStepWork() uses up. step() also adds up rows and long values over all runs,
 * and checkReadBound() compares them with the size of the file. The column readers hold good only
 * while the statement stands on a row.
 */
#include "data/Sqlite.h"

#include "data/EngineError.h"
#include "data/Error.h"

#include <QStringDecoder>
#include <memory>
#include <utility>

QString trimmedMessage(const QString &message)
{
    // Blanks and full stops go in any mixture: "disk is full. " becomes "disk is full", and "..."
    // becomes empty.
    qsizetype end = message.size();
    while (end > 0 && (message.at(end - 1).isSpace() || message.at(end - 1) == u'.'))
        --end;
    return message.left(end);
}

QString engineMessage(sqlite3 *db)
{
    return trimmedMessage(QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory"));
}

void throwEngineError(sqlite3 *db)
{
    throw EngineError::of(db);
}

namespace {

// The engine calls the progress handler every ProgressInterval instructions; the count
// starts again with every step. One user-interface thread steps statements, so one count
// serves every connection.
constexpr int ProgressInterval = 1000;
thread_local qint64 progressCalls = 0;
thread_local qint64 progressCallsAllowed = MaxStepInstructions / ProgressInterval;
// Whether the last interruption was this bound's (and not, say, sqlite3_interrupt's).
thread_local bool stoppedByBound = false;

// Returning 1 makes the engine give up with SQLITE_INTERRUPT. The allowance is rounded down to
// whole calls: with 2,500 instructions two calls pass, and the third, at about 3,000, stops the
// step.
int stopLongStep(void *)
{
    if (++progressCalls <= progressCallsAllowed)
        return 0;
    stoppedByBound = true;
    return 1;
}

// Starts the count of a step (or of preparing, or of execute()) allowing `instructions`.
void startCount(qint64 instructions = MaxStepInstructions)
{
    progressCalls = 0;
    progressCallsAllowed = instructions / ProgressInterval;
    stoppedByBound = false;
}

qint64 pragmaValue(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        throwEngineError(db);
    }
    // The owner finalizes the statement on every way out, and on a failed step only after the
    // error has been read from the connection.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> statement(raw, &sqlite3_finalize);
    if (sqlite3_step(raw) != SQLITE_ROW)
        throwEngineError(db);
    return sqlite3_column_int64(raw, 0);
}

} // namespace

// The handler belongs to one connection: on one that has not been through here, the counts started
// by startCount() stop nothing.
void limitStepWork(sqlite3 *db)
{
    sqlite3_progress_handler(db, ProgressInterval, &stopLongStep, nullptr);
}

Statement::Statement(sqlite3 *db, const QByteArray &sql) : m_db(db)
{
    startCount(); // reading the schema runs instructions too
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &m_stmt, nullptr) != SQLITE_OK) {
        // The error is taken before finalizing, a further call on the connection that could
        // replace it. The cleanup is done by hand because no destructor runs for an object whose
        // constructor throws.
        const EngineError error = EngineError::of(db);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw error;
    }
    if (!m_stmt) // only blanks or comments
        throw Error(QStringLiteral("Command text was not set for the command object"));
}

// The source is left with a null statement, so its destructor frees nothing. The row and byte
// counts travel along, which keeps a statement that Query sets aside and takes up again under one
// running total.
Statement::Statement(Statement &&other) noexcept
    : m_db(other.m_db), m_stmt(std::exchange(other.m_stmt, nullptr)), m_table(std::move(other.m_table)),
      m_stepInstructions(other.m_stepInstructions), m_rows(other.m_rows), m_valueBytes(other.m_valueBytes),
      m_fileBytes(other.m_fileBytes)
{
}

Statement &Statement::operator=(Statement &&other) noexcept
{
    // Without this test, a move onto itself would finalize the very statement it is to keep.
    if (this != &other) {
        finalize();
        m_db = other.m_db;
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_table = std::move(other.m_table);
        m_stepInstructions = other.m_stepInstructions;
        m_rows = other.m_rows;
        m_valueBytes = other.m_valueBytes;
        m_fileBytes = other.m_fileBytes;
    }
    return *this;
}

Statement::~Statement()
{
    finalize();
}

void Statement::finalize()
{
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
}

static void checkBind(sqlite3 *db, int rc)
{
    if (rc != SQLITE_OK)
        throwEngineError(db);
}

void Statement::bindNull(int position) { checkBind(m_db, sqlite3_bind_null(m_stmt, position)); }

void Statement::bindInt64(int position, sqlite3_int64 value)
{
    checkBind(m_db, sqlite3_bind_int64(m_stmt, position, value));
}

void Statement::bindDouble(int position, double value)
{
    checkBind(m_db, sqlite3_bind_double(m_stmt, position, value));
}

void Statement::bindText(int position, const char *utf8, int bytes)
{
    // The engine binds a null pointer as NULL, so "" stands in to keep an empty text a text; bytes
    // must then be 0. SQLITE_TRANSIENT makes the engine copy the bytes, which the QString overload
    // needs, as its buffer dies on return.
    checkBind(m_db, sqlite3_bind_text(m_stmt, position, utf8 ? utf8 : "", bytes, SQLITE_TRANSIENT));
}

void Statement::bindBlob(int position, const void *data, int bytes)
{
    // An empty array may come with a null pointer, which would be bound as NULL; a zeroblob of
    // length 0 stays an empty blob.
    checkBind(m_db, bytes == 0 ? sqlite3_bind_zeroblob(m_stmt, position, 0)
                               : sqlite3_bind_blob(m_stmt, position, data, bytes, SQLITE_TRANSIENT));
}

void Statement::bindText(int position, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    bindText(position, utf8.constData(), int(utf8.size()));
}

void Statement::bindOptional(int position, std::optional<qint64> value)
{
    if (value)
        bindInt64(position, *value);
    else
        bindNull(position);
}

void Statement::bindBlob(int position, const QByteArray &bytes)
{
    bindBlob(position, bytes.constData(), int(bytes.size()));
}

bool Statement::isNull(int column) const
{
    // A negative column, as indexOfName() gives for a missing name, reads as null here and as
    // empty in text() and blob().
    return column < 0 || sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

QString Statement::text(int column) const
{
    if (column < 0)
        return {};
    // The text is fetched before its length, since this call may convert the value and the length
    // must be that of the converted UTF-8.
    const auto *utf8 = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return storedText(utf8, sqlite3_column_bytes(m_stmt, column));
}

std::optional<qint64> Statement::optionalInteger(int column) const
{
    if (isNull(column))
        return std::nullopt;
    // The engine converts what is no integer without complaint: 'abc' gives 0 and 2.9 gives 2,
    // where Query::fieldAsInteger() throws.
    return sqlite3_column_int64(m_stmt, column);
}

QByteArray Statement::blob(int column) const
{
    if (column < 0)
        return {};
    const auto *bytes = static_cast<const char *>(sqlite3_column_blob(m_stmt, column));
    return QByteArray(bytes, sqlite3_column_bytes(m_stmt, column));
}

bool Statement::step()
{
    startCount(m_stepInstructions > 0 ? m_stepInstructions : MaxStepInstructions);
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        ++m_rows;
        // Only what can be long counts: a number or a null takes a few bytes at most.
        for (int i = 0, count = sqlite3_data_count(m_stmt); i < count; ++i) {
            // The type is asked first because asking a number for its bytes would convert it to
            // text.
            const int type = sqlite3_column_type(m_stmt, i);
            if (type == SQLITE_TEXT || type == SQLITE_BLOB)
                m_valueBytes += sqlite3_column_bytes(m_stmt, i);
        }
        // The file's size is looked at only past these fixed allowances, so small results cost no
        // extra queries.
        if (m_rows > ReadBound::RowsAlwaysAllowed || m_valueBytes > ReadBound::BytesAlwaysAllowed)
            checkReadBound();
        return true;
    }
    if (rc == SQLITE_DONE)
        return false;
    // Only a statement with a table name gets this wording; otherwise the engine's own
    // interruption error is thrown below.
    if (rc == SQLITE_INTERRUPT && stoppedByBound && !m_table.isEmpty()) {
        const QString message = boundMessage(QStringLiteral("reading one row took more than %1 instructions of the engine, "
                                                            "as only a view that never ends does")
                                                 .arg(m_stepInstructions > 0 ? m_stepInstructions : MaxStepInstructions));
        sqlite3_reset(m_stmt);
        throw Error(message);
    }
    // Taken before the reset, which is a further call on the connection. The reset ends the read,
    // so that a failed statement does not go on holding its lock.
    const EngineError error = EngineError::of(m_db);
    sqlite3_reset(m_stmt);
    throw error;
}

// Allows a fixed amount plus a share that grows with the file, for rows and for bytes separately.
// A negative m_fileBytes means the size has not been asked yet; afterwards the remembered size
// serves until a total passes it.
void Statement::checkReadBound()
{
    const auto beyond = [this] {
        return m_rows > ReadBound::RowsAlwaysAllowed + m_fileBytes / ReadBound::MinRowBytes
            || m_valueBytes > ReadBound::BytesAlwaysAllowed + m_fileBytes * ReadBound::TextBytesPerStoredByte;
    };
    if (m_fileBytes >= 0 && !beyond())
        return;
    // Asked afresh before failing: the file may have grown meanwhile (rows written between
    // the runs of a lookup).
    startCount();
    m_fileBytes = ReadBound::databaseBytes(m_db);
    if (!beyond())
        return;
    const QString excess = m_rows > ReadBound::RowsAlwaysAllowed + m_fileBytes / ReadBound::MinRowBytes
        ? QStringLiteral("%1 rows").arg(m_rows)
        : QStringLiteral("%1 bytes of values").arg(m_valueBytes);
    const QString message = boundMessage(QStringLiteral("%1 read from a file of %2 bytes, more than it can hold: "
                                                        "a view that makes them up")
                                             .arg(excess).arg(m_fileBytes));
    sqlite3_reset(m_stmt);
    throw Error(message);
}

QString Statement::boundMessage(const QString &what) const
{
    return m_table.isEmpty() ? what : messageAt(m_table, what);
}

// Bindings are cleared too, which sqlite3_reset() alone does not do: a parameter not bound again
// is NULL in the next run. m_rows and m_valueBytes stay, so repeated runs add up.
void Statement::reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

namespace ReadBound {

// For example, 250 pages of 4,096 bytes give 1,024,000.
qint64 databaseBytes(sqlite3 *db)
{
    // The engine takes the count from the file (and the log), never more than it holds.
    return pragmaValue(db, "PRAGMA main.page_count") * pragmaValue(db, "PRAGMA main.page_size");
}

} // namespace ReadBound

// Runs a whole script under one instruction count. It stops at the first statement that fails and
// undoes nothing itself, so a caller that needs all or nothing opens a transaction in the script,
// as Schema::createDatabase() does.
void execute(sqlite3 *db, const QByteArray &sql)
{
    char *error = nullptr;
    startCount();
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = trimmedMessage(QString::fromUtf8(error ? error : sqlite3_errmsg(db)));
        sqlite3_free(error);
        const char *file = sqlite3_db_filename(db, "main");
        throw EngineError(message, sqlite3_extended_errcode(db), sqlite3_system_errno(db),
                          file ? QString::fromUtf8(file) : QString());
    }
}

QByteArray quotedIdentifier(const QString &name)
{
    // Names cannot be bound as parameters, so they are quoted into the SQL: a"b becomes "a""b".
    QByteArray quoted = name.toUtf8();
    quoted.replace('"', "\"\"");
    return '"' + quoted + '"';
}

QString storedText(const char *utf8, qsizetype bytes)
{
    // ConvertInitialBom keeps a leading byte order mark as a character, which plain UTF-8 decoding
    // would drop: EF BB BF 41 gives U+FEFF and "A". Stateless turns a sequence cut off at the end
    // into a replacement character instead of holding it back for more input. The explicit length
    // keeps zero bytes inside the text.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(utf8, bytes));
}

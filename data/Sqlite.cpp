#include "data/Sqlite.h"

#include "data/Error.h"

#include <QStringDecoder>

QString trimmedMessage(const QString &message)
{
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
    throw Error(engineMessage(db));
}

namespace {

// The engine calls the progress handler every ProgressInterval instructions; the count
// starts again with every step. One user-interface thread steps statements, so one count
// serves every connection.
constexpr int ProgressInterval = 1000;
thread_local int progressCalls = 0;

int stopLongStep(void *)
{
    return ++progressCalls > MaxStepInstructions / ProgressInterval ? 1 : 0;
}

} // namespace

void limitStepWork(sqlite3 *db)
{
    sqlite3_progress_handler(db, ProgressInterval, &stopLongStep, nullptr);
}

Statement::Statement(sqlite3 *db, const QByteArray &sql) : m_db(db)
{
    progressCalls = 0; // reading the schema runs instructions too
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &m_stmt, nullptr) != SQLITE_OK) {
        const QString message = engineMessage(db);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw Error(message);
    }
    if (!m_stmt) // only blanks or comments
        throw Error(QStringLiteral("Command text was not set for the command object"));
}

Statement::Statement(Statement &&other) noexcept : m_db(other.m_db), m_stmt(other.m_stmt)
{
    other.m_stmt = nullptr;
}

Statement &Statement::operator=(Statement &&other) noexcept
{
    if (this != &other) {
        finalize();
        m_db = other.m_db;
        m_stmt = other.m_stmt;
        other.m_stmt = nullptr;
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
    checkBind(m_db, sqlite3_bind_text(m_stmt, position, utf8 ? utf8 : "", bytes, SQLITE_TRANSIENT));
}

void Statement::bindBlob(int position, const void *data, int bytes)
{
    checkBind(m_db, bytes == 0 ? sqlite3_bind_zeroblob(m_stmt, position, 0)
                               : sqlite3_bind_blob(m_stmt, position, data, bytes, SQLITE_TRANSIENT));
}

bool Statement::step()
{
    progressCalls = 0;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const QString message = engineMessage(m_db);
    sqlite3_reset(m_stmt);
    throw Error(message);
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

void execute(sqlite3 *db, const QByteArray &sql)
{
    char *error = nullptr;
    progressCalls = 0;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = trimmedMessage(QString::fromUtf8(error ? error : sqlite3_errmsg(db)));
        sqlite3_free(error);
        throw Error(message);
    }
}

QByteArray quotedIdentifier(const QString &name)
{
    QByteArray quoted = name.toUtf8();
    quoted.replace('"', "\"\"");
    return '"' + quoted + '"';
}

QString storedText(const char *utf8, qsizetype bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(utf8, bytes));
}

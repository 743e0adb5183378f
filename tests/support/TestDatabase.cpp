#include "TestDatabase.h"

#include "data/Connection.h"
#include "data/Schema.h"
#include "data/Sqlite.h"

namespace {

// Many tests hold a lock that never ends, and each base they open would wait the program's
// full bound for it: they wait ZORVENGA_LOCK_WAIT_MS (set for every test, and read by the
// content tool they run too) instead. A test of the bound itself sets it back.
const bool lockWaitShortened = [] {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("ZORVENGA_LOCK_WAIT_MS", &ok);
    if (ok && ms >= 0)
        Connection::setLockWaitMs(ms);
    return ok;
}();

} // namespace

static SqliteHandle openDirect(const QString &path)
{
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    SqliteHandle db(raw);
    sqlite3_busy_timeout(raw, 2000);
    return db;
}

FileLock::FileLock(const QString &path)
{
    sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    execute(m_db, "BEGIN EXCLUSIVE");
}

FileLock::~FileLock()
{
    sqlite3_close_v2(m_db);
}

void FileLock::release()
{
    execute(m_db, "ROLLBACK");
}

TestDatabase::TestDatabase(const QStringList &statements)
{
    Schema::createDatabase(path(), Schema::Content::Empty);
    for (const QString &sql : statements)
        exec(sql);
}

void TestDatabase::exec(const QString &sql) const
{
    SqliteHandle db = openDirect(path());
    execute(db.get(), sql.toUtf8());
}

QString TestDatabase::scalar(const QString &sql) const
{
    SqliteHandle db = openDirect(path());
    Statement statement(db.get(), sql.toUtf8());
    if (!statement.step())
        return {};
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement.get(), 0));
    return text ? QString::fromUtf8(text) : QString();
}

QString TestDatabase::column(const QString &sql) const
{
    SqliteHandle db = openDirect(path());
    Statement statement(db.get(), sql.toUtf8());
    QStringList values;
    while (statement.step())
        values.append(statement.isNull(0) ? QStringLiteral("NULL") : statement.text(0));
    return values.join(u',');
}

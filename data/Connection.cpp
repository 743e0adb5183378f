#include "data/Connection.h"

#include "data/AccessFormat.h"
#include "data/Error.h"
#include "data/Hardening.h"

#include <QFileInfo>

namespace {
int lockWait = Connection::BusyTimeoutMs;
}

void Connection::setLockWaitMs(int ms)
{
    lockWait = ms;
}

int Connection::lockWaitMs()
{
    return lockWait;
}

Connection::Connection(QString path, QObject *parent) : QObject(parent), m_path(std::move(path))
{
    setObjectName(QStringLiteral("ADOConnection1"));
}

void Connection::open()
{
    if (m_db)
        return;

    // SQLite would accept a directory lazily and fail later with a vaguer message.
    if (QFileInfo(m_path).isDir())
        throw Error(QStringLiteral("unable to open database file"));

    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(QFileInfo(m_path).filePath().toUtf8().constData(), &raw,
                                   SQLITE_OPEN_READWRITE, nullptr);
    SqliteHandle db(raw);
    if (rc != SQLITE_OK)
        throw Error(raw ? engineMessage(raw) : QStringLiteral("out of memory"));

    sqlite3_busy_timeout(db.get(), lockWait);
    Hardening::harden(db.get());
    limitStepWork(db.get());
    // SQLite reads the file only when first asked: read the schema now, so that a file
    // that is no database fails here and not in the middle of a game.
    try {
        Statement check(db.get(), "SELECT count(*) FROM sqlite_master");
        check.step();
    } catch (const Error &) {
        // A base still in the Access format gets a message that says how to convert it.
        if (const AccessFormat format = accessFormatOfFile(m_path); format != AccessFormat::None)
            throw Error(accessBaseMessage(m_path, format));
        throw;
    }

    m_db = std::move(db);
    emit opened();
}

void Connection::close()
{
    m_db.reset();
}

sqlite3 *Connection::handle()
{
    open();
    return m_db.get();
}

bool Connection::isChangeable()
{
    return sqlite3_db_readonly(handle(), "main") == 0;
}

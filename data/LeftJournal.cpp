#include "data/LeftJournal.h"

#include "data/Connection.h"
#include "data/Sqlite.h"

#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QFileInfo>

namespace LeftJournal {

namespace {

bool journalLeft(const QString &base)
{
    // An empty journal holds nothing to play back (the engine makes one so while it begins).
    const QFileInfo journal(pathOf(base));
    return journal.exists() && journal.size() > 0;
}

} // namespace

QString pathOf(const QString &base)
{
    return base + QStringLiteral("-journal");
}

bool settle(const QString &base)
{
    if (!journalLeft(base))
        return true;
    // The first read of the base plays back a hot journal and removes it.
    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(base).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    const SqliteHandle db(raw);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db.get(), Connection::BusyTimeoutMs);
        sqlite3_exec(db.get(), "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    return !journalLeft(base);
}

QString mustStayMessage(const QString &base)
{
    return QCoreApplication::translate("zorvenga",
                                       "the journal %1 beside the base holds what it needs to be whole again: keep "
                                       "it with the base (never copy or move the base without it) until the base "
                                       "is next opened, which restores it")
        .arg(QDir::toNativeSeparators(pathOf(base)));
}

} // namespace LeftJournal

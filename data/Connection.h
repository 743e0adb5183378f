#pragma once

#include "data/Sqlite.h"

#include <QObject>
#include <QString>

// The program's one connection to its database file. It opens an existing file read-write
// (read-only when the file is write-protected) and never creates one. A failed open leaves
// it closed; every later use tries again.
class Connection : public QObject
{
    Q_OBJECT

public:
    // How long a statement waits for another program's lock before it fails: well beyond the
    // one short transaction in which an import writes what it has read (some 1.3 seconds for
    // 400,000 questions; see StagedWrite), so that New game during an import shows the board.
    static constexpr int BusyTimeoutMs = 10000;
    // The wait of every connection opened from now on, in place of BusyTimeoutMs (the tests
    // shorten it: they hold locks that never end).
    static void setLockWaitMs(int ms);
    static int lockWaitMs();

    explicit Connection(QString path, QObject *parent = nullptr);

    const QString &path() const { return m_path; }
    bool isOpen() const { return m_db != nullptr; }

    // Opens the file unless already open; throws Error with the engine's message.
    void open();
    void close();

    // The open handle, opening first when needed.
    sqlite3 *handle();

    // False for a write-protected file or a database the engine will not change.
    bool isChangeable();

signals:
    void opened();

private:
    QString m_path;
    SqliteHandle m_db;
};

#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// What a test of any layer needs of the data layer: a base made for it, and a lock held on a
// base as another program would hold it (links zorvenga_data alone).

// A database file made for one test in its own temporary folder.
class TestDatabase
{
public:
    // Makes base.mdb with the program's schema, then runs the given statements on it.
    explicit TestDatabase(const QStringList &statements = {});

    QString path() const { return m_dir.filePath(QStringLiteral("base.mdb")); }
    QString folder() const { return m_dir.path(); }

    // Runs statements on the file through a connection of its own (another program's view).
    void exec(const QString &sql) const;
    // The first column of the first row, as text ("" for no row or NULL).
    QString scalar(const QString &sql) const;
    // The first column of every row, as texts joined by commas ("NULL" for NULL).
    QString column(const QString &sql) const;

private:
    QTemporaryDir m_dir;
};

// Holds an exclusive lock on a database file, as another program in the middle of writing
// it would, until released or destroyed.
class FileLock
{
public:
    explicit FileLock(const QString &path);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    void release();

private:
    struct sqlite3 *m_db = nullptr;
};

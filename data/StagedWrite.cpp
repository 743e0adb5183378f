#include "data/StagedWrite.h"

#include "data/Error.h"
#include "data/Hardening.h"
#include "data/Sqlite.h"
#include "data/SqliteTransaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace StagedWrite {

namespace {

// The copy's own table of the rows the write touched, by table and rowid. A base that has a
// table of this name is written directly.
constexpr char TouchedTable[] = "zorvenga_staged_rows";

qint64 integerOf(sqlite3 *db, const QByteArray &sql)
{
    Statement statement(db, sql);
    return statement.step() ? sqlite3_column_int64(statement.get(), 0) : 0;
}

QByteArray textColumn(const Statement &statement, int column)
{
    return QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(statement.get(), column)),
                      sqlite3_column_bytes(statement.get(), column));
}

// An SQL string literal of text.
QByteArray quotedText(const QByteArray &text)
{
    QByteArray quoted = text;
    quoted.replace('\'', "''");
    return '\'' + quoted + '\'';
}

// The base's own tables (those of the engine left out).
QList<QByteArray> tablesOf(sqlite3 *db)
{
    QList<QByteArray> tables;
    Statement names(db, "SELECT name FROM main.sqlite_master WHERE type = 'table' "
                        "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
    while (names.step())
        tables.append(textColumn(names, 0));
    return tables;
}

// A table of the base and the highest rowid it held when the copy was made: a row above it
// is new, and the copy needs no note of it (an import adds most of its rows so). A table
// that was empty is copied back whole, and needs no notes at all.
struct Table
{
    QByteArray name;
    qint64 lastRowid = 0;
    bool wasEmpty = false;
};

// The counter that tells whether another connection has committed to the base since it was
// last read; asked inside a transaction, so that what it says holds for that transaction.
qint64 dataVersion(sqlite3 *db)
{
    return integerOf(db, "PRAGMA main.data_version");
}

// The step bound counts the instructions of one statement of the base; copying what the
// write touched is one statement over all of it, on the program's own copy.
class StepBoundLifted
{
public:
    explicit StepBoundLifted(sqlite3 *db) : m_db(db) { sqlite3_progress_handler(db, 0, nullptr, nullptr); }
    ~StepBoundLifted() { limitStepWork(m_db); }
    StepBoundLifted(const StepBoundLifted &) = delete;
    StepBoundLifted &operator=(const StepBoundLifted &) = delete;

private:
    sqlite3 *m_db;
};

// A private copy of the base in a folder of its own in the temporary folder, removed with it;
// its triggers note every row the write inserts, changes or deletes.
class Copy
{
public:
    Copy()
    {
        if (!m_folder.isValid())
            throw Error(QCoreApplication::translate("zorvenga", "cannot make a folder for the import's copy in %1: %2")
                            .arg(QDir::tempPath(), m_folder.errorString()));
        sqlite3 *raw = nullptr;
        const int rc = sqlite3_open_v2(QFile::encodeName(path()).constData(), &raw,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        m_db.reset(raw);
        if (rc != SQLITE_OK)
            throwEngineError(raw);
        Hardening::harden(raw);
        limitStepWork(raw);
        // Nobody else opens the copy while the write runs, and a copy cut short by a crash is
        // thrown away: no lock to share, nothing to sync. An import appends its rows, which
        // needs few pages held: half a megabyte of them, not the engine's two, is as quick
        // (within 2% on 400,000 rows) and keeps the import's memory flat.
        execute(raw, "PRAGMA locking_mode = EXCLUSIVE; PRAGMA synchronous = OFF; PRAGMA cache_size = -512");
    }

    sqlite3 *handle() const { return m_db.get(); }
    QString path() const { return m_folder.filePath(QStringLiteral("copy.mdb")); }
    // Lets the base's connection read the copy.
    void close() { m_db.reset(); }

    // Makes the table of touched rows and the triggers that fill it (of the rows inserted,
    // those at or below the table's last rowid), and returns the tables with their last rowid.
    QList<Table> noteTouchedRows(const QList<QByteArray> &names)
    {
        QList<Table> tables;
        QByteArray sql;
        for (const QByteArray &table : names) {
            const QByteArray name = quotedIdentifier(QString::fromUtf8(table));
            Statement highest(m_db.get(), "SELECT max(rowid) FROM main." + name);
            highest.step();
            if (sqlite3_column_type(highest.get(), 0) == SQLITE_NULL) {
                // A trigger runs for every row written: an import into an empty table would
                // pay one for each of its rows.
                tables.append({table, 0, true});
                continue;
            }
            const qint64 last = sqlite3_column_int64(highest.get(), 0);
            tables.append({table, last});
            const QByteArray note = QByteArray("INSERT OR IGNORE INTO ") + TouchedTable + " VALUES (" + quotedText(table);
            const QByteArray prefix = "CREATE TRIGGER zorvenga_staged_" + QByteArray::number(tables.size());
            sql += prefix + "i AFTER INSERT ON " + name + " WHEN new.rowid <= " + QByteArray::number(last) + " BEGIN "
                + note + ", new.rowid); END;";
            sql += prefix + "u AFTER UPDATE ON " + name + " BEGIN " + note + ", old.rowid); " + note
                + ", new.rowid); END;";
            sql += prefix + "d AFTER DELETE ON " + name + " BEGIN " + note + ", old.rowid); END;";
        }
        // Rows are noted only of the tables that held some.
        if (!sql.isEmpty())
            execute(m_db.get(), QByteArray("CREATE TABLE ") + TouchedTable
                                    + " (name TEXT, id INTEGER, PRIMARY KEY (name, id)) WITHOUT ROWID;" + sql);
        return tables;
    }

private:
    QTemporaryDir m_folder{QDir::tempPath() + QStringLiteral("/zorvenga-import-XXXXXX")};
    SqliteHandle m_db; // closed before the folder goes
};

// The file change counter in the base's header, which every transaction that writes a base
// with a rollback journal changes; none when it cannot be read. Read through the engine's own
// handle of the file, which holds its locks, and without a statement (it is asked while a
// backup holds the connection).
std::optional<quint32> headerChangeCounter(sqlite3 *db)
{
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return std::nullopt;
    unsigned char bytes[4];
    if (file->pMethods->xRead(file, bytes, 4, 24) != SQLITE_OK)
        return std::nullopt;
    return quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 | quint32(bytes[3]);
}

// The change counter of a base with a rollback journal; none for one with a write-ahead log,
// whose writers leave it as it is.
std::optional<quint32> changeCounter(sqlite3 *db)
{
    Statement mode(db, "PRAGMA main.journal_mode");
    if (!mode.step() || mode.text(0).compare(u"wal", Qt::CaseInsensitive) == 0)
        return std::nullopt;
    mode.reset();
    return headerChangeCounter(db);
}

// What the base was when the copy was made, to tell whether another program wrote it since.
struct Snapshot
{
    qint64 version = 0;
    std::optional<quint32> counter;
};

// Copies the base into copy within one read transaction of the base, and returns what the
// base was then.
Snapshot takeCopy(sqlite3 *base, sqlite3 *copy)
{
    SqliteTransaction read(base, SqliteTransaction::Kind::Read);
    integerOf(base, "SELECT count(*) FROM main.sqlite_master"); // the read lock, waiting for a writer
    const Snapshot snapshot{dataVersion(base), changeCounter(base)};
    sqlite3_backup *backup = sqlite3_backup_init(copy, "main", base, "main");
    if (!backup)
        throwEngineError(copy);
    const int stepped = sqlite3_backup_step(backup, -1);
    // Finishing tells the copy's connection what went wrong, where the error is read.
    if (sqlite3_backup_finish(backup) != SQLITE_OK || stepped != SQLITE_DONE)
        throwEngineError(copy);
    read.commit();
    return snapshot;
}

// Puts the whole copy in the place of the base, page by page, in one transaction of the base:
// for a base that held no rows, whose whole content the copy now is. False, with the base
// untouched, when another program has written the base since the copy was made.
bool copyBack(sqlite3 *base, sqlite3 *copy, quint32 counter)
{
    sqlite3_backup *backup = sqlite3_backup_init(base, "main", copy, "main");
    if (!backup)
        throwEngineError(base);
    // A step of no pages takes the base's write lock (waiting as the connection does) and
    // keeps it for the next.
    int stepped = sqlite3_backup_step(backup, 0);
    if (stepped == SQLITE_OK && headerChangeCounter(base) != counter) {
        sqlite3_backup_finish(backup);
        return false;
    }
    if (stepped == SQLITE_OK)
        stepped = sqlite3_backup_step(backup, -1);
    // Finishing rolls back what did not complete, and tells the base's connection why.
    if (sqlite3_backup_finish(backup) != SQLITE_OK || stepped != SQLITE_DONE)
        throwEngineError(base);
    return true;
}

// The copy attached to the base's connection as "staged" while this lives.
class Attached
{
public:
    Attached(sqlite3 *base, const QString &path) : m_base(base)
    {
        sqlite3_limit(base, SQLITE_LIMIT_ATTACHED, 1);
        Statement attach(base, "ATTACH DATABASE ? AS staged");
        const QByteArray name = QFile::encodeName(path);
        attach.bindText(1, name.constData(), int(name.size()));
        try {
            attach.step();
        } catch (...) {
            sqlite3_limit(base, SQLITE_LIMIT_ATTACHED, 0);
            throw;
        }
    }
    ~Attached()
    {
        sqlite3_exec(m_base, "DETACH DATABASE staged", nullptr, nullptr, nullptr);
        sqlite3_limit(m_base, SQLITE_LIMIT_ATTACHED, 0);
    }
    Attached(const Attached &) = delete;
    Attached &operator=(const Attached &) = delete;

private:
    sqlite3 *m_base;
};

// Writes the rows the copy's write touched into the base in one transaction: each as the
// copy holds it now, or gone where the copy lost it, and every row above a table's last
// rowid; and the engine's numbering (with the theme keys the base remembers giving), which
// sqlite_sequence keeps. False, with the base untouched, when another program has committed
// to the base since version was read.
bool applyChanges(sqlite3 *base, qint64 version, const QString &copyPath, const QList<Table> &tables)
{
    const Attached attached(base, copyPath);
    // The copy is only read: the base's write lock comes with the first statement, which
    // writes it (waiting for another writer as long as the connection does), and the version
    // is asked once the lock is held, before anything else is written.
    SqliteTransaction write(base, SqliteTransaction::Kind::DeferredWrite);
    const StepBoundLifted unbounded(base);
    // A write that changes nothing takes the write lock, so that the version is asked before
    // anything is written (a row another program added meanwhile would otherwise meet a row
    // of the copy with its key).
    if (!tables.isEmpty())
        execute(base, "DELETE FROM main." + quotedIdentifier(QString::fromUtf8(tables.first().name)) + " WHERE 0");
    if (dataVersion(base) != version)
        return false;
    const QByteArray touched = QByteArray("rowid IN (SELECT id FROM staged.") + TouchedTable + " WHERE name = ?1)";
    for (const Table &table : tables) {
        const QByteArray name = quotedIdentifier(QString::fromUtf8(table.name));
        if (table.wasEmpty) {
            // The engine copies a whole table into an empty one with the same columns and
            // indexes record by record, without decoding them: the quickest copy there is.
            execute(base, "INSERT INTO main." + name + " SELECT * FROM staged." + name);
            continue;
        }
        const QByteArray last = QByteArray::number(table.lastRowid);
        for (const QByteArray &sql :
             {"DELETE FROM main." + name + " WHERE " + touched,
              "INSERT INTO main." + name + " SELECT * FROM staged." + name + " WHERE rowid <= " + last + " AND " + touched,
              "INSERT INTO main." + name + " SELECT * FROM staged." + name + " WHERE rowid > " + last + " ORDER BY rowid"}) {
            Statement statement(base, sql);
            if (sql.contains("?1"))
                statement.bindText(1, table.name.constData(), int(table.name.size()));
            statement.step();
        }
    }
    if (integerOf(base, "SELECT count(*) FROM main.sqlite_master WHERE name = 'sqlite_sequence'") > 0)
        execute(base, "DELETE FROM main.sqlite_sequence; "
                      "INSERT INTO main.sqlite_sequence SELECT * FROM staged.sqlite_sequence");
    write.commit();
    return true;
}

} // namespace

bool canStage(sqlite3 *db)
{
    if (integerOf(db, "SELECT count(*) FROM main.sqlite_master WHERE type = 'trigger' "
                      "OR (type = 'table' AND sql LIKE 'CREATE VIRTUAL%') OR name = '"
                      + QByteArray(TouchedTable) + "'") > 0)
        return false;
    for (const QByteArray &table : tablesOf(db)) {
        // One key column declared INTEGER is the rowid itself, the same in the copy and the
        // base; every column is stored (none generated).
        Statement columns(db, "SELECT count(*) FILTER (WHERE pk > 0), "
                              "count(*) FILTER (WHERE pk > 0 AND upper(type) = 'INTEGER'), "
                              "count(*) FILTER (WHERE hidden <> 0) FROM pragma_table_xinfo(?)");
        columns.bindText(1, table.constData(), int(table.size()));
        if (!columns.step() || sqlite3_column_int64(columns.get(), 0) != 1
            || sqlite3_column_int64(columns.get(), 1) != 1 || sqlite3_column_int64(columns.get(), 2) != 0)
            return false;
        // A WITHOUT ROWID table (or a key declared DESC) has an index of its own for the key.
        Statement keyIndexes(db, "SELECT count(*) FROM pragma_index_list(?) WHERE origin = 'pk'");
        keyIndexes.bindText(1, table.constData(), int(table.size()));
        if (!keyIndexes.step() || sqlite3_column_int64(keyIndexes.get(), 0) > 0)
            return false;
    }
    return true;
}

void run(Connection &base, const Work &work)
{
    sqlite3 *db = base.handle();
    if (!canStage(db)) {
        work(db);
        return;
    }
    const QList<QByteArray> names = tablesOf(db);
    for (int attempt = 0; attempt < MaxRuns; ++attempt) {
        Copy copy;
        const Snapshot snapshot = takeCopy(db, copy.handle());
        const QList<Table> tables = copy.noteTouchedRows(names);
        work(copy.handle());
        if (!sqlite3_get_autocommit(copy.handle()))
            throw Error(QCoreApplication::translate("zorvenga", "the write left its transaction open"));
        // Into a base without rows (a new one, mostly) the copy goes back page by page, as it
        // was made: quicker than row by row, and it holds the base's lock as short a time.
        if (snapshot.counter && std::all_of(tables.cbegin(), tables.cend(), [](const Table &table) { return table.wasEmpty; })) {
            if (copyBack(db, copy.handle(), *snapshot.counter))
                return;
            continue;
        }
        copy.close();
        if (applyChanges(db, snapshot.version, copy.path(), tables))
            return;
    }
    throw Error(QCoreApplication::translate("zorvenga", "other programs kept writing the base while the import was "
                                                        "read; nothing was written: try again"));
}

} // namespace StagedWrite

#pragma once

#include "data/Error.h"

#include <QString>

// A failure of the engine on one base: its own message (what the game's and the editor's
// boxes show, as the engine words it) together with what it means for the person using the
// base. The rule that tells a full disk, a read-only folder, a base in use and a failing disk
// apart lives here and nowhere else: the tool and the content library say explanation(),
// whoever waits for another program's lock says inUseMessage().
class EngineError : public Error
{
public:
    enum class Cause {
        Other,          // the engine's message says it (a constraint, a damaged file, ...)
        DiskFull,       // no room on the disk, or the user's quota there is used up
        ReadOnlyFolder, // the base can be written, its folder cannot: the journal has no place
        FolderNotWritable, // a new base cannot be made in its folder
        ReadOnlyBase,   // the file, or the file system, is write-protected
        InUse,          // another program holds the base's lock
        DiskError,      // the disk failed to read or write (an input/output error)
        OutOfMemory,
    };

    // extendedCode is sqlite3_extended_errcode's, systemError sqlite3_system_errno's (0 when
    // none); basePath the file the engine was writing (empty when not known).
    EngineError(QString engineMessage, int extendedCode, int systemError, QString basePath);

    // The error the engine holds now for db: its message, codes and the main file's path.
    static EngineError of(struct sqlite3 *db);
    static Cause causeOf(int extendedCode, int systemError);

    Cause cause() const { return m_cause; }
    int code() const { return m_code; }
    const QString &basePath() const { return m_basePath; }
    // The failure in words a person can act on, naming the folder where that helps; the
    // engine's own message for Cause::Other.
    QString explanation() const;

    // What was being read when the base failed ("questions.csv, line 793"): said beside the
    // base's failure, never as if the source were at fault.
    const QString &place() const { return m_place; }
    void setPlace(const QString &place) { m_place = place; }

    // "the base is in use by another program": the one text for a lock that outlasts its wait.
    static QString inUseMessage();

    // For a writer that met error and would go on (to write row by row, to name what failed):
    // returns when it may, inside its transaction; throws when it must stop, that is when the
    // base failed (its disk, its folder, its lock, memory), the error then naming place as what
    // was being read, or when the engine ended the transaction, after which every statement
    // would be committed on its own.
    static void stopUnlessStanding(struct sqlite3 *db, const Error &error, const QString &place);

private:
    Cause m_cause;
    int m_code;
    QString m_basePath;
    QString m_place;
};

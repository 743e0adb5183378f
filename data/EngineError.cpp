/*
 * Turns the engine's error codes and the system's errno into a cause, and the cause into words for
 * the user. of() reads them from the connection, so it must run before another call there replaces
 * them. The constructor classifies them through causeOf() and then looks at the folder itself.
 * explanation() words the stored cause, and stopUnlessStanding() uses it to decide whether a
 * writer may go on.
 */
#include "data/EngineError.h"

#include "data/Sqlite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <sqlite3.h>

EngineError::EngineError(QString engineMessage, int extendedCode, int systemError, QString basePath)
    : Error(std::move(engineMessage)), m_cause(causeOf(extendedCode, systemError)), m_code(extendedCode),
      m_basePath(std::move(basePath))
{
    // A base that could not be made because its folder may not be written (the engine's own
    // error is that of its last try, read-only, which says the file is missing).
    if ((extendedCode & 0xff) == SQLITE_CANTOPEN && !m_basePath.isEmpty() && !QFileInfo::exists(m_basePath)) {
        // AT_EACCESS checks the rights of the effective user, under which files are opened. The
        // check also fails on a read-only file system, so for a base not yet made this cause
        // replaces the ReadOnlyBase that EROFS gave.
        const QByteArray folder = QFile::encodeName(QFileInfo(m_basePath).absolutePath());
        if (QFileInfo(QFile::decodeName(folder)).isDir() && ::faccessat(AT_FDCWD, folder.constData(), W_OK, AT_EACCESS) != 0)
            m_cause = Cause::FolderNotWritable;
    }
}

EngineError EngineError::of(sqlite3 *db)
{
    // A null handle means there was no memory even for the connection, so there is nothing to ask
    // for a message.
    if (!db)
        return EngineError(QStringLiteral("out of memory"), SQLITE_NOMEM, 0, QString());
    const char *file = sqlite3_db_filename(db, "main");
    return EngineError(engineMessage(db), sqlite3_extended_errcode(db), sqlite3_system_errno(db),
                       file ? QString::fromUtf8(file) : QString());
}

EngineError::Cause EngineError::causeOf(int extendedCode, int systemError)
{
    // Where the engine failed at a call of the system, the system's error says more than the
    // engine's code: a quota is reported as an I/O error, a read-only file system as a failed
    // open. (Only then: the system's error stays from the last failed call, however old.)
    const int primary = extendedCode & 0xff;
    // A write refused with EDQUOT arrives as SQLITE_IOERR and becomes DiskFull here. A constraint
    // failure skips this block, so an ENOSPC left from earlier cannot relabel it.
    if (primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN) {
        if (systemError == ENOSPC || systemError == EDQUOT)
            return Cause::DiskFull;
        if (systemError == EROFS)
            return Cause::ReadOnlyBase;
    }
    // The low byte cannot tell these apart: SQLITE_READONLY_DIRECTORY is 8 + 6 * 256 = 1544, whose
    // low byte is plain SQLITE_READONLY, 8. Read-only codes not listed here have no case in the
    // second switch either and end as Other.
    switch (extendedCode) {
    case SQLITE_READONLY_DIRECTORY:
        return Cause::ReadOnlyFolder;
    case SQLITE_READONLY:
    case SQLITE_READONLY_CANTINIT:
    case SQLITE_READONLY_CANTLOCK:
        return Cause::ReadOnlyBase;
    default:
        break;
    }
    switch (primary) {
    case SQLITE_FULL:
        return Cause::DiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Cause::InUse;
    case SQLITE_IOERR:
        return (extendedCode == SQLITE_IOERR_NOMEM) ? Cause::OutOfMemory : Cause::DiskError;
    case SQLITE_NOMEM:
        return Cause::OutOfMemory;
    default:
        return Cause::Other;
    }
}

QString EngineError::explanation() const
{
    const QString folder = m_basePath.isEmpty()
        ? QString()
        : QDir::toNativeSeparators(QFileInfo(m_basePath).absolutePath());
    switch (m_cause) {
    case Cause::DiskFull:
        return QCoreApplication::translate("zorvenga",
                                           "the disk is full, or your quota on it is used up: there is no room "
                                           "in %1 for the changes")
            .arg(folder);
    case Cause::ReadOnlyFolder:
        return QCoreApplication::translate("zorvenga",
                                           "the folder %1 is read-only: the base can be written only where its "
                                           "journal can be made beside it, so its folder must be writable too")
            .arg(folder);
    case Cause::FolderNotWritable:
        return QCoreApplication::translate("zorvenga", "the folder %1 is read-only: no base can be made there")
            .arg(folder);
    case Cause::ReadOnlyBase:
        return QCoreApplication::translate("zorvenga", "the base is read-only (write-protected)");
    case Cause::InUse:
        return inUseMessage();
    case Cause::DiskError:
        // One arg() call fills both places in a single pass, so a "%2" inside the folder's name is
        // not taken for the message's place.
        return QCoreApplication::translate("zorvenga", "the disk could not be read or written in %1 (%2)")
            .arg(folder, message());
    case Cause::OutOfMemory:
        return QCoreApplication::translate("zorvenga", "out of memory");
    case Cause::Other:
        break;
    }
    return message();
}

QString EngineError::inUseMessage()
{
    return QCoreApplication::translate("zorvenga",
                                       "the base is in use by another program, which is writing it: try again "
                                       "when it has finished");
}

void EngineError::stopUnlessStanding(sqlite3 *db, const Error &error, const QString &place)
{
    const auto *engine = dynamic_cast<const EngineError *>(&error);
    const bool baseFailed = engine && engine->cause() != Cause::Other;
    // A constraint failure inside a transaction returns here; a lock or a full disk does not.
    // Autocommit is on again once the engine has rolled the transaction back, which it does by
    // itself on some errors.
    if (!baseFailed && !sqlite3_get_autocommit(db))
        return;
    if (!engine)
        throw error;
    EngineError failed = *engine;
    failed.setPlace(place);
    throw failed;
}

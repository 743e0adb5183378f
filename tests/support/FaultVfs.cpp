/*
 * Sits between SQLite and the default VFS as a forwarding layer: vfsOpen gives each file a File
 * that pairs the engine's handle with the real one, and the file functions pass calls on to that
 * real handle. Writes, truncations, syncs and deletions first ask writePoint, and locks check the
 * state themselves, so a planned failure is returned before the real file is touched. One State
 * serves every file and connection in the process, so a count runs across the base and its journal
 * together. install() has to come before the connections under test are opened, and arm() before
 * the operations to be counted.
 */
#include "FaultVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <new>

namespace FaultVfs {

namespace {

// The plan set by arm() and what has happened since. Only the counter of the armed kind moves:
// writes for the disk faults, locks for Busy.
struct State
{
    bool armed = false;
    Fault fault = Fault::DiskFull;
    int at = 0;
    int writes = 0;
    int locks = 0;
    bool fired = false;
};
State state;

// Null until install() has run, which also makes it the mark that the wrapper is registered.
sqlite3_vfs *real = nullptr;
sqlite3_vfs wrapper;

// The engine allocates this struct, szOsFile bytes per file; the inner handle is a separate
// allocation made in vfsOpen and freed in fileClose.
struct File
{
    sqlite3_file base; // first: the engine sees a sqlite3_file
    sqlite3_file *real;
};

sqlite3_file *realOf(sqlite3_file *file) { return reinterpret_cast<File *>(file)->real; }

// The result of one write point: SQLITE_OK to do it, or the error to give.
int writePoint(int ioError, bool grows)
{
    // Nothing is counted while disarmed, so the setup and checks around a run do not shift N.
    if (!state.armed || state.fault == Fault::Busy)
        return SQLITE_OK;
    const int n = ++state.writes;
    switch (state.fault) {
    case Fault::DiskFull:
        // Every write point advances n, but only a growing write can fail. With at = 3, if the
        // third point is a sync it passes, and the next growing write, say the fourth, gets
        // SQLITE_FULL.
        if (n >= state.at && grows) {
            state.fired = true;
            return SQLITE_FULL;
        }
        return SQLITE_OK;
    case Fault::IoError:
        // Equality makes the failure a single one: with at = 3 the fourth point succeeds, so the
        // engine can still roll back.
        if (n == state.at) {
            state.fired = true;
            return ioError;
        }
        return SQLITE_OK;
    case Fault::IoErrorPersistent:
        if (n >= state.at) {
            state.fired = true;
            return ioError;
        }
        return SQLITE_OK;
    case Fault::Busy:
        break;
    }
    return SQLITE_OK;
}

int fileClose(sqlite3_file *file)
{
    sqlite3_file *inner = realOf(file);
    const int rc = inner->pMethods ? inner->pMethods->xClose(inner) : SQLITE_OK;
    sqlite3_free(inner);
    return rc;
}

int fileRead(sqlite3_file *file, void *out, int amount, sqlite3_int64 offset)
{
    return realOf(file)->pMethods->xRead(realOf(file), out, amount, offset);
}

int fileWrite(sqlite3_file *file, const void *data, int amount, sqlite3_int64 offset)
{
    sqlite3_file *inner = realOf(file);
    sqlite3_int64 size = 0;
    inner->pMethods->xFileSize(inner, &size);
    // Growth is judged by where the write ends: 4096 bytes at offset 4096 of an 8192-byte file end
    // at 8192 and do not grow it, while at offset 8192 they end at 12288 and do.
    if (const int rc = writePoint(SQLITE_IOERR_WRITE, offset + amount > size); rc != SQLITE_OK)
        return rc;
    return inner->pMethods->xWrite(inner, data, amount, offset);
}

int fileTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    // Passing false means a full disk never fails a truncation, though it still counts as a write
    // point; syncs and deletions work the same way.
    if (const int rc = writePoint(SQLITE_IOERR_TRUNCATE, false); rc != SQLITE_OK)
        return rc;
    return realOf(file)->pMethods->xTruncate(realOf(file), size);
}

int fileSync(sqlite3_file *file, int flags)
{
    if (const int rc = writePoint(SQLITE_IOERR_FSYNC, false); rc != SQLITE_OK)
        return rc;
    return realOf(file)->pMethods->xSync(realOf(file), flags);
}

int fileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    return realOf(file)->pMethods->xFileSize(realOf(file), size);
}

int fileLock(sqlite3_file *file, int level)
{
    // The order of the conditions matters: the counter advances only when Busy is armed. Each
    // xLock call counts, including a raise of a lock already held, and a refused one leaves the
    // real file's lock level as it was.
    if (state.armed && state.fault == Fault::Busy && ++state.locks >= state.at) {
        state.fired = true;
        return SQLITE_BUSY;
    }
    return realOf(file)->pMethods->xLock(realOf(file), level);
}

int fileUnlock(sqlite3_file *file, int level)
{
    return realOf(file)->pMethods->xUnlock(realOf(file), level);
}

int fileCheckReservedLock(sqlite3_file *file, int *out)
{
    return realOf(file)->pMethods->xCheckReservedLock(realOf(file), out);
}

int fileControl(sqlite3_file *file, int op, void *arg)
{
    return realOf(file)->pMethods->xFileControl(realOf(file), op, arg);
}

int fileSectorSize(sqlite3_file *file)
{
    return realOf(file)->pMethods->xSectorSize(realOf(file));
}

int fileDeviceCharacteristics(sqlite3_file *file)
{
    return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file));
}

int fileShmMap(sqlite3_file *file, int page, int size, int extend, void volatile **out)
{
    return realOf(file)->pMethods->xShmMap(realOf(file), page, size, extend, out);
}

// Shared-memory locks, which WAL mode uses, are neither counted nor refused; Busy acts on xLock
// alone.
int fileShmLock(sqlite3_file *file, int offset, int n, int flags)
{
    return realOf(file)->pMethods->xShmLock(realOf(file), offset, n, flags);
}

void fileShmBarrier(sqlite3_file *file)
{
    realOf(file)->pMethods->xShmBarrier(realOf(file));
}

int fileShmUnmap(sqlite3_file *file, int deleteFlag)
{
    return realOf(file)->pMethods->xShmUnmap(realOf(file), deleteFlag);
}

// Memory mapping is left off (version 2): every write of the base goes through xWrite.
const sqlite3_io_methods methods = {
    2,
    fileClose,
    fileRead,
    fileWrite,
    fileTruncate,
    fileSync,
    fileSize,
    fileLock,
    fileUnlock,
    fileCheckReservedLock,
    fileControl,
    fileSectorSize,
    fileDeviceCharacteristics,
    fileShmMap,
    fileShmLock,
    fileShmBarrier,
    fileShmUnmap,
    nullptr,
    nullptr,
};

int vfsOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    auto *wrapped = reinterpret_cast<File *>(file);
    // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the real
    // open has succeeded. Otherwise fileClose would work on an inner handle that is already freed.
    wrapped->base.pMethods = nullptr;
    wrapped->real = static_cast<sqlite3_file *>(sqlite3_malloc(real->szOsFile));
    if (!wrapped->real)
        return SQLITE_NOMEM;
    // Zeroing lets the failure branch below tell whether the real xOpen set pMethods.
    std::memset(wrapped->real, 0, size_t(real->szOsFile));
    const int rc = real->xOpen(real, name, wrapped->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        // A VFS may set pMethods even when its open fails, and the handle then still has to be
        // closed before its memory goes.
        if (wrapped->real->pMethods)
            wrapped->real->pMethods->xClose(wrapped->real);
        sqlite3_free(wrapped->real);
        wrapped->real = nullptr;
        return rc;
    }
    wrapped->base.pMethods = &methods;
    return SQLITE_OK;
}

int vfsDelete(sqlite3_vfs *, const char *name, int syncDir)
{
    // In the rollback journal's delete mode, removing the journal is what commits, so a failure
    // here leaves the journal in place at that very moment.
    if (const int rc = writePoint(SQLITE_IOERR_DELETE, false); rc != SQLITE_OK)
        return rc;
    return real->xDelete(real, name, syncDir);
}

int vfsAccess(sqlite3_vfs *, const char *name, int flags, int *out)
{
    return real->xAccess(real, name, flags, out);
}

int vfsFullPathname(sqlite3_vfs *, const char *name, int size, char *out)
{
    return real->xFullPathname(real, name, size, out);
}

void *vfsDlOpen(sqlite3_vfs *, const char *name) { return real->xDlOpen(real, name); }
void vfsDlError(sqlite3_vfs *, int size, char *out) { real->xDlError(real, size, out); }
void (*vfsDlSym(sqlite3_vfs *, void *handle, const char *symbol))(void) { return real->xDlSym(real, handle, symbol); }
void vfsDlClose(sqlite3_vfs *, void *handle) { real->xDlClose(real, handle); }
int vfsRandomness(sqlite3_vfs *, int size, char *out) { return real->xRandomness(real, size, out); }
// A busy handler's waits pass at once.
int vfsSleep(sqlite3_vfs *, int microseconds) { return microseconds; }
int vfsCurrentTime(sqlite3_vfs *, double *out) { return real->xCurrentTime(real, out); }
int vfsGetLastError(sqlite3_vfs *, int size, char *out) { return real->xGetLastError(real, size, out); }
int vfsCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *out) { return real->xCurrentTimeInt64(real, out); }

} // namespace

void install()
{
    // A second pass would find the wrapper itself as the default VFS, and every call would then
    // forward to itself without end.
    if (real)
        return;
    real = sqlite3_vfs_find(nullptr);
    wrapper = sqlite3_vfs{};
    // Version 2 is the first with xCurrentTimeInt64, which is set below.
    wrapper.iVersion = 2;
    wrapper.szOsFile = int(sizeof(File));
    wrapper.mxPathname = real->mxPathname;
    wrapper.zName = "zorvenga-faults";
    wrapper.xOpen = vfsOpen;
    wrapper.xDelete = vfsDelete;
    wrapper.xAccess = vfsAccess;
    wrapper.xFullPathname = vfsFullPathname;
    wrapper.xDlOpen = vfsDlOpen;
    wrapper.xDlError = vfsDlError;
    wrapper.xDlSym = vfsDlSym;
    wrapper.xDlClose = vfsDlClose;
    wrapper.xRandomness = vfsRandomness;
    wrapper.xSleep = vfsSleep;
    wrapper.xCurrentTime = vfsCurrentTime;
    wrapper.xGetLastError = vfsGetLastError;
    wrapper.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    // The 1 makes it the default. SQLite keeps the pointer, so wrapper has to have static storage.
    sqlite3_vfs_register(&wrapper, 1);
}

void arm(Fault fault, int n)
{
    // The values follow the order of State's fields, so a field added or moved there must be
    // matched here.
    state = State{true, fault, n, 0, 0, false};
}

void disarm()
{
    // Only the flag is cleared: fired() and the counts can still be read after the run.
    state.armed = false;
}

bool fired() { return state.fired; }
int writePoints() { return state.writes; }
int lockAttempts() { return state.locks; }

const char *name(Fault fault)
{
    switch (fault) {
    case Fault::DiskFull:
        return "disk full";
    case Fault::IoError:
        return "I/O error";
    case Fault::IoErrorPersistent:
        return "I/O errors from then on";
    case Fault::Busy:
        return "busy";
    }
    return "";
}

} // namespace FaultVfs

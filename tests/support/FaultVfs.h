#pragma once

// A VFS for the tests that wraps the default one and makes a chosen operation fail, as the
// engine's own tests do with its I/O layer: the N-th write point (a write, a sync, a
// truncation or the removal of a file, of the base or its journal) fails with a full disk or
// an I/O error, or the N-th lock attempt finds the base busy. A test runs a writer for
// N = 1, 2, ... until it gets through, and checks after each run that the base is as it was
// or complete.
//
// install() registers it as the default VFS, so that every connection opened afterwards in
// this process goes through it; sleeps (a busy handler's waits) return at once, so that a
// lock that stays busy costs no time.
namespace FaultVfs {

enum class Fault {
    DiskFull,          // from the N-th write point on, every write that would grow a file fails (SQLITE_FULL)
    IoError,           // the N-th write point alone fails (SQLITE_IOERR_*)
    IoErrorPersistent, // the N-th write point and every one after it fail: nothing can be repaired
    Busy,              // the N-th lock attempt and every one after it find the base busy
};

void install();
// Counting starts afresh; the n-th operation (from 1) of the fault's kind fails.
void arm(Fault fault, int n);
// No fault from now on.
void disarm();
// Whether the armed fault was reached since arm().
bool fired();
// The write points and lock attempts counted since arm().
int writePoints();
int lockAttempts();

const char *name(Fault fault);

} // namespace FaultVfs

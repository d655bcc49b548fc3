/*
 * A shim between SQLite and the system's file layer. SQLite opens files through gVfs, whose xOpen
 * has the system layer open its own file in the memory behind ours, then puts kMethods in front.
 * From then on each file call lands in a forwarder here that passes the inner file on, and only
 * xWrite may answer by itself. The armed code and the count are process-wide, so they act on every
 * connection opened through the layer.
 */
#include "RefusingVfs.h"

#include <atomic>
#include <cstring>
#include <sqlite3.h>

namespace refusingvfs {
namespace {

std::atomic<int> gCode{0};
std::atomic<int> gRefused{0};
// Set by install(), which also takes a non-null value as the sign that it has run.
sqlite3_vfs* gBase = nullptr;

// Our file: the system layer's file follows right after it.
struct File {
  // Must stay the first member: SQLite hands back a sqlite3_file* and of() casts it to File*.
  sqlite3_file base;
  bool log;
  sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
sqlite3_file* in(sqlite3_file* f) { return of(f)->inner(); }

int xClose(sqlite3_file* f) { return in(f)->pMethods->xClose(in(f)); }
int xRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
  return in(f)->pMethods->xRead(in(f), b, n, o);
}
int xWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  // Returns before the inner write, so nothing reaches the log. Writes to other files pass even
  // while armed.
  if (of(f)->log && gCode != 0) {
    ++gRefused;
    return gCode;
  }
  return in(f)->pMethods->xWrite(in(f), b, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 s) { return in(f)->pMethods->xTruncate(in(f), s); }
int xSync(sqlite3_file* f, int flags) { return in(f)->pMethods->xSync(in(f), flags); }
int xFileSize(sqlite3_file* f, sqlite3_int64* s) { return in(f)->pMethods->xFileSize(in(f), s); }
int xLock(sqlite3_file* f, int l) { return in(f)->pMethods->xLock(in(f), l); }
int xUnlock(sqlite3_file* f, int l) { return in(f)->pMethods->xUnlock(in(f), l); }
int xCheckReservedLock(sqlite3_file* f, int* r) {
  return in(f)->pMethods->xCheckReservedLock(in(f), r);
}
int xFileControl(sqlite3_file* f, int op, void* a) {
  return in(f)->pMethods->xFileControl(in(f), op, a);
}
int xSectorSize(sqlite3_file* f) { return in(f)->pMethods->xSectorSize(in(f)); }
int xDeviceCharacteristics(sqlite3_file* f) {
  return in(f)->pMethods->xDeviceCharacteristics(in(f));
}
int xShmMap(sqlite3_file* f, int pg, int sz, int ext, void volatile** p) {
  return in(f)->pMethods->xShmMap(in(f), pg, sz, ext, p);
}
int xShmLock(sqlite3_file* f, int o, int n, int flags) {
  return in(f)->pMethods->xShmLock(in(f), o, n, flags);
}
void xShmBarrier(sqlite3_file* f) { in(f)->pMethods->xShmBarrier(in(f)); }
int xShmUnmap(sqlite3_file* f, int del) { return in(f)->pMethods->xShmUnmap(in(f), del); }
int xFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
  return in(f)->pMethods->xFetch(in(f), o, n, p);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) {
  return in(f)->pMethods->xUnfetch(in(f), o, p);
}

// The leading 3 is the interface version: from 2 on SQLite uses the shared-memory calls that WAL
// relies on, and 3 adds xFetch and xUnfetch.
const sqlite3_io_methods kMethods = {
    3,         xClose,      xRead,       xWrite,     xTruncate,  xSync,
    xFileSize, xLock,       xUnlock,     xCheckReservedLock, xFileControl,
    xSectorSize, xDeviceCharacteristics, xShmMap,  xShmLock,   xShmBarrier,
    xShmUnmap, xFetch,      xUnfetch,
};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = of(f);
  // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the inner
  // file is open.
  file->base.pMethods = nullptr;
  const int rc = gBase->xOpen(gBase, name, file->inner(), flags, outFlags);
  if (rc != SQLITE_OK) return rc;
  // The system layer gives each file its own methods; ours stand in front of them.
  if (file->inner()->pMethods) {
    file->log = (flags & SQLITE_OPEN_WAL) != 0;
    file->base.pMethods = &kMethods;
  }
  return rc;
}

sqlite3_vfs gVfs;

}  // namespace

void install() {
  // A second run would find gVfs itself as the default and make it forward to itself without end.
  if (gBase) return;
  gBase = sqlite3_vfs_find(nullptr);
  std::memcpy(&gVfs, gBase, sizeof gVfs);
  // SQLite allocates this many bytes per file, which is what gives inner() its room behind File.
  gVfs.szOsFile = static_cast<int>(sizeof(File)) + gBase->szOsFile;
  gVfs.zName = "refusing";
  gVfs.pNext = nullptr;
  gVfs.xOpen = xOpen;
  // Every other call (delete, access, full path, time, ...) goes to the system layer, which
  // finds its own data through pAppData.
  gVfs.xDelete = [](sqlite3_vfs*, const char* n, int s) { return gBase->xDelete(gBase, n, s); };
  gVfs.xAccess = [](sqlite3_vfs*, const char* n, int fl, int* r) {
    return gBase->xAccess(gBase, n, fl, r);
  };
  gVfs.xFullPathname = [](sqlite3_vfs*, const char* n, int sz, char* out) {
    return gBase->xFullPathname(gBase, n, sz, out);
  };
  sqlite3_vfs_register(&gVfs, 1);
}

void refuseLogWrites(int code) {
  // Disarming with 0 clears the count too, so refused() has to be read while a Refusal is still
  // alive.
  gRefused = 0;
  gCode = code;
}

int refused() { return gRefused; }

}  // namespace refusingvfs

// Counts what reaches the disk: preloaded into the game (LD_PRELOAD) by bench/playthrough.sh
// --commits, it appends one byte to $LARKSPUR_SYNC_COUNT.wal for every sync of a SQLite
// write-ahead log (a name ending in "-wal") and one to $LARKSPUR_SYNC_COUNT.db for every sync of
// a database file (".db"), then makes the real call. With synchronous=FULL a commit syncs the
// log once; a checkpoint syncs the log and then the database, so commits are the log's syncs
// less the database's.
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

namespace {

bool EndsWith(const char* s, size_t n, const char* end) {
    const size_t e = strlen(end);
    return n >= e && memcmp(s + n - e, end, e) == 0;
}

void Note(int fd) {
    const char* base = getenv("LARKSPUR_SYNC_COUNT");
    if (!base) return;
    char link[64], path[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path);
    if (n <= 0) return;
    const char* kind = EndsWith(path, static_cast<size_t>(n), "-wal") ? ".wal"
                       : EndsWith(path, static_cast<size_t>(n), ".db") ? ".db"
                                                                       : nullptr;
    if (!kind) return;
    const std::string file = std::string(base) + kind;
    const int out = open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (out < 0) return;
    if (write(out, "x", 1) != 1) {
        // Nothing to do: a count that misses a sync shows as a commit too few.
    }
    close(out);
}

template <typename Fn>
Fn Real(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
    static const auto real = Real<int (*)(int)>("fsync");
    Note(fd);
    return real(fd);
}

extern "C" int fdatasync(int fd) {
    static const auto real = Real<int (*)(int)>("fdatasync");
    Note(fd);
    return real(fd);
}

// A preloaded library for the kill tests, never linked into the game: it counts the process's flushes to the disk
// (fsync and fdatasync) and ends the process at once, as a kill would, at the Nth one, before that flush runs.
//   TARVEL_KILL_AT_FSYNC=N   exits with status 137 at the Nth flush (unset or 0: never)
//   TARVEL_FSYNC_LOG=FILE    appends "0 loaded" as the process starts, then one line per flush: its number and
//                            the path of the flushed file
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<long> flushes{0};

long KillAt() {
    static const long at = [] {
        const char* v = std::getenv("TARVEL_KILL_AT_FSYNC");
        return v ? std::strtol(v, nullptr, 10) : 0L;
    }();
    return at;
}

void Note(const char* line, size_t size) {
    const char* log = std::getenv("TARVEL_FSYNC_LOG");
    if (!log) return;
    int out = ::open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (out < 0) return;
    if (::write(out, line, size) < 0) {}
    ::close(out);
}

// Tells the test that the library is in the process at all.
__attribute__((constructor)) void Loaded() { Note("0 loaded\n", 9); }

void Count(int fd) {
    long n = ++flushes;
    char link[64];
    char target[4096] = "?";
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t len = ::readlink(link, target, sizeof target - 1);
    if (len >= 0) target[len] = '\0';
    char line[4200];
    int size = std::snprintf(line, sizeof line, "%ld %s\n", n, target);
    if (size > 0) Note(line, std::min(size_t(size), sizeof line - 1));
    if (KillAt() > 0 && n == KillAt()) ::_exit(137);
}

template <class F>
F Next(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
    static auto real = Next<int (*)(int)>("fsync");
    Count(fd);
    return real ? real(fd) : 0;
}

extern "C" int fdatasync(int fd) {
    static auto real = Next<int (*)(int)>("fdatasync");
    Count(fd);
    return real ? real(fd) : 0;
}

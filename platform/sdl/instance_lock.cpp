// One copy of the game at a time per folder: two copies would overwrite each
// other's "save.dat". The lock is an exclusive flock on a file beside it; the
// system drops it when the process ends, however it ends.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "sdl_backend.h"

namespace {

constexpr const char* LOCK_FILE = "save.dat.lock";
int g_lockFile = -1;

}  // namespace

bool TakeInstanceLock() {
    if (g_lockFile >= 0) return true;
    // Never blocks in the open (a pipe put in its place) and never follows a
    // link to make a file elsewhere.
    int fd = open(LOCK_FILE, O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0644);
    if (fd < 0) {
        // A folder we cannot write to cannot hold a save either; nothing to guard.
        return true;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        close(fd);
        if (error == EWOULDBLOCK) {
            std::fprintf(stderr,
                         "vellmarch: another copy of the game is already running in this folder (%s is locked): "
                         "close it first, or start this copy in another folder\n",
                         LOCK_FILE);
            return false;
        }
        return true;
    }
    g_lockFile = fd;
    return true;
}

void ReleaseInstanceLock() {
    if (g_lockFile < 0) return;
    flock(g_lockFile, LOCK_UN);
    close(g_lockFile);
    g_lockFile = -1;
}

/*
 * An flock lives as long as its open descriptor, so held_fd keeps the folder claimed between calls
 * and closing it frees the folder.
 */
#include "shell/folder_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

const char *const LOCK_FILE = "tarnivelo.lock";

static int held_fd = -1;

FolderLock take_folder_lock()
{
    // A second open conflicts with the first even within one process, so an older hold must go.
    release_folder_lock();
    int fd = ::open(LOCK_FILE, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) fd = ::open(LOCK_FILE, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    // Every copy falls back alike, so they still meet on the same lock.
    if (fd < 0) fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return LOCK_NOT_SUPPORTED;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved because close may change errno.
        const int err = errno;
        ::close(fd);
        return err == EWOULDBLOCK ? LOCK_TAKEN : LOCK_NOT_SUPPORTED;
    }
    held_fd = fd;
    return LOCK_HELD;
}

void release_folder_lock()
{
    if (held_fd >= 0) ::close(held_fd);
    held_fd = -1;
}

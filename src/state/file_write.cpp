#include "state/file_write.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ssize_t (*file_write_call)(int fd, const void *buf, size_t n) = ::write;
int (*file_fsync_call)(int fd) = ::fsync;
int (*file_rename_call)(const char *from, const char *to) = std::rename;

static std::string folder_of(const std::string &path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string link_target(const char *path)
{
    std::string at = path;
    // The kernel's own limit on links followed in one lookup.
    for (int depth = 0; depth < 40; depth++) {
        struct stat st;
        if (lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        char to[PATH_MAX];
        const ssize_t n = readlink(at.c_str(), to, sizeof to - 1);
        if (n <= 0) return at;
        to[n] = '\0';
        at = to[0] == '/' ? std::string(to) : folder_of(at) + "/" + to;
    }
    return path;
}

// A name no other copy of the game and no earlier crash can be holding.
static int open_temporary(const std::string &target, std::string &name)
{
    static unsigned serial = 0;
    for (int tries = 0; tries < 100; tries++) {
        name = target + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(serial++);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

static bool write_all(int fd, const std::string &bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = file_write_call(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += (size_t)n;
    }
    return true;
}

bool replace_file(const char *path, const std::string &bytes, int *error, void (*before_rename)())
{
    const std::string target = link_target(path);
    std::string tmp;
    const int fd = open_temporary(target, tmp);
    bool ok = fd >= 0;
    if (ok) {
        // The new file keeps the old one's permissions.
        struct stat st;
        if (stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) fchmod(fd, st.st_mode & 07777);
        // The data must be on the disk before the rename, or a power cut can
        // leave the name pointing at an empty file.
        ok = write_all(fd, bytes) && file_fsync_call(fd) == 0;
        const int saved = errno;
        if (::close(fd) != 0 && ok)
            ok = false;
        else
            errno = saved;
    }
    if (ok) {
        if (before_rename) before_rename();
        ok = file_rename_call(tmp.c_str(), target.c_str()) == 0;
    }
    const int err = errno;
    if (!ok) {
        if (fd >= 0) ::unlink(tmp.c_str());
        if (error) *error = err;
        return false;
    }
    // The rename itself lives in the folder. Some file systems cannot sync a
    // folder; the new file is in place all the same.
    const int dir = ::open(folder_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        file_fsync_call(dir);
        ::close(dir);
    }
    if (error) *error = 0;
    return true;
}

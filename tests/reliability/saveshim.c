// LD_PRELOAD shim for the killed-save campaign: ends the program (SIGKILL) at one moment of an
// atomic save, and can make the file system look as if it had no unnamed temporary files.
//   LEAFWORK_SHIM_NO_TMPFILE=1   opening with O_TMPFILE fails with EOPNOTSUPP (FAT, network drives)
//   LEAFWORK_SHIM_KILL=<moment>  created  right after the temporary is opened
//                                flush    before the temporary is flushed
//                                link     before the unnamed temporary is linked
//                                linked   right after it is linked
//                                rename   before the rename over the target
//                                renamed  right after it
// A moment the save never reaches leaves the program alone.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static int saving; // a temporary has been opened

static int KillAt(const char *moment)
{
    const char *wanted = getenv("LEAFWORK_SHIM_KILL");
    if (wanted && strcmp(wanted, moment) == 0)
        raise(SIGKILL);
    return 0;
}

static int NoTmpfile(void)
{
    const char *value = getenv("LEAFWORK_SHIM_NO_TMPFILE");
    return value && value[0] == '1';
}

// A temporary of a save: unnamed, or created new under a hidden name.
static int IsTemporary(const char *path, int flags)
{
    if ((flags & O_TMPFILE) == O_TMPFILE)
        return 1;
    if ((flags & (O_CREAT | O_EXCL)) != (O_CREAT | O_EXCL) || !path)
        return 0;
    const char *slash = strrchr(path, '/');
    return (slash ? slash[1] : path[0]) == '.';
}

static int Opened(int fd)
{
    if (fd >= 0) {
        saving = 1;
        KillAt("created");
    }
    return fd;
}

static int OpenCommon(int dirfd, const char *path, int flags, mode_t mode, int at, int large)
{
    if ((flags & O_TMPFILE) == O_TMPFILE && NoTmpfile()) {
        errno = EOPNOTSUPP;
        return -1;
    }
    int fd;
    if (at) {
        int (*real)(int, const char *, int, ...) =
            (int (*)(int, const char *, int, ...))dlsym(RTLD_NEXT, large ? "openat64" : "openat");
        fd = real(dirfd, path, flags, mode);
    } else {
        int (*real)(const char *, int, ...) =
            (int (*)(const char *, int, ...))dlsym(RTLD_NEXT, large ? "open64" : "open");
        fd = real(path, flags, mode);
    }
    return IsTemporary(path, flags) ? Opened(fd) : fd;
}

static mode_t ModeOf(int flags, va_list args)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(args, mode_t) : 0;
}

// The mode argument that follows `flags` when they create a file.
#define TAKE_MODE(flags, mode)                                                                     \
    mode_t mode;                                                                                   \
    {                                                                                              \
        va_list args;                                                                              \
        va_start(args, flags);                                                                     \
        mode = ModeOf(flags, args);                                                                \
        va_end(args);                                                                              \
    }

int open(const char *path, int flags, ...)
{
    TAKE_MODE(flags, mode);
    return OpenCommon(AT_FDCWD, path, flags, mode, 0, 0);
}

int open64(const char *path, int flags, ...)
{
    TAKE_MODE(flags, mode);
    return OpenCommon(AT_FDCWD, path, flags, mode, 0, 1);
}

int openat(int dirfd, const char *path, int flags, ...)
{
    TAKE_MODE(flags, mode);
    return OpenCommon(dirfd, path, flags, mode, 1, 0);
}

int openat64(int dirfd, const char *path, int flags, ...)
{
    TAKE_MODE(flags, mode);
    return OpenCommon(dirfd, path, flags, mode, 1, 1);
}

int fsync(int fd)
{
    static int flushed;
    if (saving && !flushed) {
        flushed = 1;
        KillAt("flush");
    }
    int (*real)(int) = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    return real(fd);
}

int linkat(int olddirfd, const char *oldpath, int newdirfd, const char *newpath, int flags)
{
    if (saving)
        KillAt("link");
    int (*real)(int, const char *, int, const char *, int) =
        (int (*)(int, const char *, int, const char *, int))dlsym(RTLD_NEXT, "linkat");
    const int result = real(olddirfd, oldpath, newdirfd, newpath, flags);
    if (saving && result == 0)
        KillAt("linked");
    return result;
}

int rename(const char *oldpath, const char *newpath)
{
    if (saving)
        KillAt("rename");
    int (*real)(const char *, const char *) =
        (int (*)(const char *, const char *))dlsym(RTLD_NEXT, "rename");
    const int result = real(oldpath, newpath);
    if (saving && result == 0)
        KillAt("renamed");
    return result;
}

/*
 * Replaces a file through POSIX calls inside a Replacement object. The object owns the temporary's
 * descriptor and, while the temporary has a name that has not yet been renamed, unlinks that name
 * in its destructor. Run goes through Create, Write, FlushFile, Link (unnamed temporaries only),
 * Rename and FlushFolder. Each step gives a Failure holding an errno, and the first failure ends
 * the run. A process-wide SaveFaults, reached through an atomic pointer, is consulted before each
 * step; it can inject an errno or rule out unnamed temporaries. Each temporary is locked with
 * flock as soon as it is created, which is how RemoveStaleTemporaries tells a running save from a
 * dead one.
 */
#include "platform/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lw {

namespace {

constexpr int SuffixLength = 6;
constexpr char SuffixCharacters[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// The SaveFaults is not owned. SetSaveFaults stores the pointer as it is, and each step loads it
// again.
std::atomic<const SaveFaults *> gFaults{nullptr};

// A failure of one step: the errno it ended with.
struct Failure
{
    int error = 0;
    explicit operator bool() const { return error != 0; }
};

// Gives the errno the test hook asks for, or 0 when no faults or no hook are set, in which case
// the step runs.
int Fault(SaveStep step)
{
    const SaveFaults *faults = gFaults.load();
    return faults && faults->beforeStep ? faults->beforeStep(step, faults->context) : 0;
}

bool UnnamedTemporaryAllowed()
{
    const SaveFaults *faults = gFaults.load();
    return !(faults && faults->noUnnamedTemporary);
}

// Gives "<folder>/.<name>." plus six characters drawn from the 62 in SuffixCharacters; sizeof
// counts the terminating null, hence the - 1. For docs/a.txt a result looks like
// "docs/.a.txt.Qz81bK".
QByteArray TemporaryName(const QByteArray &folder, const QByteArray &fileName)
{
    QByteArray name = folder + "/." + fileName + '.';
    for (int i = 0; i < SuffixLength; ++i)
        name += SuffixCharacters[QRandomGenerator::system()->bounded(int(sizeof SuffixCharacters - 1))];
    return name;
}

// Closes its descriptor on reset and on destruction. Copying is deleted, so no two objects can
// close the same descriptor.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd = -1) : mFd(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return mFd; }
    void reset(int fd = -1)
    {
        if (mFd >= 0)
            ::close(mFd);
        mFd = fd;
    }

private:
    int mFd;
};

// One replacement: a locked temporary in the target's folder, and its name once it has one.
class Replacement
{
public:
    explicit Replacement(const QString &path)
        : mTarget(QFile::encodeName(path))
    {
        const qsizetype slash = mTarget.lastIndexOf('/');
        // The encoded path is split at its last slash: "a.txt" gives folder "." and name "a.txt",
        // "/a.txt" gives "/" and "a.txt", and "x/y/a.txt" gives "x/y" and "a.txt".
        mFolder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : mTarget.left(slash);
        mFileName = slash < 0 ? mTarget : mTarget.mid(slash + 1);
    }

    // Only a temporary that has a name is unlinked here. An unnamed one goes away when mFd is
    // closed, which happens after this body runs.
    ~Replacement()
    {
        if (!mTemporary.isEmpty())
            ::unlink(mTemporary.constData());
    }

    Failure Run(const QByteArray &bytes)
    {
        if (Failure f = Create())
            return f;
        if (Failure f = Write(bytes))
            return f;
        if (Failure f = Step(SaveStep::FlushFile, [&] { return ::fsync(mFd.get()); }))
            return f;
        // Only an unnamed temporary reaches this point without a name. It is linked after the
        // flush, so its hidden name never shows bytes that are not yet on disk.
        if (mTemporary.isEmpty())
            if (Failure f = Link())
                return f;
        if (Failure f = Step(SaveStep::Rename, [&] {
                return ::rename(mTemporary.constData(), mTarget.constData());
            }))
            return f;
        // Clearing the name keeps the destructor from unlinking what is now the target.
        mTemporary.clear(); // it is the target now
        // If the folder flush fails, WriteFileAtomically returns false even though the target
        // already holds the new bytes.
        return FlushFolder();
    }

private:
    template<typename Call>
    static Failure Step(SaveStep step, Call call)
    {
        // An injected errno skips the call entirely. A call interrupted by a signal (EINTR) is
        // retried, and any other negative result gives errno.
        if (const int injected = Fault(step))
            return {injected};
        int result;
        do
            result = call();
        while (result < 0 && errno == EINTR);
        return {result < 0 ? errno : 0};
    }

    Failure Create()
    {
        if (const int injected = Fault(SaveStep::Create))
            return {injected};
        // Unnamed first: nothing shows in the folder until the bytes are flushed.
        if (UnnamedTemporaryAllowed()) {
            // The errors tested below mean the kernel or file system lacks unnamed files, and the
            // code falls back to a named temporary. ENOENT can also mean the folder itself is
            // missing; that case is returned instead of retried with names.
            const int fd = ::open(mFolder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
            if (fd >= 0) {
                mFd.reset(fd);
                return Prepare();
            }
            const int error = errno;
            if (error != EOPNOTSUPP && error != EISDIR && error != EINVAL && error != ENOENT)
                return {error};
            if (error == ENOENT && !QDir(QFile::decodeName(mFolder)).exists())
                return {error};
        }
        return CreateNamed();
    }

    Failure CreateNamed()
    {
        // Up to 100 random names are tried. O_EXCL makes a name that is already taken fail with
        // EEXIST, which moves on to the next name; any other error ends the attempt.
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name = TemporaryName(mFolder, mFileName);
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                mFd.reset(fd);
                mTemporary = name;
                return Prepare();
            }
            if (errno != EEXIST)
                return {errno};
        }
        return {EEXIST};
    }

    // The lock tells RemoveStaleTemporaries that this save is alive; the old file's permissions
    // carry over to the new one.
    Failure Prepare()
    {
        // The lock is taken without blocking, so a descriptor that is already locked fails at once
        // instead of waiting.
        if (::flock(mFd.get(), LOCK_EX | LOCK_NB) < 0)
            return {errno};
        struct stat old;
        // An existing regular target passes on its permission bits. Without one, the file keeps
        // 0666 as the umask leaves it, and the result of fchmod is not checked.
        if (::stat(mTarget.constData(), &old) == 0 && S_ISREG(old.st_mode))
            ::fchmod(mFd.get(), old.st_mode & 07777);
        return {};
    }

    Failure Write(const QByteArray &bytes)
    {
        if (const int injected = Fault(SaveStep::Write))
            return {injected};
        const char *data = bytes.constData();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t written = ::write(mFd.get(), data, size_t(left));
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                return {errno};
            }
            // A write of 0 bytes with bytes still left is treated as a full disk, so the loop
            // cannot spin forever.
            if (written == 0)
                return {ENOSPC};
            data += written;
            left -= written;
        }
        return {};
    }

    // Gives the unnamed temporary its hidden name, through /proc, where linking needs no privilege.
    Failure Link()
    {
        // With AT_SYMLINK_FOLLOW, linking /proc/self/fd/N links the open file itself rather than
        // the /proc entry.
        const QByteArray source = "/proc/self/fd/" + QByteArray::number(mFd.get());
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name = TemporaryName(mFolder, mFileName);
            const Failure f = Step(SaveStep::Link, [&] {
                return ::linkat(AT_FDCWD, source.constData(), AT_FDCWD, name.constData(),
                                AT_SYMLINK_FOLLOW);
            });
            if (!f) {
                mTemporary = name;
                return {};
            }
            if (f.error != EEXIST)
                return f;
        }
        return {EEXIST};
    }

    Failure FlushFolder()
    {
        if (const int injected = Fault(SaveStep::FlushFolder))
            return {injected};
        FileDescriptor folder(::open(mFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder.get() < 0)
            return {errno};
        // Some file systems cannot flush a folder; the rename has happened all the same.
        if (::fsync(folder.get()) < 0 && errno != EINVAL && errno != EROFS && errno != EBADF)
            return {errno};
        return {};
    }

    QByteArray mTarget;
    QByteArray mFolder;
    QByteArray mFileName;
    QByteArray mTemporary; // the hidden name while the temporary has one
    FileDescriptor mFd;
};

} // namespace

bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    // The inner scope destroys the Replacement, which unlinks any temporary and closes the
    // descriptor, before the error message is built and the function returns.
    Failure failure;
    {
        Replacement replacement(path);
        failure = replacement.Run(bytes);
    }
    if (failure && error)
        *error = QStringLiteral("cannot write %1: %2")
                     .arg(path, QString::fromLocal8Bit(std::strerror(failure.error)));
    return !failure;
}

bool IsSaveTemporaryName(const QString &fileName)
{
    // ".", at least one character of the target's name, ".", six of SuffixCharacters.
    if (fileName.size() < SuffixLength + 3 || !fileName.startsWith(QLatin1Char('.')))
        return false;
    // ".a.txt.Qz81bK" has 13 characters, so dot = 13 - 6 - 1 = 6, the '.' in front of the suffix.
    const qsizetype dot = fileName.size() - SuffixLength - 1;
    if (fileName.at(dot) != QLatin1Char('.'))
        return false;
    for (qsizetype i = dot + 1; i < fileName.size(); ++i) {
        const QChar c = fileName.at(i);
        // Non-ASCII characters are rejected first, because the cast to char would otherwise turn
        // them into other byte values.
        if (c.unicode() > 127 || !std::strchr(SuffixCharacters, char(c.unicode())))
            return false;
    }
    return true;
}

int RemoveStaleTemporaries(const QString &folder)
{
    const QDir dir(folder);
    int removed = 0;
    // QDir::Hidden is needed because every temporary name starts with '.'.
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QString &name : names) {
        if (!IsSaveTemporaryName(name))
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        // O_NOFOLLOW keeps a symlink with a matching name from being followed, and O_NONBLOCK
        // keeps a FIFO from blocking the open. fstat then rejects anything that is not a regular
        // file.
        FileDescriptor fd(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
        if (fd.get() < 0)
            continue;
        struct stat info;
        if (::fstat(fd.get(), &info) < 0 || !S_ISREG(info.st_mode))
            continue;
        // A save still running holds the lock; a dead one's lock went with its process.
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) < 0)
            continue;
        // The name is unlinked while this process still holds the lock, and the descriptor closes
        // at the end of the iteration.
        if (::unlink(path.constData()) == 0)
            ++removed;
    }
    return removed;
}

// The setting is process-wide: it applies to replacements in every thread.
void SetSaveFaults(const SaveFaults *faults)
{
    gFaults.store(faults);
}

} // namespace lw

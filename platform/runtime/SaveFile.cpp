#include "platform/runtime/SaveFile.h"

#include "platform/runtime/FileNames.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/PrivateTempFolder.h"

#include <QFile>
#include <QLoggingCategory>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

namespace {

Q_LOGGING_CATEGORY(lcSave, "bw.runtime.save")

std::atomic<int> gFailError{0};
std::atomic<qint64> gFailAfter{0};
std::atomic<bool> gNamedOnly{false};
std::atomic<int> gFlushError{0};

// A save's temporary file is named ".~save." and eight letters or digits; its
// writer holds an exclusive flock on it until the save ends, so one that can
// be locked belongs to a save that was killed.
const QByteArray kTempPrefix = QByteArrayLiteral(".~save.");
constexpr int kTempRandom = 8;

QByteArray tempName()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = kTempPrefix;
    for (int i = 0; i < kTempRandom; ++i)
        name += letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
    return name;
}

bool isTempName(const char* name)
{
    const size_t length = std::strlen(name);
    if (length != size_t(kTempPrefix.size() + kTempRandom)
        || std::strncmp(name, kTempPrefix.constData(), size_t(kTempPrefix.size())) != 0)
        return false;
    for (size_t i = size_t(kTempPrefix.size()); i < length; ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the temporary files of killed saves from the folder. Only in a
// folder nobody else may write: in a shared one another user could plant
// any number of such names and make every save list and test them all.
void removeDeadTempFiles(int dirFd)
{
    struct stat folder {};
    if (::fstat(dirFd, &folder) != 0 || folder.st_uid != ::geteuid()
        || (folder.st_mode & (S_IWGRP | S_IWOTH)))
        return;
    for (const QByteArray& name : entryNames(dirFd)) {
        if (!isTempName(name.constData()))
            continue;
        const int fd = ::openat(dirFd, name.constData(),
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened {}, named {};
        // Locked means a save is still writing it. The name is checked to be
        // the file just locked, so that nothing but a dead save's file goes.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0
            && ::fstatat(dirFd, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0
            && sameFile(opened, named))
            ::unlinkat(dirFd, name.constData(), 0);
        ::close(fd);
    }
}

// Copies all that `from` holds over the start of `to`; the causes of a
// failed read or write are kept apart, since they name different files.
struct Copied {
    off_t size = 0;
    int readError = 0;
    int writeError = 0;
};

Copied copyContent(int from, int to)
{
    Copied c;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::pread(from, buffer, sizeof buffer, c.size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            c.readError = errno;
        if (n <= 0)
            return c;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::pwrite(to, buffer + done, size_t(n - done), c.size + done);
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                c.writeError = w < 0 ? errno : ENOSPC;
                return c;
            }
            done += w;
        }
        c.size += n;
    }
}

bool folderRefuses(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

mode_t modeOf(QFileDevice::Permissions p)
{
    mode_t mode = 0;
    const std::pair<QFileDevice::Permission, mode_t> bits[] = {
        {QFileDevice::ReadOwner, S_IRUSR}, {QFileDevice::WriteOwner, S_IWUSR},
        {QFileDevice::ExeOwner, S_IXUSR},  {QFileDevice::ReadGroup, S_IRGRP},
        {QFileDevice::WriteGroup, S_IWGRP}, {QFileDevice::ExeGroup, S_IXGRP},
        {QFileDevice::ReadOther, S_IROTH}, {QFileDevice::WriteOther, S_IWOTH},
        {QFileDevice::ExeOther, S_IXOTH}};
    for (const auto& [flag, bit] : bits)
        if (p.testFlag(flag))
            mode |= bit;
    return mode;
}

}  // namespace

SaveFile::SaveFile(const QString& fileName) : m_fileName(fileName) {}

SaveFile::~SaveFile()
{
    discard();
}

bool SaveFile::open(OpenMode mode)
{
    if (isOpen() || !(mode & WriteOnly) || (mode & (ReadOnly | Append))) {
        setErrorString(QStringLiteral("a file being saved is opened for writing only"));
        return false;
    }
    m_failed = false;
    m_written = m_end = 0;
    m_touched = false;
    if (m_fileName.isEmpty())
        return fail(errnoText(ENOENT));

    // Through a link the file it names is saved; the link stays a link.
    QString path, refusedLink;
    if (!resolveForSaving(m_fileName, path, refusedLink))
        return fail(refusedLinkText(refusedLink));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QStringLiteral(".")
                           : slash == 0 ? QStringLiteral("/")
                                        : path.left(slash);
    m_target = path.mid(slash + 1);
    const QByteArray target = encodeFileName(m_target);

    m_dirFd = ::open(encodeFileName(folder).constData(),
                     O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_dirFd < 0 && errno == EACCES)   // may be entered without being listed
        m_dirFd = ::open(encodeFileName(folder).constData(),
                         O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_dirFd < 0)
        return fail(QStringLiteral("the folder %1 cannot be used (%2)")
                        .arg(folder, errnoText(errno)));

    struct stat existing {};
    const bool exists = ::fstatat(m_dirFd, target.constData(), &existing, 0) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        return fail(errnoText(EISDIR));
    if (exists && ::faccessat(m_dirFd, target.constData(), W_OK, AT_EACCESS) != 0)
        return fail(errnoText(errno));

    removeDeadTempFiles(m_dirFd);

    const auto folderCannotTake = [&](int error) {
        if (!folderRefuses(error))
            return fail(errnoText(error));
        const QString why = QStringLiteral("the folder %1 does not let a new file be made in it "
                                           "(%2)")
                                .arg(folder, errnoText(error));
        return exists ? openInPlace(existing, why) : fail(why);
    };
    // An unnamed file is given its name through /proc; without it, named.
    static const bool canName = ::access("/proc/self/fd", X_OK) == 0;
    const bool unnamed = canName && !gNamedOnly.load();
    m_fd = unnamed ? ::openat(m_dirFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666) : -1;
    if (!unnamed)
        errno = EOPNOTSUPP;
    if (m_fd >= 0) {
        ::flock(m_fd, LOCK_EX | LOCK_NB);   // before it has a name, so always taken
    } else if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
        // No unnamed files here: a named one, locked, and checked to be still
        // ours once locked (a sweep may have taken it in between).
        for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
            const QByteArray name = tempName();
            const int fd = ::openat(m_dirFd, name.constData(),
                                    O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
            if (fd < 0) {
                if (errno == EEXIST)
                    continue;
                if (!folderCannotTake(errno))
                    return false;
                break;   // written in place
            }
            // Where files cannot be locked, no sweep can lock (and remove) it.
            const bool sweeping = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
            struct stat opened {}, named {};
            if (!sweeping && ::fstat(fd, &opened) == 0
                && ::fstatat(m_dirFd, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0
                && sameFile(opened, named)) {
                m_fd = fd;
                m_tempName = QString::fromLatin1(name);
            } else {
                ::close(fd);
            }
        }
        if (m_fd < 0)
            return fail(errnoText(EEXIST));
    } else if (!folderCannotTake(errno)) {
        return false;
    }
    if (exists && m_backupFd < 0)
        ::fchmod(m_fd, existing.st_mode & 07777);
    return QIODevice::open(mode | Unbuffered);
}

bool SaveFile::openInPlace(const struct stat& existing, const QString& folderProblem)
{
    if (!S_ISREG(existing.st_mode))
        return fail(folderProblem);
    QString why;
    const QString keep = privateTempFolder(&why);
    if (keep.isEmpty())
        return fail(folderProblem + QLatin1Char(' ') + why);
    const int fd = ::openat(m_dirFd, encodeFileName(m_target).constData(),
                            O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return fail(folderProblem);
    QByteArray backup = encodeFileName(keep) + "/save-copy.XXXXXX";
    const int backupFd = ::mkostemp(backup.data(), O_CLOEXEC);
    if (backupFd < 0) {
        ::close(fd);
        return fail(folderProblem + QStringLiteral(" The old content cannot be kept in %1 (%2).")
                                        .arg(keep, errnoText(errno)));
    }
    m_fd = fd;
    m_backupFd = backupFd;
    m_backupName = decodeFileName(backup);
    m_end = 0;
    m_touched = false;
    // The old content first, whole and on the disk, before a byte is written.
    const Copied copied = copyContent(fd, backupFd);
    if (copied.readError != 0)
        return fail(errnoText(copied.readError));
    int keepError = copied.writeError;
    if (keepError == 0 && ::fsync(backupFd) != 0)
        keepError = errno;
    if (keepError != 0)
        return fail(QStringLiteral("the old content cannot be kept in %1 (%2)")
                        .arg(keep, errnoText(keepError)));
    return true;
}

// Puts the kept old content back in place; the copy stays where it is when
// that fails, and the error says where.
bool SaveFile::restoreInPlace()
{
    const Copied copied = copyContent(m_backupFd, m_fd);
    const bool whole = copied.readError == 0 && copied.writeError == 0
                       && ::ftruncate(m_fd, copied.size) == 0 && ::fsync(m_fd) == 0;
    if (!whole)
        setErrorString(errorString()
                       + QStringLiteral("; the old content could not be put back and is kept "
                                        "in %1")
                             .arg(m_backupName));
    return whole;
}

qint64 SaveFile::writeData(const char* data, qint64 length)
{
    if (m_failed || m_fd < 0)
        return -1;
    qint64 allowed = length;
    const int injected = gFailError.load();
    if (injected != 0)
        allowed = qBound<qint64>(0, gFailAfter.load() - m_written, length);
    qint64 done = 0;
    m_touched = true;
    while (done < allowed) {
        const ssize_t n = ::pwrite(m_fd, data + done, size_t(allowed - done), pos() + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            fail(errnoText(n < 0 ? errno : ENOSPC));
            return -1;
        }
        done += n;
    }
    m_written += done;
    m_end = std::max(m_end, pos() + done);
    if (done < length) {
        fail(errnoText(injected));
        return -1;
    }
    return done;
}

qint64 SaveFile::size() const
{
    struct stat st {};
    return m_fd >= 0 && ::fstat(m_fd, &st) == 0 ? qint64(st.st_size) : 0;
}

bool SaveFile::setPermissions(QFileDevice::Permissions permissions)
{
    return m_fd >= 0 && ::fchmod(m_fd, modeOf(permissions)) == 0;
}

bool SaveFile::commit()
{
    if (!isOpen() || m_fd < 0) {
        if (!m_failed) {
            // Not the disk's fault but the caller's: a save never begun, or ended twice.
            qCWarning(lcSave, "commit() without open() of %s", qPrintable(m_fileName));
            setErrorString(QStringLiteral("the file was not opened for saving"));
        }
        discard();
        return false;
    }
    QIODevice::close();
    // In place, what is past the new content goes.
    if (m_backupFd >= 0 && !m_failed && ::ftruncate(m_fd, m_end) != 0)
        fail(errnoText(errno));
    // The data must be on the disk before its name replaces the old file's.
    if (!m_failed && gFlushError.load() != 0)
        fail(errnoText(gFlushError.load()));
    while (!m_failed && ::fsync(m_fd) != 0) {
        if (errno != EINTR)
            fail(errnoText(errno));
    }
    if (m_failed) {
        discard();
        return false;
    }
    if (m_backupFd >= 0) {   // written in place: the kept copy is no longer needed
        ::close(m_backupFd);
        ::unlink(encodeFileName(m_backupName).constData());
        m_backupFd = -1;
        discard();
        return true;
    }

    if (m_tempName.isEmpty()) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
        int error = EEXIST;
        for (int attempt = 0; attempt < 100 && m_tempName.isEmpty(); ++attempt) {
            const QByteArray name = tempName();
            const int rc = ::linkat(AT_FDCWD, self.constData(), m_dirFd, name.constData(),
                                    AT_SYMLINK_FOLLOW);
            error = rc == 0 ? 0 : errno;
            if (rc == 0)
                m_tempName = QString::fromLatin1(name);
            else if (error != EEXIST)
                break;
        }
        if (m_tempName.isEmpty())
            return fail(errnoText(error));
    }
    if (::renameat(m_dirFd, QFile::encodeName(m_tempName).constData(), m_dirFd,
                   encodeFileName(m_target).constData())
        != 0)
        return fail(errnoText(errno));
    m_tempName.clear();
    ::fsync(m_dirFd);   // best effort: the rename is already made
    discard();
    return true;
}

void SaveFile::cancelWriting()
{
    if (isOpen())
        QIODevice::close();
    discard();
}

bool SaveFile::fail(const QString& why)
{
    if (!m_failed)
        setErrorString(why);
    m_failed = true;
    if (!isOpen())
        discard();   // failed while opening: nothing stays
    return false;
}

void SaveFile::discard()
{
    if (isOpen())
        QIODevice::close();
    if (m_backupFd >= 0) {
        // An unfinished save in place: the old content goes back.
        const bool back = !m_touched || restoreInPlace();
        ::close(m_backupFd);
        if (back)
            ::unlink(encodeFileName(m_backupName).constData());
        m_backupFd = -1;
    }
    if (!m_tempName.isEmpty() && m_dirFd >= 0)
        ::unlinkat(m_dirFd, QFile::encodeName(m_tempName).constData(), 0);
    m_tempName.clear();
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_dirFd >= 0)
        ::close(m_dirFd);
    m_fd = m_dirFd = -1;
}

bool saveWholeFile(const QString& fileName, const QByteArray& bytes, QString* error)
{
    SaveFile file(fileName);
    const bool saved = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()
                       && file.commit();
    if (!saved) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
    }
    return saved;
}

namespace testing {

void failSaveWrites(int error, qint64 afterBytes)
{
    gFailAfter.store(afterBytes);
    gFailError.store(error);
}

void useNamedTempFiles(bool on)
{
    gNamedOnly.store(on);
}

void failSaveFlush(int error)
{
    gFlushError.store(error);
}

}  // namespace testing

}  // namespace rt

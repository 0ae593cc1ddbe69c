#include "platform/runtime/Files.h"

#include "platform/runtime/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <stdio.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool openRegularFile(QFile& file, QString& error)
{
    // Non-blocking, so that opening a pipe returns at once; cleared below.
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = errnoText(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? QStringLiteral("it is a folder")
                                    : QStringLiteral("it is not a regular file");
        ::close(fd);
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        error = file.errorString();
        ::close(fd);
        return false;
    }
    return true;
}

namespace {

// A link another user planted in a shared sticky folder is not followed.
bool mayFollow(const QByteArray& folder, const struct stat& link)
{
    struct stat dir {};
    if (::stat(folder.constData(), &dir) != 0)
        return false;
    const bool shared = (dir.st_mode & S_ISVTX) && (dir.st_mode & S_IWOTH);
    return !shared || link.st_uid == ::geteuid() || link.st_uid == dir.st_uid;
}

}  // namespace

bool resolveForSaving(const QString& path, QString& resolved, QString& refusedLink)
{
    QStringList pending = QDir::cleanPath(QFileInfo(path).absoluteFilePath())
                              .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString done = QStringLiteral("/");
    const auto join = [](const QString& folder, const QString& name) {
        return folder.endsWith(QLatin1Char('/')) ? folder + name
                                                 : folder + QLatin1Char('/') + name;
    };
    for (int hops = 0; !pending.isEmpty();) {
        const QString part = pending.takeFirst();
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            done = QFileInfo(done).path();   // "/" stays "/"
            continue;
        }
        const QString next = join(done, part);
        const QByteArray name = encodeFileName(next);
        struct stat st {};
        if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            done = next;   // a real entry, or one still to be made
            continue;
        }
        if (!mayFollow(encodeFileName(done), st)) {
            refusedLink = next;
            return false;
        }
        char target[4096];
        const ssize_t n = ::readlink(name.constData(), target, sizeof target);
        if (n <= 0 || n >= ssize_t(sizeof target) || ++hops > 40) {
            done = next;   // the kernel will say what is wrong with it
            continue;
        }
        const QString to = decodeFileName(QByteArray(target, int(n)));
        if (to.startsWith(QLatin1Char('/')))
            done = QStringLiteral("/");
        pending = to.split(QLatin1Char('/'), Qt::SkipEmptyParts) + pending;
    }
    resolved = done;
    return true;
}

QString refusedLinkText(const QString& refusedLink)
{
    return QStringLiteral("%1 is a link another user made in a shared folder; it is not "
                          "followed (%2)")
        .arg(refusedLink, errnoText(EACCES));
}

std::vector<QByteArray> entryNames(int dirFd)
{
    std::vector<QByteArray> names;
    const int listFd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (!dir) {
        if (listFd >= 0)
            ::close(listFd);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    return names;
}

bool keepFileAside(const QString& path, const QString& why, QString& keptAs)
{
    const QByteArray from = QFile::encodeName(path);
    for (int n = 1; n < 10000; ++n) {
        keptAs = path + QLatin1Char('.') + why
                 + (n == 1 ? QString() : QStringLiteral(".%1").arg(n));
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD,
                        QFile::encodeName(keptAs).constData(), RENAME_NOREPLACE)
            == 0)
            return true;
        if (errno == EINVAL || errno == ENOSYS) {   // no such rename on this file system
            if (QFile::exists(keptAs))
                continue;
            return QFile::rename(path, keptAs);
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

}  // namespace rt

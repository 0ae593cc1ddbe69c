#include "platform/runtime/PrivateTempFolder.h"

#include "platform/runtime/Files.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace rt {

namespace {

QString usableFolder(const QByteArray& variable)
{
    const QString value = QFile::decodeName(qgetenv(variable.constData()));
    struct stat st {};
    return value.startsWith(QLatin1Char('/'))
                   && ::stat(QFile::encodeName(value).constData(), &st) == 0
                   && S_ISDIR(st.st_mode)
               ? QDir::cleanPath(value)
               : QString();
}

QString location()
{
    const QString runtime = usableFolder("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return runtime + QStringLiteral("/bw-temp");
    QString shared = QFile::decodeName(qgetenv("TMPDIR"));
    if (shared.isEmpty())
        shared = QStringLiteral("/tmp");
    return QDir::cleanPath(shared) + QStringLiteral("/bw-temp-%1").arg(::geteuid());
}

}  // namespace

QString privateTempFolder(QString* why)
{
    const QString folder = location();
    const QByteArray name = QFile::encodeName(folder);
    const auto refuse = [&](const QString& reason) {
        if (why)
            *why = QStringLiteral("The temporary folder %1 %2.").arg(folder, reason);
        return QString();
    };
    if (::mkdir(name.constData(), 0700) == 0)
        ::chmod(name.constData(), 0700);   // whatever the umask took away
    else if (errno != EEXIST)
        return refuse(QStringLiteral("cannot be made (%1)")
                          .arg(errnoText(errno)));
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0)
        return refuse(QStringLiteral("cannot be used (%1)")
                          .arg(errnoText(errno)));
    if (S_ISLNK(st.st_mode))
        return refuse(QStringLiteral("is a link; it is not used"));
    if (!S_ISDIR(st.st_mode))
        return refuse(QStringLiteral("is not a folder"));
    if (st.st_uid != ::geteuid())
        return refuse(QStringLiteral("belongs to another user (%1); it is not used")
                          .arg(st.st_uid));
    if ((st.st_mode & 07777) != 0700)
        return refuse(QStringLiteral("may be entered by others (mode %1, not 0700); it is "
                                     "not used")
                          .arg(st.st_mode & 07777, 4, 8, QLatin1Char('0')));
    return folder;
}

}  // namespace rt

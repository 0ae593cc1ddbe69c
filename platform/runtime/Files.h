#pragma once
// Opening files for reading. Only regular files are opened: a named pipe
// would block the reader until a writer comes (for ever, before any window),
// and a device may never end. Where a path really leads; keeping a damaged
// file before it is replaced.

#include <QByteArray>
#include <QString>

#include <vector>

class QFile;

namespace rt {

// The system's words for an errno value, as a failure's cause is given.
QString errnoText(int error);

// Opens `file` (named already) read-only when it is a regular file. False,
// with the reason in `error`, for a missing, unreadable or non-regular one;
// the test and the opening are one step, so nothing can be swapped between.
bool openRegularFile(QFile& file, QString& error);

// Where a save of `path` lands: every symbolic link on the way followed, as
// the kernel's own guard (fs.protected_symlinks) would, whether it is on or
// not: a link in a sticky folder that others may write (like /tmp) is
// followed only when the user or the folder's owner made it. False, with that
// link in `refusedLink`, when such a link is in the way.
bool resolveForSaving(const QString& path, QString& resolved, QString& refusedLink);
// Why such a link is not followed, in words, ending in the system's cause.
QString refusedLinkText(const QString& refusedLink);

// The names in the folder open as dirFd, without "." and ".."; empty when it
// cannot be listed.
std::vector<QByteArray> entryNames(int dirFd);

// Renames `path` to the first free name of "PATH.WHY", "PATH.WHY.2",
// "PATH.WHY.3", ..., named in `keptAs` whether the rename worked or not. A
// name taken meanwhile is never replaced.
bool keepFileAside(const QString& path, const QString& why, QString& keptAs);
inline bool keepDamagedFile(const QString& path, QString& keptAs)
{
    return keepFileAside(path, QStringLiteral("damaged"), keptAs);
}

}  // namespace rt

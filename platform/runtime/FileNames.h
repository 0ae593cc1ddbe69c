#pragma once
// File names whose bytes are not UTF-8 (as an old archive from another system
// leaves them). Qt reads such a name with replacement characters and cannot
// find the file again; here each byte that is not UTF-8 becomes a character
// of its own (U+DC80 to U+DCFF), so the name goes back to the same bytes.

#include <QByteArray>
#include <QString>

#include <vector>

namespace rt {

// The name of these bytes: UTF-8, each stray byte as U+DC00 plus the byte.
QString decodeFileName(const QByteArray& bytes);
// The bytes of a name decodeFileName made (or any other name, as UTF-8).
QByteArray encodeFileName(const QString& name);
// Whether the name holds bytes that are not UTF-8.
bool hasStrayBytes(const QString& name);

// What a folder holds, named by decodeFileName, without "." and "..", in no
// particular order; empty when the folder cannot be listed.
struct FolderEntry {
    QString name;
    bool isFolder = false;   // also through a link
    bool isLink = false;
};
std::vector<FolderEntry> folderEntries(const QString& folder);

// A name of `path` that Qt's own file classes (QFile, QFileInfo) can use:
// the path itself, or, for a path with stray bytes, a link to the file in
// /proc/self/fd held open for as long as this lives. A path that leads
// nowhere stays as it is (Qt then finds no file).
class FileAlias final {
public:
    explicit FileAlias(const QString& path);
    ~FileAlias();
    FileAlias(const FileAlias&) = delete;
    FileAlias& operator=(const FileAlias&) = delete;
    const QString& path() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
};

}  // namespace rt

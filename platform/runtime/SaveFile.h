#pragma once
// Writing a file whole or not at all. Every write and the final flush to disk
// is checked before the old file is replaced; on any failure the old file stays
// as it was, nothing is left behind, and errorString() gives the system's own
// cause ("No space left on device"). Names are handled relative to the folder,
// so any file whose path is valid can be saved, however long that path is.

#include <QFileDevice>
#include <QIODevice>
#include <QString>

struct stat;

namespace rt {

class SaveFile final : public QIODevice {
public:
    explicit SaveFile(const QString& fileName);
    ~SaveFile() override;   // an uncommitted save is cancelled
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // WriteOnly only. A symbolic link is followed: the file it names is
    // replaced and the link stays; but not another user's link in a shared
    // sticky folder (Permission denied, nothing written). Dead temporary
    // files of earlier saves in a folder of the user's own are removed here.
    // Where the folder takes no new file but the file may be written, it is
    // written in place, its old content kept in the private temporary folder
    // until the save is complete and put back on any failure.
    bool open(OpenMode mode) override;
    // Flushes to disk and replaces the file; false (and nothing replaced)
    // when any write failed or the flush or the replacement fails.
    bool commit();
    void cancelWriting();

    bool setPermissions(QFileDevice::Permissions permissions);
    QString fileName() const { return m_fileName; }
    qint64 size() const override;
    bool isSequential() const override { return false; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override;

private:
    bool fail(const QString& why);
    void discard();
    bool openInPlace(const struct stat& existing, const QString& folderProblem);
    bool restoreInPlace();

    int m_backupFd = -1;      // in place: the old content, in the private folder
    QString m_backupName;
    qint64 m_end = 0;         // in place: the end of what was written
    bool m_touched = false;   // in place: a write was tried

    QString m_fileName;
    QString m_target;    // the name in the folder that is replaced
    int m_dirFd = -1;
    int m_fd = -1;
    QString m_tempName;  // set once the file has a name in the folder
    qint64 m_written = 0;
    bool m_failed = false;
};

// Writes `bytes` as the whole of `fileName`; false with the cause in `error`.
bool saveWholeFile(const QString& fileName, const QByteArray& bytes, QString* error = nullptr);

namespace testing {
// From now on every save's writes fail with `error` (an errno value) once
// `afterBytes` bytes of that save were written; error 0 ends it.
void failSaveWrites(int error, qint64 afterBytes = 0);
// Saves use named temporary files from the start, as on a file system that
// has no unnamed ones.
void useNamedTempFiles(bool on);
// From now on every save's flush to disk fails with `error`; 0 ends it.
void failSaveFlush(int error);
}  // namespace testing

}  // namespace rt

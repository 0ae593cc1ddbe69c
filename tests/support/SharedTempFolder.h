#pragma once
// Tests that choose where temporary files go: TMPDIR names the shared folder
// and no per-session runtime folder is set, so the private temporary folder
// is made in it; both variables are put back afterwards.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace bwtest {

class SharedTempFolder {
public:
    explicit SharedTempFolder(const QString& tmpdir)
        : m_tmpdir(qgetenv("TMPDIR")), m_runtime(qgetenv("XDG_RUNTIME_DIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(tmpdir));
        qunsetenv("XDG_RUNTIME_DIR");
    }
    ~SharedTempFolder()
    {
        restore("TMPDIR", m_tmpdir);
        restore("XDG_RUNTIME_DIR", m_runtime);
    }
    SharedTempFolder(const SharedTempFolder&) = delete;
    SharedTempFolder& operator=(const SharedTempFolder&) = delete;

private:
    static void restore(const char* name, const QByteArray& value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    QByteArray m_tmpdir;
    QByteArray m_runtime;
};

}  // namespace bwtest

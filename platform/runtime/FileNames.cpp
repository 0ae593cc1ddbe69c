#include "platform/runtime/FileNames.h"

#include "platform/runtime/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

namespace {

constexpr char16_t kStrayBase = 0xDC00;

// The length of the valid UTF-8 sequence at `at`, 0 when there is none.
qsizetype utf8Length(const QByteArray& bytes, qsizetype at)
{
    const auto b = [&](qsizetype i) { return uchar(bytes[i]); };
    const uchar lead = b(at);
    if (lead < 0x80)
        return 1;
    qsizetype n = 0;
    char32_t min = 0, code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
        min = 0x80;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        min = 0x800;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        min = 0x10000;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (at + n > bytes.size())
        return 0;
    for (qsizetype i = 1; i < n; ++i) {
        if ((b(at + i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (b(at + i) & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return n;
}

bool isStray(QChar c)
{
    return c.unicode() >= kStrayBase + 0x80 && c.unicode() <= kStrayBase + 0xFF;
}

}  // namespace

QString decodeFileName(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype n = utf8Length(bytes, at);
        if (n == 0) {
            out += QChar(char16_t(kStrayBase + uchar(bytes[at])));
            ++at;
        } else {
            out += QString::fromUtf8(bytes.constData() + at, n);
            at += n;
        }
    }
    return out;
}

QByteArray encodeFileName(const QString& name)
{
    QByteArray out;
    out.reserve(name.size());
    qsizetype runStart = 0;
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i < name.size() && !isStray(name[i]))
            continue;
        out += QStringView(name).mid(runStart, i - runStart).toUtf8();
        if (i < name.size())
            out += char(name[i].unicode() - kStrayBase);
        runStart = i + 1;
    }
    return out;
}

bool hasStrayBytes(const QString& name)
{
    for (QChar c : name)
        if (isStray(c))
            return true;
    return false;
}

std::vector<FolderEntry> folderEntries(const QString& folder)
{
    std::vector<FolderEntry> out;
    const int dirFd = ::open(encodeFileName(folder).constData(),
                             O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return out;
    for (const QByteArray& name : entryNames(dirFd)) {
        FolderEntry e;
        e.name = decodeFileName(name);
        struct stat st {};
        if (::fstatat(dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            e.isLink = S_ISLNK(st.st_mode);
        e.isFolder = ::fstatat(dirFd, name.constData(), &st, 0) == 0 && S_ISDIR(st.st_mode);
        out.push_back(std::move(e));
    }
    ::close(dirFd);
    return out;
}

FileAlias::FileAlias(const QString& path) : m_path(path)
{
    if (!hasStrayBytes(path))
        return;
    m_fd = ::open(encodeFileName(path).constData(), O_PATH | O_CLOEXEC);
    if (m_fd >= 0)
        m_path = QStringLiteral("/proc/self/fd/%1").arg(m_fd);
}

FileAlias::~FileAlias()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

}  // namespace rt

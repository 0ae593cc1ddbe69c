#include "platform/pictures/Metafile.h"

#include "platform/pictures/LittleEndian.h"
#include "platform/pictures/MetafileSize.h"
#include "platform/pictures/reader/ReaderProtocol.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

namespace pictures {

namespace {

using detail::LittleEndian;

constexpr int kResidentCheckMs = 20;

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer reserves terabytes of address space up front and
// doubles what a process keeps resident: no address-space limit, a wider one
// on resident memory, and the wall clock.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

struct ReaderProgram {
    QString program;
    QStringList arguments;
};

ReaderProgram& readerForTests()
{
    static ReaderProgram program;
    return program;
}

// Beside the running program (where the programs are installed together),
// else where the build put it.
QString readerPath()
{
    const QString beside = QCoreApplication::applicationDirPath()
                           + QStringLiteral("/metafile-reader");
    return QFileInfo(beside).isExecutable() ? beside : QStringLiteral(BW_METAFILE_READER);
}

// Runs in the reader's process between fork and exec.
void limitReader()
{
    const rlimit cpu{rlim_t(kMetafileCpuSeconds), rlim_t(kMetafileCpuSeconds + 1)};
    setrlimit(RLIMIT_CPU, &cpu);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    if (!kSanitized) {
        const rlimit space{rlim_t(kMetafileAddressSpace), rlim_t(kMetafileAddressSpace)};
        setrlimit(RLIMIT_AS, &space);
    }
}

// Resident memory of a process in bytes; -1 when it is gone.
qint64 residentBytes(qint64 pid)
{
    QFile statm(QStringLiteral("/proc/%1/statm").arg(pid));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

// The reader's answer: the picture, or the cause in *error.
QImage answer(QByteArray out, QString* error)
{
    const LittleEndian f{out};
    if (out.startsWith(reader::kFailure)) {
        *error = QString::fromUtf8(out.mid(reader::kTagSize));
        return {};
    }
    if (!out.startsWith(reader::kPicture) || !f.has(0, reader::kHeaderSize)) {
        *error = QStringLiteral("The metafile reader gave no picture");
        return {};
    }
    const uint32_t w = f.u32(reader::kTagSize), h = f.u32(reader::kTagSize + 4);
    if (w == 0 || h == 0 || w > uint32_t(kMaxMetafileSide) || h > uint32_t(kMaxMetafileSide)
        || out.size() != reader::kHeaderSize + qint64(w) * h * 4) {
        *error = QStringLiteral("The metafile reader gave no picture");
        return {};
    }
    // The rows stay where they arrived: the image keeps the buffer alive.
    auto* held = new QByteArray(std::move(out));
    return QImage(reinterpret_cast<uchar*>(held->data()) + reader::kHeaderSize, int(w), int(h),
                  int(w) * 4, QImage::Format_ARGB32_Premultiplied,
                  [](void* p) { delete static_cast<QByteArray*>(p); }, held);
}

}  // namespace

// The window stays painted while the reader works; input waits until it is
// done, so nothing can start another load meanwhile.
QImage readMetafile(const QByteArray& bytes, QString* error)
{
    if (metafileSize(bytes, error).isEmpty())
        return {};
    const ReaderProgram& test = readerForTests();
    QProcess process;
    process.setProgram(test.program.isEmpty() ? readerPath() : test.program);
    process.setArguments(test.arguments);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (kSanitized)   // libraries of others leak at exit; the reader's answer is what counts
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    process.setProcessEnvironment(env);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setChildProcessModifier(limitReader);

    const qint64 maxOut = reader::kHeaderSize + qint64(kMaxMetafileSide) * kMaxMetafileSide * 4;
    const qint64 maxResident = kSanitized ? kMetafileResident * 4 : kMetafileResident;
    QString cause;
    QByteArray out;
    QEventLoop loop;
    QTimer wall, watch;
    const auto stop = [&](const QString& why) {
        if (cause.isEmpty())
            cause = why;
        process.kill();
    };
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, [&] {
        out += process.readAllStandardOutput();
        if (out.size() > maxOut)
            stop(QStringLiteral("The metafile draws too much"));
    });
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    wall.setSingleShot(true);
    QObject::connect(&wall, &QTimer::timeout, &loop, [&] {
        stop(QStringLiteral("The metafile takes too long to draw"));
    });
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        if (residentBytes(process.processId()) > maxResident)
            stop(QStringLiteral("The metafile needs too much memory"));
    });
    process.start(QIODevice::ReadWrite);
    if (!process.waitForStarted()) {
        *error = QStringLiteral("The metafile reader cannot start (%1)")
                     .arg(process.errorString());
        return {};
    }
    process.write(bytes);
    process.closeWriteChannel();
    wall.start(kMetafileWallMs);
    watch.start(kResidentCheckMs);
    if (QCoreApplication::instance())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    else if (!process.waitForFinished(kMetafileWallMs))
        stop(QStringLiteral("The metafile takes too long to draw"));
    process.waitForFinished();
    out += process.readAllStandardOutput();
    if (!cause.isEmpty()) {
        *error = cause;
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QStringLiteral("The metafile reader stopped on this file");
        return {};
    }
    return answer(std::move(out), error);
}

namespace testing {

void setMetafileReader(const QString& program, const QStringList& arguments)
{
    readerForTests() = ReaderProgram{program, arguments};
}

}  // namespace testing

}  // namespace pictures

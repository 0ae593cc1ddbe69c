// Saving a file whole or not at all: a failed write, a long path, a link, a
// folder that takes no new file, and what a killed save leaves.
#include "platform/runtime/FileNames.h"
#include "platform/runtime/SaveFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using bwtest::fileBytes;

void put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                  | QDir::NoDotAndDotDot);
}

struct FailingWrites {
    FailingWrites(int error, qint64 after) { rt::testing::failSaveWrites(error, after); }
    ~FailingWrites() { rt::testing::failSaveWrites(0); }
};

// Each case with an unnamed temporary file and with a named one, as on a
// file system that has no unnamed files.
class SaveFileBoth : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { rt::testing::useNamedTempFiles(GetParam()); }
    void TearDown() override { rt::testing::useNamedTempFiles(false); }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(SaveFile, SaveFileBoth, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "Named" : "Unnamed");
                         });

TEST_P(SaveFileBoth, AWriteThatFailsKeepsTheOldFileLeavesNothingAndSaysTheCause)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    put(path, "old content");
    const QByteArray next(70000, 'n');   // larger than any buffer on the way
    for (const auto& [error, atFlush] : {std::pair{ENOSPC, false}, std::pair{EIO, false},
                                         std::pair{EIO, true}}) {
        SCOPED_TRACE(std::string(std::strerror(error)) + (atFlush ? " at the flush" : ""));
        // Only the very last byte fails, everything before it was written;
        // or every byte is written and the flush to disk fails.
        const FailingWrites failing(atFlush ? 0 : error, next.size() - 1);
        rt::testing::failSaveFlush(atFlush ? error : 0);
        QString why;
        EXPECT_FALSE(rt::saveWholeFile(path, next, &why));
        rt::testing::failSaveFlush(0);
        EXPECT_EQ(why, QString::fromLocal8Bit(std::strerror(error)));
        EXPECT_EQ(fileBytes(path), "old content");
        EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("settings.json")});
    }
    // A save streamed in pieces fails at the piece that fails, and commit too.
    {
        const FailingWrites failing(ENOSPC, 5);
        rt::SaveFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write("12345"), 5);
        EXPECT_EQ(file.write("6"), -1);
        EXPECT_FALSE(file.commit());
        EXPECT_EQ(file.errorString(), QStringLiteral("No space left on device"));
    }
    EXPECT_EQ(fileBytes(path), "old content");
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("settings.json")});

    EXPECT_TRUE(rt::saveWholeFile(path, next));
    EXPECT_EQ(fileBytes(path), next);
}

TEST(SaveFile, TheKernelsOwnRefusalIsCaughtBeforeAnythingIsReplaced)
{
    // A file size limit makes the kernel refuse the write itself, as a full
    // disk does, without needing a file system to fill.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.qrv"));
    put(path, "old");
    QString why;
    bool saved = true;
    {
        bwtest::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.set());
        saved = rt::saveWholeFile(path, QByteArray(4097, 'x'), &why);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(why, QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(fileBytes(path), "old");
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("big.qrv")});
}

QStringList g_saveWarnings;

TEST(SaveFile, ACommitWithoutOpenSavesNothingAndSaysSoLoudly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("never.qrv"));
    put(path, "old");
    g_saveWarnings.clear();
    const auto previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
            if (type == QtWarningMsg && QByteArray(ctx.category) == "bw.runtime.save")
                g_saveWarnings << msg;
        });
    rt::SaveFile never(path);
    const bool committed = never.commit();
    rt::SaveFile twice(path);
    const bool once = twice.open(QIODevice::WriteOnly) && twice.write("new") == 3
                      && twice.commit();
    const bool again = twice.commit();
    qInstallMessageHandler(previous);

    EXPECT_FALSE(committed);
    EXPECT_TRUE(once);
    EXPECT_FALSE(again);
    EXPECT_EQ(fileBytes(path), "new");
    ASSERT_EQ(g_saveWarnings.size(), 2);
    EXPECT_TRUE(g_saveWarnings[0].contains(QStringLiteral("never.qrv")));
}

TEST_P(SaveFileBoth, APathOfTheLongestValidLengthSaves)
{
    QTemporaryDir dir;
    // PATH_MAX counts the NUL: 4095 bytes is the longest path a call takes,
    // with a name of the longest a folder holds (255).
    const QString name = QString(251, QLatin1Char('n')) + QStringLiteral(".qrv");
    QString folder = dir.path();
    while (folder.size() + 1 + name.size() < 4095) {
        const int room = 4095 - int(folder.size()) - 1 - int(name.size()) - 1;
        folder += QLatin1Char('/') + QString(qBound(1, room, 200), QLatin1Char('d'));
    }
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QLatin1Char('/') + name;
    ASSERT_EQ(QFile::encodeName(path).size(), 4095);
    put(path, "old");
    QString why;
    EXPECT_TRUE(rt::saveWholeFile(path, "new", &why)) << why.toStdString();
    EXPECT_EQ(fileBytes(path), "new");
    EXPECT_EQ(entries(folder), QStringList{name});
}

TEST_P(SaveFileBoth, ThroughALinkTheFileItNamesIsSavedAndTheLinkStays)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("real")));
    const QString real = dir.filePath(QStringLiteral("real/store.json"));
    put(real, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    // A link's own name may hold bytes that are not UTF-8, as old archives leave.
    for (const QByteArray& name : {QByteArray("link.json"), QByteArray("caf\xE9.json")}) {
        const QString link = dir.filePath(rt::decodeFileName(name));
        ASSERT_EQ(::symlink("real/store.json", rt::encodeFileName(link).constData()), 0);
        EXPECT_TRUE(rt::saveWholeFile(link, "new " + name));
        struct stat ls {};
        ASSERT_EQ(::lstat(rt::encodeFileName(link).constData(), &ls), 0);
        EXPECT_TRUE(S_ISLNK(ls.st_mode)) << name.toStdString();
        EXPECT_EQ(fileBytes(real), "new " + name);
    }
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u) << "the saved file keeps its permissions";
    EXPECT_EQ(entries(dir.filePath(QStringLiteral("real"))),
              QStringList{QStringLiteral("store.json")});
}

namespace {

constexpr int kPatience = 30000;   // ms; generous on a loaded machine

struct ProbeRun {
    int exitCode = -1;
    QByteArray said;
};

// Runs the save probe with `args`, `input` on its standard input; nothing
// when it did not end on its own.
std::optional<ProbeRun> runProbe(const QStringList& args, const QByteArray& input = {},
                                 const QProcessEnvironment& env =
                                     QProcessEnvironment::systemEnvironment())
{
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(BW_SAVE_PROBE), args);
    if (!probe.waitForStarted(kPatience))
        return std::nullopt;
    probe.write(input);
    probe.closeWriteChannel();
    if (!probe.waitForFinished(kPatience) || probe.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return ProbeRun{probe.exitCode(), probe.readAllStandardOutput()};
}

}  // namespace

TEST(SaveFile, AnotherUsersLinkInASharedStickyFolderIsNotFollowed)
{
    // User nobody plants links in folders others may write; the save follows
    // a link only where the kernel's own guard would.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make links that belong to another user";
    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    const QString notes = home + QStringLiteral("/notes.txt");
    put(notes, "my notes");
    ASSERT_EQ(::chmod(QFile::encodeName(notes).constData(), 0600), 0);
    const auto folder = [&](const char* name, mode_t mode, uid_t owner) {
        const QString path = dir.filePath(QLatin1String(name));
        EXPECT_TRUE(QDir().mkpath(path));
        EXPECT_EQ(::chown(QFile::encodeName(path).constData(), owner, owner), 0);
        EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        return path;
    };
    const QString tmp = folder("tmp", 01777, ::geteuid());
    const QString nobodys = folder("nobodys", 01777, 65534);
    const QString open = folder("open", 0777, ::geteuid());
    const auto link = [](const QString& target, const QString& at, uid_t owner) {
        EXPECT_TRUE(QFile::link(target, at));
        EXPECT_EQ(::lchown(QFile::encodeName(at).constData(), owner, owner), 0);
        return at;
    };
    const struct Row {
        const char* what;
        QString save;         // the name saved
        QString refused;      // the link named as the cause; empty: saved through it
        QString landsIn;
    } rows[] = {
        {"to an existing file", link(notes, tmp + "/Untitled.qrv", 65534), tmp + "/Untitled.qrv",
         {}},
        {"to a file not made yet", link(home + "/new-file", tmp + "/out.qrv", 65534),
         tmp + "/out.qrv", {}},
        {"to a folder on the way", link(home, tmp + "/evil", 65534) + "/notes.txt",
         tmp + "/evil", {}},
        {"the user's own", link(home + "/mine.json", tmp + "/mine.json", ::geteuid()), {},
         home + "/mine.json"},
        {"the folder owner's", link(home + "/theirs.json", nobodys + "/t.json", 65534), {},
         home + "/theirs.json"},
        {"in a folder without the sticky bit", link(home + "/open.json", open + "/o.json", 65534),
         {}, home + "/open.json"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        QString why;
        const bool saved = rt::saveWholeFile(row.save, "configuration", &why);
        if (row.refused.isEmpty()) {
            EXPECT_TRUE(saved) << why.toStdString();
            EXPECT_EQ(fileBytes(row.landsIn), "configuration");
            EXPECT_TRUE(QFileInfo(row.save).isSymLink());
        } else {
            EXPECT_FALSE(saved);
            EXPECT_EQ(why, row.refused + QStringLiteral(" is a link another user made in a shared "
                                                        "folder; it is not followed (Permission "
                                                        "denied)"));
        }
    }
    EXPECT_EQ(fileBytes(notes), "my notes");
    EXPECT_FALSE(QFile::exists(home + "/new-file"));
    EXPECT_EQ(entries(home), (QStringList{QStringLiteral("mine.json"), QStringLiteral("notes.txt"),
                                          QStringLiteral("open.json"),
                                          QStringLiteral("theirs.json")}));
    EXPECT_EQ(entries(tmp).size(), 4);   // the links alone
}

TEST(SaveFile, AWritableFileInAFolderThatTakesNoNewFileIsSavedInPlace)
{
    // A writable file in a folder that takes no new file (an installed
    // program's settings, a shared file in a read-only project folder) is
    // written in place, its old content kept in the user's private folder
    // and put back when a write fails; a new file there names the folder.
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("closed"));
    const QString own = dir.filePath(QStringLiteral("run"));   // nobody's runtime folder
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QDir().mkpath(own));
    const QString path = folder + QStringLiteral("/config.qrv");
    put(path, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chown(QFile::encodeName(own).constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0700), 0);
    const QByteArray whole(100000, 'w');
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), own);
    // Each save as nobody (root may write anywhere): "saved", or the cause.
    bool reached = true;
    const auto saveAsNobody = [&](const QStringList& options, const QString& file,
                                  const QByteArray& bytes) {
        const auto run = runProbe(QStringList{QStringLiteral("--nobody")} + options
                                      + QStringList{QStringLiteral("save"), file},
                                  bytes, env);
        if (!run) {
            ADD_FAILURE() << "the save probe did not end";
            return QByteArray();
        }
        EXPECT_NE(run->exitCode, 2) << "could not become nobody";
        reached = reached && run->exitCode != 3;
        return run->exitCode == 0 ? QByteArray("saved") : run->said;
    };
    const QStringList failing{QStringLiteral("--fail-writes"), QString::number(ENOSPC),
                              QString::number(whole.size() / 2)};
    QByteArray said = saveAsNobody(failing, path, whole);
    said += "|" + fileBytes(path) + "|";
    said += saveAsNobody({}, path, whole);
    said += "|" + QByteArray::number(fileBytes(path) == whole) + "|";
    said += saveAsNobody({}, folder + QStringLiteral("/new.qrv"), "x");
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    if (!reached)
        GTEST_SKIP() << "the temporary folder cannot be reached by nobody";
    EXPECT_EQ(QString::fromUtf8(said),
              QStringLiteral("No space left on device|old|saved|1|the folder %1 does not let a "
                             "new file be made in it (Permission denied)")
                  .arg(folder));
    EXPECT_EQ(fileBytes(path), whole);
    EXPECT_EQ(entries(folder), QStringList{QStringLiteral("config.qrv")});
    EXPECT_EQ(entries(own), QStringList{QStringLiteral("bw-temp")}) << "nothing left beside";
    EXPECT_THAT(entries(own + QStringLiteral("/bw-temp")), ::testing::IsEmpty());
}

TEST(SaveFile, WhatAKilledSaveLeftGoesWithTheNextSaveAndALiveOneStays)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("registry.json"));
    put(path, "old");
    // A save killed between naming its file and the rename leaves it named;
    // a save still writing holds its lock.
    const QString dead = dir.filePath(QStringLiteral(".~save.k1lled00"));
    const QString live = dir.filePath(QStringLiteral(".~save.wr1t1ng0"));
    const QString other = dir.filePath(QStringLiteral(".~save.Not0urs1"));   // not one of ours
    put(dead, "a whole store");
    put(live, "being written");
    put(other, "someone else's");
    const int liveFd = ::open(QFile::encodeName(live).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(liveFd, 0);
    ASSERT_EQ(::flock(liveFd, LOCK_EX), 0);

    EXPECT_TRUE(rt::saveWholeFile(path, "new"));
    EXPECT_FALSE(QFile::exists(dead));
    EXPECT_TRUE(QFile::exists(live));
    EXPECT_TRUE(QFile::exists(other));
    ::close(liveFd);   // the writer was killed after all
    EXPECT_TRUE(rt::saveWholeFile(path, "newer"));
    EXPECT_EQ(entries(dir.path()),
              (QStringList{QStringLiteral(".~save.Not0urs1"), QStringLiteral("registry.json")}));
    EXPECT_EQ(fileBytes(path), "newer");

    // In a folder others may write, any number of such names could be
    // planted: no save lists or tests them there.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 01777), 0);
    put(dead, "planted");
    EXPECT_TRUE(rt::saveWholeFile(path, "newest"));
    EXPECT_TRUE(QFile::exists(dead));
}

TEST_P(SaveFileBoth, SavesKilledAtAnyMomentLeaveTheOldOrNewFileAndNothingAfterTheNextSave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("store.json"));
    const QByteArray a(64 * 1024, 'a');
    const QByteArray b(64 * 1024, 'b');
    put(path, a);
    const QStringList args = (GetParam() ? QStringList{QStringLiteral("--named")} : QStringList())
                             + QStringList{QStringLiteral("loop"), path};
    for (int round = 0; round < 40; ++round) {
        QProcess saver;
        saver.start(QStringLiteral(BW_SAVE_PROBE), args);
        // Saving (the first save is done): kill it somewhere inside one.
        ASSERT_TRUE(saver.waitForReadyRead(kPatience)) << "round " << round;
        ::usleep(useconds_t(round * 37 % 500));   // only varies the moment of the kill
        saver.kill();
        ASSERT_TRUE(saver.waitForFinished(kPatience)) << "round " << round;
        const QByteArray now = fileBytes(path);
        ASSERT_TRUE(now == a || now == b) << "round " << round;
        // At most this round's own file: the round before's went with its saves.
        ASSERT_LE(entries(dir.path()).size(), 2) << "round " << round;
    }
    EXPECT_TRUE(rt::saveWholeFile(path, "next"));
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("store.json")});
}

// A second process for the save tests, so that no test forks itself while Qt
// runs in it:
//   bw_save_probe [options] save <file>  saves what comes on standard input as
//                                        <file>, says the cause of a failure;
//                                        exits 0 saved, 1 not saved
//   bw_save_probe [options] loop <file>  saves 64 KiB of "a" and of "b" in turn
//                                        until it is killed, saying "s" once
//                                        the first save is done
// Options:
//   --nobody                  first become the user nobody (when root); exits
//                             2 when it cannot, 3 when <file>'s folder is out
//                             of its reach
//   --named                   named temporary files from the start
//   --fail-writes <errno> <n> writes fail with <errno> after <n> bytes
#include "platform/runtime/SaveFile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;

void say(const QByteArray& text)
{
    (void)!::write(STDOUT_FILENO, text.constData(), size_t(text.size()));
}

QByteArray standardInput()
{
    QFile in;
    return in.open(stdin, QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

[[noreturn]] void saveInTurns(const QString& path)
{
    const QByteArray a(64 * 1024, 'a');
    const QByteArray b(64 * 1024, 'b');
    for (int n = 0;; ++n) {
        rt::saveWholeFile(path, n % 2 ? a : b);
        if (n == 0)
            say("s");
    }
}

int becomeNobody(const QString& path)
{
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
        return 2;
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    return ::access(folder.constData(), X_OK) == 0 ? 0 : 3;
}

}  // namespace

int main(int argc, char** argv)
{
    bool nobody = false;
    int i = 1;
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
        if (std::strcmp(argv[i], "--nobody") == 0) {
            nobody = true;
        } else if (std::strcmp(argv[i], "--named") == 0) {
            rt::testing::useNamedTempFiles(true);
        } else if (std::strcmp(argv[i], "--fail-writes") == 0 && i + 2 < argc) {
            rt::testing::failSaveWrites(std::atoi(argv[i + 1]), std::atoll(argv[i + 2]));
            i += 2;
        } else {
            break;
        }
    }
    const bool known = i + 2 == argc
                       && (std::strcmp(argv[i], "save") == 0 || std::strcmp(argv[i], "loop") == 0);
    if (!known) {
        std::fputs("usage: bw_save_probe [--nobody] [--named] [--fail-writes <errno> <n>] "
                   "save|loop <file>\n",
                   stderr);
        return 64;
    }
    const QString path = QFile::decodeName(argv[i + 1]);
    if (const int refused = nobody ? becomeNobody(path) : 0)
        return refused;
    if (std::strcmp(argv[i], "loop") == 0)
        saveInTurns(path);
    QString why;
    if (rt::saveWholeFile(path, standardInput(), &why))
        return 0;
    say(why.toUtf8());
    return 1;
}

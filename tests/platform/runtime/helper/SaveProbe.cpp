// A second process for the save tests, so that no test forks itself while Qt
// runs in it:
//   SaveProbe loop <file> <named>  saves two contents in turn without end,
//                                  writing "s" once the first save is done;
//   SaveProbe nobody <file>        saves "new" as the user nobody and writes
//                                  the cause of a failure; exits 1 saved,
//                                  0 refused, 2 not nobody, 3 file out of reach.
#include "platform/runtime/SaveFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstring>

#include <unistd.h>

namespace {

[[noreturn]] void saveInTurns(const QString& path)
{
    const QByteArray a(64 * 1024, 'a');
    const QByteArray b(64 * 1024, 'b');
    for (int n = 0;; ++n) {
        rt::saveWholeFile(path, n % 2 ? a : b);
        if (n == 0)
            (void)!::write(STDOUT_FILENO, "s", 1);
    }
}

int saveAsNobody(const QString& path)
{
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        return 2;
    if (::access(QFile::encodeName(path).constData(), W_OK) != 0)
        return 3;
    QString why;
    const bool saved = rt::saveWholeFile(path, "new", &why);
    const QByteArray said = why.toUtf8();
    (void)!::write(STDOUT_FILENO, said.constData(), size_t(said.size()));
    return saved ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "loop") == 0) {
        rt::testing::useNamedTempFiles(std::strcmp(argv[3], "1") == 0);
        saveInTurns(QString::fromLocal8Bit(argv[2]));
    }
    if (argc == 3 && std::strcmp(argv[1], "nobody") == 0)
        return saveAsNobody(QString::fromLocal8Bit(argv[2]));
    return 64;
}

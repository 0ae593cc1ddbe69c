// Opening files for reading: regular files only, decided on the opened file.
#include "platform/runtime/FileNames.h"
#include "platform/runtime/Files.h"
#include "tests/support/FifoWatch.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(OpenRegularFile, OpensFilesAndSaysWhyItRefusesTheRest)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.txt"));
    {
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("content");
    }
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    ASSERT_TRUE(bwtest::makeFifo(pipe.toStdString()));
    bwtest::FifoWatch watch(pipe.toStdString());

    QString error;
    QFile file(plain);
    ASSERT_TRUE(rt::openRegularFile(file, error));
    EXPECT_EQ(file.readAll(), "content");   // blocking reads again after the check

    // A missing file gets the system's own words (in the user's language).
    const struct {
        QString path;
        const char* says;
    } refused[] = {{pipe, "it is not a regular file"},
                   {dir.path(), "it is a folder"},
                   {dir.filePath(QStringLiteral("missing")), nullptr},
                   {QString(), nullptr}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.path.toStdString());
        QFile f(r.path);
        error.clear();
        EXPECT_FALSE(rt::openRegularFile(f, error));
        if (r.says)
            EXPECT_EQ(error, QLatin1String(r.says));
        else
            EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(f.isOpen());
    }
    EXPECT_FALSE(watch.released()) << "opening the pipe blocked";
}

// A name's bytes come back as they were, UTF-8 or not; only bytes that are
// not UTF-8 become characters of their own.
TEST(FileNames, EveryNameGoesBackToItsBytes)
{
    const auto stray = [](std::initializer_list<uchar> bytes) {
        QString s;
        for (uchar b : bytes)
            s += QChar(char16_t(0xDC00 + b));
        return s;
    };
    const struct {
        QByteArray bytes;
        QString name;
    } rows[] = {
        {"plain.vbp", QStringLiteral("plain.vbp")},
        {"Gr\xc3\xb6\xc3\x9f" "e \xe2\x82\xac.vbp", QStringLiteral("Gr\u00f6\u00dfe \u20ac.vbp")},
        {"R\xe9ports.vbp", "R" + stray({0xe9}) + "ports.vbp"},    // Windows-1252
        {"\xc0\xaf", stray({0xc0, 0xaf})},                        // overlong
        {"\xed\xa0\x80", stray({0xed, 0xa0, 0x80})},              // a surrogate
        {"end\xe2\x82", "end" + stray({0xe2, 0x82})},             // cut short
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.bytes.toHex().toStdString());
        EXPECT_EQ(rt::decodeFileName(r.bytes), r.name);
        EXPECT_EQ(rt::encodeFileName(r.name), r.bytes);
        EXPECT_EQ(rt::hasStrayBytes(r.name), r.name.toUtf8() != r.bytes);
    }
}

// LoadPicture on damaged files: every file cut short, and metafiles with
// random bytes changed, are either refused (Invalid picture) or read as the
// whole file reads, never made up from memory the file did not fill.
#include "platform/pictures/LoadPicture.h"
#include "platform/pictures/Metafile.h"
#include "platform/runtime/Error.h"
#include "tests/support/PictureFiles.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include <sys/resource.h>

namespace {

using pictures::LoadPicture;

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

class LoadPictureTest : public ::testing::Test {
protected:
    void SetUp() override { QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false")); }
    void TearDown() override { QLoggingCategory::setFilterRules({}); }
    QString write(const QByteArray& bytes) const
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        return file;
    }
    // The picture's colours and transparency; null when the load was refused
    // as an invalid picture (any other error fails the test).
    QImage load(const QByteArray& bytes) const
    {
        try {
            const pictures::Picture p = LoadPicture(write(bytes));
            QImage image = p->toImage().convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (p->isTransparent(x, y))
                        image.setPixel(x, y, 0);
            return image;
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), 481) << e.description().toStdString();
            return {};
        }
    }

    // The load's answer, within the time bound: the description of the
    // error, empty when the picture was read.
    QString answer(const QByteArray& bytes, qint64* ms) const
    {
        QElapsedTimer clock;
        clock.start();
        QString description;
        try {
            LoadPicture(write(bytes));
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), 481) << e.description().toStdString();
            description = e.description();
        }
        *ms = clock.elapsed();
        return description;
    }

    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("picture"));
};

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's shadow memory and quarantine multiply what a
// process holds: the bound is the release build's.
constexpr qint64 kMaxPeakMegabytes = 1200;
#else
constexpr qint64 kMaxPeakMegabytes = 300;
#endif

// The most memory this process and any of the children it waited for held
// at once, added: an upper bound of what they held together.
qint64 peakMegabytes()
{
    rusage self{}, children{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    return (self.ru_maxrss + children.ru_maxrss) / 1024;
}

QByteArray repeated(const QByteArray& part, qint64 bytes)
{
    return part.repeated(qsizetype(bytes / part.size()));
}

// Files made to take the metafile readers' time or memory: each is answered
// within 10 s, read or refused as an invalid picture that says why.
using MadeFile = std::pair<const char*, std::function<QByteArray()>>;
void expectAnsweredWithinBounds(const std::vector<MadeFile>& files,
                                const std::function<QString(const QByteArray&, qint64*)>& load)
{
    for (const auto& [name, make] : files) {
        qint64 ms = 0;
        const QString description = load(make(), &ms);
        EXPECT_LT(ms, 10000) << name;
        if (!description.isEmpty()) {
            EXPECT_TRUE(description.startsWith(QStringLiteral("Invalid picture: "))
                        && description.endsWith(QLatin1Char(')')))
                << name << ": " << description.toStdString();
        }
        ::testing::Test::RecordProperty(name, std::to_string(ms) + " ms");
    }
    EXPECT_LT(peakMegabytes(), kMaxPeakMegabytes);
    ::testing::Test::RecordProperty("peak_MB", std::to_string(peakMegabytes()));
}

// An 8 x 6 bitmap of two colours coded in runs, the last row as literals:
// eight, or three (padded to a word) and a run of five.
QByteArray rle8File(bool oddLiterals = false)
{
    QByteArray data;
    for (int y = 0; y < 5; ++y)
        data.append("\x04\x01\x04\x00\x00\x00", 6);
    if (oddLiterals)
        data.append("\x00\x03\x01\x00\x01\x00\x05\x01\x00\x01", 10);
    else
        data.append("\x00\x08\x01\x00\x01\x00\x01\x00\x01\x00\x00\x01", 12);
    QByteArray b("BM");
    const int offset = 14 + 40 + 8;
    bwtest::put32(b, offset + data.size());
    bwtest::put32(b, 0);
    bwtest::put32(b, offset);
    for (int64_t v : {40, 8, 6})
        bwtest::put32(b, v);
    bwtest::put16(b, 1);
    bwtest::put16(b, 8);
    for (int64_t v : {1, int(data.size()), 2835, 2835, 2, 0})
        bwtest::put32(b, v);
    bwtest::put32(b, 0x00FFFFFF);
    bwtest::put32(b, 0x000000FF);
    return b + data;
}

// A device independent bitmap of w x h (negative: rows from the top) with
// its colour table and rows.
QByteArray dibOf(int w, int h, int bits, const std::vector<QRgb>& table, const QByteArray& rows)
{
    QByteArray b;
    for (int64_t v : {40, w, h})
        bwtest::put32(b, v);
    bwtest::put16(b, 1);
    bwtest::put16(b, bits);
    for (int i = 0; i < 6; ++i)
        bwtest::put32(b, 0);
    for (QRgb c : table)
        bwtest::put32(b, c & 0xFFFFFF);
    return b + rows;
}

QByteArray words(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        bwtest::put16(b, v);
    return b;
}

}  // namespace

TEST_F(LoadPictureTest, AFileCutShortAnywhereIsRefusedOrReadWhole)
{
    QImage argb(7, 5, QImage::Format_ARGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            argb.setPixel(x, y, qRgba(30 * x, 40 * y, 200, x == 0 ? 0 : 255));
    const QImage rgb = argb.convertToFormat(QImage::Format_RGB32);
    std::vector<int> indices(35, 1);
    indices[0] = 3;
    const std::pair<const char*, QByteArray> files[] = {
        {"bmp", encoded(rgb, "BMP")},
        {"bmp rle8", rle8File()},
        {"bmp rle8 odd literals", rle8File(true)},
        {"bmp alpha", bwtest::bmpAlphaFile(7, 5, [](int x, int) { return x ? 0xFF102030u : 0u; })},
        {"bmp 16", bwtest::bmp565File(7, 5, 0x1234)},
        {"gif", bwtest::gifFile(7, 5, {0, qRgb(9, 9, 9), 0, 0}, indices, 3)},
        {"png", encoded(argb, "PNG")},
        {"jpeg", encoded(rgb, "JPEG")},
        {"ico", encoded(argb, "ICO")},
        {"ico 24", bwtest::iconFile24(7, 5, [](int x, int) { return qRgb(x, 1, 2); },
                                      [](int x, int y) { return x == y; })},
        {"xpm", encoded(argb, "XPM")},
    };
    for (const auto& [name, bytes] : files) {
        const QImage whole = load(bytes);
        ASSERT_FALSE(whole.isNull()) << name;
        int refused = 0;
        // Every length at both ends, where headers and the last row lie.
        for (qsizetype n = 0; n < bytes.size(); n += (n < 96 || n + 32 > bytes.size()) ? 1 : 5) {
            const QImage part = load(bytes.left(n));
            if (part.isNull())
                ++refused;
            else
                EXPECT_EQ(part, whole) << name << " cut to " << n << " of " << bytes.size();
        }
        EXPECT_GT(refused, 0) << name;
    }
}

// Metafiles are read by libraries that were not written for hostile files:
// cut short or with bytes changed, a file is refused or read, quickly.
TEST_F(LoadPictureTest, DamagedMetafilesAreRefusedOrReadQuickly)
{
    const QRect rect(QPoint(1, 2), QPoint(6, 4));
    const std::pair<const char*, QByteArray> files[] = {
        {"wmf", bwtest::placeableWmf(8, 6, rect)},
        {"emf", bwtest::emfFile(8, 6, rect)},
    };
    QRandomGenerator random(24);
    QElapsedTimer timer;
    timer.start();
    for (const auto& [name, bytes] : files) {
        const QImage whole = load(bytes);
        ASSERT_EQ(whole.size(), QSize(8, 6)) << name;
        EXPECT_EQ(whole.pixel(1, 2), qRgb(255, 0, 0)) << name;
        EXPECT_EQ(whole.pixel(6, 4), qRgb(255, 0, 0)) << name;
        EXPECT_EQ(qAlpha(whole.pixel(0, 0)), 0) << name;
        for (qsizetype n = 0; n < bytes.size(); ++n)
            load(bytes.left(n));
        for (int round = 0; round < 150; ++round) {
            QByteArray damaged = bytes;
            const int changes = 1 + int(random.bounded(4));
            for (int c = 0; c < changes; ++c) {
                const auto at = qsizetype(random.bounded(int(damaged.size())));
                // Mostly extremes, the values that break sizes and counts.
                const char values[] = {'\0', '\x7F', '\x80', '\xFF'};
                damaged[at] = random.bounded(2) ? values[random.bounded(4)]
                                                : char(random.bounded(256));
            }
            const QImage image = load(damaged);
            if (!image.isNull()) {
                EXPECT_LE(image.width(), pictures::kMaxMetafileSide) << name;
                EXPECT_LE(image.height(), pictures::kMaxMetafileSide) << name;
            }
        }
    }
    EXPECT_LT(timer.elapsed(), 60000);
}

TEST_F(LoadPictureTest, AFileLargerThanAnyPictureIsRefusedUnread)
{
    // A bitmap header of 0x7FFFFFFF x 0x7FFFFFFF pixels at 32 bits, no pixels.
    QByteArray bmp = bwtest::bmpAlphaFile(1, 1, [](int, int) { return 0u; });
    bmp.resize(58);
    for (int at : {18, 22})
        qToLittleEndian<int32_t>(0x7FFFFFFF, bmp.data() + at);
    EXPECT_TRUE(load(bmp).isNull());

    QByteArray wmf = bwtest::placeableWmf(8, 6, QRect(0, 0, 2, 2));
    wmf.append(QByteArray(pictures::kMaxMetafileBytes, '\0'));
    EXPECT_TRUE(load(wmf).isNull());
    // 4097 pixels wide at 96 units per inch: one pixel over the bound.
    const QByteArray wide = bwtest::placeableWmf(4097, 6, QRect(0, 0, 2, 2));
    EXPECT_TRUE(load(wide).isNull());
    EXPECT_FALSE(load(bwtest::placeableWmf(4096, 6, QRect(0, 0, 2, 2))).isNull());
}

TEST_F(LoadPictureTest, HostileWmfFilesAreAnsweredWithinBounds)
{
    using bwtest::placeableWmfOf;
    using bwtest::wmfRecord;
    const QByteArray saveDc = wmfRecord(0x001E, {});
    const QByteArray churn = wmfRecord(0x02FC, {0, 0x00FF, 0, 0}) + wmfRecord(0x012D, {0})
                             + wmfRecord(0x01F0, {0});
    const QByteArray text = wmfRecord(0x0521, {4, 0x6261, 0x6463, 10, 10});
    const QByteArray fill = wmfRecord(0x041B, {4096, 4096, 0, 0});
    const qint64 most = pictures::kMaxMetafileBytes - 4096;
    expectAnsweredWithinBounds(
        {
            {"save 1 MB", [&] { return placeableWmfOf(64, 64, repeated(saveDc, 1 << 20)); }},
            {"save 16 MB", [&] { return placeableWmfOf(64, 64, repeated(saveDc, most)); }},
            {"object churn", [&] { return placeableWmfOf(64, 64, repeated(churn, most)); }},
            {"text", [&] { return placeableWmfOf(64, 64, repeated(text, most)); }},
            {"huge fills",
             [&] { return placeableWmfOf(4096, 4096, repeated(fill, 1 << 20)); }},
            {"huge header", [&] { return placeableWmfOf(32767, 32767, fill); }},
        },
        [this](const QByteArray& b, qint64* ms) { return answer(b, ms); });
}

TEST_F(LoadPictureTest, HostileEmfFilesAreAnsweredWithinBounds)
{
    using bwtest::emfOf;
    using bwtest::emfRecord;
    // ExtTextOutW of four characters at (10, 10).
    const QByteArray text = emfRecord(84, {0, 0, 64, 64, 1, 0, 0, 10, 10, 4, 76, 0, 0, 0, 64, 64,
                                           0, 0x00620061, 0x00640063});
    const QByteArray line = emfRecord(54, {0, 0}) + emfRecord(54, {4000, 4000});
    const qint64 most = pictures::kMaxMetafileBytes - 4096;
    expectAnsweredWithinBounds(
        {
            {"text", [&] { return emfOf(64, 64, repeated(text, most)); }},
            {"lines 6 MB", [&] { return emfOf(64, 64, repeated(line, 6 << 20)); }},
            {"lines 16 MB", [&] { return emfOf(4096, 4096, repeated(line, most)); }},
            {"huge frame", [&] { return emfOf(1 << 30, 1 << 30, line); }},
        },
        [this](const QByteArray& b, qint64* ms) { return answer(b, ms); });
}

// A reader that crashes, hangs or floods memory costs its own process: the
// load is refused with the cause and the next one reads as ever.
TEST_F(LoadPictureTest, AFailingReaderCostsOnlyItsOwnProcess)
{
    const QByteArray wmf = bwtest::placeableWmf(8, 6, QRect(1, 1, 2, 2));
    const std::pair<const char*, QString> readers[] = {
        {"crash", QStringLiteral("kill -SEGV $$")},
        {"abort", QStringLiteral("kill -ABRT $$")},
        {"hang", QStringLiteral("exec sleep 60")},
        {"memory", QStringLiteral("exec tail /dev/zero")},
        {"garbage", QStringLiteral("echo PICT; exec cat")},
    };
    for (const auto& [name, script] : readers) {
        pictures::testing::setMetafileReader(QStringLiteral("/bin/sh"),
                                             {QStringLiteral("-c"), script});
        qint64 ms = 0;
        const QString description = answer(wmf, &ms);
        EXPECT_TRUE(description.startsWith(QStringLiteral("Invalid picture: ") + file))
            << name << ": " << description.toStdString();
        EXPECT_LT(ms, 10000) << name;
    }
    EXPECT_LT(peakMegabytes(), kMaxPeakMegabytes);
    pictures::testing::setMetafileReader({});
    EXPECT_EQ(load(wmf).size(), QSize(8, 6));
}

// Icons of the desktop's themes that Inkscape wrote as WMF and EMF, and
// LibreOffice as EMF (the data folder's README says how), read as the program
// itself renders the source: every pixel away from an edge has the same
// transparency and exactly the same colour. At an edge the source's
// smoothing decides either way.
TEST_F(LoadPictureTest, MetafilesOfARealProgramReadAsItsOwnRendering)
{
    const QString data = QStringLiteral(BW_SOURCE_DIR "/tests/platform/pictures/data/");
    const std::pair<const char*, std::vector<const char*>> files[] = {
        {"gvim", {".wmf", ".emf"}},
        {"zoom-in-symbolic", {".wmf", ".emf"}},
        {"folder-symbolic", {".wmf", ".emf"}},
        {"folder-symbolic-libreoffice", {".emf"}},
        {"drawing", {".wmf"}},
    };
    for (const auto& [icon, kinds] : files) {
        QImage reference = QImage(data + QLatin1String(icon) + QStringLiteral(".png"));
        ASSERT_FALSE(reference.isNull()) << icon;
        // LibreOffice exports its page opaque and white: white is where nothing is drawn.
        const bool page = !reference.hasAlphaChannel();
        reference = reference.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; page && y < reference.height(); ++y)
            for (int x = 0; x < reference.width(); ++x)
                if (reference.pixel(x, y) == qRgb(255, 255, 255))
                    reference.setPixel(x, y, 0);
        const auto solid = [&](int x, int y) {
            return reference.rect().contains(x, y) && qAlpha(reference.pixel(x, y)) == 255;
        };
        const auto clear = [&](int x, int y) {
            return !reference.rect().contains(x, y) || qAlpha(reference.pixel(x, y)) == 0;
        };
        // Inside one fill or outside all: the pixel and its eight neighbours
        // are opaque in one colour, or all clear.
        const auto settled = [&](int x, int y) {
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i) {
                    const bool same = solid(x, y) ? solid(x + i, y + j)
                                                        && reference.pixel(x + i, y + j)
                                                               == reference.pixel(x, y)
                                                  : clear(x, y) && clear(x + i, y + j);
                    if (!same)
                        return false;
                }
            return true;
        };
        for (const char* kind : kinds) {
            QFile in(data + QLatin1String(icon) + QLatin1String(kind));
            ASSERT_TRUE(in.open(QIODevice::ReadOnly));
            const QImage image = load(in.readAll());
            ASSERT_EQ(image.size(), reference.size()) << icon << kind;
            int compared = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    if (!settled(x, y))
                        continue;
                    ++compared;
                    const QRgb want = solid(x, y) ? reference.pixel(x, y) : 0;
                    EXPECT_EQ(image.pixel(x, y), want) << icon << kind << " at " << x << "," << y;
                }
            EXPECT_GT(compared, image.width() * image.height() / 5) << icon << kind;
        }
    }
    // Inkscape's 13 mm frame holds its 48 px drawing; a stated 96 px is not
    // taken from a comment, the frame is.
    QFile in(data + QStringLiteral("gvim.emf"));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray stated = in.readAll();
    ASSERT_TRUE(stated.contains("Drawing=48.0x48.0px"));
    EXPECT_EQ(load(QByteArray(stated).replace("=48.0x48.0px", "=96.0x96.0px")).size(),
              QSize(49, 49));
}

// A WMF as a small script writes it: its own window, away from the frame's
// origin and of another extent, mapped onto the whole picture; with 10 or
// 150,000 polygons the picture is the same and comes at once.
TEST_F(LoadPictureTest, AWmfWindowIsMappedOntoThePicture)
{
    using bwtest::wmfRecord;
    const QByteArray setUp = wmfRecord(0x0103, {8})                   // SetMapMode anisotropic
                             + wmfRecord(0x020B, {2000, 1000})        // SetWindowOrg y, x
                             + wmfRecord(0x020C, {200, 400})          // SetWindowExt y, x
                             + wmfRecord(0x0102, {1})                 // SetBkMode transparent
                             + wmfRecord(0x02FC, {0, 0x00FF, 0, 0})   // solid red brush
                             + wmfRecord(0x012D, {0})
                             + wmfRecord(0x02FA, {5, 0, 0, 0, 0})     // null pen
                             + wmfRecord(0x012D, {1});
    const QByteArray polygon = wmfRecord(0x0324, {4, 1100, 2050, 1300, 2050, 1300, 2150,
                                                  1100, 2150});
    for (const int polygons : {10, 150000}) {
        qint64 ms = 0;
        const QByteArray wmf = bwtest::placeableWmfOf(40, 20, setUp + polygon.repeated(polygons));
        EXPECT_EQ(answer(wmf, &ms), QString()) << polygons;
        EXPECT_LT(ms, 10000) << polygons;
        const QImage image = load(wmf);
        ASSERT_EQ(image.size(), QSize(40, 20)) << polygons;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x)
                EXPECT_EQ(image.pixel(x, y),
                          QRect(10, 5, 20, 10).contains(x, y) ? qRgb(255, 0, 0) : 0u)
                    << polygons << " at " << x << "," << y;
    }
}

// The records real files use, each on a small picture where a logical unit
// is a pixel: every pixel that the record decides is exactly as it says.
TEST_F(LoadPictureTest, WmfRecordsDrawTheirPixelsExactly)
{
    using bwtest::wmfRecord;
    using bwtest::wmfRecordOf;
    using Want = std::function<std::optional<QRgb>(int, int)>;
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255);
    const QByteArray nullPen = wmfRecord(0x02FA, {5, 0, 0, 0, 0}) + wmfRecord(0x012D, {0});
    const QByteArray redBrush = wmfRecord(0x02FC, {0, 0x00FF, 0, 0}) + wmfRecord(0x012D, {1});
    const QByteArray blueGaps = wmfRecord(0x0102, {2}) + wmfRecord(0x0201, {0, 0x00FF});
    const auto crossHatch = [&](int mode) {
        return wmfRecord(0x0102, {mode}) + wmfRecord(0x0201, {0, 0x00FF}) + nullPen
               + wmfRecord(0x02FC, {2, 0x00FF, 0, 4}) + wmfRecord(0x012D, {1})
               + wmfRecord(0x041B, {16, 16, 0, 0});
    };
    // 2 x 2, rows from the bottom: blue, white; red, green.
    const QByteArray dib24 = dibOf(2, 2, 24, {}, QByteArray::fromHex("FF0000FFFFFF0000"
                                                                     "0000FF00FF000000"));
    const QByteArray dib1 = dibOf(3, -2, 1, {red, green}, QByteArray::fromHex("A000000040000000"));
    const QByteArray checks =
        dibOf(2, -2, 1, {red, green}, QByteArray::fromHex("8000000040000000"));
    const auto quarters = [&](int x, int y) -> std::optional<QRgb> {
        if (x < 2 || y < 2 || x >= 6 || y >= 6)
            return 0u;
        return y < 4 ? (x < 4 ? red : green) : (x < 4 ? blue : qRgb(255, 255, 255));
    };
    const struct {
        const char* name;
        QSize size;
        QByteArray body;
        Want want;
    } rows[] = {
        {"cross hatch, opaque", {16, 16}, crossHatch(2),
         [&](int x, int y) { return x % 8 == 0 || y % 8 == 0 ? red : blue; }},
        {"cross hatch, transparent", {16, 16}, crossHatch(1),
         [&](int x, int y) { return x % 8 == 0 || y % 8 == 0 ? red : 0u; }},
        {"24-bit bitmap stretched", {8, 8},
         // Whole, then its lowest row (the source's origin) below it.
         wmfRecordOf(0x0F43, words({0x20, 0xCC, 0, 2, 2, 0, 0, 4, 4, 2, 2}) + dib24)
             + wmfRecordOf(0x0F43, words({0x20, 0xCC, 0, 1, 2, 0, 0, 2, 4, 6, 2}) + dib24),
         [&](int x, int y) { return quarters(x, y >= 6 && x >= 2 && x < 6 ? y - 2 : y); }},
        {"1-bit bitmap from the top", {6, 4},
         wmfRecordOf(0x0D33, words({0, 2, 0, 0, 0, 2, 3, 1, 1}) + dib1),
         [&](int x, int y) -> std::optional<QRgb> {
             if (x < 1 || y < 1 || x > 3 || y > 2)
                 return 0u;
             return (x + y) % 2 ? red : green;
         }},
        {"dashed pen, opaque", {48, 3},
         blueGaps + wmfRecord(0x02FA, {1, 1, 0, 0x00FF, 0}) + wmfRecord(0x012D, {0})
             + wmfRecord(0x0214, {1, 0}) + wmfRecord(0x0213, {1, 48}),
         [&](int x, int y) { return y != 1 ? 0u : x % 24 < 18 ? red : blue; }},
        // Two pixels a unit: the pattern keeps to the pixels.
        {"pattern brush by a pattern block", {4, 4},
         wmfRecord(0x020C, {2, 2}) + wmfRecordOf(0x0142, words({5, 0}) + checks)
             + wmfRecord(0x012D, {0}) + wmfRecord(0x061D, {0x21, 0xF0, 2, 2, 0, 0}),
         [&](int x, int y) { return (x + y) % 2 ? red : green; }},
        {"bit block, window moved and scaled", {8, 8},
         wmfRecord(0x020F, {-1, -1}) + wmfRecord(0x0410, {2, 1, 2, 1})
             + wmfRecordOf(0x0940, words({0x20, 0xCC, 0, 0, 2, 2, 0, 0}) + dib24),
         quarters},
        {"clip region, stock brush", {8, 8},
         nullPen + wmfRecord(0x06FF, {0, 6, 0, 0, 40, 1, 2, 2, 2, 6, 6, 2, 2, 6, 2, 6, 2})
             + wmfRecord(0x012C, {1}) + wmfRecord(0x012D, {0x8004})
             + wmfRecord(0x041B, {8, 8, 0, 0}),
         [&](int x, int y) { return x >= 2 && x < 6 && y >= 2 && y < 6 ? qRgb(0, 0, 0) : 0u; }},
        {"chord and round rectangle", {32, 16},
         nullPen + redBrush + wmfRecord(0x0830, {8, 16, 8, 0, 16, 16, 0, 0})
             + wmfRecord(0x061C, {8, 8, 16, 32, 0, 16}),
         [&](int x, int y) -> std::optional<QRgb> {
             if (x == 8 && (y == 4 || y == 12))
                 return y == 12 ? red : 0u;
             if ((x == 16 || x == 24) && (y == 0 || y == 8))
                 return x == 16 && y == 0 ? 0u : red;   // only the corner is cut
             return std::nullopt;
         }},
        {"pie of a quarter", {16, 16},
         nullPen + redBrush + wmfRecord(0x081A, {0, 8, 8, 16, 16, 16, 0, 0}),
         [&](int x, int y) -> std::optional<QRgb> {
             if ((x == 4 || x == 12) && (y == 4 || y == 12))
                 return x == 12 && y == 4 ? red : 0u;
             return std::nullopt;
         }},
        {"clip intersected and excluded", {8, 8},
         nullPen + redBrush + wmfRecord(0x0416, {7, 7, 1, 1}) + wmfRecord(0x0415, {5, 5, 3, 3})
             + wmfRecord(0x041B, {8, 8, 0, 0}),
         [&](int x, int y) {
             const bool in = x >= 1 && x < 7 && y >= 1 && y < 7;
             const bool out = x >= 3 && x < 5 && y >= 3 && y < 5;
             return in && !out ? red : 0u;
         }},
        {"viewport, and a pixel", {8, 8},
         nullPen + redBrush + wmfRecord(0x020C, {10, 10}) + wmfRecord(0x020D, {4, 4})
             + wmfRecord(0x020E, {4, 4}) + wmfRecord(0x041B, {10, 10, 0, 0})
             + wmfRecord(0x041F, {0xFF00, 0, -5, -5}),
         [&](int x, int y) {
             return x >= 4 && y >= 4 ? red : x == 2 && y == 2 ? green : 0u;
         }},
    };
    for (const auto& row : rows) {
        const QImage image = load(bwtest::placeableWmfOf(row.size.width(), row.size.height(),
                                                         row.body));
        ASSERT_EQ(image.size(), row.size) << row.name;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const auto want = row.want(x, y);
                EXPECT_TRUE(!want || image.pixel(x, y) == *want)
                    << row.name << " at " << x << "," << y << ": " << std::hex
                    << image.pixel(x, y);
            }
    }

    // Text in a bold face at 16 pixels: only the text colour, no smoothing,
    // from the given top left; in opaque mode on the background colour.
    QByteArray font = words({-16, 0, 0, 0, 700, 0, 0, 0, 0});
    font += QByteArray("DejaVu Sans", 12);
    const QByteArray text = wmfRecordOf(0x02FB, font) + wmfRecord(0x012D, {0})
                            + wmfRecord(0x0209, {0x00FF, 0})
                            + wmfRecordOf(0x0521, words({2}) + "HI" + words({4, 4}));
    for (const int mode : {1, 2}) {
        const QImage image = load(bwtest::placeableWmfOf(
            40, 24, wmfRecord(0x0201, {0, 0x00FF}) + wmfRecord(0x0102, {mode}) + text));
        ASSERT_EQ(image.size(), QSize(40, 24)) << mode;
        int inText = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                const bool cell = x >= 4 && y >= 4 && y < 4 + 20;
                inText += pixel == red;
                const bool ink = pixel == red || (mode == 2 && pixel == blue);
                EXPECT_TRUE(pixel == 0u || (cell && ink))
                    << mode << " at " << x << "," << y << ": " << std::hex << pixel;
            }
        EXPECT_GT(inText, 40) << mode;
        EXPECT_EQ(image.pixel(4, 4), mode == 2 ? blue : 0u) << mode;
    }
    // With its own opaque box and the second character 12 units on.
    const QImage boxed = load(bwtest::placeableWmfOf(
        40, 24, wmfRecord(0x0201, {0, 0x00FF}) + wmfRecord(0x0102, {1}) + text
                    + wmfRecordOf(0x0A32, words({4, 4, 2, 2, 2, 2, 30, 22}) + "II"
                                              + words({12, 12}))));
    ASSERT_EQ(boxed.size(), QSize(40, 24));
    int farther = 0;
    for (int y = 0; y < boxed.height(); ++y)
        for (int x = 0; x < boxed.width(); ++x) {
            const bool box = x >= 2 && x < 30 && y >= 2 && y < 22;
            farther += x >= 16 && boxed.pixel(x, y) == red;
            const QRgb want = box ? blue : 0u;
            EXPECT_TRUE(boxed.pixel(x, y) == want || (box && boxed.pixel(x, y) == red))
                << x << "," << y;
        }
    EXPECT_GT(farther, 10);
}

// A drawing that LibreOffice Draw wrote (the data folder's README says how):
// its fill, its bitmap's four colours and its text come in their exact
// colours at their places, the text without smoothed edges.
TEST_F(LoadPictureTest, AWmfOfAnotherProgramKeepsItsColoursExact)
{
    QFile in(QStringLiteral(BW_SOURCE_DIR
                            "/tests/platform/pictures/data/drawing-libreoffice.wmf"));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QImage image = load(in.readAll());
    ASSERT_EQ(image.size(), QSize(61, 37));
    const QRgb page = qRgb(0xF2, 0xEE, 0xE4), text = qRgb(0xC0, 0x39, 0x2B);
    EXPECT_EQ(image.pixel(1, 30), page);
    EXPECT_EQ(image.pixel(10, 8), qRgb(0x3A, 0x7B, 0xD5));
    EXPECT_EQ(image.pixel(50, 4), qRgb(200, 30, 40));
    EXPECT_EQ(image.pixel(53, 4), qRgb(30, 160, 60));
    EXPECT_EQ(image.pixel(50, 8), qRgb(20, 60, 200));
    EXPECT_EQ(image.pixel(53, 8), qRgb(240, 200, 20));
    int inText = 0;
    for (int y = 19; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            inText += image.pixel(x, y) == text;
            EXPECT_TRUE(image.pixel(x, y) == page || image.pixel(x, y) == text) << x << "," << y;
        }
    EXPECT_GT(inText, 150);
}

#include "platform/pictures/reader/WmfBitmap.h"

#include <bit>
#include <vector>

namespace pictures::wmf {

namespace {

using detail::LittleEndian;

enum Compression { Rgb = 0, BitFields = 3 };

// One colour channel under a mask, scaled to eight bits.
int channel(uint32_t value, uint32_t mask)
{
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const uint32_t most = mask >> shift;
    return int(uint64_t((value & mask) >> shift) * 255 / most);
}

bool sizeBounded(qint64 w, qint64 h)
{
    return w > 0 && h > 0 && w <= kMaxBitmapPixels && h <= kMaxBitmapPixels
           && w * h <= kMaxBitmapPixels;
}

Bitmap unsupported()
{
    Bitmap b;
    b.unsupported = true;
    return b;
}

// The pixel at column x of a row of the given depth.
QRgb pixelOf(const LittleEndian& f, qint64 row, qint64 x, int bits,
             const std::vector<QRgb>& table, const uint32_t masks[3])
{
    uint32_t index = 0;
    switch (bits) {
    case 1: index = f.u8(row + x / 8) >> (7 - x % 8) & 1; break;
    case 4: index = f.u8(row + x / 2) >> (x % 2 ? 0 : 4) & 0xF; break;
    case 8: index = f.u8(row + x); break;
    case 16: {
        const uint32_t v = f.u16(row + x * 2);
        return qRgb(channel(v, masks[0]), channel(v, masks[1]), channel(v, masks[2]));
    }
    case 24: return qRgb(f.u8(row + x * 3 + 2), f.u8(row + x * 3 + 1), f.u8(row + x * 3));
    default: {
        const uint32_t v = f.u32(row + x * 4);
        return qRgb(channel(v, masks[0]), channel(v, masks[1]), channel(v, masks[2]));
    }
    }
    return index < table.size() ? table[index] : qRgb(0, 0, 0);
}

}  // namespace

Bitmap readDib(const LittleEndian& f, qint64 at, qint64 end, bool paletteIndices)
{
    if (!f.has(at, 4) || end - at < 12)
        return {};
    const qint64 header = f.u32(at);
    const bool core = header == 12;
    if (!core && (header < 40 || header > end - at))
        return {};
    const qint64 w = core ? f.u16(at + 4) : f.i32(at + 4);
    const qint64 signedH = core ? f.u16(at + 6) : f.i32(at + 8);
    const int bits = core ? f.u16(at + 10) : f.u16(at + 14);
    const uint32_t compression = core ? uint32_t(Rgb) : f.u32(at + 16);
    const qint64 h = signedH < 0 ? -signedH : signedH;
    if (!sizeBounded(w, h))
        return {};
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return {};
    if (compression != Rgb && !(compression == BitFields && (bits == 16 || bits == 32)))
        return unsupported();   // run-length and embedded formats
    qint64 next = at + header;
    uint32_t masks[3] = {0xFF0000, 0xFF00, 0xFF};
    if (bits == 16)
        masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    if (compression == BitFields) {
        const qint64 from = header >= 52 ? at + 40 : next;
        if (from + 12 > end)
            return {};
        for (int i = 0; i < 3; ++i)
            masks[i] = f.u32(from + 4 * i);
        if (header < 52)
            next += 12;
    }
    const qint64 used = core ? 0 : f.u32(at + 32);
    qint64 entries = bits <= 8 ? (used > 0 && used < (1 << bits) ? used : 1 << bits) : used;
    const int entrySize = core ? 3 : 4;
    if (entries > 256 || entries * (paletteIndices ? 2 : entrySize) > end - next)
        return {};
    if (paletteIndices && bits <= 8)
        return unsupported();
    std::vector<QRgb> table;
    for (qint64 i = 0; i < entries && bits <= 8; ++i) {
        const qint64 e = next + i * entrySize;
        table.push_back(qRgb(f.u8(e + 2), f.u8(e + 1), f.u8(e)));
    }
    next += entries * (paletteIndices ? 2 : entrySize);
    const qint64 rowBytes = (w * bits + 31) / 32 * 4;
    if (rowBytes > end - next || h > (end - next) / rowBytes)
        return {};
    Bitmap bitmap;
    bitmap.bottomUp = signedH > 0;
    bitmap.image = QImage(int(w), int(h), QImage::Format_RGB32);
    if (bitmap.image.isNull())
        return {};
    for (qint64 r = 0; r < h; ++r) {
        auto* line = reinterpret_cast<QRgb*>(
            bitmap.image.scanLine(int(bitmap.bottomUp ? h - 1 - r : r)));
        const qint64 row = next + r * rowBytes;
        for (qint64 x = 0; x < w; ++x)
            line[x] = pixelOf(f, row, x, bits, table, masks);
    }
    return bitmap;
}

Bitmap readDeviceBitmap(const LittleEndian& f, qint64 at, qint64 end, const QColor& fore,
                        const QColor& back)
{
    // Type, width, height, bytes a row, planes and bits a pixel, then rows
    // from the top.
    if (!f.has(at, 10) || end - at < 10)
        return {};
    const qint64 w = f.i16(at + 2), h = f.i16(at + 4), rowBytes = f.i16(at + 6);
    const int planes = f.u8(at + 8), bits = f.u8(at + 9);
    if (planes != 1 || (bits != 1 && bits != 24 && bits != 32))
        return unsupported();
    if (!sizeBounded(w, h) || rowBytes < (w * bits + 7) / 8 || rowBytes > end - at - 10
        || h > (end - at - 10) / rowBytes)
        return {};
    const std::vector<QRgb> table{fore.rgb(), back.rgb()};
    const uint32_t masks[3] = {0xFF0000, 0xFF00, 0xFF};
    Bitmap bitmap;
    bitmap.bottomUp = false;
    bitmap.image = QImage(int(w), int(h), QImage::Format_RGB32);
    if (bitmap.image.isNull())
        return {};
    for (qint64 y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(bitmap.image.scanLine(int(y)));
        for (qint64 x = 0; x < w; ++x)
            line[x] = pixelOf(f, at + 10 + y * rowBytes, x, bits, table, masks);
    }
    return bitmap;
}

}  // namespace pictures::wmf

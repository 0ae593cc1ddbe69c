#pragma once
// Small picture files in formats Qt cannot write, put together byte by byte
// so that a test shows exactly what the file holds: a GIF with a transparent
// index, a 24-bit icon with its AND mask, a 16-bit 5-6-5 bitmap, and a
// placeable WMF and an EMF that fill one rectangle.

#include <QByteArray>
#include <QRect>
#include <QRgb>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace bwtest {

inline void put16(QByteArray& b, int v)
{
    b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
}

inline void put32(QByteArray& b, int64_t v)
{
    put16(b, int(v & 0xFFFF));
    put16(b, int((v >> 16) & 0xFFFF));
}

// A GIF89a of w x h pixels: indices into a palette of four colours, with
// transparentIndex (or -1) marked transparent. The codes are 3 bits wide
// throughout: a clear code before every second pixel keeps the table small.
inline QByteArray gifFile(int w, int h, const std::vector<QRgb>& palette,
                          const std::vector<int>& indices, int transparentIndex)
{
    QByteArray b("GIF89a");
    put16(b, w);
    put16(b, h);
    b.append(char(0x81)).append(char(0)).append(char(0));   // global table of 4
    for (int i = 0; i < 4; ++i) {
        const QRgb c = i < int(palette.size()) ? palette[size_t(i)] : 0;
        b.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
    }
    if (transparentIndex >= 0) {
        b.append("\x21\xF9\x04\x01", 4);
        put16(b, 0);
        b.append(char(transparentIndex)).append(char(0));
    }
    b.append(char(0x2C));
    put16(b, 0);
    put16(b, 0);
    put16(b, w);
    put16(b, h);
    b.append(char(0));
    b.append(char(2));   // minimum code size: clear 4, end 5
    std::vector<int> codes;
    for (size_t i = 0; i < indices.size(); ++i) {
        if (i % 2 == 0)
            codes.push_back(4);
        codes.push_back(indices[i]);
    }
    codes.push_back(5);
    QByteArray data;
    uint32_t bits = 0;
    int count = 0;
    for (int code : codes) {
        bits |= uint32_t(code) << count;
        count += 3;
        while (count >= 8) {
            data.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    }
    if (count > 0)
        data.append(char(bits & 0xFF));
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        b.append(char(block.size())).append(block);
    }
    b.append(char(0)).append(char(0x3B));
    return b;
}

// A 24-bit icon of w x h pixels (rows top-down in colors) whose AND mask
// marks the pixels for which transparent(x, y) holds.
template <typename Colour, typename Transparent>
QByteArray iconFile24(int w, int h, Colour colors, Transparent transparent)
{
    const int xorRow = (w * 3 + 3) / 4 * 4;
    const int andRow = (w + 31) / 32 * 4;
    QByteArray image;
    put32(image, 40);
    put32(image, w);
    put32(image, 2 * h);
    put16(image, 1);
    put16(image, 24);
    for (int i = 0; i < 6; ++i)
        put32(image, 0);
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(xorRow, '\0');
        for (int x = 0; x < w; ++x) {
            const QRgb c = colors(x, y);
            row[3 * x] = char(qBlue(c));
            row[3 * x + 1] = char(qGreen(c));
            row[3 * x + 2] = char(qRed(c));
        }
        image.append(row);
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(andRow, '\0');
        for (int x = 0; x < w; ++x)
            if (transparent(x, y))
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        image.append(row);
    }
    QByteArray b;
    put16(b, 0);
    put16(b, 1);
    put16(b, 1);
    b.append(char(w)).append(char(h)).append(char(0)).append(char(0));
    put16(b, 1);
    put16(b, 24);
    put32(b, image.size());
    put32(b, 6 + 16);
    return b + image;
}

// A 16-bit bitmap, every pixel the same raw value: with 5-6-5 bit fields, or
// plain (5-5-5, no fields).
inline QByteArray bmp16File(int w, int h, uint16_t pixel, bool fields)
{
    const int row = (w * 2 + 3) / 4 * 4;
    const int offset = 14 + 40 + (fields ? 12 : 0);
    QByteArray b("BM");
    put32(b, offset + int64_t(row) * h);
    put32(b, 0);
    put32(b, offset);
    put32(b, 40);
    put32(b, w);
    put32(b, h);
    put16(b, 1);
    put16(b, 16);
    put32(b, fields ? 3 : 0);
    put32(b, int64_t(row) * h);
    put32(b, 2835);
    put32(b, 2835);
    put32(b, 0);
    put32(b, 0);
    if (fields) {
        put32(b, 0xF800);
        put32(b, 0x07E0);
        put32(b, 0x001F);
    }
    for (int y = 0; y < h; ++y) {
        QByteArray line(row, '\0');
        for (int x = 0; x < w; ++x) {
            line[2 * x] = char(pixel & 0xFF);
            line[2 * x + 1] = char(pixel >> 8);
        }
        b.append(line);
    }
    return b;
}

inline QByteArray bmp565File(int w, int h, uint16_t pixel)
{
    return bmp16File(w, h, pixel, true);
}

// A 32-bit bitmap with an alpha channel (a version 4 header with its masks);
// rows top-down in colors, as the image's ARGB values.
template <typename Colour>
QByteArray bmpAlphaFile(int w, int h, Colour colors)
{
    QByteArray b("BM");
    put32(b, 14 + 108 + int64_t(w) * h * 4);
    put32(b, 0);
    put32(b, 14 + 108);
    put32(b, 108);
    put32(b, w);
    put32(b, h);
    put16(b, 1);
    put16(b, 32);
    put32(b, 3);   // bit fields
    put32(b, int64_t(w) * h * 4);
    put32(b, 2835);
    put32(b, 2835);
    put32(b, 0);
    put32(b, 0);
    put32(b, 0x00FF0000);
    put32(b, 0x0000FF00);
    put32(b, 0x000000FF);
    put32(b, 0xFF000000);
    put32(b, 0x73524742);   // sRGB
    b.append(QByteArray(36 + 12, '\0'));
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x)
            put32(b, colors(x, y));
    return b;
}

// A WMF record: its size in words, the function and the parameters (their
// bytes padded to a word).
inline QByteArray wmfRecordOf(int function, QByteArray params)
{
    if (params.size() % 2)
        params.append('\0');
    QByteArray record;
    put32(record, 3 + params.size() / 2);
    put16(record, function);
    return record + params;
}

inline QByteArray wmfRecord(int function, std::initializer_list<int> words)
{
    QByteArray params;
    for (int v : words)
        put16(params, v);
    return wmfRecordOf(function, params);
}

// A placeable WMF of w x h pixels (96 units per inch) of the records, with
// room for two objects; the end record is added.
inline QByteArray placeableWmfOf(int w, int h, const QByteArray& body)
{
    const QByteArray records = body + wmfRecord(0x0000, {});
    QByteArray header;
    put16(header, 1);
    put16(header, 9);
    put16(header, 0x0300);
    put32(header, (18 + records.size()) / 2);
    put16(header, 2);
    put32(header, 8);
    put16(header, 0);
    QByteArray placeable;
    put32(placeable, 0x9AC6CDD7);
    put16(placeable, 0);
    put16(placeable, 0);
    put16(placeable, 0);
    put16(placeable, w);
    put16(placeable, h);
    put16(placeable, 96);
    put32(placeable, 0);
    uint16_t sum = 0;
    for (int i = 0; i < 20; i += 2)
        sum ^= qFromLittleEndian<uint16_t>(placeable.constData() + i);
    put16(placeable, sum);
    return placeable + header + records;
}

// A placeable WMF of w x h pixels that fills rect in red, without an outline.
inline QByteArray placeableWmf(int w, int h, QRect rect)
{
    return placeableWmfOf(
        w, h,
        wmfRecord(0x020B, {0, 0})                          // SetWindowOrg y, x
            + wmfRecord(0x020C, {h, w})                    // SetWindowExt y, x
            + wmfRecord(0x02FC, {0, 0x00FF, 0x0000, 0})    // CreateBrushIndirect solid red
            + wmfRecord(0x012D, {0})                       // SelectObject brush
            + wmfRecord(0x02FA, {5, 0, 0, 0, 0})           // CreatePenIndirect null pen
            + wmfRecord(0x012D, {1})                       // SelectObject pen
            + wmfRecord(0x041B, {rect.bottom() + 1, rect.right() + 1, rect.top(), rect.left()}));
}

// An EMF record: its type, its size and the 32-bit values.
inline QByteArray emfRecord(int type, std::initializer_list<int64_t> values)
{
    QByteArray record;
    put32(record, type);
    put32(record, 8 + 4 * int64_t(values.size()));
    for (int64_t v : values)
        put32(record, v);
    return record;
}

// An EMF whose frame is w x h pixels at 96 dpi, of the records; the end
// record is added. Its reference device is the picture itself, as
// LibreOffice writes it: w x h pixels, their size in whole millimetres
// (rounded down) and exactly in micrometres.
inline QByteArray emfOf(int w, int h, const QByteArray& body, QPoint origin = {})
{
    const QByteArray records = body + emfRecord(14, {0, 16, 20});
    const auto micrometres = [](int64_t pixels) {
        return std::min<int64_t>(pixels * 25400 / 96, INT32_MAX);
    };
    QByteArray header;
    put32(header, 1);
    put32(header, 108);
    const int ox = origin.x(), oy = origin.y();
    for (int v : {ox, oy, ox + w - 1, oy + h - 1})
        put32(header, v);
    // The frame in 0.01 mm: w pixels at 96 dpi.
    for (int v : {ox, oy, ox + w, oy + h})
        put32(header, (int64_t(v) * 2540 + 48) / 96);
    put32(header, 0x464D4520);
    put32(header, 0x10000);
    put32(header, 108 + records.size());
    put32(header, 6);
    put16(header, 2);
    put16(header, 0);
    put32(header, 0);
    put32(header, 0);
    put32(header, 0);
    put32(header, w);
    put32(header, h);
    put32(header, micrometres(w) / 1000);
    put32(header, micrometres(h) / 1000);
    for (int i = 0; i < 3; ++i)   // no pixel format, no OpenGL
        put32(header, 0);
    put32(header, micrometres(w));
    put32(header, micrometres(h));
    return header + records;
}

// An EMF whose frame is w x h pixels at 96 dpi and which fills rect in red
// without an outline; the frame and the drawing may lie away from the
// origin, at the same picture.
inline QByteArray emfFile(int w, int h, QRect rect, QPoint origin = {})
{
    rect.translate(origin);
    return emfOf(w, h,
                 emfRecord(39, {1, 0, 0x000000FF, 0})   // CreateBrushIndirect 1: solid red
                     + emfRecord(37, {1})               // SelectObject brush
                     + emfRecord(37, {0x80000008})      // SelectObject stock NULL_PEN
                     + emfRecord(43, {rect.left(), rect.top(), rect.right() + 1,
                                      rect.bottom() + 1}),
                 origin);
}

}  // namespace bwtest

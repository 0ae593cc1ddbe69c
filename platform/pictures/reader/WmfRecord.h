#pragma once
// Internal to the WMF player: one record's parameters, read only within the
// record, and the little values that many records share (colours, points).

#include "platform/pictures/LittleEndian.h"

#include <QColor>

#include <cstdint>

namespace pictures::wmf {

struct Params {
    const detail::LittleEndian& f;
    qint64 at = 0;      // first parameter byte
    qint64 count = 0;   // parameter words

    bool has(qint64 words) const { return words >= 0 && words <= count; }
    // The i-th parameter word; 0 past the record's end.
    int16_t word(qint64 i) const { return i >= 0 && i < count ? f.i16(at + i * 2) : 0; }
    uint16_t uword(qint64 i) const { return uint16_t(word(i)); }
    uint32_t dword(qint64 i) const { return uword(i) | uint32_t(uword(i + 1)) << 16; }
    // A COLORREF in words i and i + 1.
    QColor colour(qint64 i) const
    {
        const uint32_t c = dword(i);
        return QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF));
    }
    qint64 byte(qint64 word) const { return at + word * 2; }
    qint64 end() const { return at + count * 2; }
};

}  // namespace pictures::wmf

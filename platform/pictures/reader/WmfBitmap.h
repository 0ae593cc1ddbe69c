#pragma once
// Internal to the WMF player: the bitmaps that records carry, a device
// independent bitmap (1, 4, 8, 16, 24 or 32 bits a pixel, with its colour
// table, rows bottom-up or top-down) or an old device bitmap, read as
// opaque pixels. Every size is bounded before it is multiplied.

#include "platform/pictures/reader/WmfRecord.h"

#include <QImage>

namespace pictures::wmf {

inline constexpr qint64 kMaxBitmapPixels = qint64(1) << 22;

struct Bitmap {
    QImage image;
    bool unsupported = false;   // no image: a kind this player does not draw
    bool bottomUp = true;       // the file's rows ran from the bottom
};

// The bitmap at bytes [at, end) of f; paletteIndices: its colour table holds
// indices into the palette rather than colours.
Bitmap readDib(const detail::LittleEndian& f, qint64 at, qint64 end, bool paletteIndices);

// An old device bitmap; a one-bit one takes the text and background colours.
Bitmap readDeviceBitmap(const detail::LittleEndian& f, qint64 at, qint64 end,
                        const QColor& fore, const QColor& back);

}  // namespace pictures::wmf

#include "platform/pictures/MetafileSize.h"

#include "platform/pictures/Metafile.h"

#include <cmath>

namespace pictures {

namespace {

// Rounds a length in units of unitsPerInch to pixels at 96 per inch.
int pixels(double length, double unitsPerInch)
{
    return int(std::lround(length * 96.0 / unitsPerInch));
}

}  // namespace

QSize metafileSize(const QByteArray& bytes, QString* problem)
{
    const detail::LittleEndian f{bytes};
    int w = 0, h = 0;
    if (bytes.size() > kMaxMetafileBytes) {
        *problem = QStringLiteral("The metafile is too large (%1 bytes)").arg(bytes.size());
        return {};
    }
    if (isPlaceableWmf(bytes)) {
        const int inch = f.u16(14);
        if (inch == 0) {
            *problem = QStringLiteral("The metafile is damaged");
            return {};
        }
        w = pixels(double(f.i16(10)) - f.i16(6), inch);
        h = pixels(double(f.i16(12)) - f.i16(8), inch);
    } else if (isEmf(bytes)) {
        // The frame is in hundredths of a millimetre.
        w = pixels(double(f.i32(32)) - f.i32(24), 2540.0);
        h = pixels(double(f.i32(36)) - f.i32(28), 2540.0);
    } else {
        *problem = QStringLiteral("Unsupported image format");
        return {};
    }
    if (w <= 0 || h <= 0) {
        *problem = QStringLiteral("The metafile has no size");
        return {};
    }
    if (w > kMaxMetafileSide || h > kMaxMetafileSide) {
        *problem = QStringLiteral("The metafile is too large (%1 x %2)").arg(w).arg(h);
        return {};
    }
    return {w, h};
}

}  // namespace pictures

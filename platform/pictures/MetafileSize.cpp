#include "platform/pictures/MetafileSize.h"

#include "platform/pictures/Metafile.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace pictures {

namespace {

// Rounds a length in units of unitsPerInch to pixels at 96 per inch.
int pixels(double length, double unitsPerInch)
{
    return int(std::lround(length * 96.0 / unitsPerInch));
}

constexpr int kEmfComment = 70;
constexpr int kCommentsLookedAt = 16;
constexpr qint64 kStatementChars = 64;

// Inkscape rounds an EMF's frame up to whole millimetres (a 48 px page gets
// a 13 mm frame, 49 px) and states the page's size in a comment among the
// first records: "Drawing=48.0x48.0px, 12.7x12.7mm". That size in pixels, or
// an empty size.
QSizeF emfStatedPixels(const QByteArray& bytes)
{
    static const QRegularExpression statement(QStringLiteral(
        "^Drawing=(\\d{1,5}(?:\\.\\d{1,3})?)x(\\d{1,5}(?:\\.\\d{1,3})?)px,"));
    const detail::LittleEndian f{bytes};
    qint64 at = f.u32(4);
    for (int n = 0; n < kCommentsLookedAt && f.has(at, 12); ++n) {
        const qint64 size = f.u32(at + 4);
        if (size < 8 || !f.has(at, size))
            break;
        if (f.i32(at) == kEmfComment && size >= 12) {
            const qint64 length = std::min<qint64>({f.u32(at + 8), size - 12, kStatementChars});
            const QString text = QString::fromLatin1(bytes.constData() + at + 12, length);
            if (const auto match = statement.match(text); match.hasMatch())
                return {match.captured(1).toDouble(), match.captured(2).toDouble()};
        }
        at += size;
    }
    return {};
}

// A stated length in pixels that the frame's rounding up explains: at most
// the frame, less than a millimetre short of it.
bool explainsFrame(double statedPixels, double frameHundredths)
{
    const double hundredths = statedPixels * 2540.0 / 96.0;
    return hundredths <= frameHundredths + 1.0 && hundredths > frameHundredths - 100.0;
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
        // The frame is in hundredths of a millimetre, both edges inside it.
        const double frameW = double(f.i32(32)) - f.i32(24) + 1;
        const double frameH = double(f.i32(36)) - f.i32(28) + 1;
        w = pixels(frameW, 2540.0);
        h = pixels(frameH, 2540.0);
        const QSizeF stated = emfStatedPixels(bytes);
        if (!stated.isEmpty() && explainsFrame(stated.width(), frameW)
            && explainsFrame(stated.height(), frameH)) {
            w = int(std::lround(stated.width()));
            h = int(std::lround(stated.height()));
        }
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

#pragma once
// Windows metafiles as pictures: a placeable WMF or an EMF, drawn at the
// natural size (the placeable header's or the EMF frame's, 96 pixels per
// inch) by the metafile reader, a small program of ours run for each file.
// The libraries it uses were not written for hostile files, so the reader
// runs under a CPU-time, memory and wall-clock limit: a file that hangs,
// crashes or floods it costs that process and is refused, with the cause.

#include "platform/pictures/LittleEndian.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace pictures {

inline constexpr qint64 kMaxMetafileBytes = qint64(16) << 20;
inline constexpr int kMaxMetafileSide = 4096;   // pixels, either way
// The reader's bounds: its answer comes within the wall-clock limit, or it
// is killed; it may use this much CPU time, address space and memory.
inline constexpr int kMetafileWallMs = 8000;
inline constexpr int kMetafileCpuSeconds = 6;
inline constexpr qint64 kMetafileAddressSpace = qint64(256) << 20;
inline constexpr qint64 kMetafileResident = qint64(160) << 20;

inline bool isPlaceableWmf(const QByteArray& bytes)
{
    const detail::LittleEndian f{bytes};
    return f.has(0, 22) && f.u32(0) == 0x9AC6CDD7;
}

inline bool isEmf(const QByteArray& bytes)
{
    const detail::LittleEndian f{bytes};
    return f.has(0, 88) && f.u32(0) == 1 && f.u32(40) == 0x464D4520;   // " EMF"
}

// The file starts like a placeable WMF or an EMF.
inline bool isMetafile(const QByteArray& bytes)
{
    return isPlaceableWmf(bytes) || isEmf(bytes);
}

// The picture, transparent where nothing is drawn; a null image and the
// reason when the file cannot be read.
QImage readMetafile(const QByteArray& bytes, QString* error);

namespace testing {
// Runs this program in place of the metafile reader (empty: the reader).
void setMetafileReader(const QString& program, const QStringList& arguments = {});
}  // namespace testing

}  // namespace pictures

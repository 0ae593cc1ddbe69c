#pragma once
// The size a metafile says it has, in pixels at 96 per inch, bounded: the
// loader refuses a file by it before starting the reader, and the reader
// draws at it.

#include <QByteArray>
#include <QSize>
#include <QString>

namespace pictures {

// The natural size, or an empty size and the reason in *problem.
QSize metafileSize(const QByteArray& bytes, QString* problem);

}  // namespace pictures

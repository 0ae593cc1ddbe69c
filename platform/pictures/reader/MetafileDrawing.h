#pragma once
// The metafile reader's drawing at the natural size, the placeable header's
// or the EMF frame's, at 96 pixels per inch: a placeable WMF by our own
// player, else (and an EMF) turned into SVG by libwmf or libemf2svg and
// drawn by Qt SVG.
// Runs only inside the reader process, which the picture loader bounds.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace pictures {

// The picture, transparent where nothing is drawn; a null image and the
// reason when the file cannot be read.
QImage drawMetafile(const QByteArray& bytes, QString* error);

// The picture, or a null image and the reason, when our own player answers
// for the file without the application's fonts; else none.
std::optional<QImage> playMetafileShapes(const QByteArray& bytes, QString* error);

}  // namespace pictures

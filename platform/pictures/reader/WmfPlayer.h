#pragma once
// Our own player of the WMF records that drawing programs write for shapes
// (window origin and extent, pens, solid brushes, polygons, lines,
// rectangles, ellipses, saved states), drawn on a QPainter with their colours
// exact. A file that uses any other record is left to the library route.

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace pictures {

// The placeable WMF drawn on a transparent size.width() x size.height()
// picture, its frame filling the picture; a null image when the file holds
// a record this player does not know, or is damaged.
QImage playWmfShapes(const QByteArray& bytes, QSize size);

}  // namespace pictures

#pragma once
// Our own player of the WMF records that real programs write (shapes, pens,
// brushes and hatches, text, bitmaps, clipping, window and viewport), drawn
// on a QPainter with colours exact and without smoothing. A file that uses a
// record this player does not know is left to the library route.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace pictures {

struct WmfPlay {
    enum Outcome { Drawn, Unknown, Refused } outcome = Unknown;
    QImage image;    // when drawn
    QString cause;   // when refused
};

// The placeable WMF drawn on a transparent size.width() x size.height()
// picture, its frame filling the picture. Text needs the application's
// fonts: without them (fonts false) a text record is one it does not know.
WmfPlay playWmf(const QByteArray& bytes, QSize size, bool fonts);

}  // namespace pictures

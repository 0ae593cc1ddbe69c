#pragma once
// Internal to the WMF player: text records drawn with Qt's fonts, the face
// name matched as QFont matches it, the size, angle, alignment, colours and
// character spacing as the record and the selected font give them.

#include "platform/pictures/reader/WmfObjects.h"

#include <QFontMetricsF>
#include <QPainter>

#include <optional>
#include <vector>

namespace pictures::wmf {

struct TextStyle {
    Font font;
    QColor colour = Qt::black;
    QColor background = Qt::white;
    bool opaque = true;
    int align = 0;
};

struct TextRun {
    QPointF at;                 // logical units
    QByteArray bytes;           // in the font's character set
    std::vector<qreal> dx;      // the advance of each character, logical; may be empty
    int options = 0;
    QRectF rect;                // logical; for the opaque and clipped options
};

inline constexpr int kOpaqueRect = 0x0002;
inline constexpr int kClippedRect = 0x0004;
inline constexpr int kUpdatePosition = 0x0001;

// The last font sized for drawing: text records mostly repeat one.
struct SizedFont {
    qint64 id = -1;
    qreal pixels = 0;
    QFont font;
    std::optional<QFontMetricsF> metrics;   // made only once fonts are there
    bool onPainter = false;
};

// Draws the run on a painter whose world transform is world, leaving its
// transform, clip and pen changed; the advance along the line in logical units.
qreal drawText(QPainter& painter, const QTransform& world, const TextStyle& style,
               const TextRun& run, SizedFont& sized);

}  // namespace pictures::wmf

#pragma once
// Internal to the WMF player: the objects a file creates and selects (pens,
// brushes, fonts, regions, palettes) read from their records, and the Qt
// pens and brushes that draw them the way the files' programs meant.

#include "platform/pictures/reader/WmfRecord.h"

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QRegion>
#include <QTransform>

#include <optional>
#include <variant>

namespace pictures::wmf {

struct Pen {
    QPen pen{Qt::black, 1};
    bool dashed = false;   // has gaps, which an opaque background fills
};

struct Brush {
    enum Kind { Solid, Null, Hatched, Pattern } kind = Solid;
    QColor colour = Qt::white;
    int hatch = 0;
    QImage pattern;
};

struct Font {
    QFont font;
    int height = -12;     // logical units; negative: of the characters alone
    int escapement = 0;   // tenths of a degree, counter-clockwise
    int charset = 0;
    qint64 id = 0;        // tells fonts apart for the sized-font cache
};

struct Palette {};

// A region in logical units.
using Object = std::variant<Pen, Brush, Font, QRegion, Palette>;

Pen readPen(const Params& p);
// Null for a brush style this player does not draw.
std::optional<Brush> readBrush(const Params& p);
Font readFont(const Params& p);
// Null when the region is damaged or has too many rectangles to be simple.
std::optional<QRegion> readRegion(const Params& p);
// The objects a file may select without creating them.
std::optional<Object> stockObject(int index);

// The brush in device pixels for a painter that draws with the world
// transform: hatches and patterns keep their 8-pixel grid whatever the scale.
QBrush deviceBrush(const Brush& brush, const QColor& background, bool opaque,
                   const QTransform& world);

}  // namespace pictures::wmf

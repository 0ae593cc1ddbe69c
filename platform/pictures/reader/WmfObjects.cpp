#include "platform/pictures/reader/WmfObjects.h"

#include <QPainter>

namespace pictures::wmf {

namespace {

enum PenStyle { Dash = 1, Dot, DashDot, DashDotDot, NullPen, InsideFrame, UserStyle, Alternate };
enum BrushStyle { SolidStyle = 0, NullStyle = 1, HatchedStyle = 2 };
enum Hatch { Horizontal, Vertical, ForwardDiagonal, BackwardDiagonal, Cross, DiagonalCross };

constexpr int kMaxRegionRects = 1024;

// Whether (x, y) of the 8 x 8 cell lies on the hatch's lines.
bool onHatch(int hatch, int x, int y)
{
    switch (hatch) {
    case Horizontal: return y == 0;
    case Vertical: return x == 0;
    case ForwardDiagonal: return x == y;
    case BackwardDiagonal: return x + y == 7;
    case Cross: return x == 0 || y == 0;
    default: return x == y || x + y == 7;
    }
}

}  // namespace

Pen readPen(const Params& p)
{
    const int style = p.uword(0);
    const int kind = style & 0x0F;
    const int width = p.word(1);
    Pen pen;
    if (kind == NullPen) {
        pen.pen = QPen(Qt::NoPen);
        return pen;
    }
    const bool thin = width <= 1;
    pen.pen = QPen(p.colour(3), thin ? 1.0 : double(width));
    pen.pen.setCosmetic(thin);
    const int cap = style & 0x0F00;
    pen.pen.setCapStyle(cap == 0x0100   ? Qt::SquareCap
                        : cap == 0x0200 ? Qt::FlatCap
                                        : Qt::RoundCap);
    const int join = style & 0xF000;
    pen.pen.setJoinStyle(join == 0x1000 ? Qt::BevelJoin
                         : join == 0x2000 ? Qt::MiterJoin
                                          : Qt::RoundJoin);
    // Styled lines are one pixel wide: wider ones are drawn solid.
    if (thin && kind >= Dash && kind <= DashDotDot) {
        static const QList<qreal> patterns[] = {
            {18, 6}, {3, 3}, {9, 6, 3, 6}, {9, 3, 3, 3, 3, 3}};
        pen.pen.setDashPattern(patterns[kind - Dash]);
        pen.pen.setCapStyle(Qt::FlatCap);
        pen.dashed = true;
    } else if (thin && kind == Alternate) {
        pen.pen.setDashPattern({1, 1});
        pen.pen.setCapStyle(Qt::FlatCap);
        pen.dashed = true;
    }
    return pen;
}

std::optional<Brush> readBrush(const Params& p)
{
    Brush brush;
    brush.colour = p.colour(1);
    switch (p.uword(0)) {
    case SolidStyle:
        brush.kind = Brush::Solid;
        return brush;
    case NullStyle:
        brush.kind = Brush::Null;
        return brush;
    case HatchedStyle:
        brush.kind = Brush::Hatched;
        brush.hatch = p.uword(3);
        if (brush.hatch > DiagonalCross)
            return std::nullopt;
        return brush;
    default:
        return std::nullopt;
    }
}

Font readFont(const Params& p)
{
    Font font;
    font.height = p.word(0);
    font.escapement = p.word(2);
    const int weight = p.word(4);
    const auto byte = [&](qint64 i) { return i < p.count * 2 ? p.f.u8(p.at + i) : 0; };
    font.font.setWeight(QFont::Weight(weight > 0 && weight <= 1000 ? weight : 400));
    font.font.setItalic(byte(10) != 0);
    font.font.setUnderline(byte(11) != 0);
    font.font.setStrikeOut(byte(12) != 0);
    font.charset = byte(13);
    const int family = byte(17) & 0xF0;
    font.font.setStyleHint(family == 0x10   ? QFont::Serif
                           : family == 0x30 ? QFont::Monospace
                           : family == 0x20 ? QFont::SansSerif
                                            : QFont::AnyStyle);
    QByteArray face;
    for (qint64 i = 18; i < 18 + 32 && byte(i) != 0; ++i)
        face.append(char(byte(i)));
    if (!face.isEmpty())
        font.font.setFamily(QString::fromLatin1(face));
    font.font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

std::optional<QRegion> readRegion(const Params& p)
{
    // Scans from word 11: count, top, bottom, count / 2 pairs of left and
    // right, the count again.
    const int scans = p.word(5);
    QRegion region;
    int rects = 0;
    qint64 at = 11;
    for (int s = 0; s < scans; ++s) {
        const int count = p.uword(at);
        if (count % 2 != 0 || !p.has(at + 4 + count))
            return std::nullopt;
        const int top = p.word(at + 1), bottom = p.word(at + 2);
        for (int i = 0; i < count; i += 2) {
            if (++rects > kMaxRegionRects)
                return std::nullopt;
            const int left = p.word(at + 3 + i), right = p.word(at + 4 + i);
            region += QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
        }
        at += 4 + count;
    }
    return region;
}

std::optional<Object> stockObject(int index)
{
    const auto brush = [](Brush::Kind kind, QColor colour) {
        Brush b;
        b.kind = kind;
        b.colour = colour;
        return Object(b);
    };
    const auto pen = [](QPen p) { return Object(Pen{p, false}); };
    switch (index) {
    case 0: return brush(Brush::Solid, Qt::white);
    case 1: return brush(Brush::Solid, QColor(192, 192, 192));
    case 2: return brush(Brush::Solid, QColor(128, 128, 128));
    case 3: return brush(Brush::Solid, QColor(64, 64, 64));
    case 4: return brush(Brush::Solid, Qt::black);
    case 5: return brush(Brush::Null, Qt::black);
    case 6: return pen(QPen(Qt::white, 1));
    case 7: return pen(QPen(Qt::black, 1));
    case 8: return pen(QPen(Qt::NoPen));
    case 10: case 11: case 12: case 13: case 14: case 16: case 17: return Object(Font());
    case 15: return Object(Palette());
    default: return std::nullopt;
    }
}

QBrush deviceBrush(const Brush& brush, const QColor& background, bool opaque,
                   const QTransform& world)
{
    switch (brush.kind) {
    case Brush::Solid:
        return QBrush(brush.colour);
    case Brush::Null:
        return QBrush(Qt::NoBrush);
    case Brush::Hatched: {
        QImage cell(8, 8, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                cell.setPixel(x, y, onHatch(brush.hatch, x, y) ? brush.colour.rgb()
                                    : opaque ? background.rgb() : 0u);
        QBrush b(cell);
        b.setTransform(world.inverted());
        return b;
    }
    case Brush::Pattern: {
        QBrush b(brush.pattern);
        b.setTransform(world.inverted());
        return b;
    }
    }
    return {};
}

}  // namespace pictures::wmf

#include "platform/pictures/reader/WmfPlayer.h"

#include "platform/pictures/reader/WmfPlayback.h"

#include <QtMath>

#include <cmath>

namespace pictures {

namespace wmf {

namespace {

enum Function : uint16_t {
    EndOfFile = 0x0000, RealizePalette = 0x0035, SetPalEntries = 0x0037, CreatePalette = 0x00F7,
    SetBkMode = 0x0102, SetMapMode = 0x0103, SetRop2 = 0x0104, SetRelAbs = 0x0105,
    SetPolyFillMode = 0x0106, SetStretchBltMode = 0x0107, SetTextCharExtra = 0x0108,
    SaveDc = 0x001E, RestoreDc = 0x0127, PaintRegion = 0x012B, SelectClipRegion = 0x012C,
    SelectObject = 0x012D, SetTextAlign = 0x012E, ResizePalette = 0x0139,
    DibCreatePatternBrush = 0x0142, SetLayout = 0x0149, DeleteObject = 0x01F0,
    SetBkColor = 0x0201, SetTextColor = 0x0209, SetTextJustification = 0x020A,
    SetWindowOrg = 0x020B, SetWindowExt = 0x020C, SetViewportOrg = 0x020D,
    SetViewportExt = 0x020E, OffsetWindowOrg = 0x020F, OffsetViewportOrg = 0x0211,
    LineTo = 0x0213, MoveTo = 0x0214, OffsetClipRegion = 0x0220, FillRegion = 0x0228,
    SetMapperFlags = 0x0231, SelectPalette = 0x0234, CreatePenIndirect = 0x02FA,
    CreateFontIndirect = 0x02FB, CreateBrushIndirect = 0x02FC, Polygon = 0x0324,
    Polyline = 0x0325, ScaleWindowExt = 0x0410, ScaleViewportExt = 0x0412,
    ExcludeClipRect = 0x0415, IntersectClipRect = 0x0416, Ellipse = 0x0418,
    Rectangle = 0x041B, SetPixel = 0x041F, AnimatePalette = 0x0436, TextOut = 0x0521,
    PolyPolygon = 0x0538, RoundRect = 0x061C, PatBlt = 0x061D, Escape = 0x0626,
    CreateRegion = 0x06FF, Arc = 0x0817, Pie = 0x081A, Chord = 0x0830, BitBlt = 0x0922,
    DibBitBlt = 0x0940, ExtTextOut = 0x0A32, StretchBlt = 0x0B23, DibStretchBlt = 0x0B41,
    SetDibToDevice = 0x0D33, StretchDib = 0x0F43,
};

constexpr int kOpaqueMode = 2;
constexpr qint64 kMaxPatternPixels = 256 * 256;

// The counter-clockwise path of an arc from the ray through start to the ray
// through end; null for a box without area.
std::optional<QPainterPath> arc(const Params& p, uint16_t function)
{
    const QRectF box = rectAt(p, 4).normalized();
    if (box.width() == 0 || box.height() == 0)
        return std::nullopt;
    const QPointF c = box.center();
    const auto angle = [&](qreal x, qreal y) {
        return qRadiansToDegrees(
            std::atan2(-(y - c.y()) / box.height(), (x - c.x()) / box.width()));
    };
    const qreal start = angle(p.word(3), p.word(2));
    qreal sweep = angle(p.word(1), p.word(0)) - start;
    if (sweep <= 0)
        sweep += 360;
    QPainterPath path;
    if (function == Pie)
        path.moveTo(c);
    else
        path.arcMoveTo(box, start);
    path.arcTo(box, start, sweep);
    if (function != Arc)
        path.closeSubpath();
    return path;
}

void scale(QSizeF& ext, const Params& p)
{
    // x numerator and denominator, then y's, from the last word.
    if (p.word(2) != 0 && p.word(0) != 0)
        ext = QSizeF(ext.width() * p.word(3) / p.word(2), ext.height() * p.word(1) / p.word(0));
}

}  // namespace

Step Player::record(uint16_t function, const Params& p)
{
    switch (function) {
    // The placeable frame maps the window onto the picture whatever the
    // mapping mode; lines and fills are copies whatever the line raster
    // mode; palettes matter only on palette screens.
    case SetMapMode: case SetRop2: case SetRelAbs: case SetStretchBltMode:
    case SetTextCharExtra: case SetTextJustification: case SetMapperFlags: case SetLayout:
    case RealizePalette: case SetPalEntries: case SelectPalette: case AnimatePalette:
    case ResizePalette:
    case Escape:   // comments and printer data
        return Next;
    case SetBkMode:
        s.text.opaque = p.word(0) == kOpaqueMode;
        return Next;
    case SetBkColor:
        s.text.background = p.colour(0);
        return Next;
    case SetTextColor:
        s.text.colour = p.colour(0);
        return Next;
    case SetTextAlign:
        s.text.align = p.uword(0);
        return Next;
    case SetPolyFillMode:
        s.fill = p.word(0) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
        return Next;
    case SetWindowOrg: s.windowOrg = QPointF(p.word(1), p.word(0)); return Next;
    case SetWindowExt: s.windowExt = QSizeF(p.word(1), p.word(0)); return Next;
    case SetViewportOrg: s.viewportOrg = QPointF(p.word(1), p.word(0)); return Next;
    case SetViewportExt: s.viewportExt = QSizeF(p.word(1), p.word(0)); return Next;
    case OffsetWindowOrg: s.windowOrg += QPointF(p.word(1), p.word(0)); return Next;
    case OffsetViewportOrg: s.viewportOrg += QPointF(p.word(1), p.word(0)); return Next;
    case ScaleWindowExt: scale(s.windowExt, p); return Next;
    case ScaleViewportExt: scale(s.viewportExt, p); return Next;
    case SaveDc:
        if (m_saved.size() >= kMaxSavedStates) {
            m_cause = QStringLiteral("The metafile saves too many states");
            return Refused;
        }
        m_saved.push_back(s);
        return Next;
    case RestoreDc: {
        // -n: n states back; a positive number counts from the first.
        const qint64 n = p.word(0);
        const qint64 keep = n < 0 ? qint64(m_saved.size()) + n : n - 1;
        if (keep < 0 || keep >= qint64(m_saved.size()))
            return Next;
        s = m_saved[size_t(keep)];
        m_saved.resize(size_t(keep));
        return Next;
    }
    case CreatePenIndirect:
        return p.has(5) ? addObject(readPen(p)) : Refused;
    case CreateBrushIndirect: {
        if (!p.has(4))
            return Refused;
        const auto brush = readBrush(p);
        return brush ? addObject(*brush) : Unknown;
    }
    case DibCreatePatternBrush: {
        const Bitmap b = dib(p, 2, p.word(1) == 1);
        if (b.image.isNull())
            return b.unsupported ? Unknown : Refused;
        // Patterns stay in the object table: small ones, as real patterns are.
        if (qint64(b.image.width()) * b.image.height() > kMaxPatternPixels) {
            m_cause = QStringLiteral("The metafile's pattern is too large");
            return Refused;
        }
        Brush brush;
        brush.kind = Brush::Pattern;
        brush.pattern = b.image;
        return addObject(brush);
    }
    case CreateFontIndirect: {
        if (!m_fonts)   // fonts need the application
            return Unknown;
        if (!p.has(9))
            return Refused;
        Font font = readFont(p);
        font.id = ++m_fontsMade;
        return addObject(font);
    }
    case CreatePalette:
        return addObject(Palette());
    case CreateRegion: {
        const auto region = readRegion(p);
        return region ? addObject(*region) : Unknown;
    }
    case SelectObject: {
        const int i = p.uword(0);
        if (const Object* o = object(i))
            select(*o);
        else if (const auto stock = stockObject(i & 0x7FFF); stock && (i & 0x8000))
            select(*stock);
        return Next;
    }
    case DeleteObject: {
        const int i = p.uword(0);
        if (object(i)) {
            m_objects[size_t(i)].reset();
            m_free.insert(i);
        }
        return Next;
    }
    case SelectClipRegion: {
        const Object* o = object(p.uword(0));
        const auto* region = o ? std::get_if<QRegion>(o) : nullptr;
        const auto t = world();
        if (!region || !t) {
            s.clip.reset();
            return Next;
        }
        return clipTo(t->map(*region), true);
    }
    case IntersectClipRect:
        return clipTo(deviceRect(rectAt(p, 0)), false);
    case ExcludeClipRect:
        return clipTo((s.clip ? *s.clip : QRegion(m_image.rect())) - deviceRect(rectAt(p, 0)),
                      true);
    case OffsetClipRegion:
        if (const auto t = world(); t && s.clip)
            s.clip->translate(qRound(p.word(1) * t->m11()), qRound(p.word(0) * t->m22()));
        return Next;
    case FillRegion:
    case PaintRegion: {
        const Object* o = object(p.uword(0));
        const auto* region = o ? std::get_if<QRegion>(o) : nullptr;
        const Object* b = function == FillRegion ? object(p.uword(1)) : nullptr;
        if (!region || (function == FillRegion && !(b && std::get_if<Brush>(b))))
            return Next;
        const State kept = s;
        if (b)
            s.brush = std::get<Brush>(*b);
        s.pen.pen = QPen(Qt::NoPen);
        QPainterPath path;
        path.addRegion(*region);
        paint(path, true);
        s = kept;
        return Next;
    }
    case MoveTo:
        s.position = QPointF(p.word(1), p.word(0));
        return Next;
    case LineTo: {
        const QPointF to(p.word(1), p.word(0));
        QPainterPath path(s.position);
        path.lineTo(to);
        paint(path, false);
        s.position = to;
        return Next;
    }
    case Polygon:
    case Polyline: {
        const auto polygon = points(p, 1, p.word(0));
        if (!polygon)
            return Refused;
        QPainterPath path;
        path.setFillRule(s.fill);
        path.addPolygon(*polygon);
        if (function == Polygon)
            path.closeSubpath();
        paint(path, function == Polygon);
        return Next;
    }
    case PolyPolygon: {
        const qint64 n = p.word(0);
        if (n < 0 || !p.has(1 + n))
            return Refused;
        QPainterPath path;
        path.setFillRule(s.fill);
        qint64 at = 1 + n;
        for (qint64 i = 0; i < n; ++i) {
            const qint64 count = p.word(1 + i);
            const auto polygon = points(p, at, count);
            if (!polygon)
                return Refused;
            path.addPolygon(*polygon);
            path.closeSubpath();
            at += 2 * count;
        }
        paint(path, true);
        return Next;
    }
    case Rectangle:
    case Ellipse:
    case RoundRect: {
        if (!p.has(function == RoundRect ? 6 : 4))
            return Refused;
        const QRectF box = rectAt(p, function == RoundRect ? 2 : 0).normalized();
        QPainterPath path;
        if (function == Rectangle)
            path.addRect(box);
        else if (function == Ellipse)
            path.addEllipse(box);
        else
            path.addRoundedRect(box, p.word(1) / 2.0, p.word(0) / 2.0);
        paint(path, true);
        return Next;
    }
    case Arc:
    case Pie:
    case Chord: {
        if (!p.has(8))
            return Refused;
        if (const auto path = arc(p, function))
            paint(*path, function != Arc);
        return Next;
    }
    case SetPixel:
        if (const auto t = prepare()) {
            const QPointF at = t->map(QPointF(p.word(3), p.word(2)));
            m_painter.resetTransform();
            m_painter.fillRect(QRect(int(std::floor(at.x())), int(std::floor(at.y())), 1, 1),
                               p.colour(0));
        }
        return Next;
    case TextOut:
        return textOut(p);
    case ExtTextOut:
        return extTextOut(p);
    case PatBlt:
        return blit(p.dword(0), QRectF(p.word(5), p.word(4), p.word(3), p.word(2)));
    case DibBitBlt:
    case BitBlt: {
        // Raster operation, source y and x, (a reserved word without a
        // bitmap,) height, width, destination y and x, the bitmap.
        if (p.count == (function >> 8))
            return blit(p.dword(0), QRectF(p.word(8), p.word(7), p.word(6), p.word(5)));
        const QRectF dest(p.word(7), p.word(6), p.word(5), p.word(4));
        const Bitmap b = function == DibBitBlt ? dib(p, 8) : readDeviceBitmap(
            f, p.byte(8), p.end(), s.text.colour, s.text.background);
        return blit(p.dword(0), dest, &b, QRectF(p.word(3), p.word(2), dest.width(),
                                                 dest.height()));
    }
    case DibStretchBlt:
    case StretchBlt: {
        if (p.count == (function >> 8))
            return blit(p.dword(0), QRectF(p.word(10), p.word(9), p.word(8), p.word(7)));
        const Bitmap b = function == DibStretchBlt ? dib(p, 10) : readDeviceBitmap(
            f, p.byte(10), p.end(), s.text.colour, s.text.background);
        return blit(p.dword(0), QRectF(p.word(9), p.word(8), p.word(7), p.word(6)), &b,
                    QRectF(p.word(5), p.word(4), p.word(3), p.word(2)));
    }
    case StretchDib: {
        const Bitmap b = dib(p, 11, p.word(2) == 1);
        return blit(p.dword(0), QRectF(p.word(10), p.word(9), p.word(8), p.word(7)), &b,
                    QRectF(p.word(6), p.word(5), p.word(4), p.word(3)));
    }
    case SetDibToDevice: {
        const Bitmap b = dib(p, 9, p.word(0) == 1);
        const QRectF dest(p.word(8), p.word(7), p.word(6), p.word(5));
        return blit(0x00CC0020, dest, &b,
                    QRectF(p.word(4), p.word(3), dest.width(), dest.height()));
    }
    default:
        return Unknown;
    }
}

}  // namespace wmf

WmfPlay playWmf(const QByteArray& bytes, QSize size, bool fonts)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return wmf::Player(bytes, image, fonts).play();
}

}  // namespace pictures

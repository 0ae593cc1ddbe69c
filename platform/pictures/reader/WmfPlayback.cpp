#include "platform/pictures/reader/WmfPlayback.h"

#include <cmath>

namespace pictures::wmf {

namespace {

constexpr int kMaxClipRects = 4096;

enum RasterOp : uint32_t {
    SourceCopy = 0x00CC0020, NotSourceCopy = 0x00330008, SourceAnd = 0x008800C6,
    SourcePaint = 0x00EE0086, SourceInvert = 0x00660046, PatternCopy = 0x00F00021,
    Blackness = 0x00000042, Whiteness = 0x00FF0062, DestinationInvert = 0x00550009,
    Destination = 0x00AA0029,
};

}  // namespace

Player::Player(const QByteArray& bytes, QImage& image, bool fonts)
    : f{bytes}, m_image(image), m_fonts(fonts)
{
}

WmfPlay Player::play()
{
    WmfPlay result;
    result.outcome = WmfPlay::Refused;
    result.cause = QStringLiteral("The metafile is damaged");
    if (!f.has(22, 18))
        return result;
    const qint64 headerWords = f.u16(22 + 2);
    const int objects = f.u16(22 + 10);
    m_objects.resize(size_t(objects));
    for (int i = 0; i < objects; ++i)
        m_free.insert(m_free.end(), i);
    // The placeable frame is the window, and the viewport in the frame's
    // units, until the file sets its own.
    m_frame = QSizeF(double(f.i16(10)) - f.i16(6), double(f.i16(12)) - f.i16(8));
    s.windowOrg = QPointF(f.i16(6), f.i16(8));
    s.windowExt = s.viewportExt = m_frame;
    m_painter.begin(&m_image);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    qint64 at = 22 + headerWords * 2;
    while (f.has(at, 6)) {
        const qint64 words = f.u32(at);
        if (words < 3 || !f.has(at, words * 2))
            break;
        const uint16_t function = f.u16(at + 4);
        if (function == 0) {   // the end
            m_painter.end();
            result.outcome = WmfPlay::Drawn;
            result.image = m_image;
            return result;
        }
        const Step step = record(function, Params{f, at + 6, words - 3});
        if (step == Unknown) {
            result.outcome = WmfPlay::Unknown;
            return result;
        }
        if (step == Refused) {
            if (!m_cause.isEmpty())
                result.cause = m_cause;
            return result;
        }
        at += words * 2;
    }
    return result;   // no end record
}

std::optional<QTransform> Player::world() const
{
    // Through the viewport, in the placeable frame's units.
    const qreal kx = s.viewportExt.width() / s.windowExt.width();
    const qreal ky = s.viewportExt.height() / s.windowExt.height();
    const qreal px = m_image.width() / m_frame.width();
    const qreal py = m_image.height() / m_frame.height();
    const QTransform t(kx * px, 0, 0, ky * py, (s.viewportOrg.x() - s.windowOrg.x() * kx) * px,
                       (s.viewportOrg.y() - s.windowOrg.y() * ky) * py);
    if (!std::isfinite(t.m11()) || !std::isfinite(t.m22()) || !std::isfinite(t.dx())
        || !std::isfinite(t.dy()) || t.m11() == 0 || t.m22() == 0)
        return std::nullopt;
    return t;
}

std::optional<QTransform> Player::prepare()
{
    const auto t = world();
    if (!t)
        return t;
    m_painter.resetTransform();
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (s.clip)
        m_painter.setClipRegion(*s.clip);
    else
        m_painter.setClipping(false);
    m_painter.setWorldTransform(*t);
    return t;
}

void Player::paint(const QPainterPath& path, bool filled)
{
    const auto t = prepare();
    if (!t)
        return;
    if (filled)
        m_painter.fillPath(path, deviceBrush(s.brush, s.text.background, s.text.opaque, *t));
    if (s.pen.pen.style() == Qt::NoPen)
        return;
    if (s.pen.dashed && s.text.opaque) {
        QPen gaps = s.pen.pen;
        gaps.setStyle(Qt::SolidLine);
        gaps.setColor(s.text.background);
        m_painter.strokePath(path, gaps);
    }
    m_painter.strokePath(path, s.pen.pen);
}

std::optional<QPolygonF> Player::points(const Params& p, qint64 first, qint64 n) const
{
    if (n < 0 || !p.has(first + 2 * n))
        return std::nullopt;
    QPolygonF polygon;
    polygon.reserve(n);
    for (qint64 i = 0; i < n; ++i)
        polygon << QPointF(p.word(first + 2 * i), p.word(first + 2 * i + 1));
    return polygon;
}

Step Player::addObject(Object object)
{
    if (m_free.empty()) {
        m_cause = QStringLiteral("The metafile makes more objects than it has room for");
        return Refused;
    }
    m_objects[size_t(*m_free.begin())] = std::move(object);
    m_free.erase(m_free.begin());
    return Next;
}

const Object* Player::object(int index) const
{
    if (index >= 0 && index < int(m_objects.size()) && m_objects[size_t(index)])
        return &*m_objects[size_t(index)];
    return nullptr;
}

void Player::select(const Object& o)
{
    if (const auto* pen = std::get_if<Pen>(&o))
        s.pen = *pen;
    else if (const auto* brush = std::get_if<Brush>(&o))
        s.brush = *brush;
    else if (const auto* font = std::get_if<Font>(&o))
        s.text.font = *font;
}

Step Player::clipTo(const QRegion& device, bool replace)
{
    s.clip = replace || !s.clip ? device : *s.clip & device;
    return s.clip->rectCount() > kMaxClipRects ? Unknown : Next;
}

QRegion Player::deviceRect(const QRectF& logical) const
{
    const auto t = world();
    if (!t)
        return {};
    const QRectF r = t->mapRect(logical.normalized());
    return QRegion(QRect(QPoint(qRound(r.left()), qRound(r.top())),
                         QPoint(qRound(r.right()) - 1, qRound(r.bottom()) - 1)));
}

Step Player::text(TextRun run)
{
    if (!m_fonts)
        return Unknown;
    const auto t = prepare();
    if (!t)
        return Next;
    const bool update = s.text.align & kUpdatePosition;
    if (update)
        run.at = s.position;
    const qreal advance = drawText(m_painter, *t, s.text, run, m_sized);
    const int horizontal = s.text.align & 6;
    if (update)
        s.position.rx() += horizontal == 2 ? -advance : horizontal == 6 ? 0 : advance;
    return Next;
}

Step Player::textOut(const Params& p)
{
    const qint64 length = p.word(0);
    const qint64 after = 1 + (length + 1) / 2;
    if (length < 0 || !p.has(after + 2))
        return Refused;
    TextRun run;
    run.bytes = QByteArray(f.b.constData() + p.byte(1), qsizetype(length));
    run.at = QPointF(p.word(after + 1), p.word(after));
    return text(run);
}

Step Player::extTextOut(const Params& p)
{
    const qint64 length = p.word(2);
    TextRun run;
    run.at = QPointF(p.word(1), p.word(0));
    run.options = p.uword(3);
    qint64 next = 4;
    if (run.options & (kOpaqueRect | kClippedRect)) {
        run.rect = QRectF(QPointF(p.word(4), p.word(5)), QPointF(p.word(6), p.word(7)));
        next = 8;
    }
    if (length < 0 || !p.has(next + (length + 1) / 2))
        return Refused;
    run.bytes = QByteArray(f.b.constData() + p.byte(next), qsizetype(length));
    next += (length + 1) / 2;
    if (p.has(next + length))
        for (qint64 i = 0; i < length; ++i)
            run.dx.push_back(p.word(next + i));
    return text(run);
}

Step Player::blit(uint32_t rop, const QRectF& dest, const Bitmap* bitmap, QRectF source)
{
    if (bitmap && bitmap->image.isNull())
        return bitmap->unsupported ? Unknown : Refused;
    const auto t = prepare();
    if (!t)
        return Next;
    switch (rop) {
    case Destination:
        return Next;
    case PatternCopy:
        m_painter.fillRect(dest, deviceBrush(s.brush, s.text.background, s.text.opaque, *t));
        return Next;
    case Blackness:
    case Whiteness:
        m_painter.fillRect(dest, rop == Blackness ? Qt::black : Qt::white);
        return Next;
    case DestinationInvert:
        m_painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        m_painter.fillRect(dest, Qt::white);
        return Next;
    default:
        break;
    }
    if (!bitmap)
        return Unknown;
    QImage image = bitmap->image;
    if (bitmap->bottomUp)   // the source's origin is the bitmap's lower left
        source.moveTop(image.height() - source.top() - source.height());
    const QRectF part = source.normalized() & QRectF(image.rect());
    if (part.isEmpty() || source.width() == 0 || source.height() == 0)
        return Next;
    switch (rop) {
    case SourceCopy:
        break;
    case NotSourceCopy:
        image.invertPixels();
        break;
    case SourceAnd:
        m_painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        break;
    case SourcePaint:
        m_painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        break;
    case SourceInvert:
        m_painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        break;
    default:
        return Unknown;
    }
    // Source pixels onto dest, mirrored where a side is negative.
    QTransform onto = QTransform::fromTranslate(-source.left(), -source.top());
    onto *= QTransform::fromScale(dest.width() / source.width(), dest.height() / source.height());
    onto *= QTransform::fromTranslate(dest.left(), dest.top());
    m_painter.setWorldTransform(onto * *t);
    m_painter.drawImage(part.topLeft(), image, part);
    return Next;
}

Bitmap Player::dib(const Params& p, qint64 word, bool paletteIndices) const
{
    return readDib(f, p.byte(word), p.end(), paletteIndices);
}

}  // namespace pictures::wmf

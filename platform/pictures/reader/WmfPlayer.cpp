#include "platform/pictures/reader/WmfPlayer.h"

#include "platform/pictures/LittleEndian.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <optional>
#include <vector>

namespace pictures {

namespace {

using detail::LittleEndian;

enum Function : uint16_t {
    EndOfFile = 0x0000,
    SaveDc = 0x001E,
    SetBkMode = 0x0102,
    Escape = 0x0626,
    SetMapMode = 0x0103,
    SetRop2 = 0x0104,
    SetRelAbs = 0x0105,
    SetPolyFillMode = 0x0106,
    SetStretchBltMode = 0x0107,
    RestoreDc = 0x0127,
    SelectObject = 0x012D,
    SetTextAlign = 0x012E,
    DeleteObject = 0x01F0,
    SetBkColor = 0x0201,
    SetTextColor = 0x0209,
    SetWindowOrg = 0x020B,
    SetWindowExt = 0x020C,
    LineTo = 0x0213,
    MoveTo = 0x0214,
    SetMapperFlags = 0x0231,
    CreatePenIndirect = 0x02FA,
    CreateBrushIndirect = 0x02FC,
    Polygon = 0x0324,
    Polyline = 0x0325,
    Ellipse = 0x0418,
    Rectangle = 0x041B,
    PolyPolygon = 0x0538,
};

constexpr uint16_t kNullPen = 5;
constexpr uint16_t kSolidBrush = 0;
constexpr uint16_t kNullBrush = 1;

struct Object {
    bool isPen = false;
    QPen pen;
    QBrush brush;
};

struct State {
    QPointF windowOrg;
    QSizeF windowExt;
    QPen pen{Qt::black, 0};
    QBrush brush{Qt::white};
    Qt::FillRule fill = Qt::OddEvenFill;
    QPointF position;
};

QColor colour(const LittleEndian& f, qint64 at)
{
    return QColor(f.u8(at), f.u8(at + 1), f.u8(at + 2));
}

class Player {
public:
    Player(const QByteArray& bytes, QImage& image) : f{bytes}, m_image(image) {}

    bool play()
    {
        if (!f.has(22, 18))
            return false;
        const qint64 headerWords = f.u16(22 + 2);
        m_objects.resize(f.u16(22 + 10));
        // The placeable frame is the window until the file sets its own.
        m_state.windowOrg = QPointF(f.i16(6), f.i16(8));
        m_state.windowExt = QSizeF(double(f.i16(10)) - f.i16(6), double(f.i16(12)) - f.i16(8));
        m_painter.begin(&m_image);
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        qint64 at = 22 + headerWords * 2;
        while (f.has(at, 6)) {
            const qint64 words = f.u32(at);
            if (words < 3 || !f.has(at, words * 2))
                return false;
            m_params = at + 6;
            m_count = (words - 3);
            const uint16_t function = f.u16(at + 4);
            if (function == EndOfFile) {
                m_painter.end();
                return true;
            }
            if (!record(function))
                return false;
            at += words * 2;
        }
        return false;   // no end record
    }

private:
    // The record's i-th parameter word; 0 past its end.
    int16_t word(qint64 i) const
    {
        if (i < 0 || i >= m_count)
            return 0;
        const qint64 at = m_params + i * 2;
        return int16_t(f.u8(at) | (f.u8(at + 1) << 8));
    }
    bool has(qint64 n) const { return n <= m_count; }

    void applyState()
    {
        const State& s = m_state;
        if (s.windowExt.width() == 0 || s.windowExt.height() == 0)
            return;
        QTransform t;
        t.scale(m_image.width() / s.windowExt.width(), m_image.height() / s.windowExt.height());
        t.translate(-s.windowOrg.x(), -s.windowOrg.y());
        m_painter.setTransform(t);
        m_painter.setPen(s.pen);
        m_painter.setBrush(s.brush);
    }

    std::optional<QPolygonF> points(qint64 first, qint64 n) const
    {
        if (n < 0 || !has(first + 2 * n))
            return std::nullopt;
        QPolygonF polygon;
        polygon.reserve(n);
        for (qint64 i = 0; i < n; ++i)
            polygon << QPointF(word(first + 2 * i), word(first + 2 * i + 1));
        return polygon;
    }

    bool addObject(Object object)
    {
        for (auto& slot : m_objects)
            if (!slot) {
                slot = std::move(object);
                return true;
            }
        return false;
    }

    bool record(uint16_t function)
    {
        State& s = m_state;
        switch (function) {
        case SetMapMode:
        case SetRop2:
        case SetRelAbs:
        case SetStretchBltMode:
        case SetTextAlign:
        case SetTextColor:
        case SetMapperFlags:
        case Escape:   // comments and printer data
        // Background mode and colour touch only the gaps of hatches, dashed
        // lines and text: solid fills stay solid.
        case SetBkMode:
        case SetBkColor:
            return true;
        case SetPolyFillMode:
            s.fill = word(0) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
            return true;
        case SetWindowOrg:
            s.windowOrg = QPointF(word(1), word(0));
            return true;
        case SetWindowExt:
            s.windowExt = QSizeF(word(1), word(0));
            return true;
        case SaveDc:
            if (m_saved.size() >= 1024)
                return false;
            m_saved.push_back(s);
            return true;
        case RestoreDc: {
            // -n: n states back; a positive number counts from the first.
            const qint64 n = word(0);
            const qint64 keep = n < 0 ? qint64(m_saved.size()) + n : n - 1;
            if (keep < 0 || keep >= qint64(m_saved.size()))
                return true;
            s = m_saved[size_t(keep)];
            m_saved.resize(size_t(keep));
            return true;
        }
        case CreatePenIndirect: {
            if (!has(5))
                return false;
            Object pen{true, QPen(Qt::NoPen), {}};
            if (word(0) != kNullPen) {
                pen.pen = QPen(colour(f, m_params + 6), word(1));
                pen.pen.setCosmetic(word(1) <= 1);
                pen.pen.setWidthF(word(1) <= 1 ? 1.0 : word(1));
                pen.pen.setJoinStyle(Qt::MiterJoin);
            }
            return addObject(pen);
        }
        case CreateBrushIndirect: {
            if (!has(4))
                return false;
            const uint16_t style = uint16_t(word(0));
            if (style != kSolidBrush && style != kNullBrush)
                return false;
            return addObject(Object{false, {}, style == kSolidBrush
                                                   ? QBrush(colour(f, m_params + 2))
                                                   : QBrush(Qt::NoBrush)});
        }
        case SelectObject: {
            const qint64 i = uint16_t(word(0));
            if (i >= qint64(m_objects.size()) || !m_objects[size_t(i)])
                return false;
            const Object& o = *m_objects[size_t(i)];
            (o.isPen ? void(s.pen = o.pen) : void(s.brush = o.brush));
            return true;
        }
        case DeleteObject: {
            const qint64 i = uint16_t(word(0));
            if (i < qint64(m_objects.size()))
                m_objects[size_t(i)].reset();
            return true;
        }
        case MoveTo:
            s.position = QPointF(word(1), word(0));
            return true;
        case LineTo: {
            const QPointF to(word(1), word(0));
            applyState();
            m_painter.drawLine(s.position, to);
            s.position = to;
            return true;
        }
        case Polygon:
        case Polyline: {
            const auto polygon = points(1, word(0));
            if (!polygon)
                return false;
            applyState();
            if (function == Polygon)
                m_painter.drawPolygon(*polygon, s.fill);
            else
                m_painter.drawPolyline(*polygon);
            return true;
        }
        case PolyPolygon: {
            const qint64 n = word(0);
            if (n < 0 || !has(1 + n))
                return false;
            QPainterPath path;
            path.setFillRule(s.fill);
            qint64 at = 1 + n;
            for (qint64 i = 0; i < n; ++i) {
                const qint64 count = word(1 + i);
                const auto polygon = points(at, count);
                if (!polygon)
                    return false;
                path.addPolygon(*polygon);
                path.closeSubpath();
                at += 2 * count;
            }
            applyState();
            m_painter.drawPath(path);
            return true;
        }
        case Rectangle:
        case Ellipse: {
            if (!has(4))
                return false;
            const QRectF box(QPointF(word(3), word(2)), QPointF(word(1), word(0)));
            applyState();
            if (function == Rectangle)
                m_painter.drawRect(box);
            else
                m_painter.drawEllipse(box);
            return true;
        }
        default:
            return false;
        }
    }

    const LittleEndian f;
    QImage& m_image;
    QPainter m_painter;
    State m_state;
    std::vector<State> m_saved;
    std::vector<std::optional<Object>> m_objects;
    qint64 m_params = 0;
    qint64 m_count = 0;
};

}  // namespace

QImage playWmfShapes(const QByteArray& bytes, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    Player player(bytes, image);
    if (!player.play())
        return {};
    return image;
}

}  // namespace pictures

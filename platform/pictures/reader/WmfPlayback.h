#pragma once
// Internal to the WMF player: the playing device context (mapping, selected
// objects, colours, clipping, saved states) and the drawing that records
// share. WmfPlayer.cpp reads the records and calls these.

#include "platform/pictures/reader/WmfBitmap.h"
#include "platform/pictures/reader/WmfObjects.h"
#include "platform/pictures/reader/WmfPlayer.h"
#include "platform/pictures/reader/WmfText.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <optional>
#include <set>
#include <vector>

namespace pictures::wmf {

enum Step { Next, Unknown, Refused };

struct State {
    QPointF windowOrg, viewportOrg;
    QSizeF windowExt, viewportExt;
    Pen pen;
    Brush brush;
    TextStyle text;
    Qt::FillRule fill = Qt::OddEvenFill;
    QPointF position;
    std::optional<QRegion> clip;   // device pixels; none: the whole picture
};

class Player final {
public:
    Player(const QByteArray& bytes, QImage& image, bool fonts);
    WmfPlay play();

private:
    Step record(uint16_t function, const Params& p);

    // Logical units to the picture's pixels; null when nothing can show.
    std::optional<QTransform> world() const;
    // The painter set for drawing in logical units.
    std::optional<QTransform> prepare();
    void paint(const QPainterPath& path, bool filled);
    std::optional<QPolygonF> points(const Params& p, qint64 first, qint64 n) const;
    Step addObject(Object object);
    const Object* object(int index) const;
    void select(const Object& o);
    Step clipTo(const QRegion& device, bool replace);
    QRegion deviceRect(const QRectF& logical) const;
    Step textOut(const Params& p);
    Step extTextOut(const Params& p);
    Step text(TextRun run);
    Step blit(uint32_t rop, const QRectF& dest, const Bitmap* bitmap = nullptr,
              QRectF source = {});
    Bitmap dib(const Params& p, qint64 word, bool paletteIndices = false) const;

    const detail::LittleEndian f;
    QImage& m_image;
    const bool m_fonts;
    QPainter m_painter;
    QSizeF m_frame;
    State s;
    std::vector<State> m_saved;
    std::vector<std::optional<Object>> m_objects;
    std::set<int> m_free;   // the lowest free slot is taken first
    QString m_cause;
    qint64 m_fontsMade = 0;
    SizedFont m_sized;
};

// Left, top, right, bottom in words i + 3 down to i.
inline QRectF rectAt(const Params& p, qint64 i)
{
    return QRectF(QPointF(p.word(i + 3), p.word(i + 2)), QPointF(p.word(i + 1), p.word(i)));
}

inline constexpr size_t kMaxSavedStates = 1024;

}  // namespace pictures::wmf

#include "platform/pictures/reader/WmfText.h"

#include <algorithm>
#include <cmath>

namespace pictures::wmf {

namespace {

constexpr int kMaxPixelSize = 4096;
constexpr int kAnsi = 0;

// Windows-1252 where it differs from Latin-1 (0x80 to 0x9F).
const char16_t kWindows1252[32] = {
    0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

QString decoded(const QByteArray& bytes, int charset)
{
    QString text = QString::fromLatin1(bytes);
    if (charset == kAnsi || charset == 1)   // the default set: the system's, here ANSI
        for (QChar& c : text)
            if (c.unicode() >= 0x80 && c.unicode() < 0xA0)
                c = QChar(kWindows1252[c.unicode() - 0x80]);
    return text;
}

// The font at a height of device pixels: a negative height is the
// characters', a positive one the whole cell's.
QFont sized(const Font& f, qreal pixels)
{
    QFont font = f.font;
    font.setStyleStrategy(QFont::NoAntialias);
    font.setPixelSize(std::clamp(qRound(pixels), 1, kMaxPixelSize));
    if (f.height > 0) {
        const qreal cell = QFontMetricsF(font).height();
        if (cell > 0)
            font.setPixelSize(std::clamp(qRound(pixels * pixels / cell), 1, kMaxPixelSize));
    }
    return font;
}

}  // namespace

qreal drawText(QPainter& painter, const QTransform& world, const TextStyle& style,
               const TextRun& run, SizedFont& cache)
{
    const qreal sx = std::hypot(world.m11(), world.m12());
    const qreal sy = std::hypot(world.m21(), world.m22());
    if (sx == 0 || sy == 0 || !std::isfinite(sx) || !std::isfinite(sy))
        return 0;
    const QString text = decoded(run.bytes, style.font.charset);
    const qreal height = style.font.height != 0 ? std::abs(style.font.height) * sy : 16.0;
    if (cache.id != style.font.id || cache.pixels != height) {
        cache.id = style.font.id;
        cache.pixels = height;
        cache.font = sized(style.font, height);
        cache.metrics.emplace(cache.font);
        cache.onPainter = false;
    }
    const QFontMetricsF& metrics = *cache.metrics;
    // Local units: device pixels along the line's height, the line's width
    // stretched by the mapping's aspect.
    qreal width = 0;
    if (!run.dx.empty()) {
        for (qreal d : run.dx)
            width += d * sy;
    } else {
        width = metrics.horizontalAdvance(text);
    }
    const int horizontal = style.align & 6, vertical = style.align & 24;
    const qreal x0 = horizontal == 2 ? -width : horizontal == 6 ? -width / 2 : 0;
    const qreal baseline = vertical == 0 ? metrics.ascent() : vertical == 8 ? -metrics.descent()
                                                                             : 0;
    painter.setWorldTransform(world);
    if (run.options & kOpaqueRect)
        painter.fillRect(run.rect, style.background);
    if (run.options & kClippedRect)
        painter.setClipRect(run.rect, Qt::IntersectClip);
    QTransform local;
    local.translate(world.map(run.at).x(), world.map(run.at).y());
    local.rotate(-style.font.escapement / 10.0);
    local.scale(sx / sy, 1);
    painter.setWorldTransform(local);
    if (style.opaque)
        painter.fillRect(QRectF(x0, baseline - metrics.ascent(), width, metrics.height()),
                         style.background);
    if (!cache.onPainter) {
        painter.setFont(cache.font);
        cache.onPainter = true;
    }
    painter.setPen(style.colour);
    if (run.dx.empty()) {
        painter.drawText(QPointF(x0, baseline), text);
    } else {
        qreal x = x0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            painter.drawText(QPointF(x, baseline), QString(text[i]));
            x += i < qsizetype(run.dx.size()) ? run.dx[size_t(i)] * sy : 0;
        }
    }
    return width / sy;
}

}  // namespace pictures::wmf

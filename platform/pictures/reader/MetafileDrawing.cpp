#include "platform/pictures/reader/MetafileDrawing.h"

#include "platform/pictures/LittleEndian.h"
#include "platform/pictures/Metafile.h"
#include "platform/pictures/MetafileSize.h"
#include "platform/pictures/reader/WmfPlayer.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QSvgRenderer>

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace pictures {

namespace {

using detail::LittleEndian;

constexpr size_t kMaxPlayerBytes = size_t(256) << 20;
constexpr qsizetype kMaxSvgBytes = qsizetype(64) << 20;
constexpr qint64 kMaxPlayMs = 5000;

// The WMF player's memory, counted against a budget: a block carries its size.
struct Budget {
    size_t used = 0;
};

void* budgetMalloc(void* context, size_t size)
{
    auto* budget = static_cast<Budget*>(context);
    if (size > kMaxPlayerBytes - budget->used)
        return nullptr;
    auto* block = static_cast<size_t*>(std::malloc(size + sizeof(max_align_t)));
    if (!block)
        return nullptr;
    *block = size;
    budget->used += size;
    return reinterpret_cast<char*>(block) + sizeof(max_align_t);
}

void budgetFree(void* context, void* mem)
{
    if (!mem)
        return;
    auto* block = reinterpret_cast<size_t*>(static_cast<char*>(mem) - sizeof(max_align_t));
    static_cast<Budget*>(context)->used -= *block;
    std::free(block);
}

void* budgetRealloc(void* context, void* mem, size_t size)
{
    if (!mem)
        return budgetMalloc(context, size);
    auto* block = reinterpret_cast<size_t*>(static_cast<char*>(mem) - sizeof(max_align_t));
    void* fresh = budgetMalloc(context, size);
    if (!fresh)
        return nullptr;
    std::memcpy(fresh, mem, std::min(size, *block));
    budgetFree(context, mem);
    return fresh;
}

// Stops the player once it has run too long.
int playStatus(void* context, float)
{
    return static_cast<QElapsedTimer*>(context)->hasExpired(kMaxPlayMs) ? 1 : 0;
}

// The player's device units are points, from the top-left of the placeable
// frame; the whole frame is mapped onto w x h.
QByteArray wmfToSvg(const QByteArray& bytes, int w, int h, QString* error)
{
    const LittleEndian f{bytes};
    Budget budget;
    wmfAPI_Options options{};
    options.context = &budget;
    options.malloc = budgetMalloc;
    options.realloc = budgetRealloc;
    options.free = budgetFree;
    options.function = wmf_svg_function;
    const unsigned long flags = WMF_OPT_ALLOC | WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL
                                | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    wmfAPI* api = nullptr;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        *error = QStringLiteral("The metafile reader cannot start");
        return {};
    }
    QElapsedTimer timer;
    timer.start();
    wmf_status_function(api, &timer, playStatus);
    QByteArray svg;
    QByteArray input = bytes;   // the reader takes a non-const buffer
    wmfD_Rect drawn{};
    wmf_error_t status = wmf_mem_open(api, reinterpret_cast<unsigned char*>(input.data()),
                                      long(input.size()));
    if (status == wmf_E_None)
        status = wmf_scan(api, 0, &drawn);
    const double toPoints = 72.0 / f.u16(14);
    wmfD_Rect bbox{};
    bbox.BR.x = float((double(f.i16(10)) - f.i16(6)) * toPoints);
    bbox.BR.y = float((double(f.i16(12)) - f.i16(8)) * toPoints);
    wmfStream* out = nullptr;
    if (status == wmf_E_None) {
        wmf_svg_t* device = WMF_SVG_GetData(api);
        out = wmf_stream_create(api, nullptr);
        device->out = out;
        device->Description = const_cast<char*>("picture");
        device->bbox = bbox;
        device->width = unsigned(w);
        device->height = unsigned(h);
        // Raster records become data URIs: the device never writes files.
        device->flags |= WMF_SVG_INLINE_IMAGES;
        if (out)
            status = wmf_play(api, 0, &drawn);
        else
            status = wmf_E_InsMem;
    }
    if (out) {
        char* text = nullptr;
        unsigned long length = 0;
        wmf_stream_destroy(api, out, &text, &length);
        if (status == wmf_E_None && text)
            svg = QByteArray(text, qsizetype(length));
        if (text)
            wmf_free(api, text);
    }
    wmf_api_destroy(api);
    if (status != wmf_E_None)
        *error = status == wmf_E_UserExit ? QStringLiteral("The metafile takes too long to draw")
                 : status == wmf_E_InsMem ? QStringLiteral("The metafile needs too much memory")
                                          : QStringLiteral("The metafile is damaged");
    return svg;
}

// In the converter's own scale: device units of the reference device, the
// drawing's bounds moved to the origin.
QByteArray emfToSvg(const QByteArray& bytes, QString* error)
{
    generatorOptions options{};
    options.nameSpace = const_cast<char*>("");
    options.svgDelimiter = true;
    options.emfplus = false;
    QByteArray input = bytes;
    char* text = nullptr;
    size_t length = 0;
    const int ok = emf2svg(input.data(), size_t(input.size()), &text, &length, &options);
    QByteArray svg;
    if (ok && text)
        svg = QByteArray(text, qsizetype(std::min(length, size_t(kMaxSvgBytes) + 1)));
    std::free(text);
    if (!ok || svg.isEmpty())
        *error = QStringLiteral("The metafile is damaged");
    return svg;
}

// The picture in the reference device's units, relative to the bounds (where
// the converter puts its origin): from the frame's top-left, the picture's
// size at 96 pixels per inch.
QRectF emfFrame(const QByteArray& b, QSize size)
{
    const LittleEndian f{b};
    const int32_t deviceX = f.i32(72), deviceY = f.i32(76);
    // The device's size in hundredths of a millimetre: a longer header's
    // micrometres are exact where its millimetres are rounded (a device of
    // 45 pixels and 11.9 mm says 11 mm).
    const bool fine = f.u32(4) >= 108 && f.has(100, 8) && f.i32(100) > 0 && f.i32(104) > 0;
    const double hundredthsX = fine ? f.i32(100) / 10.0 : f.i32(80) * 100.0;
    const double hundredthsY = fine ? f.i32(104) / 10.0 : f.i32(84) * 100.0;
    const bool known = deviceX > 0 && deviceY > 0 && hundredthsX > 0 && hundredthsY > 0;
    // Units per hundredth of a millimetre; 96 per inch when the header says nothing.
    const double sx = known ? deviceX / hundredthsX : 96.0 / 2540.0;
    const double sy = known ? deviceY / hundredthsY : 96.0 / 2540.0;
    const double left = f.i32(24) * sx - f.i32(8);
    const double top = f.i32(28) * sy - f.i32(12);
    return QRectF(left, top, size.width() * 2540.0 / 96.0 * sx,
                  size.height() * 2540.0 / 96.0 * sy);
}

// Our own player's answer for a placeable WMF (text only where the
// application's fonts are there): the picture, or a null image and the
// reason; none where it leaves the file to the library.
std::optional<QImage> play(const QByteArray& bytes, QSize size, bool text, QString* error)
{
    if (!isPlaceableWmf(bytes))
        return std::nullopt;
    const WmfPlay played = playWmf(bytes, size, text);
    if (played.outcome == WmfPlay::Unknown)
        return std::nullopt;
    *error = played.cause;
    return played.image;
}

}  // namespace

std::optional<QImage> playMetafileShapes(const QByteArray& bytes, QString* error)
{
    QString problem;
    const QSize size = metafileSize(bytes, &problem);
    return problem.isEmpty() ? play(bytes, size, false, error) : std::nullopt;
}

QImage drawMetafile(const QByteArray& bytes, QString* error)
{
    QString problem;
    const QSize size = metafileSize(bytes, &problem);
    const int w = size.width(), h = size.height();
    // Our own player keeps colours and windows exact: the library only for
    // the records it does not know.
    if (problem.isEmpty())
        if (auto played = play(bytes, size, true, error))
            return *played;
    QByteArray svg;
    if (problem.isEmpty())
        svg = isPlaceableWmf(bytes) ? wmfToSvg(bytes, w, h, &problem) : emfToSvg(bytes, &problem);
    if (problem.isEmpty() && svg.size() > kMaxSvgBytes)
        problem = QStringLiteral("The metafile draws too much");
    QSvgRenderer renderer;
    if (problem.isEmpty() && !renderer.load(svg))
        problem = QStringLiteral("The metafile is damaged");
    if (problem.isEmpty() && isEmf(bytes))
        renderer.setViewBox(emfFrame(bytes, size));
    if (!problem.isEmpty()) {
        *error = problem;
        return {};
    }
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    renderer.render(&painter, QRectF(0, 0, w, h));
    painter.end();
    return image;
}

}  // namespace pictures

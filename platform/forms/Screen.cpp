#include "platform/forms/Screen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace forms {

namespace {
int16_t s_pointer = 0;
// Never destroyed: a picture must not outlive the GDI table at exit.
Picture& s_icon = *new Picture;
QSize screenSize()
{
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize(1024, 768);
}

QRectF inTwips(const QRect& pixels)
{
    const double t = kTwipsPerPixel;
    return QRectF(pixels.x() * t, pixels.y() * t, pixels.width() * t, pixels.height() * t);
}

// How far apart two rectangles lie (0 when they touch or overlap).
double gap(const QRectF& a, const QRectF& b)
{
    const double dx = std::max({0.0, b.left() - a.right(), a.left() - b.right()});
    const double dy = std::max({0.0, b.top() - a.bottom(), a.top() - b.bottom()});
    return std::hypot(dx, dy);
}
}  // namespace

float Screen::Width()
{
    return float(screenSize().width() * kTwipsPerPixel);
}

float Screen::Height()
{
    return float(screenSize().height() * kTwipsPerPixel);
}

QRectF Screen::AreaOf(const QRectF& window)
{
    QRectF best(0, 0, Width(), Height());
    double bestShare = -1;
    double bestGap = 0;
    for (const QScreen* s : QGuiApplication::screens()) {
        const QRectF area = inTwips(s->geometry());
        const QRectF common = area.intersected(window);
        const double share = common.width() * common.height();
        const double apart = gap(area, window);
        if (share > bestShare || (share == 0 && bestShare == 0 && apart < bestGap)) {
            best = area;
            bestShare = share;
            bestGap = apart;
        }
    }
    return best;
}

int16_t Screen::MousePointer()
{
    return s_pointer;
}

void Screen::setMousePointer(int16_t pointer)
{
    checkMousePointer(pointer);
    if (pointer == s_pointer)
        return;
    if (s_pointer != vbDefault)
        QGuiApplication::restoreOverrideCursor();
    s_pointer = pointer;
    if (pointer != vbDefault)
        QGuiApplication::setOverrideCursor(
            cursorOf(pointer, s_icon).value_or(QCursor(Qt::ArrowCursor)));
}

Picture Screen::MouseIcon()
{
    return s_icon;
}

void Screen::setMouseIcon(Picture icon)
{
    s_icon = std::move(icon);
    if (s_pointer == vbCustom)
        QGuiApplication::changeOverrideCursor(
            cursorOf(vbCustom, s_icon).value_or(QCursor(Qt::ArrowCursor)));
}

}  // namespace forms

#pragma once
// The Screen object: twips per pixel, the primary screen's size in
// twips, the screen a window belongs on, and the application-wide mouse
// pointer, shown over every window (11 hourglass, 99 the MouseIcon, 0 the
// windows' own pointers).

#include "platform/forms/MousePointer.h"
#include "platform/forms/Twips.h"

#include <QRectF>

#include <cstdint>

namespace forms {

class Screen {
public:
    static float TwipsPerPixelX() { return float(kTwipsPerPixel); }
    static float TwipsPerPixelY() { return float(kTwipsPerPixel); }
    static float Width();    // twips
    static float Height();
    // The rectangle (twips) of the screen a window rectangle (twips) lies
    // mostly on, or of the nearest screen when it lies on none. On a
    // desktop of one screen, that screen: (0, 0, Width, Height).
    static QRectF AreaOf(const QRectF& window);
    static int16_t MousePointer();
    static void setMousePointer(int16_t pointer);
    static Picture MouseIcon();
    static void setMouseIcon(Picture icon);
};

}  // namespace forms

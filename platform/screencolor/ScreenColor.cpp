#include "platform/screencolor/ScreenColor.h"

namespace gdi {

QColor toQColor(Color color)
{
    const COLORREF c = color.screen();
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

}  // namespace gdi

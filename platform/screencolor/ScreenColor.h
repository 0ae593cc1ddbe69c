#pragma once
// A colour value of the system as Qt draws it: the one translation the form
// runtime, the toolbar control and the editors share. Qt Gui only, so the
// toolbar model can use it without widgets.

#include "platform/gdi/Color.h"

#include <QColor>

namespace gdi {

QColor toQColor(Color color);
inline QColor toQColor(int32_t colorLong) { return toQColor(Color::fromLong(colorLong)); }

}  // namespace gdi

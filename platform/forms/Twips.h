#pragma once
// The forms' unit: positions and sizes are in twips, 15 to a pixel on every
// display, as the programs were laid out.

namespace forms {

inline constexpr int kTwipsPerPixel = 15;

}  // namespace forms

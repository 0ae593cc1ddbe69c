#pragma once
// Key codes of KeyDown and KeyUp that the form runtime acts on itself: the
// dialog keys that press a form's default or cancel button, and help.

#include <cstdint>

namespace forms {

inline constexpr int16_t kVkReturn = 0x0D;
inline constexpr int16_t kVkEscape = 0x1B;
inline constexpr int16_t kVkF1 = 0x70;

}  // namespace forms

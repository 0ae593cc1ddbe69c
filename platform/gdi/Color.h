#pragma once
// A colour as the system's code keeps it in a Long: an RGB colour reference
// (0x00BBGGRR), the same with the palette-relative flag, or one of the 25
// system colours in the form 0x800000nn. One resolution to the colour on
// screen, so every module draws a given value alike.

#include "platform/gdi/Gdi.h"

#include <cstdint>

namespace gdi {

class Color final {
public:
    static constexpr uint32_t PaletteFlag = PaletteRelative;
    static constexpr uint32_t SystemFlag = 0x80000000u;
    static constexpr int32_t SystemColorCount = 25;

    constexpr Color() = default;   // black
    static constexpr Color fromLong(int32_t value) { return Color(uint32_t(value)); }
    static constexpr Color rgb(uint8_t r, uint8_t g, uint8_t b) { return Color(RGB(r, g, b)); }
    // The colour with the palette flag, as pixel, pen and brush calls get it.
    static constexpr Color paletteRelative(COLORREF rgb)
    {
        return Color((rgb & kRgbMask) | PaletteFlag);
    }
    static constexpr Color system(int32_t index) { return Color(SystemFlag | uint32_t(index)); }

    constexpr uint32_t value() const { return m_value; }
    constexpr int32_t toLong() const { return int32_t(m_value); }
    constexpr bool isSystem() const { return (m_value & kFormMask) == SystemFlag; }
    constexpr int32_t systemIndex() const { return int32_t(m_value & ~kFormMask); }
    constexpr bool isPaletteRelative() const { return (m_value & kFormMask) == PaletteFlag; }
    // An RGB, a palette-relative RGB or one of the 25 system colours.
    constexpr bool isValid() const
    {
        const uint32_t form = m_value & kFormMask;
        return form == 0 || form == PaletteFlag ||
               (form == SystemFlag && uint32_t(systemIndex()) < uint32_t(SystemColorCount));
    }
    // The RGB part with no flag (meaningless for a system colour).
    constexpr COLORREF rgbPart() const { return m_value & kRgbMask; }

    // The colour on screen: a system colour as the display's current scheme
    // has it, any other form without its flag; CLR_INVALID for what is none.
    COLORREF screen() const { return TranslateColor(int64_t(m_value)); }
    // As GDI pixel, pen and brush calls take it: a system colour resolved,
    // then the palette flag set.
    Color toPaletteRelative() const
    {
        return isSystem() ? paletteRelative(screen()) : Color(m_value | PaletteFlag);
    }

    constexpr bool operator==(const Color&) const = default;

    static const Color ActiveCaption, Window, WindowText, Highlight, ButtonFace,
        ButtonShadow, GrayText, ButtonText, ButtonHighlight, DarkShadow3D, Light3D;

private:
    static constexpr uint32_t kFormMask = 0xFF000000u;
    static constexpr uint32_t kRgbMask = 0x00FFFFFFu;
    constexpr explicit Color(uint32_t value) : m_value(value) {}
    uint32_t m_value = 0;
};

inline constexpr Color Color::ActiveCaption = Color::system(COLOR_ACTIVECAPTION);
inline constexpr Color Color::Window = Color::system(COLOR_WINDOW);
inline constexpr Color Color::WindowText = Color::system(COLOR_WINDOWTEXT);
inline constexpr Color Color::Highlight = Color::system(COLOR_HIGHLIGHT);
inline constexpr Color Color::ButtonFace = Color::system(COLOR_BTNFACE);
inline constexpr Color Color::ButtonShadow = Color::system(COLOR_BTNSHADOW);
inline constexpr Color Color::GrayText = Color::system(COLOR_GRAYTEXT);
inline constexpr Color Color::ButtonText = Color::system(COLOR_BTNTEXT);
inline constexpr Color Color::ButtonHighlight = Color::system(COLOR_BTNHIGHLIGHT);
inline constexpr Color Color::DarkShadow3D = Color::system(COLOR_3DDKSHADOW);
inline constexpr Color Color::Light3D = Color::system(COLOR_3DLIGHT);

}  // namespace gdi

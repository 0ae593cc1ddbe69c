#include "barwright/connection/mGlobalsControls.h"

#include "barwright/connection/mGlobals.h"
#include "platform/forms/Screen.h"

#include <cmath>

namespace mGlobals {

// "The screen" is the one the window lies mostly on (or the nearest), so a
// window kept on a second screen stays there.
void KeepFormOnScreen(forms::Form& window)
{
    float left = std::nearbyint(window.Left());
    float top = std::nearbyint(window.Top());
    const float width = window.Width();
    const float height = window.Height();
    const QRectF screen = forms::Screen::AreaOf(QRectF(left, top, width, height));
    const float screenLeft = float(screen.left());
    const float screenTop = float(screen.top());
    bool moved = false;
    if (left < screenLeft) {
        left = screenLeft;
        moved = true;
    }
    if (top < screenTop) {
        top = screenTop;
        moved = true;
    }
    if (left + width > screenLeft + float(screen.width())) {
        left = screenLeft + float(screen.width()) - width;
        moved = true;
    }
    if (top + height > screenTop + float(screen.height())) {
        top = screenTop + float(screen.height()) - height;
        moved = true;
    }
    if (moved)
        window.Move(left, top);
}

void ApplyColorText(forms::TextBox& colorText, forms::PictureBox& swatch)
{
    QString text = colorText.Text();
    int32_t colour = 0;
    if (ParseColorText(text, colour)) {
        swatch.setBackColor(colour);
        colorText.setText(text);
    } else {
        colorText.setText(FormatColorHex(swatch.BackColor()));
    }
}

}  // namespace mGlobals

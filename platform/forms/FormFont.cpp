#include "platform/forms/FormFont.h"

#include <QApplication>
#include <QEvent>
#include <QFont>

namespace forms::detail {

namespace {

constexpr int kFormFontPixels = 11;

// A desktop theme may set its own application font once the program runs
// (qt6ct does, after start): the forms keep its family at their own size.
class FontKeeper final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::ApplicationFontChange && watched == qApp)
            keepFormSize();
        return QObject::eventFilter(watched, e);
    }

public:
    static void keepFormSize()
    {
        QFont font = QApplication::font();
        if (font.pixelSize() == kFormFontPixels)
            return;
        // Pixels, not points: the forms map 15 twips to a pixel whatever the dpi.
        font.setPixelSize(kFormFontPixels);
        QApplication::setFont(font);
    }
};

}  // namespace

void useFormFont()
{
    static bool done = false;
    if (done || !qApp)
        return;
    done = true;
    FontKeeper::keepFormSize();
    qApp->installEventFilter(new FontKeeper(qApp));
}

}  // namespace forms::detail

#include "platform/forms/DragImage.h"

#include <QDrag>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace forms {

namespace {
// The image starts this far right of and below the tip, clear of the pointer.
constexpr QPoint kBeside(-14, -14);
}  // namespace

void setDragImage(QDrag& drag, const QImage& picture, const QString& caption,
                  const QWidget& source)
{
    QPixmap pixmap;
    if (!picture.isNull()) {
        pixmap = QPixmap::fromImage(picture);
    } else {
        const QString text = caption.isEmpty() ? QStringLiteral(" ") : caption;
        const QFontMetrics fm(source.font());
        pixmap = QPixmap(QSize(fm.horizontalAdvance(text) + 8, fm.height() + 4));
        const QPalette& pal = source.palette();
        pixmap.fill(pal.color(QPalette::Base));
        QPainter p(&pixmap);
        p.setFont(source.font());
        p.setPen(pal.color(QPalette::Mid));
        p.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
        p.setPen(pal.color(QPalette::Text));
        p.drawText(pixmap.rect(), Qt::AlignCenter, text);
    }
    drag.setPixmap(pixmap);
    drag.setHotSpot(kBeside);
}

}  // namespace forms

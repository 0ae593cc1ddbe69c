#pragma once
// What a drag shows beside the pointer: the dragged thing's picture, or its
// caption where it has none, so that the developer sees what the drag
// carries (without one the window system shows a stray dot).

#include <QImage>
#include <QString>

class QDrag;
class QWidget;

namespace forms {

// Gives the drag its image, right of and below the pointer's tip; the
// caption is drawn in the source's font and colours.
void setDragImage(QDrag& drag, const QImage& picture, const QString& caption,
                  const QWidget& source);

}  // namespace forms

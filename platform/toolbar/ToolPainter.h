#pragma once
// How a tool looks: its picture as shown (no mask row, the mask colour
// clear), its caption colour, whether it shows pressed, and its face on a
// toolbar. The toolbar widget and the open menus draw through it; it keeps
// the pictures it has shown until told they may have changed.

#include "platform/forms/Picture.h"
#include "platform/toolbar/model/MqZentribar.h"
#include "platform/toolbar/ToolbarLayout.h"

#include <QHash>
#include <QImage>
#include <QPalette>

class QPainter;

namespace toolbar {

class ToolPainter final {
public:
    explicit ToolPainter(const MqZentribar& control) : m_control(control) {}

    // A tool picture as shown: the W x H image without its mask row, mask
    // colour transparent when the tool uses it.
    static QImage toolImage(const forms::StdPicture& picture, bool useMask);
    // A tool's caption colour: its own Forecolor when its source is the tool.
    static QColor captionColor(const Tool& tool, const QPalette& palette);
    // A state button that is down.
    static bool isChecked(const Tool& tool);

    // toolImage, made once per picture and mask choice until clear().
    QImage image(const forms::Picture& picture, bool useMask);
    void clear();
    // The entry as it shows on bar, in item.rect.
    void paintTool(QPainter& p, const QPalette& pal, const Toolbar& bar, const ToolItem& item);

private:
    const MqZentribar& m_control;
    // Shown pictures by picture object and whether the mask colour is clear:
    // tools that share a picture may differ in UseMaskColor.
    QHash<std::pair<const forms::StdPicture*, bool>, QImage> m_images;
};

}  // namespace toolbar

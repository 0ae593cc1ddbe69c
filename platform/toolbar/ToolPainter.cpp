#include "platform/toolbar/ToolPainter.h"

#include "platform/screencolor/ScreenColor.h"

#include <QPainter>

#include <algorithm>

namespace toolbar {

namespace {

constexpr int kPad = ToolbarLayout::kPad;

}  // namespace

bool ToolPainter::isChecked(const Tool& tool)
{
    return tool.State() == mqChecked &&
           (tool.Type() == mqStateButton || tool.Type() == mqDropDownStateButton);
}

QColor ToolPainter::captionColor(const Tool& tool, const QPalette& palette)
{
    if (!tool.Enabled())
        return palette.color(QPalette::Disabled, QPalette::ButtonText);
    return tool.ForecolorSource() == 1 ? gdi::toQColor(tool.Forecolor())
                                       : palette.color(QPalette::ButtonText);
}

QImage ToolPainter::toolImage(const forms::StdPicture& picture, bool useMask)
{
    const QImage source = picture.toImage();
    if (source.isNull())
        return {};
    // The stored picture is W x (H + 1): the bottom row carries the mask
    // colour in its first pixel and is not part of the image.
    const int w = source.width();
    const int size = std::clamp(w, 16, 32);
    const int h = source.height() > size ? source.height() - 1 : source.height();
    const QRgb mask = source.pixel(0, source.height() - 1);
    QImage image = source.copy(0, 0, w, h).convertToFormat(QImage::Format_ARGB32);
    if (useMask) {
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < w; ++x) {
                if ((line[x] & 0xFFFFFF) == (mask & 0xFFFFFF))
                    line[x] = 0;
            }
        }
    }
    return image;
}

QImage ToolPainter::image(const forms::Picture& picture, bool useMask)
{
    const auto key = std::make_pair(static_cast<const forms::StdPicture*>(picture.get()), useMask);
    const auto it = m_images.constFind(key);
    if (it != m_images.cend())
        return *it;
    const QImage image = toolImage(*picture, useMask);
    m_images.insert(key, image);
    return image;
}

void ToolPainter::clear()
{
    m_images.clear();
}

void ToolPainter::paintTool(QPainter& p, const QPalette& pal, const Toolbar& bar,
                            const ToolItem& item)
{
    const Tool& t = *item.tool;
    const QRect r = item.rect;
    if (t.role() == Tool::Role::Separator) {
        p.setPen(pal.color(QPalette::Mid));
        if (r.width() > r.height())
            p.drawLine(r.left() + 2, r.center().y(), r.right() - 2, r.center().y());
        else
            p.drawLine(r.center().x(), r.top() + 2, r.center().x(), r.bottom() - 2);
        return;
    }
    const bool enabled = t.Enabled();
    const bool checked = isChecked(t);
    const QColor text = captionColor(t, pal);
    const QString caption = captionOf(t);
    if (bar.Style() == 1) {
        p.setPen(text);
        p.drawText(r, Qt::AlignCenter, caption);
        return;
    }
    const int16_t type = t.Type();
    if (type == mqComboBox || type == mqEdit) {
        const QRect box = r.adjusted(1, 2, -1, -2);
        p.fillRect(box, pal.color(QPalette::Base));
        p.setPen(pal.color(QPalette::Mid));
        p.drawRect(box.adjusted(0, 0, -1, -1));
        QString value = type == mqComboBox ? t.comboBox()->Text() : t.edit()->Text();
        if (type == mqEdit && !t.edit()->PasswordChar().isEmpty())
            value = QString(value.size(), t.edit()->PasswordChar().at(0));
        p.setPen(text);
        const int arrow = type == mqComboBox ? 12 : 0;
        p.drawText(box.adjusted(3, 0, -arrow - 2, 0), Qt::AlignVCenter | Qt::AlignLeft, value);
        if (arrow) {
            const QRect a(box.right() - arrow, box.top(), arrow, box.height());
            p.fillRect(a.adjusted(1, 1, 0, -1), pal.color(QPalette::Button));
            const QPoint c = a.center();
            const QPoint tri[] = {c + QPoint(-3, -1), c + QPoint(3, -1), c + QPoint(0, 2)};
            p.setBrush(text);
            p.drawPolygon(tri, 3);
            p.setBrush(Qt::NoBrush);
        }
        return;
    }
    if (checked) {
        p.fillRect(r, pal.color(QPalette::Midlight));
        p.setPen(pal.color(QPalette::Dark));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    QRect content = r.adjusted(kPad, kPad, -kPad, -kPad);
    if (type == mqDropDown || type == mqDropDownStateButton || type == mqMenu) {
        const QPoint c(content.right() - 4, content.center().y());
        const QPoint tri[] = {c + QPoint(-3, -1), c + QPoint(3, -1), c + QPoint(0, 2)};
        p.setPen(text);
        p.setBrush(text);
        p.drawPolygon(tri, 3);
        p.setBrush(Qt::NoBrush);
        content.setRight(content.right() - 10);
    }
    QRect textRect = content;
    if (showsImage(t) && type != mqLabel) {
        PictureState state = checked ? PictureState::Pressed : PictureState::Normal;
        if (!enabled)
            state = checked ? PictureState::DisabledPressed : PictureState::Disabled;
        forms::Picture pic = t.picture(state);
        if (!pic && checked && enabled)
            pic = t.picture(PictureState::Normal);
        bool grey = false;
        if (!pic) {
            pic = t.picture(PictureState::Normal);
            grey = !enabled;
        }
        const int size = pictureSide(t, m_control);
        QRect imageRect(content.topLeft(), QSize(size, size));
        const bool withText = showsText(t);
        if (withText) {
            switch (bar.CaptionAlignment()) {
            case 0:   // text above the image
                imageRect.moveBottom(content.bottom());
                textRect.setBottom(imageRect.top() - 2);
                break;
            case 1:
                textRect.setTop(imageRect.bottom() + 2);
                break;
            case 2:
                imageRect.moveRight(content.right());
                textRect.setRight(imageRect.left() - 4);
                break;
            default:
                textRect.setLeft(imageRect.right() + 4);
                break;
            }
            if (bar.CaptionAlignment() <= 1)
                imageRect.moveLeft(content.center().x() - size / 2);
        } else {
            imageRect.moveCenter(content.center());
        }
        QImage shown = image(pic, t.UseMaskColor());
        if (grey) {   // grey, with the transparency of the picture it comes from
            QImage greyed = shown.convertToFormat(QImage::Format_Grayscale8)
                                .convertToFormat(QImage::Format_ARGB32);
            greyed.setAlphaChannel(shown.convertToFormat(QImage::Format_Alpha8));
            shown = std::move(greyed);
        }
        p.drawImage(imageRect, shown);
        if (!withText)
            return;
    }
    p.setPen(text);
    p.drawText(textRect, Qt::AlignCenter, caption);
}

}  // namespace toolbar

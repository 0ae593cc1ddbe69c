#include "platform/toolbar/ToolPainter.h"

#include "platform/screencolor/ScreenColor.h"

#include <QPainter>

#include <algorithm>

namespace toolbar {

namespace {

constexpr int kPad = ToolbarLayout::kPad;

// The small triangle pointing down that marks a list or a drop-down.
void drawDownArrow(QPainter& p, QPoint c, const QColor& color)
{
    const QPoint tri[] = {c + QPoint(-3, -1), c + QPoint(3, -1), c + QPoint(0, 2)};
    p.setPen(color);
    p.setBrush(color);
    p.drawPolygon(tri, 3);
    p.setBrush(Qt::NoBrush);
}

void paintSeparator(QPainter& p, const QPalette& pal, const QRect& r)
{
    p.setPen(pal.color(QPalette::Mid));
    if (r.width() > r.height())
        p.drawLine(r.left() + 2, r.center().y(), r.right() - 2, r.center().y());
    else
        p.drawLine(r.center().x(), r.top() + 2, r.center().x(), r.bottom() - 2);
}

// A combo box or edit entry: its text in a box, a combo box's with its arrow.
void paintField(QPainter& p, const QPalette& pal, const Tool& t, const QRect& r,
                const QColor& text)
{
    const int16_t type = t.Type();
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
        drawDownArrow(p, a.center(), text);
    }
}

// The picture a tool shows in its state; `grey` when only its normal
// picture stands in for a disabled one.
forms::Picture pictureFor(const Tool& t, bool checked, bool& grey)
{
    const bool enabled = t.Enabled();
    PictureState state = checked ? PictureState::Pressed : PictureState::Normal;
    if (!enabled)
        state = checked ? PictureState::DisabledPressed : PictureState::Disabled;
    forms::Picture pic = t.picture(state);
    if (!pic && checked && enabled)
        pic = t.picture(PictureState::Normal);
    grey = false;
    if (!pic) {
        pic = t.picture(PictureState::Normal);
        grey = !enabled;
    }
    return pic;
}

// Grey, with the transparency of the picture it comes from.
QImage greyed(const QImage& image)
{
    QImage grey = image.convertToFormat(QImage::Format_Grayscale8)
                      .convertToFormat(QImage::Format_ARGB32);
    grey.setAlphaChannel(image.convertToFormat(QImage::Format_Alpha8));
    return grey;
}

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
        paintSeparator(p, pal, r);
        return;
    }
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
        paintField(p, pal, t, r, text);
        return;
    }
    if (checked) {
        p.fillRect(r, pal.color(QPalette::Midlight));
        p.setPen(pal.color(QPalette::Dark));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    QRect content = r.adjusted(kPad, kPad, -kPad, -kPad);
    if (type == mqDropDown || type == mqDropDownStateButton || type == mqMenu) {
        drawDownArrow(p, QPoint(content.right() - 4, content.center().y()), text);
        content.setRight(content.right() - 10);
    }
    QRect textRect = content;
    if (showsImage(t) && type != mqLabel) {
        bool grey = false;
        const forms::Picture pic = pictureFor(t, checked, grey);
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
        const QImage shown = image(pic, t.UseMaskColor());
        p.drawImage(imageRect, grey ? greyed(shown) : shown);
        if (!withText)
            return;
    }
    p.setPen(text);
    p.drawText(textRect, Qt::AlignCenter, caption);
}

}  // namespace toolbar

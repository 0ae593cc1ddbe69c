#include "platform/forms/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace forms {

namespace {

QClipboard* board()
{
    return QGuiApplication::clipboard();
}

// What the clipboard holds, asked once per change: on X11 every question is a
// round trip to the clipboard's owner, and the editors ask many times a second.
struct Formats {
    bool known = false;
    bool text = false;
    bool image = false;
};

Formats& formats()
{
    static Formats held;
    static const bool watching = [] {
        if (QClipboard* c = board())
            QObject::connect(c, &QClipboard::dataChanged, c, [] { held.known = false; });
        return true;
    }();
    Q_UNUSED(watching);
    if (!held.known) {
        const QClipboard* c = board();
        const QMimeData* m = c ? c->mimeData() : nullptr;
        held.text = m && m->hasText();
        held.image = m && m->hasImage();
        held.known = c != nullptr;
    }
    return held;
}

}  // namespace

void Clipboard::Clear()
{
    if (QClipboard* c = board())
        c->clear();
}

void Clipboard::SetText(const QString& text, int16_t)
{
    if (QClipboard* c = board())
        c->setText(text);
}

QString Clipboard::GetText(int16_t)
{
    QClipboard* c = board();
    return c ? c->text() : QString();
}

void Clipboard::SetData(const Picture& picture, int16_t)
{
    QClipboard* c = board();
    if (!c || !picture || !picture->Handle())
        return;
    c->setImage(picture->toImage());
}

Picture Clipboard::GetData(int16_t)
{
    QClipboard* c = board();
    if (!c)
        return StdPicture::fromBitmap(0);
    const QMimeData* m = c->mimeData();
    if (!m || !m->hasImage())
        return StdPicture::fromBitmap(0);
    return StdPicture::fromImage(c->image());
}

bool Clipboard::GetFormat(int16_t format)
{
    if (format == vbCFText)
        return formats().text;
    if (format == vbCFBitmap || format == vbCFDIB)
        return formats().image;
    return false;
}

}  // namespace forms

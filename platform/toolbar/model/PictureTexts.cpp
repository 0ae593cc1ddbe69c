#include "platform/toolbar/model/PictureTexts.h"

#include "platform/runtime/Error.h"

#include <QBuffer>
#include <QImageWriter>
#include <QMutexLocker>

namespace toolbar::qrv {

namespace {

QString encode(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        rt::raise(rt::errc::InternalError, QStringLiteral("MqZentribar"),
                  QStringLiteral("A tool picture could not be encoded: %1")
                      .arg(writer.errorString()));
    return QString::fromLatin1(png.toBase64());
}

}  // namespace

PictureTexts& PictureTexts::instance()
{
    static PictureTexts texts;
    return texts;
}

QString PictureTexts::textOf(const pictures::Picture& picture, const QImage& pixels)
{
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_byPicture.constFind(picture.get());
        // The same object (not a new one at a freed address) with the same pixels.
        if (it != m_byPicture.cend() && it->picture.lock() == picture && it->pixels == pixels)
            return it->text;
    }
    const QString text = encode(pixels);
    QMutexLocker lock(&m_mutex);
    insert(picture, pixels, text);
    return text;
}

QImage PictureTexts::pixelsOf(QString& text)
{
    QMutexLocker lock(&m_mutex);
    const auto owner = m_byText.constFind(text);
    if (owner == m_byText.cend())
        return {};
    const auto it = m_byPicture.constFind(*owner);
    if (it == m_byPicture.cend() || it->text != text)
        return {};
    text = it->text;
    return it->pixels;
}

void PictureTexts::remember(const pictures::Picture& picture, const QImage& pixels,
                            const QString& text)
{
    QMutexLocker lock(&m_mutex);
    insert(picture, pixels, text);
}

void PictureTexts::prune()
{
    QMutexLocker lock(&m_mutex);
    for (auto it = m_byPicture.begin(); it != m_byPicture.end();) {
        if (it->picture.expired())
            it = erase(it);
        else
            ++it;
    }
}

qsizetype PictureTexts::size()
{
    QMutexLocker lock(&m_mutex);
    return m_byPicture.size();
}

void PictureTexts::insert(const pictures::Picture& picture, const QImage& pixels,
                          const QString& text)
{
    const auto old = m_byPicture.find(picture.get());
    if (old != m_byPicture.end())
        erase(old);
    m_byPicture.insert(picture.get(), Entry{picture, pixels, text});
    m_byText.insert(text, picture.get());
}

PictureTexts::ByPicture::iterator PictureTexts::erase(ByPicture::iterator it)
{
    const auto owner = m_byText.find(it->text);
    if (owner != m_byText.end() && *owner == it.key())
        m_byText.erase(owner);
    return m_byPicture.erase(it);
}

}  // namespace toolbar::qrv

#pragma once
// The stored form of tool pictures (PNG in base64), kept beside the pictures
// they stand for: a picture is encoded once and its text reused while its
// pixels stay the same, and a text read again gives its pixels without
// decoding. An entry lives as long as its picture; a changed picture is
// always encoded anew, since its pixels are compared, never trusted.

#include "platform/pictures/StdPicture.h"

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QString>

#include <memory>

namespace toolbar::qrv {

class PictureTexts final {
public:
    static PictureTexts& instance();

    // The text of `pixels`, the picture's current image (raises when it
    // cannot be encoded).
    QString textOf(const pictures::Picture& picture, const QImage& pixels);
    // The image a text stands for when a live or recent picture had it; null
    // otherwise (the caller decodes). A known text is swapped for the kept
    // copy, so that the pictures sharing it share its memory as well.
    QImage pixelsOf(QString& text);
    // `picture` was made from `pixels`, decoded from `text`.
    void remember(const pictures::Picture& picture, const QImage& pixels, const QString& text);
    // Forgets the entries of pictures that are gone.
    void prune();
    qsizetype size();

private:
    struct Entry {
        std::weak_ptr<pictures::StdPicture> picture;
        QImage pixels;
        QString text;
    };
    using ByPicture = QHash<const pictures::StdPicture*, Entry>;
    void insert(const pictures::Picture& picture, const QImage& pixels, const QString& text);
    ByPicture::iterator erase(ByPicture::iterator it);

    QMutex m_mutex;
    ByPicture m_byPicture;
    QHash<QString, const pictures::StdPicture*> m_byText;
};

}  // namespace toolbar::qrv

// The metafile reader: the file's bytes come on standard input, the picture
// (or why there is none) goes to standard output, as ReaderProtocol.h says.
// The picture loader starts it for each metafile and bounds it.

#include "platform/pictures/Metafile.h"
#include "platform/pictures/reader/MetafileDrawing.h"
#include "platform/pictures/reader/ReaderProtocol.h"

#include <QFile>
#include <QGuiApplication>
#include <QtEndian>

#include <cstdio>
#include <memory>

namespace {

QByteArray readInput()
{
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return {};
    QByteArray bytes;
    while (bytes.size() <= pictures::kMaxMetafileBytes) {
        const QByteArray part = in.read(1 << 16);
        if (part.isEmpty())
            break;
        bytes += part;
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv)
{
    const QByteArray bytes = readInput();
    QString error;
    QImage image;
    std::unique_ptr<QGuiApplication> app;
    if (bytes.size() > pictures::kMaxMetafileBytes) {
        error = QStringLiteral("The metafile is too large (%1 bytes)").arg(bytes.size());
    } else {
        // Drawings without text need no fonts: the application, and its
        // start-up time, only for text and for what the libraries draw.
        if (auto played = pictures::playMetafileShapes(bytes, &error)) {
            image = *played;
        } else {
            app = std::make_unique<QGuiApplication>(argc, argv);
            image = pictures::drawMetafile(bytes, &error);
        }
    }
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 1;
    if (image.isNull()) {
        out.write(pictures::reader::kFailure, pictures::reader::kTagSize);
        out.write(error.toUtf8());
        return 0;
    }
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    char header[pictures::reader::kHeaderSize];
    std::copy_n(pictures::reader::kPicture, pictures::reader::kTagSize, header);
    qToLittleEndian<uint32_t>(uint32_t(image.width()), header + pictures::reader::kTagSize);
    qToLittleEndian<uint32_t>(uint32_t(image.height()), header + pictures::reader::kTagSize + 4);
    out.write(header, sizeof header);
    for (int y = 0; y < image.height(); ++y)
        out.write(reinterpret_cast<const char*>(image.constScanLine(y)),
                  qint64(image.width()) * 4);
    return out.flush() ? 0 : 1;
}

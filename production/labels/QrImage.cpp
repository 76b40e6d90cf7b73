#include "production/labels/QrImage.h"

#include "production/labels/LabelsLog.h"
#include "production/qr/QrEncoder.h"

#include <QTextCodec>
#include <cstring>

namespace QrImage {

QImage symbol(const QrEncoder& encoder, int border)
{
    const int size = encoder.symbolSize();
    QImage image(size + 2 * border, size + 2 * border, QImage::Format_Mono);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (encoder.module(x, y))
                image.setPixel(x + border, y + border, 1);
        }
    }
    return image;
}

QImage grey(const QrEncoder& encoder, int border, int scale)
{
    const int size = encoder.symbolSize();
    const int side = (size + 2 * border) * scale;
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    for (int y = 0; y < size; ++y) {
        for (int row = 0; row < scale; ++row) {
            uchar* line = image.scanLine((y + border) * scale + row) + border * scale;
            for (int x = 0; x < size; ++x) {
                if (encoder.module(x, y))
                    std::memset(line + x * scale, 0, static_cast<size_t>(scale));
            }
        }
    }
    return image;
}

QByteArray bytesOf(const QString& text)
{
    return QTextCodec::codecForLocale()->fromUnicode(text);
}

QImage fromText(const QString& text)
{
    const QByteArray bytes = bytesOf(text);
    QrEncoder encoder;
    if (!encoder.encode(QrEncoder::LevelM, 0, true, -1, bytes.constData(), bytes.size())) {
        qCDebug(labelsLog) << "Can't encode QR code";
        return QImage();
    }
    return symbol(encoder, 1);
}

} // namespace QrImage

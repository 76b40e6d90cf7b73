#include "tests/production/ZbarReader.h"

#include "production/labels/QrImage.h"
#include "production/qr/QrEncoder.h"

#include <QImage>
#include <QPainter>
#include <zbar.h>

namespace ZbarReader {

QByteArrayList read(const QImage& image, Output output, Symbology symbology)
{
    QImage paper(image.size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter(&paper).drawImage(0, 0, image);
    const QImage grey = paper.convertToFormat(QImage::Format_Grayscale8);
    // zbar wants rows without padding.
    QByteArray pixels;
    for (int y = 0; y < grey.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(grey.constScanLine(y)), grey.width());

    zbar::zbar_image_scanner_t* scanner = zbar::zbar_image_scanner_create();
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    const zbar::zbar_symbol_type_t type =
        symbology == Symbology::Qr ? zbar::ZBAR_QRCODE : zbar::ZBAR_CODE128;
    zbar::zbar_image_scanner_set_config(scanner, type, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::zbar_image_scanner_set_config(scanner, type, zbar::ZBAR_CFG_BINARY,
                                        output == Output::Bytes ? 1 : 0);
    zbar::zbar_image_t* zImage = zbar::zbar_image_create();
    zbar::zbar_image_set_format(zImage, zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(zImage, static_cast<unsigned>(grey.width()),
                              static_cast<unsigned>(grey.height()));
    zbar::zbar_image_set_data(zImage, pixels.constData(), static_cast<unsigned long>(pixels.size()),
                              nullptr);
    QByteArrayList found;
    if (zbar::zbar_scan_image(scanner, zImage) > 0) {
        for (const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(zImage); symbol;
             symbol = zbar::zbar_symbol_next(symbol)) {
            found.append(QByteArray(zbar::zbar_symbol_get_data(symbol),
                                    static_cast<int>(zbar::zbar_symbol_get_data_length(symbol))));
        }
    }
    zbar::zbar_image_destroy(zImage);
    zbar::zbar_image_scanner_destroy(scanner);
    return found;
}

QByteArray readSymbol(const QrEncoder& encoder, int scale, Output output)
{
    const QByteArrayList found = read(QrImage::grey(encoder, 4, scale), output);
    return found.size() == 1 ? found.first() : QByteArray("<no single symbol>");
}

} // namespace ZbarReader

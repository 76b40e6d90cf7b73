#include "production/labels/LabelReader.h"

#include <QImage>
#include <memory>
#include <zbar.h>

namespace LabelReader {
namespace {

zbar::zbar_symbol_type_t zbarType(Symbology symbology)
{
    return symbology == Symbology::Qr ? zbar::ZBAR_QRCODE : zbar::ZBAR_CODE128;
}

// ZBar wants grey levels in rows without padding. A transparent dot is blank
// paper: each dot is its grey laid over white, in one pass over the label.
QByteArray greyPaper(const QImage& label, int* width, int* height)
{
    const QImage argb = label.convertToFormat(QImage::Format_ARGB32);
    *width = argb.width();
    *height = argb.height();
    QByteArray pixels(argb.width() * argb.height(), Qt::Uninitialized);
    uchar* out = reinterpret_cast<uchar*>(pixels.data());
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb dot = line[x];
            const int alpha = qAlpha(dot);
            const int grey = qGray(dot);
            *out++ = uchar((grey * alpha + 255 * (255 - alpha)) / 255);
        }
    }
    return pixels;
}

} // namespace

QVector<Symbol> read(const QImage& label, bool binary, const QVector<Symbology>& symbologies)
{
    int width = 0;
    int height = 0;
    const QByteArray pixels = greyPaper(label, &width, &height);

    const std::unique_ptr<zbar::zbar_image_scanner_t, void (*)(zbar::zbar_image_scanner_t*)>
        scanner(zbar::zbar_image_scanner_create(), zbar::zbar_image_scanner_destroy);
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    for (Symbology symbology : symbologies) {
        zbar::zbar_image_scanner_set_config(scanner.get(), zbarType(symbology),
                                            zbar::ZBAR_CFG_ENABLE, 1);
        zbar::zbar_image_scanner_set_config(scanner.get(), zbarType(symbology),
                                            zbar::ZBAR_CFG_BINARY, binary ? 1 : 0);
    }
    const std::unique_ptr<zbar::zbar_image_t, void (*)(zbar::zbar_image_t*)> image(
        zbar::zbar_image_create(), zbar::zbar_image_destroy);
    zbar::zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(image.get(), static_cast<unsigned>(width),
                              static_cast<unsigned>(height));
    zbar::zbar_image_set_data(image.get(), pixels.constData(),
                              static_cast<unsigned long>(pixels.size()), nullptr);

    QVector<Symbol> found;
    if (zbar::zbar_scan_image(scanner.get(), image.get()) <= 0)
        return found;
    for (const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(image.get()); symbol;
         symbol = zbar::zbar_symbol_next(symbol)) {
        const Symbology kind = zbar::zbar_symbol_get_type(symbol) == zbar::ZBAR_QRCODE
                                   ? Symbology::Qr
                                   : Symbology::Code128;
        found.append(
            {kind, QByteArray(zbar::zbar_symbol_get_data(symbol),
                              static_cast<int>(zbar::zbar_symbol_get_data_length(symbol)))});
    }
    return found;
}

} // namespace LabelReader

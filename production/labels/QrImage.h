#pragma once

#include <QImage>

class QrEncoder;
class QString;

// Raster forms of an encoded QR symbol.
namespace QrImage {

// One pixel per module in a one-bit image, with `border` light modules around.
QImage symbol(const QrEncoder& encoder, int border);

// `scale` pixels per module in an 8-bit grey image with a `border` of light modules.
QImage grey(const QrEncoder& encoder, int border, int scale);

// The bytes a QR code of `text` holds: the text in the system's locale code page.
QByteArray bytesOf(const QString& text);

// The code of `text` in the system's locale code page at level M, automatic
// version and mask, one light module around it; a null image (and the debug
// log line "Can't encode QR code") when the text cannot be encoded.
QImage fromText(const QString& text);

} // namespace QrImage

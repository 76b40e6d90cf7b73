#pragma once

#include <QByteArrayList>

class QImage;
class QrEncoder;

// Reads QR symbols and Code 128 bar codes with zbar, an independent decoder.
namespace ZbarReader {

enum class Output
{
    Bytes,
    Text
};

enum class Symbology
{
    Qr,
    Code128
};

// The data of every symbol zbar finds in `image` (transparent pixels read as
// white paper): the exact bytes, or with Output::Text zbar's own conversion to
// UTF-8 text.
QByteArrayList read(const QImage& image, Output output = Output::Bytes,
                    Symbology symbology = Symbology::Qr);

// Renders `encoder`'s symbol with a quiet zone of four modules at `scale`
// pixels per module and reads it back.
QByteArray readSymbol(const QrEncoder& encoder, int scale = 2, Output output = Output::Bytes);

} // namespace ZbarReader

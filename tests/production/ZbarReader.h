#pragma once

#include <QByteArrayList>

class QImage;
class QrEncoder;

// Reads QR symbols with zbar, an independent decoder.
namespace ZbarReader {

enum class Output
{
    Bytes,
    Text
};

// The data of every QR symbol zbar finds in `image`: the exact bytes, or with
// Output::Text zbar's own conversion to UTF-8 text.
QByteArrayList read(const QImage& image, Output output = Output::Bytes);

// Renders `encoder`'s symbol with a quiet zone of four modules at `scale`
// pixels per module and reads it back.
QByteArray readSymbol(const QrEncoder& encoder, int scale = 2, Output output = Output::Bytes);

} // namespace ZbarReader

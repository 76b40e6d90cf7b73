#include "tests/production/ZbarReader.h"

#include "production/labels/LabelReader.h"
#include "production/labels/QrImage.h"
#include "production/qr/QrEncoder.h"

#include <QImage>

namespace ZbarReader {

QByteArrayList read(const QImage& image, Output output, Symbology symbology)
{
    QByteArrayList found;
    const LabelReader::Symbology kind =
        symbology == Symbology::Qr ? LabelReader::Symbology::Qr : LabelReader::Symbology::Code128;
    for (const LabelReader::Symbol& symbol :
         LabelReader::read(image, output == Output::Bytes, {kind}))
        found.append(symbol.data);
    return found;
}

QByteArray readSymbol(const QrEncoder& encoder, int scale, Output output)
{
    const QByteArrayList found = read(QrImage::grey(encoder, 4, scale), output);
    return found.size() == 1 ? found.first() : QByteArray("<no single symbol>");
}

} // namespace ZbarReader

#pragma once

#include <QByteArray>
#include <QVector>

class QImage;

// Reads a composed label back as a scanner would, with ZBar: its QR symbols and
// Code 128 bar codes, nothing else.
namespace LabelReader {

enum class Symbology
{
    Qr,
    Code128
};

struct Symbol
{
    Symbology symbology;
    QByteArray data;
};

// Every symbol of the enabled kinds found on `label` as printed (transparent dots
// are blank paper). Binary: the exact bytes each symbol holds; otherwise ZBar's
// own conversion of them to UTF-8 text.
QVector<Symbol> read(const QImage& label, bool binary = true,
                     const QVector<Symbology>& symbologies = {Symbology::Qr, Symbology::Code128});

} // namespace LabelReader

#include "production/labels/LabelCheck.h"

#include "production/labels/LabelModelTable.h"
#include "production/labels/QrImage.h"

#include <QCoreApplication>
#include <algorithm>

using LabelReader::Symbology;

namespace LabelCheck {
namespace {

QString translated(const char* text)
{
    return QCoreApplication::translate("LabelPrinter", text);
}

QByteArrayList dataOf(const Codes& codes, Symbology symbology)
{
    QByteArrayList data;
    for (const LabelReader::Symbol& code : codes) {
        if (code.symbology == symbology)
            data.append(code.data);
    }
    std::sort(data.begin(), data.end());
    return data;
}

QString qrProblem(const QByteArrayList& expected, const QByteArrayList& found)
{
    if (found.size() < expected.size())
        return translated(QT_TRANSLATE_NOOP("LabelPrinter", "its QR code cannot be read"));
    if (found.size() > expected.size())
        return translated(
            QT_TRANSLATE_NOOP("LabelPrinter", "it carries a QR code it was not made with"));
    return translated(QT_TRANSLATE_NOOP(
        "LabelPrinter", "its QR code does not hold the text the label was made from"));
}

QString barcodeProblem(const QByteArrayList& expected, const QByteArrayList& found)
{
    if (found.size() < expected.size())
        return translated(QT_TRANSLATE_NOOP("LabelPrinter", "its bar code cannot be read"));
    if (found.size() > expected.size())
        return translated(
            QT_TRANSLATE_NOOP("LabelPrinter", "it carries a bar code it was not made with"));
    return translated(QT_TRANSLATE_NOOP("LabelPrinter", "its bar code reads %1 instead of %2"))
        .arg(QString::fromLatin1(found.join(' ')), QString::fromLatin1(expected.join(' ')));
}

} // namespace

Codes frontCodes(const QString& devEui, const QString& qrText, int model)
{
    switch (LabelModelTable::frontCode(model)) {
    case LabelModelTable::FrontCode::QrText:
        return qrCodes(qrText);
    case LabelModelTable::FrontCode::BarcodeDevEui:
        return {{Symbology::Code128, devEui.toLatin1()}};
    case LabelModelTable::FrontCode::None:
        break;
    }
    return {};
}

Codes qrCodes(const QString& qrText)
{
    return {{Symbology::Qr, QrImage::bytesOf(qrText)}};
}

QString problem(const QImage& label, const Codes& expected)
{
    const Codes found = LabelReader::read(label);
    const QByteArrayList expectedQr = dataOf(expected, Symbology::Qr);
    const QByteArrayList foundQr = dataOf(found, Symbology::Qr);
    if (foundQr != expectedQr)
        return qrProblem(expectedQr, foundQr);
    const QByteArrayList expectedBars = dataOf(expected, Symbology::Code128);
    const QByteArrayList foundBars = dataOf(found, Symbology::Code128);
    if (foundBars != expectedBars)
        return barcodeProblem(expectedBars, foundBars);
    return QString();
}

} // namespace LabelCheck

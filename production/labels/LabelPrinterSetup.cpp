#include "production/labels/LabelPrinterSetup.h"

#include "production/labels/LabelComposer.h"
#include "production/labels/LabelModelTable.h"
#include "production/labels/LabelPrinter.h"
#include "production/labels/LabelsLog.h"

LabelPrinterSetup::LabelPrinterSetup(const ProductionSettings& settings, int model)
    : productionSettings(settings), labelModel(model)
{
}

void LabelPrinterSetup::choosePrinter(const QString& printerName)
{
    LabelPrinterSettings& printer = productionSettings.frontPrinter;
    printer.printerName = printerName;
    printer.paperSize = LabelModelTable::setupPaperSize(labelModel);
    printer.marginTop = 0;
    printer.marginBottom = 0;
    printer.marginLeft = 0;
    printer.marginRight = 0;
}

QString LabelPrinterSetup::testDevEui()
{
    return QStringLiteral("1234567890123456");
}

QString LabelPrinterSetup::testKeyText()
{
    return QStringLiteral("DevEui=") + testDevEui() + QStringLiteral("\r\nAppEui=") +
           QStringLiteral("ECECEFEBABABCCEE") + QStringLiteral("\r\nAppKey=") +
           QStringLiteral("F0E1D2C3B4A5968778695A4B3C2D1E0F") + QStringLiteral("\r\n");
}

QString LabelPrinterSetup::testCaption()
{
    return QStringLiteral("QUELT Test firmware 0.5");
}

LabelDevice LabelPrinterSetup::testDevice()
{
    return {testDevEui(), QStringLiteral("ECECEFEBABABCCEE"), QStringLiteral("0A1B2C3D4E5F6071"),
            testKeyText()};
}

QImage LabelPrinterSetup::testFrontLabel() const
{
    return LabelComposer::frontLabel(testDevEui(),
                                     LabelQrText::front(productionSettings.labelQr, testDevice()),
                                     Dpi, labelModel);
}

QImage LabelPrinterSetup::testInfoLabel() const
{
    return LabelComposer::devInfoLabel(
        LabelQrText::deviceInfo(productionSettings.labelQr, testDevice()), Dpi, labelModel,
        testCaption());
}

bool LabelPrinterSetup::testPrint(const std::shared_ptr<LabelOutput>& output, QString* error) const
{
    const LabelPrinterSettings& printerSettings = productionSettings.frontPrinter;
    if (printerSettings.printerName.isEmpty()) {
        qCDebug(labelsLog) << "Big printer settings empty";
        *error = QStringLiteral("Не заданы настройки принтера для печати этикеток");
        return false;
    }
    LabelPrinter printer(printerSettings, output);
    qCDebug(labelsLog) << labelModel;
    const LabelQrForm& form = productionSettings.labelQr;
    const bool printed =
        printer.printFrontLabel(testDevEui(), LabelQrText::front(form, testDevice()), Dpi,
                                labelModel) &&
        printer.printDevInfoLabel(LabelQrText::deviceInfo(form, testDevice()), Dpi, labelModel,
                                  testCaption());
    *error = printer.lastError();
    return printed;
}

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

QImage LabelPrinterSetup::testFrontLabel() const
{
    return LabelComposer::frontLabel(testDevEui(), testDevEui(), Dpi, labelModel);
}

QImage LabelPrinterSetup::testInfoLabel() const
{
    return LabelComposer::devInfoLabel(testKeyText(), Dpi, labelModel, testCaption());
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
    const bool printed = printer.printFrontLabel(testDevEui(), testDevEui(), Dpi, labelModel) &&
                         printer.printDevInfoLabel(testKeyText(), Dpi, labelModel, testCaption());
    *error = printer.lastError();
    return printed;
}

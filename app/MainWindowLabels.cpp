#include "app/AppLog.h"
#include "app/MainWindow.h"
#include "app/SelfTestLabelPrinter.h"
#include "app/StateTexts.h"
#include "app/StoredValue.h"
#include "app/UserNotifier.h"
#include "app/pages/WindowPages.h"
#include "params/core/ModelTable.h"
#include "params/core/ParameterIds.h"
#include "production/labels/LabelModelTable.h"
#include "production/labels/LabelPrinter.h"
#include "production/widgets/PrinterChooser.h"
#include "production/widgets/SettingsWindow.h"
#include "ui_mainwindow.h"

namespace {

constexpr int LabelDpi = 600;
constexpr int FrontLabelCopies = 3;
constexpr int KeysLabelCopies = 2;

QString keyText(const DeviceValues& values)
{
    return StateTexts::selfTestLabelText(StoredValue::bytes(values, StateId::DevEui),
                                         StoredValue::bytes(values, StateId::AppEui),
                                         StoredValue::bytes(values, StateId::AppKey));
}

// The window knows no MCU identifier: a TR005 text goes without its serial number.
LabelDevice labelDevice(const DeviceValues& values, const QString& keys)
{
    return {StateTexts::hexBytes(StoredValue::bytes(values, StateId::DevEui)),
            StateTexts::hexBytes(StoredValue::bytes(values, StateId::AppEui)), QString(), keys};
}

// After a passed self test the window prints what the forced print prints.
class WindowSelfTestLabels : public SelfTestLabelPrinter
{
public:
    explicit WindowSelfTestLabels(std::function<void(const QString&)> print)
        : printLabels(std::move(print))
    {
    }
    void PrintProductLabel(const QString& qrText) override { printLabels(qrText); }

private:
    std::function<void(const QString&)> printLabels;
};

} // namespace

void MainWindow::setUpLabelPrinting()
{
    connect(pages->production, &ProductionTestsPage::labelPrintRequested, this,
            &MainWindow::printLabelWithoutTests);
    connect(pages->production, &ProductionTestsPage::settingsRequested, this,
            &MainWindow::editSettings);
    connect(pages->production, &ProductionTestsPage::reportRequested, this,
            &MainWindow::ShowProductionReport);
    connect(ui->SettingsButton2, &QAbstractButton::clicked, this, &MainWindow::editPrinterSettings);
    selfTestLabels = std::make_unique<WindowSelfTestLabels>(
        [this](const QString& text) { printDeviceLabels(text, deviceValues.currentDeviceType); });
    SetSelfTestLabelPrinter(selfTestLabels.get());
}

void MainWindow::SetLabelOutput(std::shared_ptr<LabelOutput> output)
{
    labelOutput = std::move(output);
}

void MainWindow::SetPrinterChooser(std::shared_ptr<PrinterChooser> chooser)
{
    printerChooser = std::move(chooser);
}

int MainWindow::productionLabelModel() const
{
    return pages->production->labelModel();
}

void MainWindow::editSettings()
{
    SettingsWindow::Platform platform;
    platform.chooser = printerChooser;
    platform.output = labelOutput;
    platform.showError = [this](QWidget* parent, const QString& title, const QString& text) {
        notifier->ShowModal(parent, QMessageBox::Critical, title, text);
    };
    SettingsWindow dialog(productionSettings, productionLabelModel(), this, platform);
    dialog.setStation(currentStation());
    if (dialog.exec() == QDialog::Accepted)
        applyStation(dialog.station());
}

void MainWindow::editPrinterSettings()
{
    editSettings();
}

void MainWindow::printLabelWithoutTests()
{
    qCDebug(appLog) << "print label forced";
    const QString keys = keyText(deviceValues);
    const int model = deviceValues.currentDeviceType;
    if (!modelRow(uint8_t(model)).keysLabelsOnly) {
        printDeviceLabels(keys, model);
        return;
    }
    LabelPrinter printer(LabelModelTable::onLabelPaper(frontPrinter, model), labelOutput);
    const QString qrText =
        LabelQrText::deviceInfo(productionSettings.labelQr, labelDevice(deviceValues, keys));
    for (int copy = 0; copy < KeysLabelCopies; ++copy) {
        if (!printer.printKeysLabel(qrText, LabelDpi, pages->deviceInfo->firmwareText())) {
            showPrintFailure(printer.lastError());
            return;
        }
    }
}

bool MainWindow::printDeviceLabels(const QString& keys, int model)
{
    const LabelDevice device = labelDevice(deviceValues, keys);
    const LabelQrForm& form = productionSettings.labelQr;
    const QString firmware =
        StateTexts::firmwareText(StoredValue::bytes(deviceValues, StateId::Firmware));
    LabelPrinter printer(LabelModelTable::onLabelPaper(frontPrinter, model), labelOutput);
    bool printed = true;
    for (int copy = 0; printed && copy < FrontLabelCopies; ++copy)
        printed = printer.printFrontLabel(device.devEui, LabelQrText::front(form, device), LabelDpi,
                                          model);
    printed = printed && printer.printDevInfoLabel(LabelQrText::deviceInfo(form, device), LabelDpi,
                                                   model, firmware);
    if (!printed)
        showPrintFailure(printer.lastError());
    return printed;
}

void MainWindow::showPrintFailure(const QString& message)
{
    notifier->ShowModal(this, QMessageBox::Critical, tr("Error"), message);
}

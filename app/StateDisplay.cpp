// The device state panel: every page shows its part of the state after each state
// read. The texts come from StateTexts.
#include "app/AppLog.h"
#include "app/MainWindow.h"
#include "app/ProfileTexts.h"
#include "app/SelfTestLabelPrinter.h"
#include "app/StateTexts.h"
#include "app/StoredValue.h"
#include "app/pages/WindowPages.h"
#include "params/core/ParameterIds.h"
#include "ui_mainwindow.h"

using StoredValue::number;

void MainWindow::UpdateStateWidgets()
{
    qCDebug(appLog) << "Device state received";
    stateShown = true;
    readingSign->hide();
    showStateValues();
    printLabelAfterSelfTest();
}

void MainWindow::showStateValues()
{
    // A model the chooser does not hold is named all the same.
    const QString chosen = ui->DeviceModel->currentText();
    pages->deviceInfo->showModelName(
        chosen.isEmpty() ? ProfileTexts::modelName(deviceValues.currentDeviceType) : chosen);
    showFirmware();
    showBatteryAndTemperature();
    for (WindowPage* page : pages->all())
        page->showState({deviceValues, firmwareMajor});
}

// Several value lists of the settings pages depend on the firmware's major
// version: rebuild them when it changes, and only then.
void MainWindow::showFirmware()
{
    const int major = StateTexts::firmwareMajor(
        StateTexts::firmwareText(StoredValue::bytes(deviceValues, StateId::Firmware)));
    if (major == firmwareMajor)
        return;
    firmwareMajor = major;
    setDynamicTexts();
}

void MainWindow::showBatteryAndTemperature()
{
    const QString battery =
        StateTexts::percentText(number<uint8_t>(deviceValues, StateId::Battery));
    const QString temperature =
        StateTexts::temperatureText(number<int8_t>(deviceValues, StateId::Temperature));
    for (const WindowPage* page : pages->all())
        page->showBatteryAndTemperature(battery, temperature);
}

void MainWindow::printLabelAfterSelfTest()
{
    if (!selfTestPrint.Update(number<uint8_t>(deviceValues, StateId::SelfTest),
                              deviceValues.currentDeviceType) ||
        !labelPrinter)
        return;
    labelPrinter->PrintProductLabel(
        StateTexts::selfTestLabelText(StoredValue::bytes(deviceValues, StateId::DevEui),
                                      StoredValue::bytes(deviceValues, StateId::AppEui),
                                      StoredValue::bytes(deviceValues, StateId::AppKey)));
}

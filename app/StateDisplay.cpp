// The device state panel: every state label of every page, refreshed after each
// state read. The texts come from StateTexts; this file only places them.
#include "app/AppLog.h"
#include "app/MainWindow.h"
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
    showIdentity();
    showFirmware();
    showNetwork();
    showBatteryAndTemperature();
    for (WindowPage* page : pages->all())
        page->showState({deviceValues, firmwareMajor});
    showPulseCounters();
    showModbusAnswers();
    printLabelAfterSelfTest();
}

void MainWindow::showIdentity()
{
    // A model the chooser does not hold is named all the same.
    const QString chosen = ui->DeviceModel->currentText();
    pages->deviceInfo->ui.DevModel->setText(
        chosen.isEmpty() ? modelName(deviceValues.currentDeviceType) : chosen);
    pages->deviceInfo->ui.DevAdd->setText(
        StateTexts::hexAddress(number<uint32_t>(deviceValues, StateId::DevAddr)));
    pages->deviceInfo->ui.JoinDevAddr->setText(
        StateTexts::hexAddress(number<uint32_t>(deviceValues, StateId::JoinedDevAddr)));
    pages->deviceInfo->ui.DevEUI->setText(
        StateTexts::hexBytes(StoredValue::bytes(deviceValues, StateId::DevEui)));
    pages->deviceInfo->ui.AppEUI->setText(
        StateTexts::hexBytes(StoredValue::bytes(deviceValues, StateId::AppEui)));
    pages->deviceInfo->ui.AppKey->setText(
        StateTexts::hexBytes(StoredValue::bytes(deviceValues, StateId::AppKey)));
    pages->deviceInfo->ui.AppSKey->setText(
        StateTexts::hexBytes(StoredValue::bytes(deviceValues, StateId::AppSKey)));
    pages->deviceInfo->ui.NwkSKey->setText(
        StateTexts::hexBytes(StoredValue::bytes(deviceValues, StateId::NwkSKey)));
    pages->deviceInfo->ui.DeviceTime->setText(
        StateTexts::deviceTime(number<uint32_t>(deviceValues, StateId::DeviceClock)));
    pages->deviceInfo->ui.PacketCounter->setText(
        QString::number(number<uint32_t>(deviceValues, StateId::PacketCounter)));
}

// Several value lists of the settings pages depend on the firmware's major
// version: rebuild them when it changes, and only then.
void MainWindow::showFirmware()
{
    pages->deviceInfo->ui.DeviceFirmware->setText(
        StateTexts::firmwareText(StoredValue::bytes(deviceValues, StateId::Firmware)));
    const int major = StateTexts::firmwareMajor(pages->deviceInfo->ui.DeviceFirmware->text());
    if (major == firmwareMajor)
        return;
    firmwareMajor = major;
    setDynamicTexts();
}

void MainWindow::showNetwork()
{
    pages->deviceInfo->ui.JoinStatus->setText(
        StateTexts::joinStatus(number<uint8_t>(deviceValues, StateId::JoinState)));
    pages->deviceInfo->ui.GwCnt->setText(
        QString::number(number<uint8_t>(deviceValues, StateId::GatewayCount)));
    pages->deviceInfo->ui.LinkCheckMargin->setPixmap(
        signalPixmaps[StateTexts::signalBars(number<uint8_t>(deviceValues, StateId::LinkMargin))]);
}

void MainWindow::showBatteryAndTemperature()
{
    const QString battery =
        StateTexts::percentText(number<uint8_t>(deviceValues, StateId::Battery));
    const QString temperature =
        StateTexts::temperatureText(number<int8_t>(deviceValues, StateId::Temperature));
    for (QLabel* label : ui->tabWidget->findChildren<QLabel*>()) {
        const QString name = label->objectName().toLower();
        if (name.contains(QLatin1String("battery")))
            label->setText(battery);
        if (name.contains(QLatin1String("temperature")))
            label->setText(temperature);
    }
}

void MainWindow::showPulseCounters()
{
    pages->pk28->ui.PK28Input1PulseCount->setText(
        QString::number(number<uint32_t>(deviceValues, StateId::PulseCount1)));
    pages->pk28->ui.PK28Input2PulseCount->setText(
        QString::number(number<uint32_t>(deviceValues, StateId::PulseCount2)));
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

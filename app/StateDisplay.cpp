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
        page->showState({firmwareMajor});
    showPulseCounters();
    showSensors();
    showHub();
    showModbusAnswers();
    showTrackers();
    showMeters();
    printLabelAfterSelfTest();
}

void MainWindow::showIdentity()
{
    pages->deviceInfo->ui.DevModel->setText(ui->DeviceModel->currentText());
    pages->deviceInfo->ui.DevAdd->setText(
        StateTexts::hexAddress(number<uint32_t>(StateId::DevAddr)));
    pages->deviceInfo->ui.JoinDevAddr->setText(
        StateTexts::hexAddress(number<uint32_t>(StateId::JoinedDevAddr)));
    pages->deviceInfo->ui.DevEUI->setText(
        StateTexts::hexBytes(StoredValue::bytes(StateId::DevEui)));
    pages->deviceInfo->ui.AppEUI->setText(
        StateTexts::hexBytes(StoredValue::bytes(StateId::AppEui)));
    pages->deviceInfo->ui.AppKey->setText(
        StateTexts::hexBytes(StoredValue::bytes(StateId::AppKey)));
    pages->deviceInfo->ui.AppSKey->setText(
        StateTexts::hexBytes(StoredValue::bytes(StateId::AppSKey)));
    pages->deviceInfo->ui.NwkSKey->setText(
        StateTexts::hexBytes(StoredValue::bytes(StateId::NwkSKey)));
    pages->deviceInfo->ui.DeviceTime->setText(
        StateTexts::deviceTime(number<uint32_t>(StateId::DeviceClock)));
    pages->deviceInfo->ui.PacketCounter->setText(
        QString::number(number<uint32_t>(StateId::PacketCounter)));
}

// Several value lists of the settings pages depend on the firmware's major
// version: rebuild them when it changes, and only then.
void MainWindow::showFirmware()
{
    pages->deviceInfo->ui.DeviceFirmware->setText(
        StateTexts::firmwareText(StoredValue::bytes(StateId::Firmware)));
    const int major = StateTexts::firmwareMajor(pages->deviceInfo->ui.DeviceFirmware->text());
    if (major == firmwareMajor)
        return;
    firmwareMajor = major;
    setDynamicTexts();
}

void MainWindow::showNetwork()
{
    pages->deviceInfo->ui.JoinStatus->setText(
        StateTexts::joinStatus(number<uint8_t>(StateId::JoinState)));
    pages->deviceInfo->ui.GwCnt->setText(QString::number(number<uint8_t>(StateId::GatewayCount)));
    pages->deviceInfo->ui.LinkCheckMargin->setPixmap(
        signalPixmaps[StateTexts::signalBars(number<uint8_t>(StateId::LinkMargin))]);
}

void MainWindow::showBatteryAndTemperature()
{
    const QString battery = StateTexts::percentText(number<uint8_t>(StateId::Battery));
    const QString temperature = StateTexts::temperatureText(number<int8_t>(StateId::Temperature));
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
        QString::number(number<uint32_t>(StateId::PulseCount1)));
    pages->pk28->ui.PK28Input2PulseCount->setText(
        QString::number(number<uint32_t>(StateId::PulseCount2)));
}

void MainWindow::showSensors()
{
    const QString hall1 = StateTexts::hallSensorText(number<uint8_t>(StateId::Hall1));
    const QString hall2 = StateTexts::hallSensorText(number<uint8_t>(StateId::Hall2));
    const int8_t tilt = number<int8_t>(StateId::TiltAngle);
    const QString tiltText = StateTexts::degreesText(tilt);
    const QString humidity = StateTexts::percentText(number<int8_t>(StateId::Humidity));

    // Only the DW10 firmware of major version 1 reports its Hall sensors this way.
    if (firmwareMajor == 1) {
        pages->dw10->ui.DW10_Hall1StateLabel->setText(hall1);
        pages->dw10->ui.DW10_Hall2StateLabel->setText(hall2);
    }
    pages->ac10->ui.AC10_TitlAngleLabel->setText(StateTexts::tiltAngleText(tilt, firmwareMajor));

    pages->ht10->ui.HT10_HumidityLabel->setText(humidity);
    pages->ht10->ui.HT10_TiltAngleLabel->setText(tiltText);
    pages->ht10->ui.HT10_Hall1Label->setText(hall1);
    pages->ht10->ui.HT10_Hall2Label->setText(hall2);

    pages->mu10->ui.Multisensor_HumidityLabel->setText(humidity);
    pages->mu10->ui.Multisensor_CO2Label->setText(QString::number(number<uint16_t>(StateId::Co2)) +
                                                  QStringLiteral(" ppm"));
    pages->mu10->ui.Multisensor_TiltAngleLabel->setText(tiltText);
    pages->mu10->ui.Multisensor_PowerStateLabel->setText(
        StateTexts::powerSource(number<uint8_t>(StateId::PowerSource)));
    pages->mu10->ui.Multisensor_NoiseLevelLabel->setText(
        QString::number(number<uint8_t>(StateId::NoiseLevel)) + QStringLiteral(" dB"));
    pages->mu10->ui.Multisensor_LightSensorLabel->setText(
        QString::number(number<uint16_t>(StateId::Illuminance)) + QStringLiteral(" lux"));
}

void MainWindow::showHub()
{
    pages->hub->ui.HB5Input1PulseCount->setText(
        QString::number(number<uint32_t>(StateId::PulseCount1)));
    pages->hub->ui.HB5Input2PulseCount->setText(
        QString::number(number<uint32_t>(StateId::PulseCount2)));
    pages->hub->ui.HB5LTEModemState->setText(
        StateTexts::lteModemState(number<uint8_t>(StateId::LteModemState)));
    pages->hub->ui.HB5LTEModemSignalQuality->setText(
        QString::number(number<uint8_t>(StateId::LteSignalQuality)));

    const QByteArray oneWire = StoredValue::bytes(StateId::OneWireTemperatures);
    const std::array<QLabel*, 10> temperatures = {
        pages->hub->ui.HB5Temper1, pages->hub->ui.HB5Temper2, pages->hub->ui.HB5Temper3,
        pages->hub->ui.HB5Temper4, pages->hub->ui.HB5Temper5, pages->hub->ui.HB5Temper6,
        pages->hub->ui.HB5Temper7, pages->hub->ui.HB5Temper8, pages->hub->ui.HB5Temper9,
        pages->hub->ui.HB5Temper10};
    for (int i = 0; i < int(temperatures.size()); ++i)
        temperatures[i]->setText(
            StateTexts::oneWireTemperature(StoredValue::element<int16_t>(oneWire, i)));

    pages->hub->ui.HB5ADC1->setText(StateTexts::volts(number<uint16_t>(StateId::Adc1) / 1000.0));
    // The second input's reading has always been shown through single precision.
    pages->hub->ui.HB5ADC2->setText(
        StateTexts::volts(static_cast<float>(number<uint16_t>(StateId::Adc2) / 1000.0)));
    pages->hub->ui.HB5OneWireAutoAddMode->setText(
        StateTexts::enabledText(number<uint8_t>(StateId::OneWireAutoAdd)));
}

void MainWindow::showTrackers()
{
    pages->dlx1->ui.DlxTiltangleLabel->setText(
        StateTexts::degreesText(number<int8_t>(StateId::TiltAngle)));
    pages->dlx1->ui.DlxLatitudeLabel->setText(
        StateTexts::dlxCoordinate(number<uint32_t>(StateId::Latitude)));
    pages->dlx1->ui.DlxLongitudeLabel->setText(
        StateTexts::dlxCoordinate(number<uint32_t>(StateId::Longitude)));
    pages->dlx1->ui.DlxInputVoltageLabel->setText(
        QString::number(number<uint16_t>(StateId::InputVoltage)));
    pages->dlx1->ui.DlxLedVoltageLabel->setText(
        QString::number(number<uint16_t>(StateId::LedVoltage)));
    pages->dlx1->ui.DlxLedCurrentLabel->setText(
        QString::number(number<uint16_t>(StateId::LedCurrent)));
    pages->dlx1->ui.DlxDeviceStateLabel->setText(
        StateTexts::dlxDeviceState(number<uint8_t>(StateId::DlxState)));

    pages->lx9->ui.LX9_GNSSStatus->setText(StateTexts::enabledText(number<uint8_t>(StateId::Gnss)));
    pages->lx9->ui.LX9_MovementStatus->setText(
        StateTexts::movementText(number<uint8_t>(StateId::Movement)));
    pages->lx9->ui.LX9_Latitude->setText(
        StateTexts::coordinate(number<uint32_t>(StateId::Latitude)));
    pages->lx9->ui.LX9_Longitude->setText(
        StateTexts::coordinate(number<uint32_t>(StateId::Longitude)));
    pages->lx9->ui.LX9_UsedSats->setText(QString::number(number<uint8_t>(StateId::UsedSatellites)));
    pages->lx9->ui.LX9_VisibleSats->setText(
        QString::number(number<uint8_t>(StateId::VisibleSatellites)));
    pages->lx9->ui.LX9_VerticalAngle->setText(
        StateTexts::verticalAngle(number<uint16_t>(StateId::VerticalAngle)));
}

void MainWindow::showMeters()
{
    pages->gx4->ui.GX4CurrentReadings->setText(StateTexts::gx4Readings(
        number<uint64_t>(StateId::GX4Count), number<uint32_t>(ParamId::GX4StartReading)));

    const auto gasMeter = StateTexts::gasMeterReading(number<uint64_t>(StateId::GasMeterCount),
                                                      number<uint8_t>(StateId::GasMeterDiameter));
    if (!gasMeter.diameter.isEmpty())
        pages->gze1->ui.GZE1_MeterDiameter->setText(gasMeter.diameter);
    pages->gze1->ui.GZE1_WaterCount->setText(gasMeter.waterCount);
}

void MainWindow::printLabelAfterSelfTest()
{
    if (!selfTestPrint.Update(number<uint8_t>(StateId::SelfTest), currentDeviceType) ||
        !labelPrinter)
        return;
    labelPrinter->PrintProductLabel(StateTexts::selfTestLabelText(
        StoredValue::bytes(StateId::DevEui), StoredValue::bytes(StateId::AppEui),
        StoredValue::bytes(StateId::AppKey)));
}

// The device state panel: every state label of every page, refreshed after each
// state read. The texts come from StateTexts; this file only places them.
#include "app/MainWindow.h"
#include "app/SelfTestLabelPrinter.h"
#include "app/StateTexts.h"
#include "app/StoredValue.h"
#include "params/core/ParameterIds.h"
#include "ui_mainwindow.h"

#include <QtDebug>

using StoredValue::number;

void MainWindow::UpdateStateWidgets()
{
    qDebug() << "Device state received";
    showIdentity();
    showFirmware();
    showNetwork();
    showBatteryAndTemperature();
    showPulseCounters();
    showSensors();
    showHub();
    showModbusAnswers();
    showTrackers();
    showMeters();
    showLoRaWANClass();
    printLabelAfterSelfTest();
}

void MainWindow::showIdentity()
{
    ui->DevModel->setText(ui->DeviceModel->currentText());
    ui->DevAdd->setText(StateTexts::hexAddress(number<uint32_t>(deviceValues, StateId::DevAddr)));
    ui->JoinDevAddr->setText(
        StateTexts::hexAddress(number<uint32_t>(deviceValues, StateId::JoinedDevAddr)));
    ui->DevEUI->setText(StateTexts::hexBytes(StoredValue::bytes(deviceValues, StateId::DevEui)));
    ui->AppEUI->setText(StateTexts::hexBytes(StoredValue::bytes(deviceValues, StateId::AppEui)));
    ui->AppKey->setText(StateTexts::hexBytes(StoredValue::bytes(deviceValues, StateId::AppKey)));
    ui->AppSKey->setText(StateTexts::hexBytes(StoredValue::bytes(deviceValues, StateId::AppSKey)));
    ui->NwkSKey->setText(StateTexts::hexBytes(StoredValue::bytes(deviceValues, StateId::NwkSKey)));
    ui->DeviceTime->setText(
        StateTexts::deviceTime(number<uint32_t>(deviceValues, StateId::DeviceClock)));
    ui->PacketCounter->setText(
        QString::number(number<uint32_t>(deviceValues, StateId::PacketCounter)));
}

// Several value lists of the settings pages depend on the firmware's major
// version: rebuild them when it changes, and only then.
void MainWindow::showFirmware()
{
    ui->DeviceFirmware->setText(
        StateTexts::firmwareText(StoredValue::bytes(deviceValues, StateId::Firmware)));
    const int major = StateTexts::firmwareMajor(ui->DeviceFirmware->text());
    if (major == firmwareMajor)
        return;
    firmwareMajor = major;
    setDynamicTexts();
}

void MainWindow::showNetwork()
{
    ui->JoinStatus->setText(
        StateTexts::joinStatus(number<uint8_t>(deviceValues, StateId::JoinState)));
    ui->GwCnt->setText(QString::number(number<uint8_t>(deviceValues, StateId::GatewayCount)));
    ui->LinkCheckMargin->setPixmap(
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
    const std::array<std::array<QLabel*, 4>, 3> fourInputs = {{
        {ui->PK20Input1PulseCount, ui->PK20Input2PulseCount, ui->PK20Input3PulseCount,
         ui->PK20Input4PulseCount},
        {ui->PK24Input1PulseCount, ui->PK24Input2PulseCount, ui->PK24Input3PulseCount,
         ui->PK24Input4PulseCount},
        {ui->PK40Input1PulseCount, ui->PK40Input2PulseCount, ui->PK40Input3PulseCount,
         ui->PK40Input4PulseCount},
    }};
    for (const auto& labels : fourInputs) {
        for (int input = 0; input < 4; ++input)
            labels[input]->setText(QString::number(
                number<uint32_t>(deviceValues, uint16_t(StateId::PulseCount1 + input))));
    }
    ui->PK28Input1PulseCount->setText(
        QString::number(number<uint32_t>(deviceValues, StateId::PulseCount1)));
    ui->PK28Input2PulseCount->setText(
        QString::number(number<uint32_t>(deviceValues, StateId::PulseCount2)));
}

void MainWindow::showSensors()
{
    const QString hall1 = StateTexts::hallSensorText(number<uint8_t>(deviceValues, StateId::Hall1));
    const QString hall2 = StateTexts::hallSensorText(number<uint8_t>(deviceValues, StateId::Hall2));
    const int8_t tilt = number<int8_t>(deviceValues, StateId::TiltAngle);
    const QString tiltText = StateTexts::degreesText(tilt);
    const QString humidity =
        StateTexts::percentText(number<int8_t>(deviceValues, StateId::Humidity));

    // Only the DW10 firmware of major version 1 reports its Hall sensors this way.
    if (firmwareMajor == 1) {
        ui->DW10_Hall1StateLabel->setText(hall1);
        ui->DW10_Hall2StateLabel->setText(hall2);
    }
    ui->AC10_TitlAngleLabel->setText(StateTexts::tiltAngleText(tilt, firmwareMajor));

    ui->HT10_HumidityLabel->setText(humidity);
    ui->HT10_TiltAngleLabel->setText(tiltText);
    ui->HT10_Hall1Label->setText(hall1);
    ui->HT10_Hall2Label->setText(hall2);

    ui->Multisensor_HumidityLabel->setText(humidity);
    ui->Multisensor_CO2Label->setText(
        QString::number(number<uint16_t>(deviceValues, StateId::Co2)) + QStringLiteral(" ppm"));
    ui->Multisensor_TiltAngleLabel->setText(tiltText);
    ui->Multisensor_PowerStateLabel->setText(
        StateTexts::powerSource(number<uint8_t>(deviceValues, StateId::PowerSource)));
    ui->Multisensor_NoiseLevelLabel->setText(
        QString::number(number<uint8_t>(deviceValues, StateId::NoiseLevel)) +
        QStringLiteral(" dB"));
    ui->Multisensor_LightSensorLabel->setText(
        QString::number(number<uint16_t>(deviceValues, StateId::Illuminance)) +
        QStringLiteral(" lux"));
}

void MainWindow::showHub()
{
    ui->HB5Input1PulseCount->setText(
        QString::number(number<uint32_t>(deviceValues, StateId::PulseCount1)));
    ui->HB5Input2PulseCount->setText(
        QString::number(number<uint32_t>(deviceValues, StateId::PulseCount2)));
    ui->HB5LTEModemState->setText(
        StateTexts::lteModemState(number<uint8_t>(deviceValues, StateId::LteModemState)));
    ui->HB5LTEModemSignalQuality->setText(
        QString::number(number<uint8_t>(deviceValues, StateId::LteSignalQuality)));

    const QByteArray oneWire = StoredValue::bytes(deviceValues, StateId::OneWireTemperatures);
    const std::array<QLabel*, 10> temperatures = {
        ui->HB5Temper1, ui->HB5Temper2, ui->HB5Temper3, ui->HB5Temper4, ui->HB5Temper5,
        ui->HB5Temper6, ui->HB5Temper7, ui->HB5Temper8, ui->HB5Temper9, ui->HB5Temper10};
    for (int i = 0; i < int(temperatures.size()); ++i)
        temperatures[i]->setText(
            StateTexts::oneWireTemperature(StoredValue::element<int16_t>(oneWire, i)));

    ui->HB5ADC1->setText(StateTexts::volts(number<uint16_t>(deviceValues, StateId::Adc1) / 1000.0));
    // The second input's reading has always been shown through single precision.
    ui->HB5ADC2->setText(StateTexts::volts(
        static_cast<float>(number<uint16_t>(deviceValues, StateId::Adc2) / 1000.0)));
    ui->HB5OneWireAutoAddMode->setText(
        StateTexts::enabledText(number<uint8_t>(deviceValues, StateId::OneWireAutoAdd)));
}

void MainWindow::showTrackers()
{
    ui->DlxTiltangleLabel->setText(
        StateTexts::degreesText(number<int8_t>(deviceValues, StateId::TiltAngle)));
    ui->DlxLatitudeLabel->setText(
        StateTexts::dlxCoordinate(number<uint32_t>(deviceValues, StateId::Latitude)));
    ui->DlxLongitudeLabel->setText(
        StateTexts::dlxCoordinate(number<uint32_t>(deviceValues, StateId::Longitude)));
    ui->DlxInputVoltageLabel->setText(
        QString::number(number<uint16_t>(deviceValues, StateId::InputVoltage)));
    ui->DlxLedVoltageLabel->setText(
        QString::number(number<uint16_t>(deviceValues, StateId::LedVoltage)));
    ui->DlxLedCurrentLabel->setText(
        QString::number(number<uint16_t>(deviceValues, StateId::LedCurrent)));
    ui->DlxDeviceStateLabel->setText(
        StateTexts::dlxDeviceState(number<uint8_t>(deviceValues, StateId::DlxState)));

    ui->LX9_GNSSStatus->setText(
        StateTexts::enabledText(number<uint8_t>(deviceValues, StateId::Gnss)));
    ui->LX9_MovementStatus->setText(
        StateTexts::movementText(number<uint8_t>(deviceValues, StateId::Movement)));
    ui->LX9_Latitude->setText(
        StateTexts::coordinate(number<uint32_t>(deviceValues, StateId::Latitude)));
    ui->LX9_Longitude->setText(
        StateTexts::coordinate(number<uint32_t>(deviceValues, StateId::Longitude)));
    ui->LX9_UsedSats->setText(
        QString::number(number<uint8_t>(deviceValues, StateId::UsedSatellites)));
    ui->LX9_VisibleSats->setText(
        QString::number(number<uint8_t>(deviceValues, StateId::VisibleSatellites)));
    ui->LX9_VerticalAngle->setText(
        StateTexts::verticalAngle(number<uint16_t>(deviceValues, StateId::VerticalAngle)));
}

void MainWindow::showMeters()
{
    ui->GX4CurrentReadings->setText(
        StateTexts::gx4Readings(number<uint64_t>(deviceValues, StateId::GX4Count),
                                number<uint32_t>(deviceValues, ParamId::GX4StartReading)));

    const auto gasMeter =
        StateTexts::gasMeterReading(number<uint64_t>(deviceValues, StateId::GasMeterCount),
                                    number<uint8_t>(deviceValues, StateId::GasMeterDiameter));
    if (!gasMeter.diameter.isEmpty())
        ui->GZE1_MeterDiameter->setText(gasMeter.diameter);
    ui->GZE1_WaterCount->setText(gasMeter.waterCount);
}

void MainWindow::showLoRaWANClass()
{
    const QString loRaWANClass =
        StateTexts::loRaWANClass(number<uint8_t>(deviceValues, StateId::LoRaWANClass));
    ui->PK24LoRaWANClass->setText(loRaWANClass);
    ui->MR61LoRaWANClass->setText(loRaWANClass);
    ui->TK60LoRaWANClass->setText(loRaWANClass);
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

// The device state panel: every state label of every page, refreshed after each
// state read. The texts come from StateTexts; this file only places them.
#include "MainWindow.h"
#include "SelfTestLabelPrinter.h"
#include "StateTexts.h"
#include "StoredValue.h"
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
    showTrackers();
    showMeters();
    showLoRaWANClass();
    printLabelAfterSelfTest();
}

void MainWindow::showIdentity()
{
    ui->DevModel->setText(ui->DeviceModel->currentText());
    ui->DevAdd->setText(StateTexts::hexAddress(number<uint32_t>(1004)));
    ui->JoinDevAddr->setText(StateTexts::hexAddress(number<uint32_t>(1029)));
    ui->DevEUI->setText(StateTexts::hexBytes(StoredValue::bytes(1001)));
    ui->AppEUI->setText(StateTexts::hexBytes(StoredValue::bytes(1002)));
    ui->AppKey->setText(StateTexts::hexBytes(StoredValue::bytes(1003)));
    ui->AppSKey->setText(StateTexts::hexBytes(StoredValue::bytes(1006)));
    ui->NwkSKey->setText(StateTexts::hexBytes(StoredValue::bytes(1005)));
    ui->DeviceTime->setText(StateTexts::deviceTime(number<uint32_t>(1008)));
    ui->PacketCounter->setText(QString::number(number<uint32_t>(1030)));
}

// Several value lists of the settings pages depend on the firmware's major
// version: rebuild them when it changes, and only then.
void MainWindow::showFirmware()
{
    ui->DeviceFirmware->setText(StateTexts::firmwareText(StoredValue::bytes(1009)));
    const int major = StateTexts::firmwareMajor(ui->DeviceFirmware->text());
    if (major == firmwareMajor)
        return;
    firmwareMajor = major;
    setDynamicTexts();
}

void MainWindow::showNetwork()
{
    ui->JoinStatus->setText(StateTexts::joinStatus(number<uint8_t>(1010)));
    ui->GwCnt->setText(QString::number(number<uint8_t>(1017)));
    ui->LinkCheckMargin->setPixmap(signalPixmaps[StateTexts::signalBars(number<uint8_t>(1016))]);
}

void MainWindow::showBatteryAndTemperature()
{
    const QString battery = StateTexts::percentText(number<uint8_t>(1019));
    const QString temperature = StateTexts::temperatureText(number<int8_t>(1018));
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
            labels[input]->setText(QString::number(number<uint32_t>(uint16_t(1020 + input))));
    }
    ui->PK28Input1PulseCount->setText(QString::number(number<uint32_t>(1020)));
    ui->PK28Input2PulseCount->setText(QString::number(number<uint32_t>(1021)));
}

void MainWindow::showSensors()
{
    const QString hall1 = StateTexts::hallSensorText(number<uint8_t>(1049));
    const QString hall2 = StateTexts::hallSensorText(number<uint8_t>(1050));
    const int8_t tilt = number<int8_t>(1051);
    const QString tiltText = StateTexts::degreesText(tilt);
    const QString humidity = StateTexts::percentText(number<int8_t>(1053));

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
    ui->Multisensor_CO2Label->setText(QString::number(number<uint16_t>(1093)) +
                                      QStringLiteral(" ppm"));
    ui->Multisensor_TiltAngleLabel->setText(tiltText);
    ui->Multisensor_PowerStateLabel->setText(StateTexts::powerSource(number<uint8_t>(1060)));
    ui->Multisensor_NoiseLevelLabel->setText(QString::number(number<uint8_t>(1094)) +
                                             QStringLiteral(" dB"));
    ui->Multisensor_LightSensorLabel->setText(QString::number(number<uint16_t>(1095)) +
                                              QStringLiteral(" lux"));
}

void MainWindow::showHub()
{
    ui->HB5Input1PulseCount->setText(QString::number(number<uint32_t>(1020)));
    ui->HB5Input2PulseCount->setText(QString::number(number<uint32_t>(1021)));
    ui->HB5LTEModemState->setText(StateTexts::lteModemState(number<uint8_t>(1035)));
    ui->HB5LTEModemSignalQuality->setText(QString::number(number<uint8_t>(1036)));

    const QByteArray oneWire = StoredValue::bytes(1039);
    const std::array<QLabel*, 10> temperatures = {
        ui->HB5Temper1, ui->HB5Temper2, ui->HB5Temper3, ui->HB5Temper4, ui->HB5Temper5,
        ui->HB5Temper6, ui->HB5Temper7, ui->HB5Temper8, ui->HB5Temper9, ui->HB5Temper10};
    for (int i = 0; i < int(temperatures.size()); ++i)
        temperatures[i]->setText(
            StateTexts::oneWireTemperature(StoredValue::element<int16_t>(oneWire, i)));

    ui->HB5ADC1->setText(StateTexts::volts(number<uint16_t>(1037) / 1000.0));
    // The second input's reading has always been shown through single precision.
    ui->HB5ADC2->setText(StateTexts::volts(static_cast<float>(number<uint16_t>(1038) / 1000.0)));
    ui->HB5OneWireAutoAddMode->setText(StateTexts::enabledText(number<uint8_t>(1040)));
}

void MainWindow::showTrackers()
{
    ui->DlxTiltangleLabel->setText(StateTexts::degreesText(number<int8_t>(1051)));
    ui->DlxLatitudeLabel->setText(StateTexts::dlxCoordinate(number<uint32_t>(1042)));
    ui->DlxLongitudeLabel->setText(StateTexts::dlxCoordinate(number<uint32_t>(1043)));
    ui->DlxInputVoltageLabel->setText(QString::number(number<uint16_t>(1055)));
    ui->DlxLedVoltageLabel->setText(QString::number(number<uint16_t>(1056)));
    ui->DlxLedCurrentLabel->setText(QString::number(number<uint16_t>(1057)));
    ui->DlxDeviceStateLabel->setText(StateTexts::dlxDeviceState(number<uint8_t>(1061)));

    ui->LX9_GNSSStatus->setText(StateTexts::enabledText(number<uint8_t>(1047)));
    ui->LX9_MovementStatus->setText(StateTexts::movementText(number<uint8_t>(1044)));
    ui->LX9_Latitude->setText(StateTexts::coordinate(number<uint32_t>(1042)));
    ui->LX9_Longitude->setText(StateTexts::coordinate(number<uint32_t>(1043)));
    ui->LX9_UsedSats->setText(QString::number(number<uint8_t>(1046)));
    ui->LX9_VisibleSats->setText(QString::number(number<uint8_t>(1045)));
    ui->LX9_VerticalAngle->setText(StateTexts::verticalAngle(number<uint16_t>(1041)));
}

void MainWindow::showMeters()
{
    ui->GX4CurrentReadings->setText(
        StateTexts::gx4Readings(number<uint64_t>(1034), number<uint32_t>(56)));

    const auto gasMeter =
        StateTexts::gasMeterReading(number<uint64_t>(1031), number<uint8_t>(1032));
    if (!gasMeter.diameter.isEmpty())
        ui->GZE1_MeterDiameter->setText(gasMeter.diameter);
    ui->GZE1_WaterCount->setText(gasMeter.waterCount);
}

void MainWindow::showLoRaWANClass()
{
    const QString loRaWANClass = StateTexts::loRaWANClass(number<uint8_t>(1028));
    ui->PK24LoRaWANClass->setText(loRaWANClass);
    ui->MR61LoRaWANClass->setText(loRaWANClass);
    ui->TK60LoRaWANClass->setText(loRaWANClass);
}

void MainWindow::printLabelAfterSelfTest()
{
    if (!selfTestPrint.Update(number<uint8_t>(1048), currentDeviceType) || !labelPrinter)
        return;
    labelPrinter->PrintProductLabel(StateTexts::selfTestLabelText(
        StoredValue::bytes(1001), StoredValue::bytes(1002), StoredValue::bytes(1003)));
}

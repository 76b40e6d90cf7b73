// The main window's side of the device link: ports, connecting, disconnecting,
// the device's own output and the link's messages.
#include "app/MainWindow.h"
#include "app/UserNotifier.h"
#include "link/core/DeviceExchanger.h"
#include "link/core/PortEnumerator.h"
#include "params/core/ModelParameters.h"
#include "params/core/ModelTable.h"
#include "params/core/ParameterIds.h"
#include "ui_mainwindow.h"

#include <QTimer>

namespace {

bool reportsPacketCounter(uint8_t deviceType)
{
    return ModelStateIds(deviceType).contains(StateId::PacketCounter);
}

void appendAtEnd(QPlainTextEdit* pane, const QString& text)
{
    pane->moveCursor(QTextCursor::End);
    pane->insertPlainText(text);
    pane->moveCursor(QTextCursor::End);
}

} // namespace

void MainWindow::fillCOMPortList()
{
    fillProductionPortList();
    fillDevicePortList();
}

void MainWindow::fillProductionPortList()
{
    ui->ComPortList->clear();
    for (const SerialPortDescription& port : ports->availablePorts())
        ui->ComPortList->addItem(QStringLiteral("%1:%2").arg(port.name, port.description),
                                 port.name);
}

// Refilled on every model change, language change and firmware rebuild: the port
// the user picked stays picked while it is present.
void MainWindow::fillDevicePortList()
{
    const QVariant chosen = ui->DeviceCOM->currentData();
    ui->DeviceCOM->clear();
    for (const SerialPortDescription& port : ports->availablePorts())
        ui->DeviceCOM->addItem(QStringLiteral("%1").arg(port.name), port.name);
    const int stillThere = ui->DeviceCOM->findData(chosen);
    if (stillThere >= 0)
        ui->DeviceCOM->setCurrentIndex(stillThere);
}

void MainWindow::StartDeviceConnection()
{
    // An empty name makes the link search every port for the device's USB identifiers.
    // The chooser keeps its ports while hidden: a port picked for another model must
    // not stop the search for this one.
    const bool namedPort = modelRow(deviceValues.currentDeviceType).namedPort;
    const QString port = namedPort ? ui->DeviceCOM->currentData().toString() : QString();
    // A port that would not open is reported by the link; a search that finds
    // nothing is not, and the user must still hear of it.
    bool linkReported = false;
    const QMetaObject::Connection reported = connect(link, &DeviceExchanger::ExchangeError, this,
                                                     [&linkReported] { linkReported = true; });
    const bool found = link->SearchDevice(port);
    disconnect(reported);
    if (found || linkReported)
        return;
    ErrorMessage(namedPort && port.isEmpty()
                     ? tr("No device found: choose the port of this model first.")
                     : tr("No device found: nothing is connected with the device's USB "
                          "identifiers (0483:5740)."));
}

void MainWindow::DeviceConnected(EDeviceType device)
{
    deviceConnected = true;
    deviceValues.currentDeviceType = device;
    // Selecting the model runs ChangeDeviceType, which takes the code from the chooser.
    ui->DeviceModel->setCurrentIndex(ui->DeviceModel->findData(int(modelRow(device).chooserCode)));

    ui->DeviceModel->setEnabled(false);
    ui->DisconnectFromDeviceBtn->setEnabled(true);
    ui->ConnectToDeviceBtn->setEnabled(false);
    ui->comWidget->setEnabled(false);

    const bool packetCounter = reportsPacketCounter(device);
    ui->PacketCounter->setVisible(packetCounter);
    ui->PacketCounterLabel->setVisible(packetCounter);

    statePollTimer->start(modelRow(deviceValues.currentDeviceType).statePollPeriodMs);
    link->LoadState();
}

void MainWindow::DeviceDisconnected()
{
    deviceConnected = false;
    statePollTimer->stop();
    ui->DeviceModel->setEnabled(true);
    ui->DisconnectFromDeviceBtn->setEnabled(false);
    ui->ConnectToDeviceBtn->setEnabled(true);
    ui->comWidget->setEnabled(true);
    ui->LinkCheckMargin->setPixmap(signalPixmaps[5]);
}

void MainWindow::StopDeviceConnection()
{
    link->Disconnect();
    blankDeviceInformation();
}

void MainWindow::blankDeviceInformation()
{
    for (QLabel* label : {ui->DevModel, ui->DevAdd, ui->DevEUI, ui->AppEUI, ui->AppKey, ui->AppSKey,
                          ui->NwkSKey, ui->DeviceTime, ui->DeviceFirmware, ui->JoinStatus})
        label->clear();

    for (QLabel* label : ui->tabWidget->findChildren<QLabel*>()) {
        const QString name = label->objectName().toLower();
        if (name.contains(QLatin1String("battery")) || name.contains(QLatin1String("temperature")))
            label->clear();
    }

    for (QLabel* label :
         {ui->PK20Input1PulseCount, ui->PK24Input1PulseCount, ui->PK28Input1PulseCount,
          ui->PK20Input2PulseCount, ui->PK24Input2PulseCount, ui->PK28Input2PulseCount,
          ui->PK20Input3PulseCount, ui->PK24Input3PulseCount, ui->PK20Input4PulseCount,
          ui->PK24Input4PulseCount, ui->DW10_Hall1StateLabel, ui->DW10_Hall2StateLabel,
          ui->AC10_TitlAngleLabel,  ui->PK24LoRaWANClass,     ui->MR61LoRaWANClass,
          ui->LX9_GNSSStatus,       ui->LX9_Latitude,         ui->LX9_Longitude,
          ui->LX9_MovementStatus,   ui->LX9_UsedSats,         ui->LX9_VerticalAngle,
          ui->LX9_VisibleSats,      ui->HT10_HumidityLabel,   ui->HT10_TiltAngleLabel,
          ui->HT10_Hall1Label,      ui->HT10_Hall2Label})
        label->clear();
}

void MainWindow::PrintfReceived(QString text)
{
    const int carriageReturn = text.indexOf(QLatin1Char('\r'));
    if (carriageReturn >= 0)
        text.remove(carriageReturn, 1);
    appendAtEnd(ui->DeviceOutput, text);
    appendAtEnd(ui->plainTextEdit, text);
}

void MainWindow::DeviceExchangerError(const QString& error)
{
    notifier->ShowModal(this, QMessageBox::Critical, tr("Error"), error);
}

void MainWindow::InfoMessage(const QString& text)
{
    notifier->Show(QMessageBox::Information, tr("Information"), text);
}

void MainWindow::ErrorMessage(const QString& text)
{
    notifier->Show(QMessageBox::Critical, tr("Information"), text);
}

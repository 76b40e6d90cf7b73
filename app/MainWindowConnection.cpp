// The main window's side of the device link: ports, connecting, disconnecting,
// the device's own output and the link's messages.
#include "app/MainWindow.h"
#include "app/ProfileTexts.h"
#include "app/UserNotifier.h"
#include "app/pages/WindowPages.h"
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

} // namespace

void MainWindow::fillCOMPortList()
{
    fillProductionPortList();
    fillDevicePortList();
}

void MainWindow::fillProductionPortList()
{
    pages->production->fillPorts(ports->availablePorts());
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
    // Selecting the model runs ChangeDeviceType, which takes the code from the chooser;
    // a model the chooser lacks leaves it without a selection and keeps the device's
    // code. The window adapts to it also when no model was selected before.
    const int chosen = ui->DeviceModel->findData(int(modelRow(device).chooserCode));
    if (chosen < 0 && ui->DeviceModel->currentIndex() < 0)
        ChangeDeviceType(chosen);
    else
        ui->DeviceModel->setCurrentIndex(chosen);

    ui->DeviceModel->setEnabled(false);
    ui->DisconnectFromDeviceBtn->setEnabled(true);
    ui->ConnectToDeviceBtn->setEnabled(false);
    ui->comWidget->setEnabled(false);

    pages->deviceInfo->showPacketCounter(reportsPacketCounter(device));
    for (WindowPage* page : pages->all())
        page->enableDeviceButtons(true);
    stateShown = false;
    readingSign->setVisible(!ModelStateIds(device).isEmpty());

    statePollTimer->start(modelRow(deviceValues.currentDeviceType).statePollPeriodMs);
    link->LoadState();
    refuseUnsupportedModel();
}

bool MainWindow::refuseUnsupportedModel()
{
    const uint8_t model = deviceValues.currentDeviceType;
    if (modelSettingsSupported(model))
        return false;
    ErrorMessage(tr("%1 is not supported by this version: its settings can be neither read "
                    "nor written.")
                     .arg(ProfileTexts::modelName(model)));
    return true;
}

void MainWindow::DeviceDisconnected()
{
    deviceConnected = false;
    statePollTimer->stop();
    ui->DeviceModel->setEnabled(true);
    ui->DisconnectFromDeviceBtn->setEnabled(false);
    ui->ConnectToDeviceBtn->setEnabled(true);
    ui->comWidget->setEnabled(true);
    pages->deviceInfo->showLinkLost();
    for (WindowPage* page : pages->all())
        page->enableDeviceButtons(false);
    stateShown = false;
    readingSign->hide();
}

void MainWindow::StopDeviceConnection()
{
    link->Disconnect();
    blankDeviceInformation();
}

void MainWindow::blankDeviceInformation()
{
    for (WindowPage* page : pages->all()) {
        page->clearState();
        page->showBatteryAndTemperature({}, {});
    }
}

void MainWindow::PrintfReceived(QString text)
{
    const int carriageReturn = text.indexOf(QLatin1Char('\r'));
    if (carriageReturn >= 0)
        text.remove(carriageReturn, 1);
    pages->deviceInfo->appendDeviceOutput(text);
    pages->production->appendText(text);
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

// The main window's command buttons: each page's buttons hand their commands, and
// the gas meter page the access password, to the link. A command given while no device is connected
// waits in the link's queue.
#include "app/DevicePassword.h"
#include "app/MainWindow.h"
#include "app/pages/WindowPages.h"
#include "link/core/DeviceExchanger.h"
#include "ui_mainwindow.h"

void MainWindow::connectPages()
{
    for (WindowPage* page : pages->all()) {
        connect(page, &WindowPage::commandRequested, link, &DeviceExchanger::SendCommand);
        connect(page, &WindowPage::errorMessage, this, &MainWindow::ErrorMessage);
        connect(page, &WindowPage::fieldEdited, this, &MainWindow::ChangeBackendSettings);
    }
    connect(pages->deviceInfo->editKeysButton(), &QAbstractButton::clicked, this,
            &MainWindow::EditKeys);
    connect(pages->gze1->sendPasswordButton(), &QAbstractButton::clicked, this,
            &MainWindow::Gze1SendPassword);
    connect(pages->loRaWan->customPlanButton(), &QAbstractButton::clicked, this,
            &MainWindow::SetCustomFreqPlan);
}

void MainWindow::on_JoinNetworkBtn_clicked()
{
    link->SendCommand(DeviceCommand::JoinNetwork);
}

void MainWindow::on_LinkCheckBtn_clicked()
{
    link->SendCommand(DeviceCommand::LinkCheck);
}

void MainWindow::on_ResetCurrentReadings_clicked()
{
    link->SendCommand(DeviceCommand::ResetReadings);
}

void MainWindow::on_ResetKeys_clicked()
{
    link->SendCommand(DeviceCommand::ResetKeys);
}

void MainWindow::SwitchOneWireAutoAddMode()
{
    link->SendCommand(DeviceCommand::OneWireAutoAddMode);
}

void MainWindow::OneWireDeleteAllSensors()
{
    link->SendCommand(DeviceCommand::OneWireDeleteAllSensors);
}

void MainWindow::ForceMQTTConnection()
{
    link->SendCommand(DeviceCommand::ForceMqttConnection);
}

void MainWindow::PollConnectedMeters()
{
    link->SendCommand(DeviceCommand::PollConnectedMeters);
}

void MainWindow::ModbusPollConnectedMeters()
{
    link->SendCommand(DeviceCommand::ModbusPollConnectedMeters);
}

void MainWindow::Gze1EnablePoverka()
{
    link->SendCommand(DeviceCommand::EnableVerification);
}

void MainWindow::Gze1ClearData()
{
    link->SendCommand(DeviceCommand::ClearData);
}

void MainWindow::GzeGoStorage()
{
    link->SendCommand(DeviceCommand::GoStorage);
}

void MainWindow::ForceAddDataToBb()
{
    link->SendCommand(DeviceCommand::ForceAddData);
}

void MainWindow::Gze1SendPassword()
{
    const DevicePassword password = DevicePassword::parse(pages->gze1->password());
    switch (password.status) {
    case DevicePassword::Missing:
        ErrorMessage(tr("Password required"));
        return;
    case DevicePassword::Malformed:
        ErrorMessage(tr("Wrong input"));
        return;
    case DevicePassword::Valid:
        link->SendPassword(password.value);
        return;
    }
}

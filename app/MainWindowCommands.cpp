// The main window's command buttons: each hands one command, or the access
// password, to the link. A command given while no device is connected waits in
// the link's queue.
#include "app/DevicePassword.h"
#include "app/MainWindow.h"
#include "app/pages/WindowPages.h"
#include "link/core/DeviceExchanger.h"
#include "ui_mainwindow.h"

void MainWindow::connectCommandButtons()
{
    const auto onClick = [this](QAbstractButton* button, void (MainWindow::*slot)()) {
        connect(button, &QAbstractButton::clicked, this, slot);
    };
    onClick(pages->gx4->ui.GX4ResetReadings, &MainWindow::on_ResetCurrentReadings_clicked);
    onClick(pages->deviceInfo->ui.ResetKeysBtn, &MainWindow::on_ResetKeys_clicked);
    onClick(pages->deviceInfo->ui.EditKeysBtn, &MainWindow::EditKeys);
    onClick(pages->gze1->ui.GZE1EnableCalibrationModeBtn, &MainWindow::Gze1EnablePoverka);
    onClick(pages->gze1->ui.GZE1ClearMeasuredDataBtn, &MainWindow::Gze1ClearData);
    onClick(pages->gze1->ui.GzeGoToStorageButton, &MainWindow::GzeGoStorage);
    onClick(pages->gze1->ui.GZE1SendPasswordButton, &MainWindow::Gze1SendPassword);
    for (QAbstractButton* poll : {pages->mr61->ui.MR61PollMeters, pages->mr62->ui.MR62PollMeters,
                                  pages->pk28->ui.PK28PollMeters})
        onClick(poll, &MainWindow::PollConnectedMeters);
    onClick(pages->pk28->ui.PK28ModbusPollMeters, &MainWindow::ModbusPollConnectedMeters);
    onClick(pages->hub->ui.HB5SwitchOneWireAutoAddModeBtn, &MainWindow::SwitchOneWireAutoAddMode);
    onClick(pages->hub->ui.HB5OneWireDeleteAllSensorsBtn, &MainWindow::OneWireDeleteAllSensors);
    onClick(pages->hub->ui.HB5ForceMQTTConnectionBtn, &MainWindow::ForceMQTTConnection);
    onClick(pages->hub->ui.HB6AddbbDataButton, &MainWindow::ForceAddDataToBb);
    onClick(pages->loRaWan->ui.FreqPlanEditBtn, &MainWindow::SetCustomFreqPlan);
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
    const DevicePassword password = DevicePassword::parse(pages->gze1->ui.PasswordLineEdit->text());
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

// The main window's start of a firmware update: the file and the device's
// switch to its bootloader. The link and the progress window do the rest.
#include "app/AppLog.h"
#include "app/MainWindow.h"
#include "app/SettingsWriteFlow.h"
#include "app/UserNotifier.h"
#include "link/core/DeviceExchanger.h"
#include "link/core/FirmwareFile.h"

#include <QFileDialog>

void MainWindow::SetFirmwareFileChooser(FirmwareFileChooser chooser)
{
    chooseFirmwareFile = std::move(chooser);
}

void MainWindow::on_UpdateFirmwareBtn_clicked()
{
    if (!deviceConnected &&
        !notifier->AskYesNo(
            this, tr("Device not connected"),
            tr("Device is not connected yet. Upload firmware to device after connection?")))
        return;
    const QString path = ChooseFirmwareFile();
    if (path.isEmpty())
        return;
    const auto update = [this, path] {
        link->SetFirmwareFilename(path);
        link->SendCommand(DeviceCommand::GoToBootloader);
    };
    // The device's settings are kept first: the new firmware may start from its own.
    if (deviceConnected)
        writeFlow->BackUpBeforeFirmware(update);
    else
        update();
}

QString MainWindow::ChooseFirmwareFile()
{
    const QString path =
        chooseFirmwareFile ? chooseFirmwareFile(this)
                           : QFileDialog::getOpenFileName(this, tr("Choose firmware file"),
                                                          QString(), tr("Quelt firmware (*.qbf)"));
    if (path.isEmpty())
        return {};
    // A file that cannot be sent must stop the update before the device leaves
    // its firmware. A read-only file is as good a firmware file as any.
    switch (FirmwareFile::check(path)) {
    case FirmwareFile::Problem::None:
        return path;
    case FirmwareFile::Problem::Empty:
        notifier->ShowModal(this, QMessageBox::Critical, tr("Error"),
                            tr("The firmware file is empty"));
        return {};
    case FirmwareFile::Problem::TooLarge:
        notifier->ShowModal(this, QMessageBox::Critical, tr("Error"),
                            tr("The firmware file is larger than 16 MB"));
        return {};
    case FirmwareFile::Problem::Missing:
    case FirmwareFile::Problem::Directory:
    case FirmwareFile::Problem::Unreadable:
        break;
    }
    qCDebug(appLog) << "Error file opening";
    notifier->ShowModal(this, QMessageBox::Critical, tr("Error"), tr("Can't open file"));
    return {};
}

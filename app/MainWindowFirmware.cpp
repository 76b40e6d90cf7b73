// The main window's start of a firmware update: the file and the device's
// switch to its bootloader. The link and the progress window do the rest.
#include "app/AppLog.h"
#include "app/MainWindow.h"
#include "app/UserNotifier.h"
#include "link/core/DeviceExchanger.h"

#include <QFileDialog>
#include <QFileInfo>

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
    const QString path =
        chooseFirmwareFile ? chooseFirmwareFile(this)
                           : QFileDialog::getOpenFileName(this, tr("Choose firmware file"),
                                                          QString(), tr("Quelt firmware (*.qbf)"));
    if (path.isEmpty())
        return;
    // Opened for reading only: the file is only read, and a read-only file is
    // as good a firmware file as any. A file that cannot be sent must stop the
    // update before the device leaves its firmware.
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        qCDebug(appLog) << "Error file opening";
        notifier->ShowModal(this, QMessageBox::Critical, tr("Error"), tr("Can't open file"));
        return;
    }
    if (file.read(1).isEmpty()) {
        notifier->ShowModal(this, QMessageBox::Critical, tr("Error"),
                            tr("The firmware file is empty"));
        return;
    }
    file.close();
    link->SetFirmwareFilename(path);
    link->SendCommand(DeviceCommand::GoToBootloader);
}

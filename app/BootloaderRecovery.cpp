#include "app/BootloaderRecovery.h"

#include "app/UserNotifier.h"
#include "link/core/DeviceExchanger.h"

#include <QWidget>

BootloaderRecovery::BootloaderRecovery(QWidget* parentWindow, DeviceExchanger* deviceLink,
                                       std::shared_ptr<UserNotifier> userNotifier,
                                       FirmwareFileChooser fileChooser)
    : QObject(parentWindow), window(parentWindow), link(deviceLink),
      notifier(std::move(userNotifier)), chooseFile(std::move(fileChooser))
{
    connect(link, &DeviceExchanger::DeviceInBootloader, this, &BootloaderRecovery::Offer);
}

void BootloaderRecovery::Offer()
{
    if (!notifier->AskYesNo(window, tr("Device in bootloader"),
                            tr("The device is waiting in its bootloader for a firmware, as after "
                               "an update that was cut short. Its settings cannot be read there: "
                               "no backup of them is made. Upload a firmware file to bring it "
                               "back?"))) {
        link->Disconnect();
        return;
    }
    const QString path = chooseFile();
    if (path.isEmpty()) {
        link->Disconnect();
        return;
    }
    link->SetFirmwareFilename(path);
    link->RecoverDevice(QString());
}

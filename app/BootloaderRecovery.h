#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class DeviceExchanger;
class QWidget;
class UserNotifier;

// Brings back a device the link found waiting in its bootloader (an update cut
// short): asks the user, lets them choose a firmware file and has the link send
// it; the progress window follows the upload as in any update. A refusal
// closes the port.
class BootloaderRecovery : public QObject
{
    Q_OBJECT

public:
    // Returns a firmware file fit to send, or nothing when the user gave none.
    using FirmwareFileChooser = std::function<QString()>;

    BootloaderRecovery(QWidget* window, DeviceExchanger* link,
                       std::shared_ptr<UserNotifier> notifier, FirmwareFileChooser chooseFile);

private:
    void Offer();

    QWidget* window;
    DeviceExchanger* link;
    std::shared_ptr<UserNotifier> notifier;
    FirmwareFileChooser chooseFile;
};

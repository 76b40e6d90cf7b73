#pragma once

#include "DeviceCatalogue.h"
#include "SelfTestPrintGate.h"

#include <QMainWindow>
#include <QPixmap>
#include <QTranslator>
#include <array>
#include <functional>
#include <memory>

class DeviceExchanger;
class FirmwareUpdWindow;
class PortEnumerator;
class QAbstractButton;
class QComboBox;
class QTimer;
class SelfTestLabelPrinter;
class UserNotifier;

namespace Ui {
class MainWindow;
}

// The program's one window: model and port choice, the connection to the device,
// the pages of settings and the device's live state.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Messages go to real message boxes unless a notifier is given.
    explicit MainWindow(std::shared_ptr<UserNotifier> userNotifier = nullptr);
    ~MainWindow() override;

    // The production line's label printer, used after a passed self test.
    void SetSelfTestLabelPrinter(SelfTestLabelPrinter* printer);

    // Firmware update: where the firmware file is chosen (a file dialog unless
    // replaced); an empty path means the user cancelled.
    using FirmwareFileChooser = std::function<QString(QWidget* parent)>;
    void SetFirmwareFileChooser(FirmwareFileChooser chooser);

public slots:
    void fillCOMPortList();
    void ChangeLanguage(const QString& lang);
    void ChangeDeviceType(int devindex);
    void ChangeAppMode(int mode);
    void StartDeviceConnection();
    void StopDeviceConnection();
    void DeviceConnected(EDeviceType device);
    void DeviceDisconnected();
    void PrintfReceived(QString text);
    void DeviceExchangerError(const QString& error);
    void InfoMessage(const QString& text);
    void ErrorMessage(const QString& text);
    void ShowPage(int page);
    void UpdateStateWidgets();

private slots:
    // Firmware update.
    void on_UpdateFirmwareBtn_clicked();

private:
    void connectPageButtons();
    void connectDevice();
    void installValidators();
    void setDynamicTexts();
    void setTitleAndLogo();
    void fillProductionPortList();
    void fillDevicePortList();
    void showModelPageButton();
    void blankDeviceInformation();

    // The state panel, page by page (UpdateStateWidgets).
    void showIdentity();
    void showFirmware();
    void showNetwork();
    void showBatteryAndTemperature();
    void showPulseCounters();
    void showSensors();
    void showHub();
    void showTrackers();
    void showMeters();
    void showLoRaWANClass();
    void printLabelAfterSelfTest();

    Ui::MainWindow* ui;
    QTimer* statePollTimer = nullptr;
    DeviceExchanger* link = nullptr;
    bool deviceConnected = false;
    bool settingsFormReady = false;
    int firmwareMajor = -1;
    QString language;
    QTranslator translator;
    std::array<QPixmap, 6> signalPixmaps;
    // Indexed by page: every page's button, the model pages' among them.
    std::array<QAbstractButton*, 23> pageButtons{};
    SelfTestPrintGate selfTestPrint;
    std::unique_ptr<PortEnumerator> ports;
    std::shared_ptr<UserNotifier> notifier;
    SelfTestLabelPrinter* labelPrinter = nullptr;

    // Firmware update.
    FirmwareUpdWindow* fwWindow = nullptr;
    FirmwareFileChooser chooseFirmwareFile;
};

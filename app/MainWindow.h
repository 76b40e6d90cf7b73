#pragma once

#include "DeviceCatalogue.h"
#include "SelfTestPrintGate.h"

#include <QDialog>
#include <QMainWindow>
#include <QPixmap>
#include <QTranslator>
#include <array>
#include <functional>
#include <memory>

class DeviceExchanger;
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

    // Device actions: the command buttons, the password and the keys and custom
    // frequency plan dialogs.
public:
    // Runs a dialog the window opens and gives its result; by default modally.
    using DialogRunner = std::function<int(QDialog& dialog)>;
    void SetDialogRunner(DialogRunner runner);
    // Connected by hand to GX4ResetReadings and ResetKeysBtn. No object carries
    // the names in them, so they stay out of the meta-object, where the form's
    // automatic connection by name would look for those objects in vain.
    void on_ResetCurrentReadings_clicked();
    void on_ResetKeys_clicked();
public slots:
    void on_JoinNetworkBtn_clicked();
    void on_LinkCheckBtn_clicked();
    void SwitchOneWireAutoAddMode();
    void OneWireDeleteAllSensors();
    void ForceMQTTConnection();
    void PollConnectedMeters();
    void ModbusPollConnectedMeters();
    void Gze1EnablePoverka();
    void Gze1ClearData();
    void GzeGoStorage();
    void Gze1SendPassword();
    void ForceAddDataToBb();
    void EditKeys();
    void SetCustomFreqPlan();

private:
    void connectCommandButtons();
    DialogRunner runDialog = [](QDialog& dialog) { return dialog.exec(); };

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
};

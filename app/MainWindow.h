#pragma once

#include "DeviceCatalogue.h"
#include "HubSettings.h"
#include "SelfTestPrintGate.h"

#include <QMainWindow>
#include <QMap>
#include <QPixmap>
#include <QTranslator>
#include <QVector>
#include <array>
#include <memory>

class DeviceExchanger;
class HB6ModbusDeviceWidget;
class PK28ModbusDeviceWidget;
class PortEnumerator;
class ProfileFiles;
class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;
class QTimer;
class SelfTestLabelPrinter;
class SettingsBinder;
class UserNotifier;

namespace Ui {
class MainWindow;
}
namespace SettingsProfile {
struct Refusal;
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

    // Settings form (MainWindowSettings.cpp).
    void SetAvaliableFreqPlans();
    void ChangeFrontendSettings();
    void ChangeBackendSettings();
    void CheckSettingsAndApply();

    // Modbus, user data and the hub page; settings profiles.
public:
    // Profiles are saved and loaded through file dialogs unless files are given.
    void SetProfileFiles(std::shared_ptr<ProfileFiles> files);

signals:
    void ModBusUserDataChanged();

public slots:
    void CheckHexField();
    void CheckBytesNumber();
    void on_PK28InterrogatePluggedDevice_currentIndexChanged(int index);
    void SaveSettingsProfile();
    void LoadSettingsProfile();

private slots:
    void showHubGroups();

private:
    void buildModbusWidgets();
    void showModbusPageParts();
    void applyModbusPageRules();
    void showMeterTypeRules();
    void showModbusAnswers();
    std::array<QLineEdit*, 6> meterAddressEdits() const;
    void buildProfileButtons();
    void translateProfileButtons();
    QString modelName(uint8_t code) const;
    QString profileRefusalText(const SettingsProfile::Refusal& refusal) const;

    const QMap<int, QString> bandNames = HubSettings::bandNameMap();
    QVector<PK28ModbusDeviceWidget*> pk28Requests;
    QVector<HB6ModbusDeviceWidget*> hb6PollEntries;
    QVector<QCheckBox*> bandBoxes;
    bool tooManyRegistersShown = false;
    std::shared_ptr<ProfileFiles> profileFiles;
    QToolButton* profileButton = nullptr;
    QAction* saveProfileAction = nullptr;
    QAction* loadProfileAction = nullptr;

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

    // Settings form (MainWindowSettings.cpp).
    void connectSettingsForm();
    void refillSettingsLists();
    void keepHt10LimitsOrdered();
    void applySettingsRules();
    std::unique_ptr<SettingsBinder> settingsBinder;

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

#pragma once

#include "app/RussianCatalogues.h"
#include "app/SelfTestLabelPrinter.h"
#include "app/SelfTestPrintGate.h"
#include "params/core/DeviceValues.h"
#include "production/labels/LabelPrinterSettings.h"
#include "production/ledger/StationKeys.h"
#include "production/line/ProductionTestDialogue.h"
#include "production/station/StationSetup.h"

#include <QDialog>
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

class DeviceExchanger;
class BackgroundLabelPrinting;
class LabelOutput;
class LabelScanWait;
struct MainConnection;
class FirmwareUpdWindow;
class PortEnumerator;
class PrinterChooser;
class ProfileFiles;
class QAbstractButton;
class QAction;
class QComboBox;
class QSerialPort;
class QTimer;
class QToolButton;
class SelfTestLabelPrinter;
class SerialScanner;
class SettingsBinder;
class SettingsWriteFlow;
class UserNotifier;
struct WindowPages;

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
    // `language`: "ru" or "en", as the chooser's items carry them.
    void ChangeLanguage(const QString& language);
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

    // Modbus and user data of the PK-28 and hub pages; settings profiles.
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
    void ShowDeviceHistory();
    void SaveSupportBundle();

private:
    void connectModbusPages();
    void buildProfileButtons();
    void translateProfileButtons();

    std::shared_ptr<ProfileFiles> profileFiles;
    QToolButton* profileButton = nullptr;
    QToolButton* devicesButton = nullptr;
    QAction* saveProfileAction = nullptr;
    QAction* loadProfileAction = nullptr;
    QAction* historyAction = nullptr;
    QAction* bundleAction = nullptr;

    // Device actions: the command buttons, the password and the keys and custom
    // frequency plan dialogs (MainWindowCommands.cpp, MainWindowDialogs.cpp).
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
    // The pages' command buttons, messages and edits the window's tracking does not see.
    void connectPages();
    DialogRunner runDialog = [](QDialog& dialog) { return dialog.exec(); };

private slots:
    // Firmware update.
    void on_UpdateFirmwareBtn_clicked();

private:
    void connectPageButtons();
    void connectDevice();
    void retranslate();
    void setDynamicTexts();
    void setTitleAndLogo();
    void fillProductionPortList();
    void fillDevicePortList();
    void showModelPageButton();
    // Tells the user, and says true, when this version cannot read or write the
    // settings of the model it works with.
    bool refuseUnsupportedModel();
    void blankDeviceInformation();
    // What the devices dialog shows of the device this window holds.
    MainConnection mainConnection() const;

    // The state panel (UpdateStateWidgets).
    void showStateValues();
    void showFirmware();
    void showBatteryAndTemperature();
    void printLabelAfterSelfTest();

    // Settings form (MainWindowSettings.cpp).
    void connectSettingsForm();
    void lockFieldsWhileUnread();
    void refillSettingsLists();
    void keepHt10LimitsOrdered();
    void applySettingsRules();
    std::unique_ptr<SettingsBinder> settingsBinder;

    // Built before the form, so the form's automatic connections reach the pages.
    std::unique_ptr<WindowPages> pages;
    Ui::MainWindow* ui;
    // The values of the device this window works with; its link reads and writes them.
    DeviceValues deviceValues = DefaultValues();
    QTimer* statePollTimer = nullptr;
    DeviceExchanger* link = nullptr;
    bool deviceConnected = false;
    bool stateShown = false; // the connected device's state has arrived
    QWidget* readingSign = nullptr;
    bool settingsFormReady = false;
    int firmwareMajor = -1;
    RussianCatalogues russian;
    // Indexed by page: every page's button, the model pages' among them.
    std::array<QAbstractButton*, 23> pageButtons{};
    SelfTestPrintGate selfTestPrint;
    std::unique_ptr<PortEnumerator> ports;
    std::shared_ptr<UserNotifier> notifier;
    SettingsWriteFlow* writeFlow = nullptr;
    SelfTestLabelPrinter* labelPrinter = nullptr;

    // Labels: the printer settings and the label prints (MainWindowLabels.cpp).
public:
    // Where labels go (null: the front printer's print queue) and who picks the
    // printer in the settings dialog (null: the platform's print dialog).
    void SetLabelOutput(std::shared_ptr<LabelOutput> output);
    void SetPrinterChooser(std::shared_ptr<PrinterChooser> chooser);
    const ProductionSettings& productionSettingsRecord() const { return productionSettings; }
    // The production model as the labels need it: the EMBX meter variant for 20.
    int productionLabelModel() const;

public slots:
    void editSettings();
    void editPrinterSettings();
    void printLabelWithoutTests();

private:
    void setUpLabelPrinting();
    // The front label three times and the device information label once; false
    // (and an error box naming the printer) at the first label that fails.
    bool printDeviceLabels(const QString& keyText, int model);
    void showPrintFailure(const QString& message);

    ProductionSettings productionSettings;
    LabelPrinterSettings& frontPrinter = productionSettings.frontPrinter;
    std::shared_ptr<LabelOutput> labelOutput;
    std::shared_ptr<PrinterChooser> printerChooser;
    std::unique_ptr<SelfTestLabelPrinter> selfTestLabels;

    // Production line: the test dialogue with the test firmware and the keys file.
public:
    // The production face: the production page and its buttons, for the line.
    void EnterProductionFace();
    void SetFrontPrinter(const LabelPrinterSettings& printer);
    // Keys file or key ledger, as the printer settings dialog chooses it.
    void SetKeySource(const KeySourceChoice& keys);
    // The station's setup saved by "Save station…": printer, paper, keys, scan
    // back, station name. A file that is refused changes nothing and is named in
    // an error box with the reason; false then.
    bool LoadStationSetup(const QString& path);
    // Where the labels of a passed device go instead of the front printer.
    void SetProductionLabelSink(LabelRequestSink* sink);
    void SetProductionTimings(const ProductionTestTimings& timings);
    // The keys file dialog; returns the chosen path, empty when cancelled.
    void SetKeysFileChooser(std::function<QString()> chooser);
    // Where the production report is saved; returns the path, empty when cancelled.
    void SetReportFileChooser(std::function<QString()> chooser);

public slots:
    void startTests();
    void readDeviceData();
    void timerTimeout();
    void connectionTimerTimeout();
    void startSelfTests();
    void ReadTestKeysSlot();
    // The yield, failures, cycle times and keys left of the station's ledger.
    void ShowProductionReport();

private:
    void createProductionLine();
    void connectProductionLine();
    void recordProductionRun(ProductionTestDialogue::Outcome outcome);
    // False (and a warning on the pane) when the run's serial scanner cannot be opened.
    bool prepareLabelScan();
    // The dialog's or a file's setup becomes the window's.
    void applyStation(const StationSetup& station);
    StationSetup currentStation() const;
    QString chooseKeysFileWithDialog();

    QSerialPort* testPort = nullptr;
    QTimer* answerTimer = nullptr;
    QTimer* connectionTimer = nullptr;
    ProductionTestDialogue* productionTest = nullptr;
    BackgroundLabelPrinting* frontPrinterLabels = nullptr;
    QString keysFilePath;
    // What a station setup holds beyond the production settings, kept to be saved again.
    StationSetup stationSetup;
    std::function<QString()> chooseKeysFile;
    std::function<QString()> chooseReportFile;
    // The keys file or the key ledger of each run, and the keys the ledger has left.
    std::unique_ptr<StationKeys> stationKeys;
    int labelsAtStart = 0;
    QDateTime runStarted;
    // Labels scanned back after printing, when the station asks for it.
    LabelScanWait* labelScanWait = nullptr;
    SerialScanner* labelScanner = nullptr;
    // Firmware update.
    FirmwareUpdWindow* fwWindow = nullptr;
    FirmwareFileChooser chooseFirmwareFile;
    // The chosen firmware file when it can be sent; empty after telling the user why not.
    QString ChooseFirmwareFile();
};

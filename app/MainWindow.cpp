#include "app/MainWindow.h"

#include "app/AppLog.h"
#include "app/AppResources.h"
#include "app/BootloaderRecovery.h"
#include "app/FieldCaptions.h"
#include "app/SettingsWriteFlow.h"
#include "app/StateTexts.h"
#include "app/UserNotifier.h"
#include "app/pages/WindowPages.h"
#include "link/core/DeviceExchanger.h"
#include "link/core/PortEnumerator.h"
#include "link/widgets/FirmwareUpdWindow.h"
#include "params/core/ModelTable.h"
#include "params/core/ParameterRegistry.h"
#include "params/widgets/SettingsBinder.h"
#include "ui_mainwindow.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QTimer>

namespace {

const char* const Version = QUELT_VERSION;

void addValidator(QLineEdit* edit, const char* pattern)
{
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
}

// Puts the items back and restores the chosen one (also "none chosen"), so a language
// change keeps the choice. A box filled for the first time starts at its first item.
template <typename Fill> void refillKeepingIndex(QComboBox* box, Fill fill)
{
    const bool filledBefore = box->count() > 0;
    const int index = box->currentIndex();
    box->clear();
    fill(box);
    if (filledBefore)
        box->setCurrentIndex(index);
}

} // namespace

MainWindow::MainWindow(std::shared_ptr<UserNotifier> userNotifier)
    : ui(new Ui::MainWindow), ports(std::make_unique<SystemPortEnumerator>()),
      notifier(std::move(userNotifier))
{
    initAppResources();
    if (!notifier)
        notifier = std::make_shared<MessageBoxNotifier>();

    qRegisterMetaType<EDeviceType>("EDeviceType");

    settingsFormReady = true;
    pages = std::make_unique<WindowPages>(this);
    ui->setupUi(this);
    pages->placeIn(ui->tabWidget);
    pageButtons = {ui->DeviceInfoBtn,    ui->LoRaWANSettingsBtn,
                   ui->PK20Btn,          ui->PK24Btn,
                   ui->PK28Btn,          ui->MR61Btn,
                   ui->TK50Btn,          ui->DW10Btn,
                   ui->TK60Btn,          ui->PK40Btn,
                   ui->AC10Btn,          ui->IR10Btn,
                   ui->MR62Btn,          ui->GZE1Btn,
                   ui->GX4Btn,           ui->HB5_Btn,
                   ui->SM10_Btn,         ui->LX9_Btn,
                   ui->TK70_Btn,         ui->HT10_Btn,
                   ui->DLX1_Button,      ui->ProdTestsBtn,
                   ui->MultisensorButton};

    ui->ProdTestsBtn->hide();
    ui->StartButton2->hide();
    ui->SettingsButton2->hide();
    ui->tabWidget->tabBar()->hide();

    ui->AppLanguage->addItem(QStringLiteral("Russian"));
    ui->AppLanguage->addItem(QStringLiteral("English"));

    for (int bars = 0; bars < int(signalPixmaps.size()); ++bars)
        signalPixmaps[bars] = QPixmap(StateTexts::signalPicturePath(bars));

    ui->DisconnectFromDeviceBtn->setEnabled(false);

    // The program opens in Russian.
    const bool loaded = translator.load(QStringLiteral(":/QtLanguage_ru.qm"));
    qCDebug(appLog) << "Translation catalogue loaded:" << loaded;
    QCoreApplication::installTranslator(&translator);
    retranslate();

    ChangeAppMode(0);

    createProductionLine();
    statePollTimer = new QTimer(this);
    statePollTimer->setObjectName(QStringLiteral("statePollTimer"));
    link = new DeviceExchanger(deviceValues, this);
    fwWindow = new FirmwareUpdWindow(this);
    new BootloaderRecovery(this, link, notifier, [this] { return ChooseFirmwareFile(); });

    buildModbusWidgets();
    buildProfileButtons();

    setUpLabelPrinting();
    connectProductionLine();

    connect(ui->AppLanguage, &QComboBox::currentTextChanged, this, &MainWindow::ChangeLanguage);
    connect(ui->DeviceModel, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &MainWindow::ChangeDeviceType);
    connect(ui->AppMode, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &MainWindow::ChangeAppMode);
    connectPageButtons();
    connect(pages->production->ui.readKeysButton, &QAbstractButton::clicked, this,
            &MainWindow::ReadTestKeysSlot);
    connectCommandButtons();
    connectDevice();
    connectSettingsForm();

    setDynamicTexts();
    // The port choosers are filled when they are first shown: the device's own when a
    // model that needs it is chosen (until then the connection searches every port),
    // the production line's when the production face opens. Listing the ports is a
    // noticeable part of the start, and the configuration face never shows the latter.
    connect(pages->production->ui.RefreshCOMPortList, &QAbstractButton::clicked, this,
            &MainWindow::fillCOMPortList);
    connect(ui->refreshCOM, &QAbstractButton::clicked, this, &MainWindow::fillCOMPortList);
    installValidators();

    pages->pk24->ui.groupBox_12->hide();
    ui->comWidget->hide();

    resize(1280, 800);
    setMinimumSize(1024, 768);
}

MainWindow::~MainWindow()
{
    delete ui;
}

void MainWindow::SetSelfTestLabelPrinter(SelfTestLabelPrinter* printer)
{
    labelPrinter = printer;
}

void MainWindow::connectPageButtons()
{
    for (int page = 0; page < int(pageButtons.size()); ++page)
        connect(pageButtons[page], &QAbstractButton::clicked, this,
                [this, page] { ShowPage(page); });
}

void MainWindow::connectDevice()
{
    writeFlow = new SettingsWriteFlow(
        *link, notifier,
        [this](uint16_t id) {
            return fieldCaption(ui->tabWidget, deviceValues.currentDeviceType, id);
        },
        this);
    connect(writeFlow, &SettingsWriteFlow::PagesToRefill, this,
            &MainWindow::ChangeFrontendSettings);
    connect(ui->DownloadSettingsBtn, &QAbstractButton::clicked, this, [this] {
        if (deviceConnected)
            writeFlow->ReadSettings();
        else
            ErrorMessage(tr("No device is connected: connect it first to read its settings."));
    });
    connect(ui->ConnectToDeviceBtn, &QAbstractButton::clicked, this,
            &MainWindow::StartDeviceConnection);
    connect(ui->DisconnectFromDeviceBtn, &QAbstractButton::clicked, this,
            &MainWindow::StopDeviceConnection);

    connect(link, &DeviceExchanger::DeviceConnected, this, &MainWindow::DeviceConnected);
    connect(link, &DeviceExchanger::DeviceDisconnected, this, &MainWindow::DeviceDisconnected);
    connect(link, &DeviceExchanger::PrintfReceived, this, &MainWindow::PrintfReceived);
    connect(link, &DeviceExchanger::StateLoaded, this, &MainWindow::UpdateStateWidgets);
    // A verified write reports its own outcome, value by value.
    connect(link, &DeviceExchanger::InfoMessage, this, [this](const QString& text) {
        if (!writeFlow->claimLinkMessage())
            InfoMessage(text);
    });
    connect(link, &DeviceExchanger::ErrorMessage, this, [this](const QString& text) {
        if (!writeFlow->running())
            ErrorMessage(text);
    });
    connect(link, &DeviceExchanger::ExchangeError, this, &MainWindow::DeviceExchangerError);
    connect(link, &DeviceExchanger::FWUpdMessage, fwWindow, &FirmwareUpdWindow::SetText);
    connect(link, &DeviceExchanger::FWUpdPercent, fwWindow, &FirmwareUpdWindow::SetPercentage);

    connect(statePollTimer, &QTimer::timeout, link, &DeviceExchanger::LoadState);
}

void MainWindow::installValidators()
{
    addValidator(pages->pk28->ui.Pk28SlaveId, "[0-9]\\d{0,2}");
    addValidator(pages->gze1->ui.PasswordLineEdit, "[0-9a-fA-F]+");
    addValidator(pages->hub->ui.HB6_SlaveId, "[0-9]\\d{0,2}");
    for (QLineEdit* address :
         {pages->pk28->ui.PluggedDeviceAddress, pages->pk28->ui.PluggedDeviceAddress_2,
          pages->pk28->ui.PluggedDeviceAddress_3, pages->pk28->ui.PluggedDeviceAddress_4,
          pages->pk28->ui.PluggedDeviceAddress_5, pages->pk28->ui.PluggedDeviceAddress_6}) {
        addValidator(address, "[0-9]*");
        address->setMaxLength(10);
    }
    // Thresholds never begin with 0.
    addValidator(pages->mu10->ui.Multisensor_CO2HighThresoldBox, "^(?!0)[0-9]{1,4}");
    addValidator(pages->mu10->ui.Multisensor_CO2LowThresoldBox, "^(?!0)[0-9]{1,4}");
    addValidator(pages->mu10->ui.Multisensor_LightHighThresoldBox, "^(?!0)[0-9]{1,5}");
    addValidator(pages->mu10->ui.Multisensor_LightLowThresoldBox, "^(?!0)[0-9]{1,5}");
    addValidator(pages->dlx1->ui.Dlx1VoltageLimitHi, "^(?!0)[0-9]{1,3}");
    addValidator(pages->dlx1->ui.Dlx1VoltageLimitLow, "^(?!0)[0-9]{1,3}");
    addValidator(pages->dlx1->ui.Dlx1VoltageDelta, "^(?!0)[0-9]{1,3}");
}

void MainWindow::ChangeLanguage(const QString& lang)
{
    language = lang.toLower();
    if (language.contains(QLatin1String("russian")))
        QCoreApplication::installTranslator(&translator);
    else
        QCoreApplication::removeTranslator(&translator);
    retranslate();
    setDynamicTexts();
}

void MainWindow::retranslate()
{
    ui->retranslateUi(this);
    pages->retranslate(ui->tabWidget);
}

// Every text the form does not carry itself: title, logo and the choice lists.
void MainWindow::setDynamicTexts()
{
    settingsFormReady = false;
    setTitleAndLogo();

    const int mode = ui->AppMode->currentIndex();
    ui->AppMode->clear();
    ui->AppMode->addItems({tr("Simple"), tr("Expert")});
    if (mode >= 0)
        ui->AppMode->setCurrentIndex(mode);

    refillKeepingIndex(ui->DeviceModel, [this](QComboBox* box) {
        for (const DeviceModelEntry& model : ConfigurationModelList)
            box->addItem(tr(model.name), int(model.code));
    });
    fillProductionModelLists();
    refillSettingsLists();
    showModbusPageParts();
    translateProfileButtons();

    settingsFormReady = true;
    ChangeFrontendSettings();
}

void MainWindow::setTitleAndLogo()
{
    setWindowTitle(tr("Quelt LoRaWAN configurator") + QLatin1Char(' ') + QLatin1String(Version));
    const QPixmap logo(tr(":/icons/Quelt_logo_en.png"));
    ui->QueltLogo->setPixmap(logo.scaledToWidth(150, Qt::SmoothTransformation));
    ui->QueltLogo->setFixedWidth(150);
    ui->QueltLogo->setScaledContents(true);
}

void MainWindow::ChangeAppMode(int mode)
{
    const bool expert = mode != 0;
    for (WindowPage* page : pages->all())
        page->showExpertParts(expert);
}

void MainWindow::ChangeDeviceType(int devindex)
{
    Q_UNUSED(devindex) // the chooser's current item says it all
    deviceValues.currentDeviceType = EDeviceType(ui->DeviceModel->currentData().toInt());
    qCDebug(appLog) << "Current device " << int(deviceValues.currentDeviceType);

    if (modelRow(deviceValues.currentDeviceType).namedPort) {
        fillDevicePortList();
        ui->DeviceCOM->show();
        ui->comWidget->show();
        // These models take a password and firmware, but no service modes from here.
        pages->gze1->ui.GZE1ClearMeasuredDataBtn->hide();
        pages->gze1->ui.GzeGoToStorageButton->hide();
        pages->gze1->ui.GZE1EnableCalibrationModeBtn->hide();
        pages->gze1->ui.GZE1SendPasswordButton->show();
        pages->gze1->ui.PasswordLineEdit->show();
        pages->deviceInfo->ui.UpdateFirmwareBtn->show();
    } else {
        ui->DeviceCOM->hide();
        ui->comWidget->hide();
        pages->deviceInfo->ui.UpdateFirmwareBtn->show();
    }

    showModelPageButton();
    ui->DeviceInfoBtn->setChecked(true);
    ShowPage(int(SettingsPage::DeviceInfo));

    if (settingsFormReady)
        setDynamicTexts();
}

void MainWindow::showModelPageButton()
{
    for (int page = int(SettingsPage::PK20); page < int(pageButtons.size()); ++page) {
        if (page != int(SettingsPage::ProductionTests))
            pageButtons[page]->hide();
    }
    const ModelRow model = modelRow(deviceValues.currentDeviceType);
    if (model.page == SettingsPage::None)
        return;
    QAbstractButton* button = pageButtons[size_t(model.page)];
    if (model.pageButtonText != nullptr)
        button->setText(tr(model.pageButtonText));
    button->show();
}

void MainWindow::ShowPage(int page)
{
    ui->tabWidget->setCurrentIndex(page);
}

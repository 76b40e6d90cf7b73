#include "app/MainWindow.h"

#include "app/AppLog.h"
#include "app/AppResources.h"
#include "app/BootloaderRecovery.h"
#include "app/DeviceReadingSign.h"
#include "app/DevicesDialog.h"
#include "app/FieldCaptions.h"
#include "app/FieldValueTexts.h"
#include "app/PluggedDevicesModel.h"
#include "app/SettingsWriteFlow.h"
#include "app/StartTrace.h"
#include "app/StoredValue.h"
#include "app/UserNotifier.h"
#include "app/pages/WindowPages.h"
#include "link/bundle/LinkTraceRing.h"
#include "link/core/DeviceExchanger.h"
#include "link/core/PortEnumerator.h"
#include "link/core/SerialDevicePort.h"
#include "link/widgets/FirmwareUpdWindow.h"
#include "params/core/ModelTable.h"
#include "params/core/ParameterIds.h"
#include "params/core/ParameterRegistry.h"
#include "params/widgets/SettingsBinder.h"
#include "ui_mainwindow.h"

#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>

namespace {

const char* const Version = QUELT_VERSION;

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
    // The first widget of the run sets up the fonts.
    StartTrace::mark("window base");
    // A support bundle holds the link's trace of the run.
    LinkTraceRing::start();
    initAppResources();
    if (!notifier)
        notifier = std::make_shared<MessageBoxNotifier>();

    qRegisterMetaType<EDeviceType>("EDeviceType");

    // The program opens in Russian. The catalogues are in place before the forms are
    // built, so each form takes its texts once, in Russian, as it is built.
    russian.install();
    StartTrace::mark("translation load");

    settingsFormReady = true;
    // The window's own form comes first: the pages, built after it and moved within the
    // window, keep their place behind it in its focus chain. Built before it, each page
    // had to leave the chain and join it again at its end, walking the whole chain
    // twice. The form is generated without its connection by name, which runs once
    // the pages are in place, so that the slots named after their buttons find them.
    ui->setupUi(this);
    StartTrace::mark("shell form");
    pages = std::make_unique<WindowPages>(this);
    StartTrace::mark("page forms");
    pages->placeIn(ui->tabWidget);
    QMetaObject::connectSlotsByName(this);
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

    // Each language by its own name: one who cannot read the window's language
    // still finds their own.
    ui->AppLanguage->addItem(QString::fromUtf8("Русский"), QStringLiteral("ru"));
    ui->AppLanguage->addItem(QStringLiteral("English"), QStringLiteral("en"));

    ui->DisconnectFromDeviceBtn->setEnabled(false);
    for (WindowPage* page : pages->all())
        page->enableDeviceButtons(false);
    readingSign = new DeviceReadingSign(this);
    ui->verticalLayout_91->insertWidget(1, readingSign);

    ChangeAppMode(0);

    createProductionLine();
    statePollTimer = new QTimer(this);
    statePollTimer->setObjectName(QStringLiteral("statePollTimer"));
    link = new DeviceExchanger(deviceValues, std::make_unique<SerialDevicePort>(), this);
    fwWindow = new FirmwareUpdWindow(this);
    new BootloaderRecovery(this, link, notifier, [this] { return ChooseFirmwareFile(); });

    StartTrace::mark("link and production");
    pages->addRuntimeParts(deviceValues);
    connectModbusPages();
    buildProfileButtons();
    devicesButton = new DevicesButton(
        *ui->ApplySettingsBtn, [this] { return mainConnection(); }, ui->frame);
    ui->horizontalLayout_2->addWidget(devicesButton);
    StartTrace::mark("built widgets");

    setUpLabelPrinting();
    connectProductionLine();

    connect(ui->AppLanguage, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { ChangeLanguage(ui->AppLanguage->currentData().toString()); });
    connect(ui->DeviceModel, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &MainWindow::ChangeDeviceType);
    connect(ui->AppMode, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &MainWindow::ChangeAppMode);
    connectPageButtons();
    connect(pages->production, &ProductionTestsPage::keysFileRequested, this,
            &MainWindow::ReadTestKeysSlot);
    connectPages();
    connectDevice();
    connectSettingsForm();
    StartTrace::mark("connections");

    setDynamicTexts();
    StartTrace::mark("lists and texts");
    // The port choosers are filled when they are first shown: the device's own when a
    // model that needs it is chosen (until then the connection searches every port),
    // the production line's when the production face opens. Listing the ports is a
    // noticeable part of the start, and the configuration face never shows the latter.
    connect(pages->production, &ProductionTestsPage::portsRefreshRequested, this,
            &MainWindow::fillCOMPortList);
    connect(ui->refreshCOM, &QAbstractButton::clicked, this, &MainWindow::fillCOMPortList);

    ui->comWidget->hide();

    resize(1280, 800);
    setMinimumSize(1024, 768);
    StartTrace::mark("window built");
}

MainWindow::~MainWindow()
{
    delete ui;
}

void MainWindow::SetSelfTestLabelPrinter(SelfTestLabelPrinter* printer)
{
    labelPrinter = printer;
}

MainConnection MainWindow::mainConnection() const
{
    MainConnection connection{link->openPortName(), std::nullopt, QString()};
    if (deviceConnected)
        connection.model = deviceValues.currentDeviceType;
    if (stateShown)
        connection.devEui = QString::fromLatin1(
            StoredValue::bytes(deviceValues, StateId::DevEui).toHex().toUpper());
    return connection;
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
            return fieldCaption(settingsBinder->allFields(), deviceValues.currentDeviceType, id);
        },
        [this](uint16_t id, const QByteArray& value) {
            return fieldValueText(*settingsBinder, deviceValues, id, value);
        },
        this);
    connect(writeFlow, &SettingsWriteFlow::PagesToRefill, this,
            &MainWindow::ChangeFrontendSettings);
    connect(ui->DownloadSettingsBtn, &QAbstractButton::clicked, this, [this] {
        if (!deviceConnected)
            ErrorMessage(tr("No device is connected: connect it first to read its settings."));
        else if (!refuseUnsupportedModel())
            writeFlow->ReadSettings();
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

void MainWindow::ChangeLanguage(const QString& language)
{
    if (language == QLatin1String("ru"))
        russian.install();
    else
        russian.remove();
    retranslate();
    setDynamicTexts();
    // The state values are texts too: not left in the old language until the next poll.
    if (stateShown)
        showStateValues();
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

    {
        // A refill renames the models and changes none: the chosen one stays, and so
        // does a connected device's model that the list does not hold.
        const QSignalBlocker sameModel(ui->DeviceModel->count() > 0 ? ui->DeviceModel : nullptr);
        refillKeepingIndex(ui->DeviceModel, [this](QComboBox* box) {
            for (const DeviceModelEntry& model : ConfigurationModelList)
                box->addItem(tr(model.name), int(model.code));
        });
    }
    showModelPageButton();
    pages->production->fillModelLists();
    refillSettingsLists();
    translateProfileButtons();

    settingsFormReady = true;
    ChangeFrontendSettings();
}

void MainWindow::setTitleAndLogo()
{
    setWindowTitle(tr("Quelt LoRaWAN configurator") + QLatin1Char(' ') + QLatin1String(Version));
    // The logo at the label's width: the full artwork scaled smoothly to it, stored so,
    // since decoding and scaling the full artwork took a noticeable part of the start.
    ui->QueltLogo->setPixmap(QPixmap(tr(":/icons/Quelt_logo_en_150.png")));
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
    // The chooser's current item says it all; without one (a connected device whose
    // model the list does not hold) the device's own code stays.
    if (devindex >= 0)
        deviceValues.currentDeviceType = EDeviceType(ui->DeviceModel->currentData().toInt());
    qCDebug(appLog) << "Current device " << int(deviceValues.currentDeviceType);

    if (modelRow(deviceValues.currentDeviceType).namedPort) {
        fillDevicePortList();
        ui->DeviceCOM->show();
        ui->comWidget->show();
        pages->gze1->offerPasswordOnly();
    } else {
        ui->DeviceCOM->hide();
        ui->comWidget->hide();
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

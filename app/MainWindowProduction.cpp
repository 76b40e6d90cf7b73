// The main window's side of the production line: the production face, the
// test dialogue on the window's own port and the keys file.
#include "app/MainWindow.h"
#include "app/UserNotifier.h"
#include "app/pages/WindowPages.h"
#include "link/core/DeviceExchanger.h"
#include "params/core/ModelTable.h"
#include "production/ledger/StationKeys.h"
#include "production/line/ProductionVerdict.h"
#include "production/line/TestPortOpening.h"
#include "production/printing/BackgroundLabelPrinting.h"
#include "production/printing/LabelPrinterSink.h"
#include "production/widgets/KeysLeftLabel.h"
#include "production/widgets/ProductionWaitPanel.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSerialPort>
#include <QSysInfo>
#include <QTimer>

void MainWindow::createProductionLine()
{
    testPort = new QSerialPort(this);
    answerTimer = new QTimer(this);
    connectionTimer = new QTimer(this);
    // Printed off the event loop; the window waits for queued copies when it closes.
    frontPrinterLabels = new BackgroundLabelPrinting(frontPrinter, labelOutput, this);
    productionTest = new ProductionTestDialogue(*testPort, *answerTimer, *connectionTimer,
                                                *frontPrinterLabels, this);
    productionTest->setPortOpener(
        [this] { return openTestPort(*testPort, pages->production->portName()); });
    // A device connected for configuration runs its production test on command.
    productionTest->setLinkTakeover([this] {
        if (deviceConnected)
            link->SendCommand(DeviceCommand::StartTest);
        return deviceConnected;
    });
    connect(productionTest, &ProductionTestDialogue::paneCleared, pages->production,
            &ProductionTestsPage::clearText);
    connect(productionTest, &ProductionTestDialogue::paneText, pages->production,
            &ProductionTestsPage::appendText);
    connect(productionTest, &ProductionTestDialogue::finished, this,
            [this](ProductionTestDialogue::Outcome outcome) {
                if (outcome == ProductionTestDialogue::Outcome::LabelsNotPrinted)
                    showPrintFailure(frontPrinterLabels->lastError());
                recordProductionRun(outcome);
            });
    connect(productionTest, &ProductionTestDialogue::errorBox, this,
            [this](const QString& title, const QString& text) {
                notifier->ShowModal(this, QMessageBox::Critical, title, text);
            });
    new ProductionWaitPanel(*productionTest, {pages->production->startButton(), ui->StartButton2},
                            pages->production->pane());
    chooseKeysFile = [this] { return chooseKeysFileWithDialog(); };
    stationKeys = std::make_unique<StationKeys>(QSysInfo::machineHostName());
}

void MainWindow::connectProductionLine()
{
    connect(testPort, &QIODevice::readyRead, this, &MainWindow::readDeviceData);
    connect(pages->production, &ProductionTestsPage::startRequested, this, &MainWindow::startTests);
    connect(ui->StartButton2, &QAbstractButton::clicked, this, &MainWindow::startTests);
    connect(pages->mu10->selfTestButton(), &QAbstractButton::clicked, this,
            &MainWindow::startSelfTests);
    connect(answerTimer, &QTimer::timeout, this, &MainWindow::timerTimeout);
    connect(connectionTimer, &QTimer::timeout, this, &MainWindow::connectionTimerTimeout);
}

void MainWindow::EnterProductionFace()
{
    fillProductionPortList();
    ui->ProdTestsBtn->show();
    ui->StartButton2->show();
    ui->SettingsButton2->show();
    // The line configures one device at a time; its tool bar needs the room.
    devicesButton->hide();
    ui->ProdTestsBtn->setChecked(true);
    ShowPage(int(SettingsPage::ProductionTests));
}

void MainWindow::SetFrontPrinter(const LabelPrinterSettings& printer)
{
    frontPrinter = printer;
}

void MainWindow::SetKeySource(const KeySourceChoice& keys)
{
    productionSettings.keySource = keys;
    pages->production->keysLeftLabel()->refresh(keys);
}

void MainWindow::SetProductionLabelSink(LabelRequestSink* sink)
{
    productionTest->setLabelSink(sink != nullptr ? *sink : *frontPrinterLabels);
}

void MainWindow::SetProductionTimings(const ProductionTestTimings& timings)
{
    productionTest->setTimings(timings);
}

void MainWindow::SetKeysFileChooser(std::function<QString()> chooser)
{
    chooseKeysFile = std::move(chooser);
}

void MainWindow::startTests()
{
    // The model is fixed for the run: a choice made while it runs is the next device's.
    productionTest->setModel(EDeviceType(pages->production->model()),
                             EDeviceType(pages->production->meterVariant()));
    const KeySourceChoice& keys = productionSettings.keySource;
    if (!stationKeys->prepare(*productionTest, keys.ledger ? keys.ledgerUrl : QString(),
                              keysFilePath)) {
        pages->production->appendText(
            tr("WARNING: the key ledger cannot be reached: %1\n").arg(stationKeys->problem()));
        return;
    }
    labelsAtStart = frontPrinterLabels->copiesMade();
    productionTest->start();
}

void MainWindow::recordProductionRun(ProductionTestDialogue::Outcome outcome)
{
    const LedgerRun run{{},
                        {},
                        pages->production->model(),
                        pages->production->meterVariant(),
                        productionTest->mcuId(),
                        productionTest->devEui(),
                        verdictWord(outcome),
                        frontPrinterLabels->copiesMade() - labelsAtStart,
                        {},
                        {}};
    if (!stationKeys->recordRun(run))
        pages->production->appendText(
            tr("WARNING: the key ledger did not record the run: %1\n").arg(stationKeys->problem()));
    pages->production->keysLeftLabel()->refresh(productionSettings.keySource);
}

void MainWindow::readDeviceData()
{
    productionTest->readAvailable();
}

void MainWindow::timerTimeout()
{
    productionTest->answerTimedOut();
}

void MainWindow::connectionTimerTimeout()
{
    productionTest->startRepeatDue();
}

void MainWindow::startSelfTests()
{
    if (deviceConnected)
        link->SendCommand(DeviceCommand::StartSelfTest);
}

QString MainWindow::chooseKeysFileWithDialog()
{
    return QFileDialog::getOpenFileName(this, tr("File with registration KEYs"),
                                        QDir::currentPath(), tr("Text files (*.txt)"));
}

void MainWindow::ReadTestKeysSlot()
{
    keysFilePath = chooseKeysFile();
    if (keysFilePath.isEmpty()) {
        pages->production->appendText(tr("Warning: empty file with key info!"));
    } else if (!QFileInfo::exists(keysFilePath)) {
        pages->production->appendText(tr("Warning: invalid path to file with key info!"));
        keysFilePath.clear();
    } else {
        pages->production->appendText(tr("Info: file with keys is found"));
    }
}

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

namespace {

// Refills a model list keeping the chosen model (a language change renames them).
template <size_t N>
void fillModelList(QComboBox* box, const std::array<DeviceModelEntry, N>& models)
{
    const QVariant chosen = box->currentData();
    box->clear();
    for (const DeviceModelEntry& model : models)
        box->addItem(QCoreApplication::translate("MainWindow", model.name), int(model.code));
    const int index = box->findData(chosen);
    if (index >= 0)
        box->setCurrentIndex(index);
}

} // namespace

void MainWindow::createProductionLine()
{
    testPort = new QSerialPort(this);
    answerTimer = new QTimer(this);
    connectionTimer = new QTimer(this);
    // Printed off the event loop; the window waits for queued copies when it closes.
    frontPrinterLabels = new BackgroundLabelPrinting(frontPrinter, labelOutput, this);
    productionTest = new ProductionTestDialogue(*testPort, *answerTimer, *connectionTimer,
                                                *frontPrinterLabels, this);
    productionTest->setPortOpener([this] {
        return openTestPort(*testPort, pages->production->ui.ComPortList->currentData().toString());
    });
    // A device connected for configuration runs its production test on command.
    productionTest->setLinkTakeover([this] {
        if (deviceConnected)
            link->SendCommand(DeviceCommand::StartTest);
        return deviceConnected;
    });
    connect(productionTest, &ProductionTestDialogue::paneCleared,
            pages->production->ui.plainTextEdit, &QPlainTextEdit::clear);
    connect(productionTest, &ProductionTestDialogue::paneText, this,
            &MainWindow::appendProductionText);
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
    new ProductionWaitPanel(*productionTest, {pages->production->ui.StartButton, ui->StartButton2},
                            pages->production->ui.plainTextEdit);
    chooseKeysFile = [this] { return chooseKeysFileWithDialog(); };
    pages->production->ui.EmbxModel->hide();
    stationKeys = std::make_unique<StationKeys>(QSysInfo::machineHostName());
    keysLeft = new KeysLeftLabel(pages->production);
    pages->production->ui.gridLayout_83->addWidget(keysLeft, 8, 0, 1, 3);
}

void MainWindow::connectProductionLine()
{
    connect(testPort, &QIODevice::readyRead, this, &MainWindow::readDeviceData);
    connect(pages->production->ui.StartButton, &QAbstractButton::clicked, this,
            &MainWindow::startTests);
    connect(ui->StartButton2, &QAbstractButton::clicked, this, &MainWindow::startTests);
    connect(pages->mu10->ui.Mu10_StartSelfTest, &QAbstractButton::clicked, this,
            &MainWindow::startSelfTests);
    connect(answerTimer, &QTimer::timeout, this, &MainWindow::timerTimeout);
    connect(connectionTimer, &QTimer::timeout, this, &MainWindow::connectionTimerTimeout);
    connect(pages->production->ui.DeviceModelForTest,
            qOverload<int>(&QComboBox::currentIndexChanged), this,
            &MainWindow::showMeterVariantChoice);
}

void MainWindow::EnterProductionFace()
{
    fillProductionPortList();
    ui->ProdTestsBtn->show();
    ui->StartButton2->show();
    ui->SettingsButton2->show();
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
    keysLeft->refresh(keys);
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

void MainWindow::fillProductionModelLists()
{
    fillModelList(pages->production->ui.DeviceModelForTest, ProductionModelList);
    fillModelList(pages->production->ui.EmbxModel, MeterVariantList);
}

// The meter variant matters only for the EMBX board's labels.
void MainWindow::showMeterVariantChoice()
{
    pages->production->ui.EmbxModel->setVisible(
        pages->production->ui.DeviceModelForTest->currentData().toInt() == EMBX);
}

void MainWindow::appendProductionText(const QString& text)
{
    pages->production->ui.plainTextEdit->moveCursor(QTextCursor::End);
    pages->production->ui.plainTextEdit->insertPlainText(text);
    pages->production->ui.plainTextEdit->moveCursor(QTextCursor::End);
}

void MainWindow::startTests()
{
    // The model is fixed for the run: a choice made while it runs is the next device's.
    productionTest->setModel(
        EDeviceType(pages->production->ui.DeviceModelForTest->currentData().toInt()),
        EDeviceType(pages->production->ui.EmbxModel->currentData().toInt()));
    const KeySourceChoice& keys = productionSettings.keySource;
    if (!stationKeys->prepare(*productionTest, keys.ledger ? keys.ledgerUrl : QString(),
                              keysFilePath)) {
        appendProductionText(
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
                        pages->production->ui.DeviceModelForTest->currentData().toInt(),
                        pages->production->ui.EmbxModel->currentData().toInt(),
                        productionTest->mcuId(),
                        productionTest->devEui(),
                        verdictWord(outcome),
                        frontPrinterLabels->copiesMade() - labelsAtStart};
    if (!stationKeys->recordRun(run))
        appendProductionText(
            tr("WARNING: the key ledger did not record the run: %1\n").arg(stationKeys->problem()));
    keysLeft->refresh(productionSettings.keySource);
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
        appendProductionText(tr("Warning: empty file with key info!"));
    } else if (!QFileInfo::exists(keysFilePath)) {
        appendProductionText(tr("Warning: invalid path to file with key info!"));
        keysFilePath.clear();
    } else {
        appendProductionText(tr("Info: file with keys is found"));
    }
}

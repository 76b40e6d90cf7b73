#include "production/widgets/SettingsWindow.h"

#include "production/labels/LabelsLog.h"
#include "production/widgets/KeySourceBox.h"
#include "production/widgets/LabelQrBox.h"
#include "production/widgets/LabelScanBox.h"
#include "production/widgets/PrinterChooser.h"
#include "ui_settingswindow.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSerialPortInfo>

namespace {

constexpr int PreviewHeight = 200;
constexpr int PreviewGap = 16;

QImage onPaper(const QImage& label)
{
    QImage paper(label.size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.drawImage(0, 0, label);
    return paper.scaledToHeight(PreviewHeight, Qt::SmoothTransformation);
}

QStringList serialPorts()
{
    QStringList ports;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts())
        ports << port.systemLocation();
    return ports;
}

QString stationFileDialog(QWidget* parent, bool saving)
{
    const QString title = QCoreApplication::translate("SettingsWindow", "Station setup");
    const QString filter = QCoreApplication::translate("SettingsWindow", "Station setup (*.json)");
    return saving ? QFileDialog::getSaveFileName(parent, title, QString(), filter)
                  : QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

} // namespace

SettingsWindow::SettingsWindow(const ProductionSettings& settings, int model, QWidget* parent,
                               Platform services)
    : QDialog(parent), ui(std::make_unique<Ui::settingswindow>()), setup(settings, model),
      keySource(new KeySourceBox(this)), labelQr(new LabelQrBox(this)),
      labelScan(new LabelScanBox(serialPorts(), this)),
      platform(std::move(services))
{
    ui->setupUi(this);
    ui->verticalLayout->insertWidget(1, keySource);
    ui->verticalLayout->insertWidget(2, labelQr);
    keySource->setChoice(settings.keySource);
    labelQr->setChoice(settings.labelQr);
    connect(labelQr, &LabelQrBox::changed, this, [this] {
        if (!labelQr->problem().isEmpty())
            return;
        setup.setLabelQrForm(labelQr->choice());
        showPreview();
    });
    ui->verticalLayout->insertWidget(3, labelScan);
    labelScan->setChoice(settings.labelScan);
    auto* saveStation = new QPushButton(tr("Save station…"), this);
    auto* loadStation = new QPushButton(tr("Load station…"), this);
    saveStation->setObjectName(QStringLiteral("SaveStation"));
    loadStation->setObjectName(QStringLiteral("LoadStation"));
    ui->dialogButtons->insertWidget(0, saveStation);
    ui->dialogButtons->insertWidget(1, loadStation);
    connect(saveStation, &QAbstractButton::clicked, this, &SettingsWindow::SaveStation);
    connect(loadStation, &QAbstractButton::clicked, this, &SettingsWindow::LoadStation);
    if (!platform.chooseStationFile)
        platform.chooseStationFile = stationFileDialog;
    if (!platform.chooser)
        platform.chooser = std::make_shared<PrintDialogChooser>();
    if (!platform.showError) {
        platform.showError = [](QWidget* owner, const QString& title, const QString& text) {
            QMessageBox::critical(owner, title, text);
        };
    }
    connect(ui->Cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(ui->SaveSettings, &QAbstractButton::clicked, this, &SettingsWindow::SaveSettings);
    connect(ui->BigPrinterSettings, &QAbstractButton::clicked, this,
            &SettingsWindow::BigPrinterSetup);
    connect(ui->BigPrinterTest, &QAbstractButton::clicked, this, &SettingsWindow::BigPrinterTest);
    ui->printLabel->hide();
    showPrinter();
    showPreview();
}

SettingsWindow::~SettingsWindow() = default;

ProductionSettings SettingsWindow::settings() const
{
    ProductionSettings chosen = setup.settings();
    chosen.keySource = keySource->choice();
    chosen.labelQr = labelQr->choice();
    chosen.labelScan = labelScan->choice();
    return chosen;
}

void SettingsWindow::setStation(const StationSetup& station)
{
    stationSetup = station;
}

StationSetup SettingsWindow::station() const
{
    StationSetup station = stationSetup;
    station.production = settings();
    const QSizeF paper = station.production.frontPrinter.paperSize;
    if (paper.width() > 0 && paper.height() > 0)
        station.paperByModel.insert(setup.model(), paper);
    return station;
}

bool SettingsWindow::SaveStation()
{
    if (!inputsAccepted())
        return false;
    const QString path = platform.chooseStationFile(this, true);
    if (path.isEmpty())
        return false;
    QString error;
    if (StationSetupFile::save(path, station(), &error))
        return true;
    platform.showError(this, tr("Error"),
                       tr("The station setup could not be saved to \"%1\": %2").arg(path, error));
    return false;
}

bool SettingsWindow::LoadStation()
{
    const QString path = platform.chooseStationFile(this, false);
    if (path.isEmpty())
        return false;
    QString error;
    const std::optional<StationSetup> loaded = StationSetupFile::load(path, &error);
    if (!loaded) {
        platform.showError(this, tr("Error"),
                           tr("The station setup \"%1\" was not loaded: %2").arg(path, error));
        return false;
    }
    stationSetup = *loaded;
    ProductionSettings production = loaded->production;
    production.frontPrinter = loaded->printerFor(setup.model());
    setup = LabelPrinterSetup(production, setup.model());
    keySource->setChoice(production.keySource);
    labelQr->setChoice(production.labelQr);
    labelScan->setChoice(production.labelScan);
    showPrinter();
    return true;
}

void SettingsWindow::SaveSettings()
{
    if (inputsAccepted())
        accept();
}

bool SettingsWindow::inputsAccepted()
{
    QString problem = keySource->problem();
    if (problem.isEmpty())
        problem = labelQr->problem();
    if (!problem.isEmpty())
        platform.showError(this, tr("Error"), problem);
    return problem.isEmpty();
}

void SettingsWindow::BigPrinterSetup()
{
    QString name;
    if (!platform.chooser->choose(this, &name))
        return;
    setup.choosePrinter(name);
    showPrinter();
}

bool SettingsWindow::BigPrinterTest()
{
    QString error;
    if (setup.testPrint(platform.output, &error))
        return true;
    platform.showError(this, QStringLiteral("Ошибка"), error);
    return false;
}

void SettingsWindow::on_printLabel_clicked()
{
    qCDebug(labelsLog) << "signal emitted";
    emit forceLabelPrint();
}

void SettingsWindow::showPrinter()
{
    const LabelPrinterSettings& printer = setup.settings().frontPrinter;
    if (printer.printerName.isEmpty()) {
        ui->PrinterName->setText(tr("not chosen"));
        return;
    }
    ui->PrinterName->setText(tr("%1, paper %2 × %3 mm")
                                 .arg(printer.printerName)
                                 .arg(printer.paperSize.width())
                                 .arg(printer.paperSize.height()));
}

void SettingsWindow::showPreview()
{
    const QImage front = onPaper(setup.testFrontLabel());
    const QImage info = onPaper(setup.testInfoLabel());
    QImage both(front.width() + PreviewGap + info.width(), PreviewHeight, QImage::Format_RGB32);
    both.fill(palette().color(QPalette::Window));
    QPainter painter(&both);
    painter.drawImage(0, 0, front);
    painter.drawImage(front.width() + PreviewGap, 0, info);
    painter.end();
    ui->LabelPreview->setPixmap(QPixmap::fromImage(both));
}

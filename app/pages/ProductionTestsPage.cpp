#include "app/pages/ProductionTestsPage.h"

#include "link/core/PortEnumerator.h"
#include "params/core/DeviceCatalogue.h"
#include "production/widgets/KeysLeftLabel.h"

namespace {

// Refills a model list keeping the chosen model (a language change renames them).
void fillModelList(QComboBox* box, const ConstList<DeviceModelEntry>& models)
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

ProductionTestsPage::ProductionTestsPage(QWidget* parent)
    : FormPage(parent), keysLeft(new KeysLeftLabel(this))
{
    ui.EmbxModel->hide();
    ui.gridLayout_83->addWidget(keysLeft, 9, 0, 1, 3);
    connect(ui.DeviceModelForTest, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &ProductionTestsPage::showMeterVariantChoice);
    connect(ui.StartButton, &QAbstractButton::clicked, this, &ProductionTestsPage::startRequested);
    connect(ui.readKeysButton, &QAbstractButton::clicked, this,
            &ProductionTestsPage::keysFileRequested);
    connect(ui.RefreshCOMPortList, &QAbstractButton::clicked, this,
            &ProductionTestsPage::portsRefreshRequested);
    connect(ui.printLabelButton, &QAbstractButton::clicked, this,
            &ProductionTestsPage::labelPrintRequested);
    connect(ui.SettingsButton, &QAbstractButton::clicked, this,
            &ProductionTestsPage::settingsRequested);
    connect(ui.reportButton, &QAbstractButton::clicked, this,
            &ProductionTestsPage::reportRequested);
}

void ProductionTestsPage::fillPorts(const QList<SerialPortDescription>& ports)
{
    ui.ComPortList->clear();
    for (const SerialPortDescription& port : ports)
        ui.ComPortList->addItem(QStringLiteral("%1:%2").arg(port.name, port.description),
                                port.name);
}

void ProductionTestsPage::fillModelLists()
{
    fillModelList(ui.DeviceModelForTest, ProductionModelList);
    fillModelList(ui.EmbxModel, MeterVariantList);
}

QString ProductionTestsPage::portName() const
{
    return ui.ComPortList->currentData().toString();
}

int ProductionTestsPage::model() const
{
    return ui.DeviceModelForTest->currentData().toInt();
}

int ProductionTestsPage::meterVariant() const
{
    return ui.EmbxModel->currentData().toInt();
}

int ProductionTestsPage::labelModel() const
{
    if (model() == EMBX && ui.EmbxModel->currentIndex() >= 0)
        return meterVariant();
    return model();
}

void ProductionTestsPage::showMeterVariantChoice()
{
    ui.EmbxModel->setVisible(model() == EMBX);
}

void ProductionTestsPage::appendText(const QString& text)
{
    appendAtEnd(ui.plainTextEdit, text);
}

void ProductionTestsPage::clearText()
{
    ui.plainTextEdit->clear();
}

QPlainTextEdit* ProductionTestsPage::pane() const
{
    return ui.plainTextEdit;
}

QAbstractButton* ProductionTestsPage::startButton() const
{
    return ui.StartButton;
}

/*
 * Edits one Modbus poll entry through a function chooser and a five-digit address edit, both set
 * up by the shared ModbusEntryFields helpers. showEntry fills the fields from the device with
 * their signals blocked and keeps the whole entry it was given. entry() then combines the edited
 * fields with that kept entry's reserved byte, and with its function while none is chosen. Each
 * address edit and each function change is reported through ModBusUserDataChanged.
 */
#include "params/widgets/HB6ModbusDeviceWidget.h"

#include "params/widgets/ModbusEntryFields.h"
#include "ui_HB6ModbusDeviceWidget.h"

#include <QEvent>
#include <QSignalBlocker>

using namespace ModbusEntryFields;

HB6ModbusDeviceWidget::HB6ModbusDeviceWidget(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::HB6ModbusDeviceWidget>())
{
    ui->setupUi(this);
    fillFunctions(ui->functionBox);
    // Starts on the first function, so entry() has a choice even before showEntry is called.
    ui->functionBox->setCurrentIndex(0);
    acceptDigits(ui->addressEdit, 5);

    connect(ui->addressEdit, &QLineEdit::textChanged, this, &HB6ModbusDeviceWidget::CheckAddrInput);
    connect(ui->functionBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &HB6ModbusDeviceWidget::ModBusUserDataChanged);
}

HB6ModbusDeviceWidget::~HB6ModbusDeviceWidget() = default;

void HB6ModbusDeviceWidget::showEntry(const ModbusRequests::PollEntry& entry)
{
    // Blocked so that showing device values emits no ModBusUserDataChanged and runs no address
    // rewrite.
    const QSignalBlocker function(ui->functionBox);
    const QSignalBlocker address(ui->addressEdit);
    read = entry;
    showFunction(ui->functionBox, entry.function);
    ui->addressEdit->setText(QString::number(entry.address));
}

ModbusRequests::PollEntry HB6ModbusDeviceWidget::entry() const
{
    return {chosenFunction(ui->functionBox, read.function), read.reserved,
            value16(ui->addressEdit)};
}

QStringList HB6ModbusDeviceWidget::shownFields() const
{
    return {QString::number(ui->functionBox->currentIndex()), ui->addressEdit->text()};
}

void HB6ModbusDeviceWidget::showReadData(const QString& text)
{
    ui->dataEdit->setText(text);
}

QString HB6ModbusDeviceWidget::readData() const
{
    return ui->dataEdit->text();
}

void HB6ModbusDeviceWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // Refilled so the function texts follow the new language; fillFunctions keeps the chosen
        // index.
        fillFunctions(ui->functionBox);
    }
    QWidget::changeEvent(event);
}

void HB6ModbusDeviceWidget::CheckAddrInput()
{
    // The setText inside replaceText fires textChanged and brings the code back here; the second
    // pass stops only because it finds nothing to change.
    replaceText(ui->addressEdit, ModbusRequests::addressText(ui->addressEdit->text()));
    emit ModBusUserDataChanged();
}

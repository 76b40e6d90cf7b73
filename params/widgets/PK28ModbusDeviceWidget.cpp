#include "params/widgets/PK28ModbusDeviceWidget.h"

#include "params/widgets/ModbusEntryFields.h"
#include "ui_PK28ModbusDeviceWidget.h"

#include <QEvent>
#include <QSignalBlocker>

using namespace ModbusEntryFields;

PK28ModbusDeviceWidget::PK28ModbusDeviceWidget(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::PK28ModbusDeviceWidget>())
{
    ui->setupUi(this);
    fillFunctions(ui->functionBox);
    ui->functionBox->setCurrentIndex(0);
    acceptDigits(ui->addressEdit, 5);
    acceptDigits(ui->countEdit, 3);

    connect(ui->addressEdit, &QLineEdit::textChanged, this,
            &PK28ModbusDeviceWidget::CheckAddrInput);
    connect(ui->countEdit, &QLineEdit::textChanged, this, &PK28ModbusDeviceWidget::CheckCountInput);
    connect(ui->functionBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &PK28ModbusDeviceWidget::CheckFcType);
}

PK28ModbusDeviceWidget::~PK28ModbusDeviceWidget() = default;

void PK28ModbusDeviceWidget::showRequest(const ModbusRequests::RegisterRequest& request)
{
    const QSignalBlocker function(ui->functionBox);
    const QSignalBlocker address(ui->addressEdit);
    const QSignalBlocker count(ui->countEdit);
    readFunction = request.function;
    showFunction(ui->functionBox, request.function);
    ui->addressEdit->setText(QString::number(request.address));
    ui->countEdit->setText(QString::number(request.count));
}

ModbusRequests::RegisterRequest PK28ModbusDeviceWidget::request() const
{
    return {chosenFunction(ui->functionBox, readFunction), value16(ui->countEdit),
            value16(ui->addressEdit)};
}

int PK28ModbusDeviceWidget::function() const
{
    return chosenFunction(ui->functionBox, readFunction);
}

QStringList PK28ModbusDeviceWidget::shownFields() const
{
    return {QString::number(ui->functionBox->currentIndex()), ui->addressEdit->text(),
            ui->countEdit->text()};
}

void PK28ModbusDeviceWidget::showReadData(const QString& text)
{
    ui->dataEdit->setText(text);
}

QString PK28ModbusDeviceWidget::readData() const
{
    return ui->dataEdit->text();
}

QString PK28ModbusDeviceWidget::maximumText() const
{
    return ui->maximumLabel->text();
}

void PK28ModbusDeviceWidget::setCountLimit(int limit)
{
    countLimit = limit;
}

void PK28ModbusDeviceWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        fillFunctions(ui->functionBox);
    }
    QWidget::changeEvent(event);
}

void PK28ModbusDeviceWidget::CheckAddrInput()
{
    replaceText(ui->addressEdit, ModbusRequests::addressText(ui->addressEdit->text()));
    emit ModBusUserDataChanged();
}

void PK28ModbusDeviceWidget::CheckCountInput()
{
    replaceText(ui->countEdit, ModbusRequests::countText(ui->countEdit->text(), countLimit));
    emit ModBusUserDataChanged();
}

void PK28ModbusDeviceWidget::CheckFcType()
{
    ResetFields();
    emit ModBusUserDataChanged();
}

void PK28ModbusDeviceWidget::ResetFields()
{
    const QSignalBlocker address(ui->addressEdit);
    const QSignalBlocker count(ui->countEdit);
    ui->addressEdit->setText(QStringLiteral("0"));
    ui->countEdit->setText(QStringLiteral("0"));
    ui->dataEdit->clear();
    ui->maximumLabel->setText(QStringLiteral("0 max"));
}

int PK28ModbusDeviceWidget::ChangeAvReg(int remaining)
{
    maximum = ModbusRequests::maximumCount(function(), remaining);
    ui->maximumLabel->setText(QStringLiteral("%1 max").arg(maximum));
    return maximum < 0 ? 1 : 0;
}

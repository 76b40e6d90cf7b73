#include "params/widgets/RegionSettingsWindow.h"

#include "params/core/CustomFrequencyPlan.h"
#include "ui_RegionSettingsWindow.h"

#include <QRegularExpressionValidator>

RegionSettingsWindow::RegionSettingsWindow(DeviceValues& deviceValues, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::RegionSettingsWindow>()), values(deviceValues)
{
    ui->setupUi(this);
    const QRegularExpression decimalDigits(QStringLiteral("[0-9]{1,9}"));
    for (const auto& field : CustomFrequencyPlan::FrequencyFields) {
        QLineEdit* edit = frequencyEdit(field.objectName);
        edit->setValidator(new QRegularExpressionValidator(decimalDigits, edit));
    }
    for (int datarate = 0; datarate <= CustomFrequencyPlan::MaxDatarate; ++datarate)
        ui->RX2Datarate->addItem(QStringLiteral("DR%1").arg(datarate), datarate);

    connect(ui->OkBtn, &QAbstractButton::clicked, this, &RegionSettingsWindow::SaveSettings);
    fill();
}

RegionSettingsWindow::~RegionSettingsWindow() = default;

QLineEdit* RegionSettingsWindow::frequencyEdit(const char* objectName) const
{
    auto* edit = findChild<QLineEdit*>(QLatin1String(objectName));
    Q_ASSERT(edit != nullptr);
    return edit;
}

// A datarate byte outside DR0 to DR6 selects nothing and is kept as it is by Ok.
void RegionSettingsWindow::fill()
{
    const CustomFrequencyPlan plan = CustomFrequencyPlan::Load(values);
    for (const auto& field : CustomFrequencyPlan::FrequencyFields)
        frequencyEdit(field.objectName)
            ->setText(CustomFrequencyPlan::frequencyText(plan.frequency(field.offset)));
    ui->RX2Datarate->setCurrentIndex(ui->RX2Datarate->findData(int(plan.rx2Datarate())));
}

void RegionSettingsWindow::SaveSettings()
{
    CustomFrequencyPlan plan = CustomFrequencyPlan::Load(values);
    for (const auto& field : CustomFrequencyPlan::FrequencyFields)
        plan.setFrequency(field.offset, CustomFrequencyPlan::frequencyFromText(
                                            frequencyEdit(field.objectName)->text()));
    if (ui->RX2Datarate->currentIndex() >= 0)
        plan.setRx2Datarate(uint8_t(ui->RX2Datarate->currentData().toInt()));
    plan.Store(values);
    accept();
}

#include "params/widgets/RegionSettingsWindow.h"

#include "params/core/CustomFrequencyPlan.h"
#include "ui_RegionSettingsWindow.h"

#include <QRegularExpressionValidator>

RegionSettingsWindow::RegionSettingsWindow(DeviceValues& deviceValues, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::RegionSettingsWindow>()), values(deviceValues)
{
    ui->setupUi(this);
    const QRegularExpression decimalDigits(QStringLiteral("[0-9]{1,9}"));
    for (QLineEdit* edit : frequencyEdits())
        edit->setValidator(new QRegularExpressionValidator(decimalDigits, edit));
    for (int datarate = 0; datarate <= CustomFrequencyPlan::MaxDatarate; ++datarate)
        ui->RX2Datarate->addItem(QStringLiteral("DR%1").arg(datarate), datarate);

    connect(ui->OkBtn, &QAbstractButton::clicked, this, &RegionSettingsWindow::SaveSettings);
    fill();
}

RegionSettingsWindow::~RegionSettingsWindow() = default;

std::array<QLineEdit*, 17> RegionSettingsWindow::frequencyEdits() const
{
    return {ui->JoinFreq1,     ui->JoinFreq2,     ui->JoinFreq3,     ui->ChannelFreq4,
            ui->ChannelFreq5,  ui->ChannelFreq6,  ui->ChannelFreq7,  ui->ChannelFreq8,
            ui->ChannelFreq9,  ui->ChannelFreq10, ui->ChannelFreq11, ui->ChannelFreq12,
            ui->ChannelFreq13, ui->ChannelFreq14, ui->ChannelFreq15, ui->ChannelFreq16,
            ui->RX2Freq};
}

// A datarate byte outside DR0 to DR6 selects nothing and is kept as it is by Ok.
void RegionSettingsWindow::fill()
{
    const CustomFrequencyPlan plan = CustomFrequencyPlan::Load(values);
    const std::array<QLineEdit*, 17> edits = frequencyEdits();
    for (size_t place = 0; place < edits.size(); ++place)
        edits[place]->setText(CustomFrequencyPlan::frequencyText(
            plan.frequency(CustomFrequencyPlan::FrequencyOffsets[place])));
    ui->RX2Datarate->setCurrentIndex(ui->RX2Datarate->findData(int(plan.rx2Datarate())));
}

void RegionSettingsWindow::SaveSettings()
{
    CustomFrequencyPlan plan = CustomFrequencyPlan::Load(values);
    const std::array<QLineEdit*, 17> edits = frequencyEdits();
    for (size_t place = 0; place < edits.size(); ++place)
        plan.setFrequency(CustomFrequencyPlan::FrequencyOffsets[place],
                          CustomFrequencyPlan::frequencyFromText(edits[place]->text()));
    if (ui->RX2Datarate->currentIndex() >= 0)
        plan.setRx2Datarate(uint8_t(ui->RX2Datarate->currentData().toInt()));
    plan.Store(values);
    accept();
}

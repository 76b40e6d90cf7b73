#include "app/pages/HubPage.h"

#include "app/StateTexts.h"
#include "app/StoredValue.h"
#include "app/pages/GreyedField.h"
#include "app/pages/NumberedEntries.h"
#include "link/core/DeviceExchanger.h"
#include "params/core/DeviceCatalogue.h"
#include "params/core/HubSettings.h"
#include "params/core/ModbusPageLists.h"
#include "params/core/ParameterIds.h"
#include "params/widgets/HB6ModbusDeviceWidget.h"
#include "params/widgets/SettingsCodecs.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <algorithm>
#include <array>

using StoredValue::number;

namespace {

constexpr int BandColumns = 3;

int captionColumnWidth(const QGridLayout* grid)
{
    int width = grid->columnMinimumWidth(0);
    for (int row = 0; row < grid->rowCount(); ++row) {
        QLayoutItem* item = grid->itemAtPosition(row, 0);
        if (item != nullptr && qobject_cast<QLabel*>(item->widget()))
            width = std::max(width, item->widget()->sizeHint().width());
    }
    return width;
}

// A group's caption column and that of a grid nested in the group line up.
void alignCaptions(QGridLayout* outer, QGridLayout* nested)
{
    const int width = std::max(captionColumnWidth(outer), captionColumnWidth(nested));
    outer->setColumnMinimumWidth(0, width);
    nested->setColumnMinimumWidth(0, width);
}

} // namespace

HubPage::HubPage(QWidget* parent) : FormPage(parent)
{
    acceptsOnly(ui.HB6_SlaveId, "[0-9]\\d{0,2}");
    sendsCommand(ui.HB5SwitchOneWireAutoAddModeBtn, DeviceCommand::OneWireAutoAddMode);
    sendsCommand(ui.HB5OneWireDeleteAllSensorsBtn, DeviceCommand::OneWireDeleteAllSensors);
    sendsCommand(ui.HB5ForceMQTTConnectionBtn, DeviceCommand::ForceMqttConnection);
    sendsCommand(ui.HB6AddbbDataButton, DeviceCommand::ForceAddData);
}

void HubPage::addEntries(const DeviceValues& deviceValues)
{
    values = &deviceValues;
    buildPollEntries();
    buildBandBoxes();
    // A hub text keeps a zero byte at its end.
    for (const auto& [edit, id] : texts())
        edit->setMaxLength(int(StoredValue::bytes(*values, id).size()) - 1);
    // The groups follow the choices at once, not only at the next fill.
    connect(ui.HB5WirelessTechnology, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &HubPage::showGroups);
    connect(ui.HB6_1Wire_Modbus_Box, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &HubPage::showGroups);
}

std::array<std::pair<QLineEdit*, uint16_t>, 7> HubPage::texts() const
{
    return {{{ui.HB5MQTTBrockerIp, ParamId::MqttBrokerAddress},
             {ui.HB5MQTTBrockerPort, ParamId::MqttBrokerPort},
             {ui.HB5MQTTTopicName, ParamId::MqttTopic},
             {ui.HB5MQTTClientName, ParamId::MqttClientName},
             {ui.HB5APN, ParamId::AccessPointName},
             {ui.HB5Username, ParamId::CellularUser},
             {ui.HB5Password, ParamId::CellularPassword}}};
}

// One page for both hubs; the settings block of each leaves out the parameters
// of the other's fields.
PageBindings HubPage::bindings() const
{
    using namespace SettingsCodecs;
    PageBindings fields =
        periodBoxes(ui.HB5_TransmissionPeriod, ui.HB5_CollectionPeriod, ui.HB5_TimeZone) +
        twoInputs(ui.HB5INput1Mode, ui.HB5INput2Mode, ui.HB5_GuardInput1Setting,
                  ui.HB5_GuardInput2Setting);
    fields += {{ui.HB5WirelessTechnology, 64, &box},
               {ui.HB5CellularNetworkMode, 65, &box},
               {ui.HB5UseGNSS, 73, &check},
               {ui.HB5IPProtocol, 77, &box}};
    for (const auto& [edit, id] : texts())
        fields.append({edit, id, &terminatedText});
    fields += {{ui.HB6_1Wire_Modbus_Box, 90, &box}, {ui.HB6_SlaveId, 91, &decimalEdit}};
    fields += modbusLine({ui.HB6ModbusSpeed, ui.HB6ModbusDataBits, ui.HB6ModbusStopBits,
                          ui.HB6ModbusParity, ui.HB6ModbusAnswerTimeout});
    fields.append({ui.HB6TypeConSensor, 121, &box});
    for (int entry = 0; entry < pollEntries.size(); ++entry)
        fields.append({pollEntries[entry], ParamId::ModbusPollList, &pollEntry(entry)});
    for (int bit = 0; bit < bandBoxes.size(); ++bit)
        fields.append({bandBoxes[bit], ParamId::LteBandMask, &band(bit)});
    return fields;
}

void HubPage::buildPollEntries()
{
    pollEntries = addNumberedEntries<HB6ModbusDeviceWidget>(
        ModbusRequests::PollEntryCount, ui.HB6DevicesGroupBox, ui.HB6DevicesLayout,
        "HB6ModbusDevice_%1");
    for (HB6ModbusDeviceWidget* entry : qAsConst(pollEntries))
        connect(entry, &HB6ModbusDeviceWidget::ModBusUserDataChanged, this,
                &HubPage::modbusDataChanged);
}

void HubPage::buildBandBoxes()
{
    const QMap<int, QString> bands = HubSettings::bandNameMap();
    for (auto band = bands.cbegin(); band != bands.cend(); ++band) {
        auto* box = new QCheckBox(band.value(), ui.HB6_BandConfigWidget);
        box->setObjectName(QStringLiteral("HB6_Band_%1").arg(band.key()));
        bandBoxes.append(box);
        ui.HB6_BandLayout->addWidget(box, band.key() / BandColumns, band.key() % BandColumns);
    }
}

void HubPage::showState(const StateView& view)
{
    ui.HB5Input1PulseCount->setText(
        QString::number(number<uint32_t>(view.values, StateId::PulseCount1)));
    ui.HB5Input2PulseCount->setText(
        QString::number(number<uint32_t>(view.values, StateId::PulseCount2)));
    ui.HB5LTEModemState->setText(
        StateTexts::lteModemState(number<uint8_t>(view.values, StateId::LteModemState)));
    ui.HB5LTEModemSignalQuality->setText(
        QString::number(number<uint8_t>(view.values, StateId::LteSignalQuality)));

    const QByteArray oneWire = StoredValue::bytes(view.values, StateId::OneWireTemperatures);
    const std::array<QLabel*, 10> temperatures = {
        ui.HB5Temper1, ui.HB5Temper2, ui.HB5Temper3, ui.HB5Temper4, ui.HB5Temper5,
        ui.HB5Temper6, ui.HB5Temper7, ui.HB5Temper8, ui.HB5Temper9, ui.HB5Temper10};
    for (int i = 0; i < int(temperatures.size()); ++i)
        temperatures[i]->setText(
            StateTexts::oneWireTemperature(StoredValue::element<int16_t>(oneWire, i)));

    ui.HB5ADC1->setText(StateTexts::volts(number<uint16_t>(view.values, StateId::Adc1) / 1000.0));
    // The second input's reading has always been shown through single precision.
    ui.HB5ADC2->setText(StateTexts::volts(
        static_cast<float>(number<uint16_t>(view.values, StateId::Adc2) / 1000.0)));
    ui.HB5OneWireAutoAddMode->setText(
        StateTexts::enabledText(number<uint8_t>(view.values, StateId::OneWireAutoAdd)));

    // What the HB-6's poll entries last read.
    const QVector<QString> polled =
        ModbusRequests::pollValueTexts(StoredValue::bytes(view.values, StateId::ModbusPollValues));
    for (int i = 0; i < pollEntries.size(); ++i)
        pollEntries[i]->showReadData(polled.at(i));
}

void HubPage::clearState()
{
    for (QLabel* label :
         {ui.HB5Input1PulseCount, ui.HB5Input2PulseCount, ui.HB5LTEModemState,
          ui.HB5LTEModemSignalQuality, ui.HB5Temper1, ui.HB5Temper2, ui.HB5Temper3, ui.HB5Temper4,
          ui.HB5Temper5, ui.HB5Temper6, ui.HB5Temper7, ui.HB5Temper8, ui.HB5Temper9,
          ui.HB5Temper10, ui.HB5ADC1, ui.HB5ADC2, ui.HB5OneWireAutoAddMode})
        label->clear();
    for (HB6ModbusDeviceWidget* entry : qAsConst(pollEntries))
        entry->showReadData(QString());
}

// Which hub fields the model has.
void HubPage::showModelParts(uint8_t model, int firmwareMajor)
{
    Q_UNUSED(firmwareMajor)
    const bool hb5 = model == HB5;
    const bool hb6 = model == HB6;
    ui.HB5CellularNetworkMode->setVisible(hb5);
    ui.HB5CellularNetworkModeLabel->setVisible(hb5);
    ui.HB5UseGNSS->setVisible(hb5);
    ui.HB6_1WireModeWidget->setVisible(hb6);
    ui.HB6AddbbDataButton->setVisible(hb6);
    ui.HB6_BandConfigWidget->setVisible(hb6);
    if (hb5) {
        ui.HB5OneWireGroupBox->show();
        ui.HB6ModbusGroupBox->hide();
        ui.HB6DevicesGroupBox->hide();
    }
    alignCaptions(ui.gridLayout_63, ui.gridLayout_60);
    alignCaptions(ui.gridLayout_67, ui.gridLayout_61);
}

void HubPage::afterFill()
{
    showGroups();
}

void HubPage::showGroups()
{
    const uint8_t model = values->currentDeviceType;
    if (model == HB6) {
        const int sensorInterface = ui.HB6_1Wire_Modbus_Box->currentData().toInt();
        if (ui.HB6_1Wire_Modbus_Box->currentIndex() >= 0) {
            ui.HB5OneWireGroupBox->setVisible(sensorInterface == 0);
            ui.HB6ModbusGroupBox->setVisible(sensorInterface == 1);
            ui.HB6DevicesGroupBox->setVisible(sensorInterface == 1);
        }
    }
    if (model != HB5 && model != HB6)
        return;
    const int technology = ui.HB5WirelessTechnology->currentData().toInt();
    if (technology != 1 && technology != 2)
        return;
    for (QWidget* lteOnly :
         {ui.HB6_BandConfigWidget, static_cast<QWidget*>(ui.MQTT_GroupBox), ui.HB5_LTE_Settings})
        GreyedField::enable(lteOnly, technology == 2,
                            QCoreApplication::translate("WindowPage", "Used only with the LTE wireless technology."));
}

#include "app/pages/PK28Page.h"

#include "app/StoredValue.h"
#include "app/pages/NumberedEntries.h"
#include "link/core/DeviceExchanger.h"
#include "params/core/ModbusPageLists.h"
#include "params/core/ParameterIds.h"
#include "params/core/UserData.h"
#include "params/widgets/PK28ModbusDeviceWidget.h"

#include <QCoreApplication>

using StoredValue::number;

PK28Page::PK28Page(QWidget* parent) : FormPage(parent)
{
    acceptsOnly(ui.Pk28SlaveId, "[0-9]\\d{0,2}");
    for (QLineEdit* address : meterAddressEdits()) {
        acceptsOnly(address, "[0-9]*");
        address->setMaxLength(10);
    }
    sendsCommand(ui.PK28PollMeters, DeviceCommand::PollConnectedMeters);
    sendsCommand(ui.PK28ModbusPollMeters, DeviceCommand::ModbusPollConnectedMeters);
}

void PK28Page::addRequests(const DeviceValues& deviceValues)
{
    values = &deviceValues;
    requests = addNumberedEntries<PK28ModbusDeviceWidget>(
        ModbusRequests::RegisterRequestCount, ui.PK28_DevicesGroupBox, ui.PK28_DevicesLayout,
        "PK28ModbusDevice_%1");
    for (PK28ModbusDeviceWidget* request : qAsConst(requests)) {
        connect(request, &PK28ModbusDeviceWidget::ModBusUserDataChanged, this,
                &PK28Page::checkRegisterBudget);
        connect(request, &PK28ModbusDeviceWidget::ModBusUserDataChanged, this,
                &PK28Page::modbusDataChanged);
    }
    ui.PK28_UserData->setMaxLength(UserDataTextLength);
    connect(ui.PK28_UserData, &QLineEdit::textChanged, this, &PK28Page::normaliseUserData);
}

void PK28Page::showState(const StateView& view)
{
    ui.PK28Input1PulseCount->setText(
        QString::number(number<uint32_t>(view.values, StateId::PulseCount1)));
    ui.PK28Input2PulseCount->setText(
        QString::number(number<uint32_t>(view.values, StateId::PulseCount2)));
    if (view.firmwareMajor <= 0)
        return;
    // What the requests last read: the function is the one chosen on the page, the
    // count the one stored.
    auto stored = ModbusRequests::unpackRegisterRequests(
        StoredValue::bytes(view.values, ParamId::ModbusRegisterList));
    for (int i = 0; i < requests.size(); ++i)
        stored[i].function = uint8_t(requests[i]->function());
    const QVector<QString> answers = ModbusRequests::answerTexts(
        stored, StoredValue::bytes(view.values, StateId::ModbusAnswers));
    for (int i = 0; i < requests.size(); ++i) {
        if (stored[i].function != ModbusRequests::NoFunction)
            requests[i]->showReadData(answers.at(i));
    }
}

void PK28Page::clearState()
{
    ui.PK28Input1PulseCount->clear();
    ui.PK28Input2PulseCount->clear();
}

// Only a firmware that has a version number speaks Modbus.
void PK28Page::showModelParts(uint8_t model, int firmwareMajor)
{
    Q_UNUSED(model)
    const bool modbusFirmware = firmwareMajor > 0;
    ui.PK28ModbusGroupBox->setEnabled(modbusFirmware);
    ui.PK28_DevicesGroupBox->setEnabled(modbusFirmware);
}

void PK28Page::afterFill()
{
    showMeterTypeRules();
    checkRegisterBudget();
}

std::array<QLineEdit*, 6> PK28Page::meterAddressEdits() const
{
    return {ui.PluggedDeviceAddress,   ui.PluggedDeviceAddress_2, ui.PluggedDeviceAddress_3,
            ui.PluggedDeviceAddress_4, ui.PluggedDeviceAddress_5, ui.PluggedDeviceAddress_6};
}

// The meter type comes before the line it fixes, so a fill shows the line the device
// holds, and before the addresses whose set it chooses.
PageBindings PK28Page::bindings() const
{
    using namespace SettingsCodecs;
    PageBindings fields =
        periodBoxes(ui.PK28_TransmissionPeriod, ui.PK28_CollectionPeriod, ui.PK28_TimeZone) +
        twoInputs(ui.PK28INput1Mode, ui.PK28INput2Mode, ui.PK28_GuardInput1Setting,
                  ui.PK28_GuardInput2Setting);
    fields += {{ui.PK28InterfaceSpeed, 20, &box},           {ui.PK28IAnswerTimeout, 21, &box},
               {ui.PK28InterrogatePluggedDevice, 19, &box}, {ui.PK28InterfaceDataBits, 34, &box},
               {ui.PK28InterfaceStopBits, 35, &box},        {ui.PK28InterfaceParity, 37, &box}};
    const std::array<QLineEdit*, 6> addresses = meterAddressEdits();
    for (int meter = 0; meter < int(addresses.size()); ++meter) {
        fields += {{addresses[size_t(meter)], uint16_t(22 + meter), &numberAddress},
                   {addresses[size_t(meter)], uint16_t(138 + meter), &textAddress}};
    }
    fields += {{ui.PK28ModbusCheckBox, 108, &checkWhenSet}, {ui.Pk28SlaveId, 91, &decimalEdit}};
    fields += modbusLine({ui.Pk28ModbusSpeed, ui.Pk28ModbusDataBits, ui.Pk28ModbusStopBits,
                          ui.Pk28ModbusParity, ui.Pk28ModbusAnswerTimeout});
    for (int request = 0; request < requests.size(); ++request)
        fields.append({requests[request], ParamId::ModbusRegisterList, &registerRequest(request)});
    fields.append({ui.PK28_UserData, ParamId::ModbusUserData, &SettingsCodecs::userData});
    return fields;
}

bool PK28Page::textAddressedMeter() const
{
    return MeterAddressCodec::textAddressedMeter(ui.PK28InterrogatePluggedDevice, *values);
}

void PK28Page::chooseMeterLine()
{
    if (!textAddressedMeter())
        return;
    ui.PK28InterfaceDataBits->setCurrentIndex(ui.PK28InterfaceDataBits->findData(1));
    ui.PK28InterfaceParity->setCurrentIndex(ui.PK28InterfaceParity->findData(2));
    ui.PK28InterfaceStopBits->setCurrentIndex(ui.PK28InterfaceStopBits->findData(1));
}

void PK28Page::showMeterTypeRules()
{
    const bool textAddressed = textAddressedMeter();
    for (QWidget* line :
         {ui.PK28InterfaceDataBits, ui.PK28InterfaceParity, ui.PK28InterfaceStopBits})
        line->setEnabled(!textAddressed);
    for (QLineEdit* address : meterAddressEdits())
        address->setMaxLength(textAddressed ? 32 : 10);
}

void PK28Page::checkRegisterBudget()
{
    QVector<ModbusRequests::RegisterRequest> chosen;
    for (const PK28ModbusDeviceWidget* request : requests)
        chosen.append(request->request());
    const int remaining = ModbusRequests::remainingBudget(chosen);
    bool tooMany = false;
    for (int i = 0; i < requests.size(); ++i) {
        tooMany |= requests[i]->ChangeAvReg(remaining) == 1;
        requests[i]->setCountLimit(ModbusRequests::countLimit(chosen[i], remaining));
    }
    // Said once when the requests go over the budget, not at every edit after.
    if (tooMany && !tooManyRegistersShown)
        emit errorMessage(QCoreApplication::translate("MainWindow", "Too many registers!"));
    tooManyRegistersShown = tooMany;
}

void PK28Page::normaliseUserData()
{
    QLineEdit* field = ui.PK28_UserData;
    const QString text = field->text();
    const QString normal = NormalisedHexText(text);
    if (normal != text) {
        // The cursor stays behind the same digit it followed.
        const int digitsBefore =
            NormalisedHexText(text.left(field->cursorPosition())).remove(QLatin1Char(' ')).size();
        field->setText(normal);
        int position = 0;
        for (int digits = 0; position < normal.size() && digits < digitsBefore; ++position) {
            if (normal.at(position) != QLatin1Char(' '))
                ++digits;
        }
        field->setCursorPosition(position);
    }
    emit modbusDataChanged();
}

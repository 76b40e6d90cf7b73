#include "app/pages/DeviceInfoPage.h"

#include "app/StateTexts.h"
#include "app/StoredValue.h"
#include "link/core/DeviceExchanger.h"
#include "params/core/ParameterIds.h"

using StoredValue::number;

DeviceInfoPage::DeviceInfoPage(QWidget* parent) : FormPage(parent)
{
    sendsCommand(ui.ResetKeysBtn, DeviceCommand::ResetKeys);
    // The window sends these; " Update firmware" stays, as it also brings back a
    // device waiting in its bootloader.
    needsDevice(ui.JoinNetworkBtn);
    needsDevice(ui.LinkCheckBtn);
}

void DeviceInfoPage::showState(const StateView& view)
{
    const DeviceValues& values = view.values;
    ui.DevAdd->setText(StateTexts::hexAddress(number<uint32_t>(values, StateId::DevAddr)));
    ui.JoinDevAddr->setText(
        StateTexts::hexAddress(number<uint32_t>(values, StateId::JoinedDevAddr)));
    ui.DevEUI->setText(StateTexts::hexBytes(StoredValue::bytes(values, StateId::DevEui)));
    ui.AppEUI->setText(StateTexts::hexBytes(StoredValue::bytes(values, StateId::AppEui)));
    ui.AppKey->setText(StateTexts::hexBytes(StoredValue::bytes(values, StateId::AppKey)));
    ui.AppSKey->setText(StateTexts::hexBytes(StoredValue::bytes(values, StateId::AppSKey)));
    ui.NwkSKey->setText(StateTexts::hexBytes(StoredValue::bytes(values, StateId::NwkSKey)));
    ui.DeviceTime->setText(StateTexts::deviceTime(number<uint32_t>(values, StateId::DeviceClock)));
    ui.PacketCounter->setText(QString::number(number<uint32_t>(values, StateId::PacketCounter)));
    ui.DeviceFirmware->setText(
        StateTexts::firmwareText(StoredValue::bytes(values, StateId::Firmware)));
    ui.JoinStatus->setText(StateTexts::joinStatus(number<uint8_t>(values, StateId::JoinState)));
    ui.GwCnt->setText(QString::number(number<uint8_t>(values, StateId::GatewayCount)));
    showLinkBars(StateTexts::signalBars(number<uint8_t>(values, StateId::LinkMargin)));
}

void DeviceInfoPage::clearState()
{
    for (QLabel* label : {ui.DevModel, ui.DevAdd, ui.JoinDevAddr, ui.DevEUI, ui.AppEUI, ui.AppKey,
                          ui.AppSKey, ui.NwkSKey, ui.DeviceTime, ui.PacketCounter,
                          ui.DeviceFirmware, ui.JoinStatus, ui.GwCnt})
        label->clear();
    showLinkLost();
}

void DeviceInfoPage::showExpertParts(bool expert)
{
    // Until a device reports its link the link check shows full bars; the picture is
    // decoded when the expert mode first shows it, not at the start.
    if (expert && !linkBarsShown)
        showLinkBars(5);
    for (QWidget* part : {ui.LinkCheckGroupBox, ui.KeyManagementGroupBox, ui.DevOutputGroupBox})
        part->setVisible(expert);
}

void DeviceInfoPage::showModelName(const QString& name)
{
    ui.DevModel->setText(name);
}

void DeviceInfoPage::showPacketCounter(bool shown)
{
    ui.PacketCounter->setVisible(shown);
    ui.PacketCounterLabel->setVisible(shown);
}

void DeviceInfoPage::showLinkLost()
{
    // Bars shown without a device would tell of a link that nobody measured.
    ui.LinkCheckMargin->clear();
    linkBarsShown = true;
}

void DeviceInfoPage::showLinkBars(int bars)
{
    ui.LinkCheckMargin->setPixmap(signalPixmaps[bars]);
    linkBarsShown = true;
}

void DeviceInfoPage::appendDeviceOutput(const QString& text)
{
    appendAtEnd(ui.DeviceOutput, text);
}

QString DeviceInfoPage::firmwareText() const
{
    return ui.DeviceFirmware->text();
}

QAbstractButton* DeviceInfoPage::editKeysButton() const
{
    return ui.EditKeysBtn;
}

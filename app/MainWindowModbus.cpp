// The PK-28 serial page and the hub page (HB-5, HB-6): Modbus requests and
// poll entries, user data, the LTE bands, and the Modbus answers the state shows.
#include "app/MainWindow.h"
#include "app/StoredValue.h"
#include "app/pages/WindowPages.h"
#include "params/core/HubSettings.h"
#include "params/core/ModbusPageLists.h"
#include "params/core/ParameterIds.h"
#include "params/core/UserData.h"
#include "params/widgets/HB6ModbusDeviceWidget.h"
#include "params/widgets/ModbusFieldCodecs.h"
#include "params/widgets/PK28ModbusDeviceWidget.h"
#include "params/widgets/SettingsBinder.h"
#include "ui_mainwindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>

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

void MainWindow::buildModbusWidgets()
{
    for (int i = 0; i < ModbusRequests::RegisterRequestCount; ++i) {
        auto* request = new PK28ModbusDeviceWidget(pages->pk28->ui.PK28_DevicesGroupBox);
        request->setObjectName(QStringLiteral("PK28ModbusDevice_%1").arg(i + 1));
        pages->pk28->ui.PK28_DevicesLayout->addWidget(request);
        pk28Requests.append(request);
        connect(request, &PK28ModbusDeviceWidget::ModBusUserDataChanged, this,
                &MainWindow::CheckBytesNumber);
        connect(request, &PK28ModbusDeviceWidget::ModBusUserDataChanged, this,
                &MainWindow::ModBusUserDataChanged);
    }
    for (int i = 0; i < ModbusRequests::PollEntryCount; ++i) {
        auto* entry = new HB6ModbusDeviceWidget(pages->hub->ui.HB6DevicesGroupBox);
        entry->setObjectName(QStringLiteral("HB6ModbusDevice_%1").arg(i + 1));
        pages->hub->ui.HB6DevicesLayout->addWidget(entry);
        hb6PollEntries.append(entry);
        connect(entry, &HB6ModbusDeviceWidget::ModBusUserDataChanged, this,
                &MainWindow::ModBusUserDataChanged);
    }
    for (auto band = bandNames.cbegin(); band != bandNames.cend(); ++band) {
        auto* box = new QCheckBox(band.value(), pages->hub->ui.HB6_BandConfigWidget);
        box->setObjectName(QStringLiteral("HB6_Band_%1").arg(band.key()));
        pages->hub->ui.HB6_BandLayout->addWidget(box, band.key() / BandColumns,
                                                 band.key() % BandColumns);
        bandBoxes.append(box);
    }
    // The user data field keeps its text in normal form whatever is typed or filled.
    pages->pk28->ui.PK28_UserData->setMaxLength(UserDataTextLength);
    connect(pages->pk28->ui.PK28_UserData, &QLineEdit::textChanged, this,
            &MainWindow::CheckHexField);
    connect(this, &MainWindow::ModBusUserDataChanged, this, &MainWindow::ChangeBackendSettings);
    // A hub text keeps a zero byte at its end.
    const std::pair<QLineEdit*, uint16_t> hubTexts[] = {
        {pages->hub->ui.HB5MQTTBrockerIp, 66}, {pages->hub->ui.HB5MQTTBrockerPort, 67},
        {pages->hub->ui.HB5MQTTTopicName, 68}, {pages->hub->ui.HB5MQTTClientName, 69},
        {pages->hub->ui.HB5APN, 74},           {pages->hub->ui.HB5Username, 75},
        {pages->hub->ui.HB5Password, 76}};
    for (const auto& [edit, id] : hubTexts)
        edit->setMaxLength(int(StoredValue::bytes(deviceValues, id).size()) - 1);
    // The hub's groups follow the choices at once, not only at the next fill.
    connect(pages->hub->ui.HB5WirelessTechnology, qOverload<int>(&QComboBox::currentIndexChanged),
            this, &MainWindow::showHubGroups);
    connect(pages->hub->ui.HB6_1Wire_Modbus_Box, qOverload<int>(&QComboBox::currentIndexChanged),
            this, &MainWindow::showHubGroups);
}

void MainWindow::CheckHexField()
{
    auto* field = qobject_cast<QLineEdit*>(sender());
    if (field == nullptr)
        field = pages->pk28->ui.PK28_UserData;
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
    emit ModBusUserDataChanged();
}

void MainWindow::CheckBytesNumber()
{
    QVector<ModbusRequests::RegisterRequest> requests;
    for (const PK28ModbusDeviceWidget* widget : pk28Requests)
        requests.append(widget->request());
    const int remaining = ModbusRequests::remainingBudget(requests);
    bool tooMany = false;
    for (int i = 0; i < pk28Requests.size(); ++i) {
        tooMany |= pk28Requests[i]->ChangeAvReg(remaining) == 1;
        pk28Requests[i]->setCountLimit(ModbusRequests::countLimit(requests[i], remaining));
    }
    // Said once when the requests go over the budget, not at every edit after.
    if (tooMany && !tooManyRegistersShown)
        ErrorMessage(tr("Too many registers!"));
    tooManyRegistersShown = tooMany;
}

void MainWindow::on_PK28InterrogatePluggedDevice_currentIndexChanged(int index)
{
    Q_UNUSED(index)
    // The addresses the new meter type uses, as stored, before anything is stored.
    const bool formWasReady = settingsFormReady;
    settingsFormReady = false;
    for (QLineEdit* address : meterAddressEdits())
        settingsBinder->fillField(address->objectName());
    if (MeterAddressCodec::textAddressedMeter(pages->pk28->ui.PK28InterrogatePluggedDevice,
                                              deviceValues)) {
        // This meter speaks 7E1 only.
        pages->pk28->ui.PK28InterfaceDataBits->setCurrentIndex(
            pages->pk28->ui.PK28InterfaceDataBits->findData(1));
        pages->pk28->ui.PK28InterfaceParity->setCurrentIndex(
            pages->pk28->ui.PK28InterfaceParity->findData(2));
        pages->pk28->ui.PK28InterfaceStopBits->setCurrentIndex(
            pages->pk28->ui.PK28InterfaceStopBits->findData(1));
    }
    settingsFormReady = formWasReady;
    showMeterTypeRules();
}

void MainWindow::showMeterTypeRules()
{
    const bool textAddressed = MeterAddressCodec::textAddressedMeter(
        pages->pk28->ui.PK28InterrogatePluggedDevice, deviceValues);
    for (QWidget* line :
         {pages->pk28->ui.PK28InterfaceDataBits, pages->pk28->ui.PK28InterfaceParity,
          pages->pk28->ui.PK28InterfaceStopBits})
        line->setEnabled(!textAddressed);
    for (QLineEdit* address : meterAddressEdits())
        address->setMaxLength(textAddressed ? 32 : 10);
}

std::array<QLineEdit*, 6> MainWindow::meterAddressEdits() const
{
    return {pages->pk28->ui.PluggedDeviceAddress,   pages->pk28->ui.PluggedDeviceAddress_2,
            pages->pk28->ui.PluggedDeviceAddress_3, pages->pk28->ui.PluggedDeviceAddress_4,
            pages->pk28->ui.PluggedDeviceAddress_5, pages->pk28->ui.PluggedDeviceAddress_6};
}

// Part of the list rebuild: which hub fields the model has, and whether the
// PK-28's firmware speaks Modbus.
void MainWindow::showModbusPageParts()
{
    const bool hb5 = deviceValues.currentDeviceType == HB5;
    const bool hb6 = deviceValues.currentDeviceType == HB6;
    pages->hub->ui.HB5CellularNetworkMode->setVisible(hb5);
    pages->hub->ui.HB5CellularNetworkModeLabel->setVisible(hb5);
    pages->hub->ui.HB5UseGNSS->setVisible(hb5);
    pages->hub->ui.HB6_1WireModeWidget->setVisible(hb6);
    pages->hub->ui.HB6AddbbDataButton->setVisible(hb6);
    pages->hub->ui.HB6_BandConfigWidget->setVisible(hb6);
    if (hb5) {
        pages->hub->ui.HB5OneWireGroupBox->show();
        pages->hub->ui.HB6ModbusGroupBox->hide();
        pages->hub->ui.HB6DevicesGroupBox->hide();
    }
    alignCaptions(pages->hub->ui.gridLayout_63, pages->hub->ui.gridLayout_60);
    alignCaptions(pages->hub->ui.gridLayout_67, pages->hub->ui.gridLayout_61);
    const bool modbusFirmware = firmwareMajor > 0;
    pages->pk28->ui.PK28ModbusGroupBox->setEnabled(modbusFirmware);
    pages->pk28->ui.PK28_DevicesGroupBox->setEnabled(modbusFirmware);
}

void MainWindow::showHubGroups()
{
    if (deviceValues.currentDeviceType == HB6) {
        const int sensorInterface = pages->hub->ui.HB6_1Wire_Modbus_Box->currentData().toInt();
        if (pages->hub->ui.HB6_1Wire_Modbus_Box->currentIndex() >= 0) {
            pages->hub->ui.HB5OneWireGroupBox->setVisible(sensorInterface == 0);
            pages->hub->ui.HB6ModbusGroupBox->setVisible(sensorInterface == 1);
            pages->hub->ui.HB6DevicesGroupBox->setVisible(sensorInterface == 1);
        }
    }
    if (deviceValues.currentDeviceType != HB5 && deviceValues.currentDeviceType != HB6)
        return;
    const int technology = pages->hub->ui.HB5WirelessTechnology->currentData().toInt();
    if (technology != 1 && technology != 2)
        return;
    for (QWidget* lteOnly :
         {pages->hub->ui.HB6_BandConfigWidget, static_cast<QWidget*>(pages->hub->ui.MQTT_GroupBox),
          pages->hub->ui.HB5_LTE_Settings})
        lteOnly->setEnabled(technology == 2);
}

// After a fill: what the filled values allow on the Modbus pages.
void MainWindow::applyModbusPageRules()
{
    showMeterTypeRules();
    showHubGroups();
    CheckBytesNumber();
}

// State steps of the Modbus pages: what the PK-28's requests and the HB-6's
// poll entries last read.
void MainWindow::showModbusAnswers()
{
    if (firmwareMajor > 0) {
        auto requests = ModbusRequests::unpackRegisterRequests(
            StoredValue::bytes(deviceValues, ParamId::ModbusRegisterList));
        // The function is the one chosen on the page; the count the one stored.
        for (int i = 0; i < pk28Requests.size(); ++i)
            requests[i].function = uint8_t(pk28Requests[i]->function());
        const QVector<QString> answers = ModbusRequests::answerTexts(
            requests, StoredValue::bytes(deviceValues, StateId::ModbusAnswers));
        for (int i = 0; i < pk28Requests.size(); ++i) {
            if (requests[i].function != ModbusRequests::NoFunction)
                pk28Requests[i]->showReadData(answers.at(i));
        }
    }
    const QVector<QString> values =
        ModbusRequests::pollValueTexts(StoredValue::bytes(deviceValues, StateId::ModbusPollValues));
    for (int i = 0; i < hb6PollEntries.size(); ++i)
        hb6PollEntries[i]->showReadData(values.at(i));
}

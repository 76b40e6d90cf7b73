#pragma once

#include "app/pages/WindowPage.h"
#include "ui_HubPage.h"

#include <QVector>
#include <array>
#include <utility>

class HB6ModbusDeviceWidget;
class QCheckBox;

// The HB-5 and HB-6 hubs: pulse counts, the LTE modem, 1-Wire temperatures and the
// analogue inputs; the HB-6's Modbus poll entries and LTE bands.
class HubPage : public FormPage<Ui::HubPage>
{
    Q_OBJECT

public:
    explicit HubPage(QWidget* parent);
    void addEntries(const DeviceValues& deviceValues);

    void showState(const StateView& view) override;
    void clearState() override;
    void showModelParts(uint8_t model, int firmwareMajor) override;
    void afterFill() override;
    PageBindings bindings() const override;

signals:
    void modbusDataChanged();

private:
    void buildPollEntries();
    void buildBandBoxes();
    // The MQTT and cellular texts, each with its setting.
    std::array<std::pair<QLineEdit*, uint16_t>, 7> texts() const;
    // The groups follow the sensor interface and the wireless technology chosen.
    void showGroups();

    const DeviceValues* values = nullptr;
    QVector<HB6ModbusDeviceWidget*> pollEntries;
    QVector<QCheckBox*> bandBoxes; // in band order
};

#pragma once

#include "app/pages/WindowPage.h"
#include "params/widgets/ModbusFieldCodecs.h"
#include "params/widgets/SettingsCodecs.h"
#include "ui_PK28Page.h"

#include <QVector>
#include <array>

class PK28ModbusDeviceWidget;

// The PK-28 serial interface: the meter it polls, its Modbus register requests and
// user data, and its two pulse inputs.
class PK28Page : public FormPage<Ui::PK28Page>
{
    Q_OBJECT

public:
    explicit PK28Page(QWidget* parent);
    void addRequests(const DeviceValues& deviceValues);

    void showState(const StateView& view) override;
    void clearState() override;
    void showModelParts(uint8_t model, int firmwareMajor) override;
    void afterFill() override;
    PageBindings bindings() const override;

    std::array<QLineEdit*, 6> meterAddressEdits() const;
    // A text-addressed meter speaks 7E1 only: the line follows the meter chosen.
    void chooseMeterLine();
    void showMeterTypeRules();
    // Each request's register count within what the requests together may read.
    void checkRegisterBudget();
    // The user data keeps its text in normal form whatever is typed or filled.
    void normaliseUserData();

signals:
    void modbusDataChanged();

private:
    bool textAddressedMeter() const;

    const DeviceValues* values = nullptr;
    QVector<PK28ModbusDeviceWidget*> requests;
    // Each address edit holds the number or the text address of its meter, as the
    // meter type box chooses.
    const MeterAddressCodec numberAddress{ui.PK28InterrogatePluggedDevice, false,
                                          SettingsCodecs::decimalEdit};
    const MeterAddressCodec textAddress{ui.PK28InterrogatePluggedDevice, true,
                                        SettingsCodecs::addressText};
    bool tooManyRegistersShown = false;
};

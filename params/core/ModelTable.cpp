#include "params/core/ModelTable.h"

#include "params/core/DeviceCatalogue.h"
#include "params/core/DeviceParameterMap.h"
#include "params/core/ParameterIds.h"

#include <QtGlobal>
#include <iterator>

namespace {

constexpr int Fast = 115200;
constexpr int Slow = 9600; // the gas-meter sensors' UART

constexpr ModelRow row(EDeviceType code, SettingsPage page, const char* buttonText = nullptr)
{
    return {code, page, buttonText, code, Fast, false, false, 2000, false, false};
}

constexpr ModelRow gasMeter(EDeviceType code)
{
    // Their line speed makes a state read take longer: poll less often.
    return {code, SettingsPage::GZE1, nullptr, EDeviceType::GZE1, Slow, true, true, 3000, true,
            true};
}

constexpr ModelRow Rows[] = {
    row(PK20, SettingsPage::PK20),
    row(PK24, SettingsPage::PK24),
    row(PK28_232, SettingsPage::PK28),
    row(PK28_485, SettingsPage::PK28),
    row(MR61, SettingsPage::MR61),
    row(TK50, SettingsPage::TK50),
    row(DW10, SettingsPage::DW10),
    row(TK60, SettingsPage::TK60),
    row(PK40, SettingsPage::PK40, QT_TRANSLATE_NOOP("MainWindow", "Quelt PK-40")),
    row(AC10, SettingsPage::AC10),
    row(IR10, SettingsPage::IR10),
    row(SM10, SettingsPage::SM10),
    row(MR62, SettingsPage::MR62),
    gasMeter(GZE1),
    row(GX4, SettingsPage::GX4),
    row(LX9, SettingsPage::LX9),
    row(HB5, SettingsPage::Hub, QT_TRANSLATE_NOOP("MainWindow", "Quelt HB-5")),
    row(TK70, SettingsPage::TK70),
    row(PK44, SettingsPage::PK40, QT_TRANSLATE_NOOP("MainWindow", "Quelt PK-44")),
    row(HT10, SettingsPage::HT10),
    // The GX-3 has no page of its own and, like the gas-meter sensors, a line that
    // echoes and no USB identifiers to be found by.
    {GX3, SettingsPage::None, nullptr, GX3, Fast, true, true, 2000, false, false},
    row(HB6, SettingsPage::Hub, QT_TRANSLATE_NOOP("MainWindow", "Quelt HB-6")),
    row(DLX1, SettingsPage::DLX1),
    row(MU10, SettingsPage::MU10),
    gasMeter(GZE1_V2),
};

} // namespace

ModelRow modelRow(uint8_t code)
{
    for (const ModelRow& model : Rows) {
        if (model.code == code)
            return model;
    }
    return row(EDeviceType(code), SettingsPage::None);
}

bool modelSettingsSupported(uint8_t code)
{
    for (const DeviceParameterMapRow& row : DeviceParameterMap) {
        if (row.deviceCode == code)
            return code != 0; // the all-zero row that ends the map is no model's
    }
    return false;
}

std::vector<OrderedLimits> orderedLimits(uint8_t code)
{
    using namespace ParamId;
    switch (code) {
    case TK60:
        return {{CurrentLow, CurrentHigh, false, true}};
    case MU10:
        return {{TemperatureLow, TemperatureHigh, true, false},
                {HumidityLow, HumidityHigh, true, false},
                {NoiseLow, NoiseHigh, false, false},
                {IlluminanceLow, IlluminanceHigh, false, false},
                {Co2Low, Co2High, false, false}};
    default:
        return {};
    }
}

const ModelRow* modelRowsBegin()
{
    return std::begin(Rows);
}

const ModelRow* modelRowsEnd()
{
    return std::end(Rows);
}

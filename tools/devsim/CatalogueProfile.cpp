#include "tools/devsim/CatalogueProfile.h"

#include "link/core/PacketFormat.h"
#include "params/core/DeviceCatalogue.h"
#include "params/core/DeviceParameterMap.h"
#include "params/core/DeviceValues.h"
#include "params/core/ModelParameters.h"

#include <QHash>

namespace {

QByteArray le(uint32_t value, int size)
{
    QByteArray bytes;
    PacketFormat::appendLe32(bytes, value);
    return bytes.leftJustified(size, '\0', true);
}

// A device that has been running for a while: joined once, a few uplinks, room
// temperature, a good battery, some pulses counted. Each value is cut to the
// parameter's size.
struct StateValue
{
    uint16_t id;
    uint32_t value;
};

const StateValue plausibleState[] = {
    {1004, 0x26011B2Cu}, {1029, 0x26011B2Cu}, {1016, 14},   {1017, 2},      {1018, 23},
    {1019, 87},          {1020, 1520},        {1021, 318},  {1022, 44},     {1023, 7},
    {1030, 412},         {1031, 1234567},     {1032, 0},    {1033, 0x0407}, {1034, 98765},
    {1035, 4},           {1036, 21},          {1037, 3300}, {1038, 1250},   {1042, 55751244},
    {1043, 37618423},    {1045, 9},           {1046, 6},    {1047, 1},      {1053, 41},
    {1055, 230},         {1056, 120},         {1057, 12},   {1060, 1},      {1093, 640},
    {1094, 45},          {1095, 320},
};

bool isKnownModel(uint8_t model)
{
    if (DeviceModelName(static_cast<EDeviceType>(model)))
        return true;
    for (const DeviceParameterMapRow& row : DeviceParameterMap) {
        if (row.deviceCode == model)
            return true;
    }
    return false;
}

} // namespace

std::optional<DeviceProfile> catalogueProfile(uint8_t model, const QByteArray& firmware,
                                              QString* error)
{
    if (model == 0 || !isKnownModel(model)) {
        *error = QStringLiteral("no device model has the code %1").arg(model);
        return std::nullopt;
    }
    if (firmware.size() > GetParamSize(GetParamIndex(StateId::Firmware))) {
        *error = QStringLiteral("the firmware text holds at most %1 bytes")
                     .arg(GetParamSize(GetParamIndex(StateId::Firmware)));
        return std::nullopt;
    }

    const DeviceValues defaults = DefaultValues();
    DeviceProfile profile;
    profile.model = model;
    QHash<const uint8_t*, uint16_t> owners;
    for (uint16_t position = 0; GetParamSize(position) != 0; ++position) {
        const uint8_t* storage = GetParamStorage(defaults, position);
        SimulatedParameter parameter;
        parameter.id = GetParamId(position);
        parameter.storageId = owners.value(storage, parameter.id);
        owners.insert(storage, parameter.storageId);
        parameter.isSetting = GetParamKind(position) == Setting;
        parameter.initial = parameter.isSetting ? QByteArray(reinterpret_cast<const char*>(storage),
                                                             GetParamSize(position))
                                                : QByteArray(GetParamSize(position), '\0');
        profile.parameters.append(parameter);
    }

    profile.settingIds = ModelSettingIds(model);
    profile.stateIds = ModelStateIds(model);
    for (SimulatedParameter& parameter : profile.parameters) {
        const int size = parameter.initial.size();
        for (const StateValue& state : plausibleState) {
            if (state.id == parameter.id)
                parameter.initial = le(state.value, size);
        }
        if (parameter.id == StateId::DeviceType)
            parameter.initial = le(model, size);
        else if (parameter.id == StateId::Firmware)
            parameter.initial = firmware.leftJustified(size, '\0');
        else if (parameter.id == StateId::DevEui)
            parameter.initial =
                QByteArray::fromHex("5155454C54000000").left(size - 1) + static_cast<char>(model);
    }
    return profile;
}

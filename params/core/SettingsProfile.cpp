#include "params/core/SettingsProfile.h"

#include "params/core/DeviceCatalogue.h"
#include "params/core/ModelParameters.h"
#include "params/core/ParameterIds.h"

#include <QJsonDocument>
#include <algorithm>

namespace SettingsProfile {

namespace {

// The gas meter sensor's second hardware code carries the settings of the first.
uint8_t sameSettingsAs(uint8_t model)
{
    return model == GZE1_V2 ? uint8_t(GZE1) : model;
}

} // namespace

bool isDeviceIdentity(uint16_t id)
{
    return id >= ParamId::AppEui && id <= ParamId::DevAddr;
}

bool staysWithDevice(uint16_t id)
{
    return isDeviceIdentity(id) || id == ParamId::CellularPassword;
}

QByteArray save(const DeviceValues& values, uint8_t model)
{
    QVector<uint16_t> ids = ModelSettingIds(model);
    ids.erase(std::remove_if(ids.begin(), ids.end(), staysWithDevice), ids.end());
    return QJsonDocument(ParameterJson::fromStorage(values, model, ids))
        .toJson(QJsonDocument::Indented);
}

std::optional<Profile> load(const QByteArray& json, uint8_t model, Refusal* refusal)
{
    ParameterJson::Problem problem;
    std::optional<ParameterJson::SettingsFile> file =
        ParameterJson::parseSettings(json, model, &problem);
    // A document for another model is named as such rather than by the first of
    // its settings this model happens not to have.
    if (file && sameSettingsAs(*file->model) != sameSettingsAs(model)) {
        refusal->otherModel = *file->model;
        return std::nullopt;
    }
    if (!file) {
        if (problem.model != 0 && sameSettingsAs(problem.model) != sameSettingsAs(model))
            refusal->otherModel = problem.model;
        else
            refusal->problem = problem;
        return std::nullopt;
    }
    Profile profile;
    profile.settings.model = model;
    for (const auto& value : file->values) {
        if (staysWithDevice(value.first))
            profile.ignoredIdentity.append(value.first);
        else
            profile.settings.values.append(value);
    }
    std::sort(profile.ignoredIdentity.begin(), profile.ignoredIdentity.end());
    return profile;
}

} // namespace SettingsProfile

#include "tools/devsim/BundleProfile.h"

#include "link/bundle/BundleArchive.h"
#include "link/bundle/BundleSecrets.h"
#include "link/bundle/SupportBundle.h"
#include "params/core/ParameterIds.h"
#include "tools/devsim/CatalogueProfile.h"

std::optional<BundleDevice> bundleDevice(const QString& path, QString* error)
{
    QString why;
    const std::optional<BundleArchive::Files> files = BundleArchive::read(path, &why);
    const std::optional<SupportBundle> bundle =
        files ? SupportBundle::fromFiles(*files, &why) : std::nullopt;
    std::optional<DeviceProfile> profile =
        bundle ? catalogueProfile(bundle->model, bundle->firmware.toUtf8(), &why) : std::nullopt;
    if (!profile) {
        *error = QStringLiteral("%1 refused: %2").arg(path, why);
        return std::nullopt;
    }
    BundleDevice device;
    const QByteArray devEui = QByteArray::fromHex(bundle->devEui.toLatin1());
    for (SimulatedParameter& parameter : profile->parameters) {
        const SettingsValues& held = parameter.isSetting ? bundle->settings : bundle->state;
        if (BundleSecrets::leftOut(parameter.id)) {
            parameter.initial.fill('\0');
            if (parameter.isSetting ? profile->carriesSetting(parameter.id)
                                    : profile->stateIds.contains(parameter.id))
                device.zeroed.append(parameter.id);
        } else if (held.contains(parameter.id)) {
            parameter.initial = held.value(parameter.id);
        } else if (parameter.id == StateId::DevEui) {
            parameter.initial = devEui;
        }
    }
    // A value the bundle holds under an alias (the temperature's second id) is
    // the bytes its owner keeps.
    for (const SimulatedParameter& alias : profile->parameters) {
        if (alias.storageId == alias.id || !bundle->state.contains(alias.id))
            continue;
        for (SimulatedParameter& owner : profile->parameters) {
            if (owner.id == alias.storageId && !bundle->state.contains(owner.id))
                owner.initial = alias.initial;
        }
    }
    device.profile = *profile;
    return device;
}

#include "link/bundle/BundleSecrets.h"

#include "params/core/ParameterIds.h"
#include "params/core/SettingsProfile.h"

bool BundleSecrets::leftOut(uint16_t id)
{
    return SettingsProfile::staysWithDevice(id) || id == StateId::AppKey ||
           id == StateId::NwkSKey || id == StateId::AppSKey;
}

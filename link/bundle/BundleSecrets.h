#pragma once

#include <cstdint>

namespace BundleSecrets {

// What a support bundle never holds, in no file and in no form: the device's
// keys and addresses (settings 57 to 61), its cellular password (76) and the
// keys it reports in its state (AppKey, NwkSKey, AppSKey). A replayed device
// holds zeros there.
bool leftOut(uint16_t id);

} // namespace BundleSecrets

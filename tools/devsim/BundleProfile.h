#pragma once

#include "tools/devsim/DeviceProfile.h"

#include <QString>
#include <QVector>
#include <cstdint>
#include <optional>

// The device of a support bundle as the simulator plays it.
struct BundleDevice
{
    DeviceProfile profile;
    QVector<uint16_t> zeroed; // the parameters the bundle leaves out, held as zeros
};

// Nothing, with the reason in *error, for a bundle of a newer format, a damaged
// one or one whose values do not fit its model.
std::optional<BundleDevice> bundleDevice(const QString& path, QString* error);

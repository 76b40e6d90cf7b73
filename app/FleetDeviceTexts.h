#pragma once

#include "link/fleet/FleetDevice.h"

#include <QCoreApplication>
#include <QString>
#include <cstdint>

// What the devices dialog says of a device of a fleet run, in the user's
// language: its step and how it ended, from the run's typed outcomes.
class FleetDeviceTexts
{
    Q_DECLARE_TR_FUNCTIONS(FleetDeviceTexts)

public:
    static QString step(FleetDevice::Step step);
    // How the device ended; `profileModel` names the model a skipped device was not.
    static QString outcome(const FleetDevice& device, uint8_t profileModel);

private:
    static QString writeOutcome(const VerifiedWriteResult& result);
};

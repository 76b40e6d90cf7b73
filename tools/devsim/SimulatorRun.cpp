#include "tools/devsim/SimulatorRun.h"

#include "params/core/ParameterIds.h"
#include "tools/devsim/CatalogueProfile.h"

std::unique_ptr<SimulatorRun> SimulatorRun::create(const SimulatorOptions& options, QString* error)
{
    std::optional<DeviceProfile> profile = catalogueProfile(options.model, options.firmware, error);
    if (!profile)
        return nullptr;
    if (options.devEui) {
        for (SimulatedParameter& parameter : profile->parameters) {
            if (parameter.id == StateId::DevEui)
                parameter.initial =
                    options.devEui->leftJustified(parameter.initial.size(), '\0', true);
        }
    }
    std::unique_ptr<SimulatorRun> run(new SimulatorRun(options, *profile));
    if (options.alterOnWrite &&
        !run->device.setAlterOnWrite(options.alterOnWrite->first, options.alterOnWrite->second)) {
        *error = QStringLiteral("--alter-on-write: parameter %1 is unknown or takes another size")
                     .arg(options.alterOnWrite->first);
        return nullptr;
    }
    return run;
}

SimulatorRun::SimulatorRun(const SimulatorOptions& runOptions, const DeviceProfile& profile)
    : options(runOptions), device(profile, runOptions.password), faults(runOptions.faults)
{
    device.setWrongSizeId(options.wrongSizeId);
    device.setMalformedAnswer(options.malformedAnswer);
}

void SimulatorRun::attach(SimulatorLine& line, QTextStream& trace)
{
    running = std::make_unique<DeviceSimulator>(device, line, faults, trace, options.bootloader,
                                                options.baud);
    if (options.inBootloader)
        running->startInBootloader();
}

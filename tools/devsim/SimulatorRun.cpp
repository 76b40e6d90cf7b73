#include "tools/devsim/SimulatorRun.h"

#include "params/core/ParameterIds.h"
#include "tools/devsim/BundleProfile.h"
#include "tools/devsim/CatalogueProfile.h"

#include <QStringList>

namespace {

QString zeroedNotice(const QVector<uint16_t>& zeroed)
{
    QStringList ids;
    for (uint16_t id : zeroed)
        ids.append(QString::number(id));
    return ids.isEmpty() ? QString()
                         : QStringLiteral("the bundle leaves out parameter(s) %1 (keys, addresses, "
                                          "the cellular password): they are held as zeros")
                               .arg(ids.join(QLatin1String(", ")));
}

} // namespace

std::unique_ptr<SimulatorRun> SimulatorRun::create(const SimulatorOptions& options, QString* error)
{
    std::optional<DeviceProfile> profile;
    QString notice;
    if (options.bundle.isEmpty()) {
        profile = catalogueProfile(options.model, options.firmware, error);
    } else if (const std::optional<BundleDevice> device = bundleDevice(options.bundle, error)) {
        profile = device->profile;
        notice = zeroedNotice(device->zeroed);
    }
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
    run->notice = notice;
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

#include "app/FleetDeviceTexts.h"

#include "app/ProfileTexts.h"

#include <QStringList>

namespace {

// The link's own words for the outcomes it names.
QString linkText(const char* text)
{
    return QCoreApplication::translate("DeviceExchanger", text);
}

QString idList(const QVector<uint16_t>& ids)
{
    QStringList words;
    for (const uint16_t id : ids)
        words.append(QString::number(id));
    return words.join(QStringLiteral(", "));
}

} // namespace

QString FleetDeviceTexts::writeOutcome(const VerifiedWriteResult& result)
{
    switch (result.outcome) {
    case VerifiedWriteResult::Applied:
        return tr("Verified");
    case VerifiedWriteResult::NoChange:
        return tr("Verified: it held the profile already");
    case VerifiedWriteResult::Differs:
        return tr("Failed: read back otherwise (%1)").arg(idList(result.differing()));
    case VerifiedWriteResult::ReadIncomplete:
        return tr("Failed: settings %1 could not be read; nothing was written")
            .arg(idList(result.dropped));
    case VerifiedWriteResult::HistoryUnwritable:
        return tr("Failed: no backup could be made (%1); nothing was written").arg(result.detail);
    case VerifiedWriteResult::AccessDenied:
        return tr("Failed: %1").arg(linkText("Access denied"));
    case VerifiedWriteResult::NotConnected:
        return tr("Failed: %1").arg(linkText("Can't save settings, device isn't connected"));
    case VerifiedWriteResult::CustomPlanIncomplete:
        return tr("Failed: %1").arg(linkText("Can't save settings, region settings is empty"));
    case VerifiedWriteResult::LinkLost:
        // The link's message is in the user's language already.
        return tr("Failed: %1").arg(result.detail);
    case VerifiedWriteResult::RulesBroken:
        return tr("Failed: the profile breaks a rule (%1); nothing was written")
            .arg(result.detail);
    case VerifiedWriteResult::NotSupported:
        return tr("Failed: this model has no settings to write");
    case VerifiedWriteResult::WrittenUnverified: // never asked for
    case VerifiedWriteResult::Cancelled:         // never asked for
    case VerifiedWriteResult::Failed:
        break;
    }
    return tr("Failed: %1").arg(linkText("Error save settings"));
}

QString FleetDeviceTexts::step(FleetDevice::Step step)
{
    switch (step) {
    case FleetDevice::Step::Waiting:
        return tr("Waiting");
    case FleetDevice::Step::Identify:
        return tr("Identifying");
    case FleetDevice::Step::Read:
        return tr("Reading");
    case FleetDevice::Step::Write:
        return tr("Writing");
    case FleetDevice::Step::Verify:
        return tr("Reading back");
    case FleetDevice::Step::Firmware:
        return tr("Updating firmware");
    case FleetDevice::Step::Restart:
        return tr("Restarting");
    case FleetDevice::Step::Done:
        return tr("Done");
    }
    return {};
}

QString FleetDeviceTexts::outcome(const FleetDevice& device, uint8_t profileModel)
{
    using Outcome = FleetDevice::Outcome;
    if (const auto& written = device.writeResult())
        return writeOutcome(*written);
    switch (device.outcome()) {
    case Outcome::Pending:
        return {};
    case Outcome::Identified:
        return tr("Ready");
    case Outcome::Read:
        return tr("Read");
    case Outcome::Updated:
        return tr("Updated");
    case Outcome::Verified:
        return tr("Verified");
    case Outcome::Silent:
        return tr("No answer");
    case Outcome::Skipped:
        return tr("Skipped: the profile is for %1").arg(ProfileTexts::modelName(profileModel));
    case Outcome::Failed:
        break;
    }
    // Failures before the write (a port that does not open, a step that never
    // ends, a line lost while identifying) carry the link's words.
    return device.failure().isEmpty() ? tr("Failed") : tr("Failed: %1").arg(device.failure());
}

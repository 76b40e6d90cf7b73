// The connected device's support bundle: what a support engineer looks at and
// replays with quelt-devsim --from-bundle.
#include "app/MainWindow.h"
#include "app/ProfileFiles.h"
#include "app/SettingsWriteFlow.h"
#include "link/bundle/BundleArchive.h"
#include "link/bundle/LinkTraceRing.h"
#include "link/bundle/SupportBundle.h"
#include "params/core/ModelParameters.h"

#include <QFileInfo>

void MainWindow::SaveSupportBundle()
{
    const QString devEui = writeFlow->devEui();
    if (!deviceConnected) {
        ErrorMessage(tr("No device is connected: connect it first to save its support bundle."));
        return;
    }
    // The state read that follows the connection brings it, with the state's snapshot.
    if (!DeviceHistory::isDevEui(devEui)) {
        ErrorMessage(tr("The device's state has not been read yet: save the support bundle "
                        "again in a moment."));
        return;
    }
    const uint8_t model = deviceValues.currentDeviceType;
    // The pages may hold edits or a profile: the bundle holds what the device sent.
    const std::optional<SettingsValues> settings = writeFlow->deviceSettings();
    if (!settings && !ModelSettingIds(model).isEmpty()) {
        ErrorMessage(tr("The device's settings have not been read whole: press \" Get settings\" "
                        "and save the support bundle then."));
        return;
    }
    const QString path =
        profileFiles->BundleFileName(this, QStringLiteral("quelt-bundle-%1.zip").arg(devEui));
    if (path.isEmpty())
        return;
    SupportBundle bundle = SupportBundle::collect(deviceValues, model, writeFlow->deviceHistory(),
                                                  LinkTraceRing::lines());
    if (settings)
        bundle.settings = SupportBundle::kept(*settings);
    bundle.versions = SupportBundle::runningVersions(QStringLiteral("quelt-configurator"));
    QString error;
    if (!BundleArchive::write(path, bundle.files(), &error)) {
        ErrorMessage(tr("Support bundle not saved to %1: %2").arg(path, error));
        return;
    }
    InfoMessage(tr("Support bundle saved to %1").arg(QFileInfo(path).fileName()));
}

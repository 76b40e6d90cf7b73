// The station's setup: taken from the printer settings dialog or loaded from the
// file the operator saved there.
#include "app/MainWindow.h"
#include "app/UserNotifier.h"

#include <QSysInfo>

bool MainWindow::LoadStationSetup(const QString& path)
{
    QString error;
    const std::optional<StationSetup> loaded = StationSetupFile::load(path, &error);
    if (!loaded) {
        notifier->ShowModal(this, QMessageBox::Critical, tr("Error"),
                            tr("The station setup \"%1\" was not loaded: %2").arg(path, error));
        return false;
    }
    StationSetup station = *loaded;
    station.production.frontPrinter = loaded->printerFor(productionLabelModel());
    applyStation(station);
    return true;
}

void MainWindow::applyStation(const StationSetup& station)
{
    const QString stationBefore = productionSettings.stationName;
    stationSetup = station;
    productionSettings = station.production;
    if (!station.production.keySource.ledger && !station.keysFile.isEmpty())
        keysFilePath = station.keysFile;
    if (productionSettings.stationName != stationBefore) {
        const QString name = productionSettings.stationName;
        stationKeys =
            std::make_unique<StationKeys>(name.isEmpty() ? QSysInfo::machineHostName() : name);
    }
    SetKeySource(productionSettings.keySource);
}

StationSetup MainWindow::currentStation() const
{
    StationSetup station = stationSetup;
    station.production = productionSettings;
    station.keysFile = keysFilePath;
    return station;
}

// Settings profiles: the form's settings saved to a file and loaded back, in
// the document quelt-cli reads and writes.
#include "app/DeviceHistoryDialog.h"
#include "app/MainWindow.h"
#include "app/ProfileFiles.h"
#include "app/ProfileTexts.h"
#include "app/SettingsTable.h"
#include "app/SettingsWriteFlow.h"
#include "app/UserNotifier.h"
#include "params/core/DeviceCatalogue.h"
#include "params/core/SettingsProfile.h"
#include "params/core/SettingsRules.h"
#include "ui_mainwindow.h"

#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSaveFile>
#include <QStringList>
#include <QToolButton>

void MainWindow::SetProfileFiles(std::shared_ptr<ProfileFiles> files)
{
    profileFiles = std::move(files);
}

// One tool bar button beside " Apply settings" opens the two file actions.
void MainWindow::buildProfileButtons()
{
    profileFiles = std::make_shared<DialogProfileFiles>();
    profileButton = new QToolButton(ui->frame);
    profileButton->setObjectName(QStringLiteral("SettingsFileBtn"));
    profileButton->setIcon(QIcon(QStringLiteral(":/icons/save.png")));
    profileButton->setIconSize(ui->ApplySettingsBtn->iconSize());
    profileButton->setMinimumSize(ui->ApplySettingsBtn->minimumSize());
    profileButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    profileButton->setAutoRaise(true);
    profileButton->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(profileButton);
    saveProfileAction = menu->addAction(QIcon(QStringLiteral(":/icons/save.png")), QString(), this,
                                        &MainWindow::SaveSettingsProfile);
    saveProfileAction->setObjectName(QStringLiteral("SaveSettingsToFileAction"));
    loadProfileAction = menu->addAction(QIcon(QStringLiteral(":/icons/upload.png")), QString(),
                                        this, &MainWindow::LoadSettingsProfile);
    loadProfileAction->setObjectName(QStringLiteral("LoadSettingsFromFileAction"));
    historyAction = menu->addAction(QString(), this, &MainWindow::ShowDeviceHistory);
    historyAction->setObjectName(QStringLiteral("DeviceHistoryAction"));
    bundleAction = menu->addAction(QString(), this, &MainWindow::SaveSupportBundle);
    bundleAction->setObjectName(QStringLiteral("SaveSupportBundleAction"));
    profileButton->setMenu(menu);
    ui->horizontalLayout_2->addWidget(profileButton);
}

void MainWindow::translateProfileButtons()
{
    profileButton->setText(tr(" Settings file"));
    saveProfileAction->setText(tr("Save settings to file…"));
    loadProfileAction->setText(tr("Load settings from file…"));
    historyAction->setText(tr("Device history…"));
    bundleAction->setText(tr("Save support bundle…"));
}

void MainWindow::SaveSettingsProfile()
{
    const char* name = DeviceModelName(EDeviceType(deviceValues.currentDeviceType));
    const QString suggested =
        (name ? QString::fromUtf8(name).remove(QLatin1Char(' ')) : QStringLiteral("settings")) +
        QStringLiteral(".json");
    const QString path = profileFiles->SaveFileName(this, suggested);
    if (path.isEmpty())
        return;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(SettingsProfile::save(deviceValues, deviceValues.currentDeviceType)) < 0 ||
        !file.commit()) {
        ErrorMessage(tr("Settings not saved to %1: %2").arg(path, file.errorString()));
        return;
    }
    InfoMessage(tr("Settings saved to %1").arg(QFileInfo(path).fileName()));
}

void MainWindow::LoadSettingsProfile()
{
    const QString path = profileFiles->OpenFileName(this);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ErrorMessage(tr("Settings not loaded from %1: %2").arg(path, file.errorString()));
        return;
    }
    SettingsProfile::Refusal refusal;
    const auto profile =
        SettingsProfile::load(file.readAll(), deviceValues.currentDeviceType, &refusal);
    if (!profile) {
        ErrorMessage(
            tr("Settings not loaded from %1: %2")
                .arg(path, ProfileTexts::refusal(refusal, deviceValues.currentDeviceType)));
        return;
    }
    // The pages never hold what a write would refuse.
    const SettingsValues inPages =
        SettingsChanges::fromStorage(deviceValues, deviceValues.currentDeviceType);
    const SettingsValues fromFile = SettingsChanges::fromFile(profile->settings);
    SettingsValues loaded = inPages;
    for (auto it = fromFile.cbegin(); it != fromFile.cend(); ++it)
        loaded.insert(it.key(), it.value());
    if (const QVector<SettingsRules::Broken> broken = SettingsRules::broken(
            deviceValues.currentDeviceType, loaded, fromFile, firmwareMajor);
        !broken.isEmpty()) {
        ErrorMessage(tr("Settings not loaded from %1: %2")
                         .arg(path, tr("Min value must not exceed Max") + QStringLiteral(" (") +
                                        SettingsRules::describe(broken) + QLatin1Char(')')));
        return;
    }
    // The user sees what the profile changes in the pages before it replaces them.
    const QVector<SettingChange> changes = SettingsChanges::diff(inPages, fromFile);
    if (changes.isEmpty()) {
        InfoMessage(
            tr("The pages already hold the settings of %1.").arg(QFileInfo(path).fileName()));
    } else {
        SettingsTable table;
        table.title = tr("Load settings");
        table.text =
            tr("Loading %1 changes these settings of the pages:").arg(QFileInfo(path).fileName());
        table.headers = QStringList{tr("Setting"), tr("In the pages"), tr("From the file")};
        table.rows = writeFlow->changeRows(changes);
        table.acceptText = tr("Load");
        if (!notifier->ShowSettings(this, table))
            return;
    }
    // The form shows the profile; the device gets it only with " Apply settings".
    ParameterJson::store(deviceValues, profile->settings);
    writeFlow->ProfileLoaded();
    ChangeFrontendSettings();
    if (profile->ignoredIdentity.isEmpty())
        return;
    QStringList ids;
    for (uint16_t id : profile->ignoredIdentity)
        ids.append(QString::number(id));
    InfoMessage(tr("The file's keys, addresses and cellular password (%1) were ignored: each "
                   "device keeps its own.")
                    .arg(ids.join(QStringLiteral(", "))));
}

// The connected device's backups; the chosen one goes back through the write's review.
void MainWindow::ShowDeviceHistory()
{
    const QString devEui = writeFlow->devEui();
    if (!deviceConnected || !DeviceHistory::isDevEui(devEui)) {
        ErrorMessage(tr("No device is connected: connect it first to see its history."));
        return;
    }
    DeviceHistoryDialog dialog(
        devEui, writeFlow->deviceHistory().entries(devEui),
        [this](uint16_t id) { return writeFlow->captionFor(id); }, this);
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    if (const std::optional<DeviceHistory::Entry> entry = dialog.chosen())
        writeFlow->Restore(*entry);
}

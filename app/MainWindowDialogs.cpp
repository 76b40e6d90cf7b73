// The main window's dialogs of the device's settings: the LoRaWAN keys and the
// custom frequency plan. Both edit the parameter storage only; the values reach
// the device with the next " Apply settings".
#include "app/MainWindow.h"
#include "app/UserNotifier.h"
#include "params/widgets/KeysSettingsWindow.h"
#include "params/widgets/RegionSettingsWindow.h"

void MainWindow::SetDialogRunner(DialogRunner runner)
{
    runDialog = std::move(runner);
}

void MainWindow::EditKeys()
{
    KeysSettingsWindow dialog(deviceValues, nullptr,
                              [this](QWidget* parent, const QString& title, const QString& text) {
                                  notifier->ShowModal(parent, QMessageBox::Critical, title, text);
                              });
    runDialog(dialog);
}

void MainWindow::SetCustomFreqPlan()
{
    RegionSettingsWindow dialog(deviceValues);
    runDialog(dialog);
}

// The PK-28 serial page and the hub page (HB-5, HB-6): the pages build and check
// their Modbus requests, poll entries and user data; the window stores what changes.
#include "app/MainWindow.h"
#include "app/pages/WindowPages.h"
#include "params/widgets/SettingsBinder.h"

void MainWindow::connectModbusPages()
{
    connect(pages->pk28, &PK28Page::modbusDataChanged, this, &MainWindow::ModBusUserDataChanged);
    connect(pages->hub, &HubPage::modbusDataChanged, this, &MainWindow::ModBusUserDataChanged);
    connect(this, &MainWindow::ModBusUserDataChanged, this, &MainWindow::ChangeBackendSettings);
}

void MainWindow::CheckHexField()
{
    pages->pk28->normaliseUserData();
}

void MainWindow::CheckBytesNumber()
{
    pages->pk28->checkRegisterBudget();
}

void MainWindow::on_PK28InterrogatePluggedDevice_currentIndexChanged(int index)
{
    Q_UNUSED(index)
    // The addresses the new meter type uses, as stored, before anything is stored.
    const bool formWasReady = settingsFormReady;
    settingsFormReady = false;
    for (QLineEdit* address : pages->pk28->meterAddressEdits())
        settingsBinder->fillField(address);
    pages->pk28->chooseMeterLine();
    settingsFormReady = formWasReady;
    pages->pk28->showMeterTypeRules();
}

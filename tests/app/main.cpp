#include "CommandButtonsTest.h"
#include "FieldCodecsTest.h"
#include "FirmwareUpdWindowTest.h"
#include "LabelPrintTest.h"
#include "MainWindowFirmwareTest.h"
#include "MainWindowTest.h"
#include "ModbusPageTest.h"
#include "ProductionPageTest.h"
#include "ProfileTest.h"
#include "RunTestClasses.h"
#include "SettingsDialogsTest.h"
#include "SettingsWindowTest.h"
#include "StateTextsTest.h"

#include <QApplication>

// The application shell: the state texts, the window, its pages and dialogs.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    StateTextsTest stateTexts;
    MainWindowTest mainWindow;
    CommandButtonsTest commandButtons;
    FieldCodecsTest fieldCodecs;
    FirmwareUpdWindowTest firmwareUpdWindow;
    LabelPrintTest labelPrint;
    MainWindowFirmwareTest mainWindowFirmware;
    ModbusPageTest modbusPage;
    ProductionPageTest productionPage;
    ProfileTest profile;
    SettingsDialogsTest settingsDialogs;
    SettingsWindowTest settingsWindow;
    return RunTestClasses::run({&stateTexts, &mainWindow, &commandButtons, &fieldCodecs,
                                &firmwareUpdWindow, &labelPrint, &mainWindowFirmware, &modbusPage,
                                &productionPage, &profile, &settingsDialogs, &settingsWindow},
                               argc, argv);
}

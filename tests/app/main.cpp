#include "FieldCodecsTest.h"
#include "FirmwareUpdWindowTest.h"
#include "LabelPrintTest.h"
#include "MainWindowFirmwareTest.h"
#include "MainWindowTest.h"
#include "ModbusPageTest.h"
#include "ProductionPageTest.h"
#include "ProfileTest.h"
#include "RunTestClasses.h"
#include "SettingsWindowTest.h"
#include "StateTextsTest.h"

#include <QApplication>

// The application shell: the state texts, the window, its pages and dialogs.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    StateTextsTest stateTexts;
    MainWindowTest mainWindow;
    FieldCodecsTest fieldCodecs;
    FirmwareUpdWindowTest firmwareUpdWindow;
    LabelPrintTest labelPrint;
    MainWindowFirmwareTest mainWindowFirmware;
    ModbusPageTest modbusPage;
    ProductionPageTest productionPage;
    ProfileTest profile;
    SettingsWindowTest settingsWindow;
    return RunTestClasses::run({&stateTexts, &mainWindow, &fieldCodecs, &firmwareUpdWindow,
                                &labelPrint, &mainWindowFirmware, &modbusPage, &productionPage,
                                &profile, &settingsWindow},
                               argc, argv);
}

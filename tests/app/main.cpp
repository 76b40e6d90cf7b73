#include "tests/app/ComboItemsTest.h"
#include "tests/app/CommandButtonsTest.h"
#include "tests/app/DevicesDialogTest.h"
#include "tests/app/FieldCodecsTest.h"
#include "tests/app/FirmwareUpdWindowTest.h"
#include "tests/app/LabelPrintTest.h"
#include "tests/app/MainWindowFirmwareTest.h"
#include "tests/app/MainWindowTest.h"
#include "tests/app/ModbusPageTest.h"
#include "tests/app/ModelPagesTest.h"
#include "tests/app/PageBindingsTest.h"
#include "tests/app/ProductionPageTest.h"
#include "tests/app/ProfileTest.h"
#include "tests/app/SettingsDialogsTest.h"
#include "tests/app/SettingsPagesTest.h"
#include "tests/app/SettingsWriteTest.h"
#include "tests/app/StateTextsTest.h"
#include "tests/app/WindowStatesTest.h"
#include "tests/support/RunTestClasses.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

// The application shell: the state texts, the window, its pages and dialogs.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Backups of the settings the window writes stay out of the user's data folder.
    const QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    StateTextsTest stateTexts;
    MainWindowTest mainWindow;
    CommandButtonsTest commandButtons;
    ComboItemsTest comboItems;
    DevicesDialogTest devicesDialog;
    FieldCodecsTest fieldCodecs;
    FirmwareUpdWindowTest firmwareUpdWindow;
    LabelPrintTest labelPrint;
    MainWindowFirmwareTest mainWindowFirmware;
    ModbusPageTest modbusPage;
    ModelPagesTest modelPages;
    PageBindingsTest pageBindings;
    ProductionPageTest productionPage;
    ProfileTest profile;
    SettingsDialogsTest settingsDialogs;
    SettingsPagesTest settingsWindow;
    SettingsWriteTest settingsWrite;
    WindowStatesTest windowStates;
    return RunTestClasses::run({&stateTexts, &mainWindow, &commandButtons, &comboItems,
                                &devicesDialog, &fieldCodecs, &firmwareUpdWindow, &labelPrint,
                                &mainWindowFirmware, &modbusPage, &modelPages, &pageBindings,
                                &productionPage, &profile, &settingsDialogs, &settingsWindow,
                                &settingsWrite, &windowStates},
                               argc, argv);
}

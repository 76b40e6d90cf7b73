#include "CommandButtonsTest.h"
#include "MainWindowTest.h"
#include "ModbusPageTest.h"
#include "ProductionPageTest.h"
#include "ProfileTest.h"
#include "RunTestClasses.h"
#include "SettingsDialogsTest.h"
#include "SettingsWindowTest.h"
#include "StateTextsTest.h"

#include <QApplication>

// The application shell: the state texts, the window, its settings form, its
// command buttons and dialogs.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    StateTextsTest stateTexts;
    MainWindowTest mainWindow;
    ProductionPageTest productionPage;
    SettingsWindowTest settingsWindow;
    ModbusPageTest modbusPage;
    ProfileTest profiles;
    CommandButtonsTest commandButtons;
    SettingsDialogsTest settingsDialogs;
    return RunTestClasses::run({&stateTexts, &mainWindow, &settingsWindow, &modbusPage, &profiles,
                                &productionPage, &commandButtons, &settingsDialogs},
                               argc, argv);
}

#include "FieldCodecsTest.h"
#include "MainWindowTest.h"
#include "ModbusPageTest.h"
#include "ProductionPageTest.h"
#include "ProfileTest.h"
#include "RunTestClasses.h"
#include "SettingsWindowTest.h"
#include "StateTextsTest.h"

#include <QApplication>

// The application shell: the state texts, the window, the settings fields and form.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    StateTextsTest stateTexts;
    MainWindowTest mainWindow;
    ProductionPageTest productionPage;
    FieldCodecsTest fieldCodecs;
    SettingsWindowTest settingsWindow;
    ModbusPageTest modbusPage;
    ProfileTest profiles;
    return RunTestClasses::run({&stateTexts, &mainWindow, &fieldCodecs, &settingsWindow,
                                &modbusPage, &profiles, &productionPage},
                               argc, argv);
}

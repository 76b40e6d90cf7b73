#include "FieldCodecsTest.h"
#include "MainWindowTest.h"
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
    FieldCodecsTest fieldCodecs;
    SettingsWindowTest settingsWindow;
    return RunTestClasses::run({&stateTexts, &mainWindow, &fieldCodecs, &settingsWindow}, argc,
                               argv);
}

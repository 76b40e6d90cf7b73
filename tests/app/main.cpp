#include "CommandButtonsTest.h"
#include "MainWindowTest.h"
#include "RunTestClasses.h"
#include "SettingsDialogsTest.h"
#include "StateTextsTest.h"

#include <QApplication>

// The application shell: the state texts, the window, its command buttons and dialogs.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    StateTextsTest stateTexts;
    MainWindowTest mainWindow;
    CommandButtonsTest commandButtons;
    SettingsDialogsTest settingsDialogs;
    return RunTestClasses::run({&stateTexts, &mainWindow, &commandButtons, &settingsDialogs}, argc,
                               argv);
}

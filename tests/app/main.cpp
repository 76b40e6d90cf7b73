#include "FirmwareUpdWindowTest.h"
#include "MainWindowFirmwareTest.h"
#include "MainWindowTest.h"
#include "RunTestClasses.h"
#include "StateTextsTest.h"

#include <QApplication>

// The application shell: the state texts, then the window.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    StateTextsTest stateTexts;
    MainWindowTest mainWindow;
    FirmwareUpdWindowTest firmwareWindow;
    MainWindowFirmwareTest mainWindowFirmware;
    return RunTestClasses::run({&stateTexts, &mainWindow, &firmwareWindow, &mainWindowFirmware},
                               argc, argv);
}

#include "MainWindowTest.h"
#include "ModbusPageTest.h"
#include "ProfileTest.h"
#include "RunTestClasses.h"
#include "StateTextsTest.h"

#include <QApplication>

// The application shell: the state texts, then the window.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    StateTextsTest stateTexts;
    MainWindowTest mainWindow;
    ModbusPageTest modbusPage;
    ProfileTest profiles;
    return RunTestClasses::run({&stateTexts, &mainWindow, &modbusPage, &profiles}, argc, argv);
}

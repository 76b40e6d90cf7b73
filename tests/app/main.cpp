#include "LabelPrintTest.h"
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
    LabelPrintTest labels;
    return RunTestClasses::run({&stateTexts, &mainWindow, &labels}, argc, argv);
}

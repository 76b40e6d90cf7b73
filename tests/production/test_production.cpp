#include "KeysFileTest.h"
#include "LabelCommandTest.h"
#include "LabelComposerTest.h"
#include "ProductionCommandTest.h"
#include "ProductionDialogueTest.h"
#include "ProductionJsonTest.h"
#include "QrCommandTest.h"
#include "QrEncoderTest.h"
#include "QrWidgetTest.h"
#include "RunTestClasses.h"
#include "SettingsWindowTest.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QrEncoderTest encoder;
    ProductionJsonTest json;
    QrWidgetTest widget;
    QrCommandTest command;
    KeysFileTest keys;
    ProductionDialogueTest dialogue;
    ProductionCommandTest production;
    LabelComposerTest labels;
    SettingsWindowTest settingsWindow;
    LabelCommandTest labelCommand;
    return RunTestClasses::run({&encoder, &json, &widget, &command, &keys, &dialogue, &production,
                                &labels, &settingsWindow, &labelCommand},
                               argc, argv);
}

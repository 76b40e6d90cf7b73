#include "tests/production/KeysFileTest.h"
#include "tests/production/LabelCheckTest.h"
#include "tests/production/LabelCommandTest.h"
#include "tests/production/LabelComposerTest.h"
#include "tests/production/LabelQrFormTest.h"
#include "tests/production/ProductionCommandTest.h"
#include "tests/production/ProductionDialogueTest.h"
#include "tests/production/ProductionJsonTest.h"
#include "tests/production/QrCommandTest.h"
#include "tests/production/QrEncoderTest.h"
#include "tests/production/QrWidgetTest.h"
#include "tests/production/SettingsWindowTest.h"
#include "tests/production/StationSetupTest.h"
#include "tests/support/RunTestClasses.h"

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
    LabelCheckTest labelCheck;
    StationSetupTest stationSetup;
    SettingsWindowTest settingsWindow;
    LabelCommandTest labelCommand;
    LabelQrFormTest labelQr;
    return RunTestClasses::run({&encoder, &json, &widget, &command, &keys, &dialogue, &production,
                               &labels, &labelCheck, &stationSetup, &settingsWindow,
                               &labelCommand, &labelQr},
                               argc, argv);
}

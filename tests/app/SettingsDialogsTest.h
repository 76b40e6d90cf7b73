#pragma once

#include "app/MainWindow.h"

#include <QObject>
#include <memory>

class RecordingNotifier;

// The LoRaWAN keys dialog and the custom frequency plan dialog, opened from the
// window's buttons; the test acts in them where the user would.
class SettingsDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keysShown_data();
    void keysShown();
    void keysApplied_data();
    void keysApplied();
    void keyFieldsTakeUpperCaseHexOnly_data();
    void keyFieldsTakeUpperCaseHexOnly();
    void keysCancelled();
    void keysNeverLogged();

    void planShown_data();
    void planShown();
    void planStored_data();
    void planStored();
    void planFieldTakesNineDigits();
    void planClosedWithoutOk_data();
    void planClosedWithoutOk();
    void planReopened();
    void planWithoutJoinFrequencyRefusedByLink();

private:
    std::shared_ptr<RecordingNotifier> notifier;
    std::unique_ptr<MainWindow> window;
};

#pragma once

#include "app/MainWindow.h"

#include <QObject>
#include <memory>

class RecordingNotifier;

// The settings form of the window: filled from a simulated device, written back
// unchanged, edited field by field, checked before sending.
class SettingsPagesTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fillAndStoreUntouched_data();
    void fillAndStoreUntouched();
    void roundTrip_data();
    void roundTrip();
    void edits_data();
    void edits();
    void unlistedValuesKept_data();
    void unlistedValuesKept();
    void limitsRefused_data();
    void limitsRefused();
    void planList_data();
    void planList();
    void guardBoxesFollowInputModes();
    void ht10LimitsStayOrdered();
    void bindingCoverage_data();
    void bindingCoverage();
    void voltageCorrection_data();
    void voltageCorrection();
    void captionsNameFields_data();
    void captionsNameFields();
    void tabOrderFollowsReading_data();
    void tabOrderFollowsReading();
    void screenshots_data();
    void screenshots();

private:
    void models_data();
    void pages_data();
    void chooseModel(int code);
    void connectTo(class DevsimProcess& sim, int code);
    bool getSettings();
    bool applySettings();

    std::shared_ptr<RecordingNotifier> notifier;
    std::unique_ptr<MainWindow> window;
};

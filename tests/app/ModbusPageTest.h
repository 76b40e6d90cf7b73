#pragma once

#include "app/MainWindow.h"

#include <QObject>
#include <memory>

class RecordingNotifier;

// The PK-28 serial page and the hub page in the window: the Modbus entry
// widgets, the budget, the meter type, user data, bands and the answers shown.
class ModbusPageTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void entryWidgetsBuilt();
    void budget_data();
    void budget();
    void countCutToWhatTheBudgetLeaves();
    void addressRules_data();
    void addressRules();
    void meterType();
    void userDataTyped_data();
    void userDataTyped();
    void userDataFilled();
    void registerRequestsFilledAndStored();
    void pollEntryKeepsItsSecondByte();
    void bandMask_data();
    void bandMask();
    void hubFieldsPerModel_data();
    void hubFieldsPerModel();
    void hubGroups_data();
    void hubGroups();
    void modbusGroupNeedsFirmware_data();
    void modbusGroupNeedsFirmware();
    void answersShown();
    void answersNeverPastTheirEnd();
    void pollValuesShown();
    void entryWidgetsTranslated();

private:
    void chooseModel(int code);
    void setFirmware(const QByteArray& text);
    void store(uint16_t id, const QByteArray& bytes);
    void fill();

    std::shared_ptr<RecordingNotifier> notifier;
    std::unique_ptr<MainWindow> window;
};

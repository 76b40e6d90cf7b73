#pragma once

#include <QObject>

// Model pages against the simulator: a model the chooser does not hold, the
// texts and locks the oldest firmware calls for, the plan list across a language
// change and the meter address fields.
class ModelPagesTest : public QObject
{
    Q_OBJECT

private slots:
    void modelWithoutChooserEntry_data();
    void modelWithoutChooserEntry();
    void oldFirmware_data();
    void oldFirmware();
    void planListFollowsLanguage_data();
    void planListFollowsLanguage();
    void meterAddressDigitsOnly_data();
    void meterAddressDigitsOnly();
};

#pragma once

#include "params/core/DeviceValues.h"

#include <QObject>

// The LoRaWAN key texts and the custom frequency plan record, without widgets.
class KeysAndPlanTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void hexDigits_data();
    void hexDigits();
    void keysLoaded();
    void keysStored_data();
    void keysStored();

    void planPlaces();
    void planOffsetsOutsideFrequencies();
    void planLoadedAndStored();
    void frequencyFromText_data();
    void frequencyFromText();

private:
    DeviceValues values;
};

#include "app/pages/LoRaWANClassLabel.h"

#include "app/StateTexts.h"
#include "app/StoredValue.h"
#include "params/core/ParameterIds.h"

#include <QLabel>

void showLoRaWANClass(QLabel* label, const DeviceValues& values)
{
    label->setText(
        StateTexts::loRaWANClass(StoredValue::number<uint8_t>(values, StateId::LoRaWANClass)));
}

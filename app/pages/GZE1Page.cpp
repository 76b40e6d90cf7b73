#include "app/pages/GZE1Page.h"

#include "app/StateTexts.h"
#include "app/StoredValue.h"
#include "params/core/ParameterIds.h"

using StoredValue::number;

void GZE1Page::showState(const StateView&)
{
    const auto gasMeter = StateTexts::gasMeterReading(number<uint64_t>(StateId::GasMeterCount),
                                                      number<uint8_t>(StateId::GasMeterDiameter));
    if (!gasMeter.diameter.isEmpty())
        ui.GZE1_MeterDiameter->setText(gasMeter.diameter);
    ui.GZE1_WaterCount->setText(gasMeter.waterCount);
}

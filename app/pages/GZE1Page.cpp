#include "app/pages/GZE1Page.h"

#include "app/StateTexts.h"
#include "app/StoredValue.h"
#include "params/core/ParameterIds.h"

using StoredValue::number;

void GZE1Page::showState(const StateView& view)
{
    const auto gasMeter =
        StateTexts::gasMeterReading(number<uint64_t>(view.values, StateId::GasMeterCount),
                                    number<uint8_t>(view.values, StateId::GasMeterDiameter));
    if (!gasMeter.diameter.isEmpty())
        ui.GZE1_MeterDiameter->setText(gasMeter.diameter);
    ui.GZE1_WaterCount->setText(gasMeter.waterCount);
}

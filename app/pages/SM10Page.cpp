#include "app/pages/SM10Page.h"

PageBindings SM10Page::bindings() const
{
    return periodBoxes(ui.SM10_TransmissionPeriod, nullptr, nullptr);
}

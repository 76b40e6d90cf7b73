#include "app/pages/TK70Page.h"

PageBindings TK70Page::bindings() const
{
    return periodBoxes(ui.TK70_TransmissionPeriod, ui.TK70_CollectionPeriod, ui.TK70_TimeZone);
}

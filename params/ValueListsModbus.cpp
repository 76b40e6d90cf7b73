#include "ValueLists.h"

// The PK-28 serial-interface page and the hub page keep their lists here.
std::optional<BoxList> modbusPageBoxList(const QString& objectName, int firmwareMajor)
{
    Q_UNUSED(objectName)
    Q_UNUSED(firmwareMajor)
    return std::nullopt;
}

#include "ModelPages.h"

#include <QtGlobal>

namespace ModelPages {

namespace {

constexpr uint8_t GZE1 = 16;
constexpr uint8_t GX3 = 28;
constexpr uint8_t GZE1_V2 = 50;

} // namespace

std::optional<ModelPage> pageOf(uint8_t deviceType)
{
    switch (deviceType) {
    case 1:
        return ModelPage{PK20, nullptr};
    case 2:
        return ModelPage{PK24, nullptr};
    case 3:
    case 4:
        return ModelPage{PK28, nullptr};
    case 6:
        return ModelPage{MR61, nullptr};
    case 7:
        return ModelPage{TK50, nullptr};
    case 8:
        return ModelPage{DW10, nullptr};
    case 9:
        return ModelPage{TK60, nullptr};
    case 10:
        return ModelPage{PK40, QT_TRANSLATE_NOOP("MainWindow", "Quelt PK-40")};
    case 26:
        return ModelPage{PK40, QT_TRANSLATE_NOOP("MainWindow", "Quelt PK-44")};
    case 11:
        return ModelPage{AC10, nullptr};
    case 12:
        return ModelPage{IR10, nullptr};
    case 14:
        return ModelPage{MR62, nullptr};
    case GZE1:
    case GZE1_V2:
        return ModelPage{Page::GZE1, nullptr};
    case 18:
        return ModelPage{GX4, nullptr};
    case 21:
        return ModelPage{HB5, QT_TRANSLATE_NOOP("MainWindow", "Quelt HB-5")};
    case 29:
        return ModelPage{HB5, QT_TRANSLATE_NOOP("MainWindow", "Quelt HB-6")};
    case 13:
        return ModelPage{SM10, nullptr};
    case 19:
        return ModelPage{LX9, nullptr};
    case 24:
        return ModelPage{TK70, nullptr};
    case 27:
        return ModelPage{HT10, nullptr};
    case 30:
        return ModelPage{DLX1, nullptr};
    case 37:
        return ModelPage{Multisensor, nullptr};
    default:
        return std::nullopt;
    }
}

bool usesPortChooser(uint8_t deviceType)
{
    return deviceType == GZE1 || deviceType == GX3 || deviceType == GZE1_V2;
}

int statePollPeriodMs(uint8_t deviceType)
{
    return deviceType == GZE1 || deviceType == GZE1_V2 ? 3000 : 2000;
}

uint8_t chooserCode(uint8_t reportedDeviceType)
{
    return reportedDeviceType == GZE1_V2 ? GZE1 : reportedDeviceType;
}

} // namespace ModelPages

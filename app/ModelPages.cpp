#include "ModelPages.h"

#include "DeviceCatalogue.h"

#include <QtGlobal>

namespace ModelPages {

std::optional<ModelPage> pageOf(uint8_t deviceType)
{
    switch (deviceType) {
    case EDeviceType::PK20:
        return ModelPage{Page::PK20, nullptr};
    case EDeviceType::PK24:
        return ModelPage{Page::PK24, nullptr};
    case EDeviceType::PK28_232:
    case EDeviceType::PK28_485:
        return ModelPage{Page::PK28, nullptr};
    case EDeviceType::MR61:
        return ModelPage{Page::MR61, nullptr};
    case EDeviceType::TK50:
        return ModelPage{Page::TK50, nullptr};
    case EDeviceType::DW10:
        return ModelPage{Page::DW10, nullptr};
    case EDeviceType::TK60:
        return ModelPage{Page::TK60, nullptr};
    case EDeviceType::PK40:
        return ModelPage{Page::PK40, QT_TRANSLATE_NOOP("MainWindow", "Quelt PK-40")};
    case EDeviceType::PK44:
        return ModelPage{Page::PK40, QT_TRANSLATE_NOOP("MainWindow", "Quelt PK-44")};
    case EDeviceType::AC10:
        return ModelPage{Page::AC10, nullptr};
    case EDeviceType::IR10:
        return ModelPage{Page::IR10, nullptr};
    case EDeviceType::MR62:
        return ModelPage{Page::MR62, nullptr};
    case EDeviceType::GZE1:
    case EDeviceType::GZE1_V2:
        return ModelPage{Page::GZE1, nullptr};
    case EDeviceType::GX4:
        return ModelPage{Page::GX4, nullptr};
    case EDeviceType::HB5:
        return ModelPage{Page::HB5, QT_TRANSLATE_NOOP("MainWindow", "Quelt HB-5")};
    case EDeviceType::HB6:
        return ModelPage{Page::HB5, QT_TRANSLATE_NOOP("MainWindow", "Quelt HB-6")};
    case EDeviceType::SM10:
        return ModelPage{Page::SM10, nullptr};
    case EDeviceType::LX9:
        return ModelPage{Page::LX9, nullptr};
    case EDeviceType::TK70:
        return ModelPage{Page::TK70, nullptr};
    case EDeviceType::HT10:
        return ModelPage{Page::HT10, nullptr};
    case EDeviceType::DLX1:
        return ModelPage{Page::DLX1, nullptr};
    case EDeviceType::MU10:
        return ModelPage{Page::Multisensor, nullptr};
    default:
        return std::nullopt;
    }
}

bool usesPortChooser(uint8_t deviceType)
{
    return deviceType == EDeviceType::GZE1 || deviceType == EDeviceType::GX3 ||
           deviceType == EDeviceType::GZE1_V2;
}

int statePollPeriodMs(uint8_t deviceType)
{
    return deviceType == EDeviceType::GZE1 || deviceType == EDeviceType::GZE1_V2 ? 3000 : 2000;
}

uint8_t chooserCode(uint8_t reportedDeviceType)
{
    return reportedDeviceType == EDeviceType::GZE1_V2 ? uint8_t(EDeviceType::GZE1)
                                                      : reportedDeviceType;
}

} // namespace ModelPages

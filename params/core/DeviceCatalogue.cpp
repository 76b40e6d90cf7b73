#include "params/core/DeviceCatalogue.h"

#include <QtGlobal>

// Each name is written out in full so that lupdate finds it.
const std::array<DeviceModelEntry, 23> ConfigurationModelList = {{
    {PK20, QT_TRANSLATE_NOOP("MainWindow", "Quelt PK-20")},
    {PK24, QT_TRANSLATE_NOOP("MainWindow", "Quelt PK-24")},
    {PK28_232, QT_TRANSLATE_NOOP("MainWindow", "Quelt PK-28 232")},
    {PK28_485, QT_TRANSLATE_NOOP("MainWindow", "Quelt PK-28 485")},
    {PK40, QT_TRANSLATE_NOOP("MainWindow", "Quelt PK-40")},
    {PK44, QT_TRANSLATE_NOOP("MainWindow", "Quelt PK-44")},
    {MR61, QT_TRANSLATE_NOOP("MainWindow", "Quelt MR-61")},
    {MR62, QT_TRANSLATE_NOOP("MainWindow", "Quelt MR-62")},
    {TK50, QT_TRANSLATE_NOOP("MainWindow", "Quelt TK-50")},
    {TK60, QT_TRANSLATE_NOOP("MainWindow", "Quelt TK-60")},
    {DW10, QT_TRANSLATE_NOOP("MainWindow", "Quelt Kivo-DW10")},
    {AC10, QT_TRANSLATE_NOOP("MainWindow", "Quelt Kivo-AC10")},
    {IR10, QT_TRANSLATE_NOOP("MainWindow", "Quelt Kivo-IR10")},
    {SM10, QT_TRANSLATE_NOOP("MainWindow", "Quelt Kivo-SM10")},
    {HT10, QT_TRANSLATE_NOOP("MainWindow", "Quelt Kivo-HT10")},
    {GZE1, QT_TRANSLATE_NOOP("MainWindow", "Quelt GZHE/GZGE")},
    {GX3, QT_TRANSLATE_NOOP("MainWindow", "Quelt GX-3")},
    {GX4, QT_TRANSLATE_NOOP("MainWindow", "Quelt GX-4")},
    {HB5, QT_TRANSLATE_NOOP("MainWindow", "Quelt HB-5")},
    {HB6, QT_TRANSLATE_NOOP("MainWindow", "Quelt HB-6")},
    {LX9, QT_TRANSLATE_NOOP("MainWindow", "Quelt LX-9")},
    {TK70, QT_TRANSLATE_NOOP("MainWindow", "Quelt TK-70")},
    {MU10, QT_TRANSLATE_NOOP("MainWindow", "Quelt Kivo-MU10")},
}};

const std::array<DeviceModelEntry, 26> ProductionModelList = {{
    {PK20, QT_TRANSLATE_NOOP("MainWindow", "Quelt PK-20")},
    {PK20_RX, QT_TRANSLATE_NOOP("MainWindow", "Quelt PK-20.RX")},
    {PK20_ORBA, QT_TRANSLATE_NOOP("MainWindow", "Quelt PK-20.ORBA")},
    {PK24, QT_TRANSLATE_NOOP("MainWindow", "Quelt PK-24")},
    {PK28_232, QT_TRANSLATE_NOOP("MainWindow", "Quelt PK-28 232")},
    {PK28_485, QT_TRANSLATE_NOOP("MainWindow", "Quelt PK-28 485")},
    {MR61, QT_TRANSLATE_NOOP("MainWindow", "Quelt MR61")},
    {MR62, QT_TRANSLATE_NOOP("MainWindow", "Quelt MR62")},
    {TK50, QT_TRANSLATE_NOOP("MainWindow", "Quelt TK-50")},
    {TK60, QT_TRANSLATE_NOOP("MainWindow", "Quelt TK-60")},
    {PK40, QT_TRANSLATE_NOOP("MainWindow", "Quelt PK-40")},
    {PK44, QT_TRANSLATE_NOOP("MainWindow", "Quelt PK-44")},
    {DW10, QT_TRANSLATE_NOOP("MainWindow", "Quelt Kivo-DW10")},
    {TK80, QT_TRANSLATE_NOOP("MainWindow", "Quelt TK-80")},
    {TK84, QT_TRANSLATE_NOOP("MainWindow", "Quelt TK-84")},
    {IR10, QT_TRANSLATE_NOOP("MainWindow", "Quelt Kivo-IR10")},
    {SM10, QT_TRANSLATE_NOOP("MainWindow", "Quelt Kivo-SM10")},
    {GX4, QT_TRANSLATE_NOOP("MainWindow", "Quelt GX-4")},
    {EMBX, QT_TRANSLATE_NOOP("MainWindow", "Quelt EMBX")},
    {HB6, QT_TRANSLATE_NOOP("MainWindow", "Quelt HB-6")},
    {LX9, QT_TRANSLATE_NOOP("MainWindow", "Quelt LX-9")},
    {TH31, QT_TRANSLATE_NOOP("MainWindow", "Quelt TH-31")},
    {TH32, QT_TRANSLATE_NOOP("MainWindow", "Quelt TH-32")},
    {TH35, QT_TRANSLATE_NOOP("MainWindow", "Quelt TH-35")},
    {TK50_ZENT, QT_TRANSLATE_NOOP("MainWindow", "Quelt TK-50 ZENT")},
    {MU10, QT_TRANSLATE_NOOP("MainWindow", "Quelt Kivo-MU10")},
}};

const std::array<DeviceModelEntry, 6> MeterVariantList = {{
    {EMBX_SPBZIP272X, QT_TRANSLATE_NOOP("MainWindow", "СпБЗИП 272x")},
    {EMBX_MERCURY206, QT_TRANSLATE_NOOP("MainWindow", "Меркурий 206")},
    {EMBX_MERCURY20002, QT_TRANSLATE_NOOP("MainWindow", "Меркурий 200.02")},
    {EMBX_TOPAZ10X, QT_TRANSLATE_NOOP("MainWindow", "ТОПАЗ 10x")},
    {EMBX_MERCURY208, QT_TRANSLATE_NOOP("MainWindow", "Меркурий 208")},
    {EMBX_MERCURY238, QT_TRANSLATE_NOOP("MainWindow", "Меркурий 238")},
}};

namespace {

template <size_t N>
const char* findName(const std::array<DeviceModelEntry, N>& list, EDeviceType code)
{
    for (const DeviceModelEntry& entry : list) {
        if (entry.code == code)
            return entry.name;
    }
    return nullptr;
}

} // namespace

const char* DeviceModelName(EDeviceType code)
{
    if (const char* name = findName(ConfigurationModelList, code))
        return name;
    if (const char* name = findName(ProductionModelList, code))
        return name;
    return findName(MeterVariantList, code);
}

bool IsDeviceTypeCode(int code)
{
    if (code < 0 || code > 0xFF)
        return false;
    // No default: the compiler names a code added to the enumeration but not here.
    switch (static_cast<EDeviceType>(code)) {
    case PK20:
    case PK24:
    case PK28_232:
    case PK28_485:
    case PK20_RX:
    case MR61:
    case TK50:
    case DW10:
    case TK60:
    case PK40:
    case AC10:
    case IR10:
    case SM10:
    case MR62:
    case TK80:
    case GZE1:
    case GX4:
    case LX9:
    case EMBX:
    case HB5:
    case TH31:
    case TK70:
    case TK84:
    case PK44:
    case HT10:
    case GX3:
    case HB6:
    case DLX1:
    case TK50_ZENT:
    case TH32:
    case MU10:
    case EMBX_MERCURY206:
    case EMBX_MERCURY20002:
    case EMBX_TOPAZ10X:
    case EMBX_MERCURY208:
    case EMBX_MERCURY238:
    case EMBX_SPBZIP272X:
    case PK20_ORBA:
    case TH35:
    case GZE1_V2:
        return true;
    }
    return false;
}

#pragma once

#include <QMetaType>
#include <cstdint>

// Model codes as the devices report them (state id 1007). Unlisted values
// (0, 17, 22, 32..35, 38, 39, 48, 49) are not used by any model.
enum EDeviceType : uint8_t
{
    PK20 = 1,
    PK24 = 2,
    PK28_232 = 3,
    PK28_485 = 4,
    PK20_RX = 5,
    MR61 = 6,
    TK50 = 7,
    DW10 = 8,
    TK60 = 9,
    PK40 = 10,
    AC10 = 11,
    IR10 = 12,
    SM10 = 13,
    MR62 = 14,
    TK80 = 15,
    GZE1 = 16,
    GX4 = 18,
    LX9 = 19,
    EMBX = 20,
    HB5 = 21,
    TH31 = 23,
    TK70 = 24,
    TK84 = 25,
    PK44 = 26,
    HT10 = 27,
    GX3 = 28,
    HB6 = 29,
    DLX1 = 30,
    TK50_ZENT = 31,
    TH32 = 36,
    MU10 = 37,
    EMBX_MERCURY206 = 40,
    EMBX_MERCURY20002 = 41,
    EMBX_TOPAZ10X = 42,
    EMBX_MERCURY208 = 43,
    EMBX_MERCURY238 = 44,
    EMBX_SPBZIP272X = 45,
    PK20_ORBA = 46,
    TH35 = 47,
    GZE1_V2 = 50,
};
Q_DECLARE_METATYPE(EDeviceType)

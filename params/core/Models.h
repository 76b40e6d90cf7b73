#pragma once

#include "params/core/ModelCodes.h"
#include "params/core/ModelDescription.h"
#include "params/core/ParameterIds.h"

#include <QtGlobal>

// One entry per model the configurator knows, in the order the settings map
// lists them; everything else about models (the choosers, which settings and
// state values a model has, its line, its checks) is read from these entries.
namespace ModelData {

constexpr int Fast = 115200;
constexpr int Slow = 9600; // the gas-meter sensors' UART

// A model found by its USB identifiers on a fast line that does not echo.
constexpr ModelDescription model(EDeviceType code, SettingsPage page = SettingsPage::None,
                                 const char* pageButtonText = nullptr)
{
    ModelDescription description;
    description.line = {code, page, pageButtonText, code, Fast, false, false, 2000, false, false};
    return description;
}

constexpr ModelDescription gasMeter(EDeviceType code)
{
    ModelDescription description;
    // Their line speed makes a state read take longer: poll less often.
    description.line = {
        code, SettingsPage::GZE1, nullptr, EDeviceType::GZE1, Slow, true, true, 3000, true, true};
    return description;
}

// The GX-3 has no page of its own and, like the gas-meter sensors, a line that
// echoes and no USB identifiers to be found by.
constexpr ModelDescription echoingWithoutPage(EDeviceType code)
{
    ModelDescription description;
    description.line = {code, SettingsPage::None, nullptr, code, Fast, true, true, 2000, false,
                        false};
    return description;
}

// Setting ids, in the order they are read. Models that share a list share the array.
inline constexpr uint16_t pulseCounterIds[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 12, 13, 14,
                                               15, 16, 38, 39, 40, 41, 49, 55, 57, 58, 59, 60, 61};
inline constexpr uint16_t pk40Ids[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 12, 13, 14, 15,
                                       16, 38, 39, 40, 41, 42, 49, 55, 57, 58, 59, 60, 61};
inline constexpr uint16_t pk28Ids[] = {1,  2,  3,  4,   5,   6,   7,   8,   9,   10,  12,  13,  16,
                                       19, 20, 21, 22,  23,  24,  25,  26,  27,  34,  35,  37,  38,
                                       39, 49, 55, 108, 91,  92,  109, 110, 111, 112, 113, 122, 57,
                                       58, 59, 60, 61,  138, 139, 140, 141, 142, 143};
inline constexpr uint16_t mr61Ids[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 12,
                                       13, 16, 33, 32, 21, 22, 23, 24, 25, 26, 27,
                                       28, 29, 30, 31, 49, 55, 57, 58, 59, 60, 61};
inline constexpr uint16_t tk50Ids[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 16, 38,
                                       49, 55, 78, 79, 81, 80, 57, 58, 59, 60, 61};
inline constexpr uint16_t dw10Ids[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 55,
                                       57, 58, 59, 60, 61, 43, 16, 49, 38, 39};
inline constexpr uint16_t tk60Ids[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 16, 38, 39,
                                       48, 49, 55, 78, 79, 85, 86, 57, 58, 59, 60, 61};
inline constexpr uint16_t mr62Ids[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 16,
                                       33, 32, 21, 22, 23, 24, 25, 26, 27, 28, 29,
                                       30, 31, 49, 55, 57, 58, 59, 60, 61};
inline constexpr uint16_t ac10Ids[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                       55, 57, 58, 59, 60, 61, 43, 49, 16, 44};
inline constexpr uint16_t ir10Ids[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                       16, 43, 55, 57, 58, 59, 60, 61, 124};
inline constexpr uint16_t sm10Ids[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 57, 58, 59, 60, 61};
inline constexpr uint16_t gzeIds[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,
                                      10, 16, 49, 55, 57, 58, 59, 60, 61};
inline constexpr uint16_t gx3Ids[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 55, 57, 58, 59, 60, 61};
inline constexpr uint16_t gx4Ids[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 16,
                                      49, 38, 39, 55, 56, 57, 58, 59, 60, 61, 70};
inline constexpr uint16_t lx9Ids[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 16,
                                      63, 49, 62, 57, 58, 59, 60, 61, 71, 127};
inline constexpr uint16_t hb5Ids[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 12,
                                      13, 16, 38, 39, 49, 55, 57, 58, 59, 60, 61,
                                      64, 65, 66, 67, 68, 69, 73, 74, 75, 76, 77};
inline constexpr uint16_t hb6Ids[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,   10,  12,  13,  16, 38,
                                      39, 49, 55, 57, 58, 59, 60, 61, 64,  66,  67,  68,  69, 74,
                                      75, 76, 77, 90, 91, 92, 93, 94, 109, 110, 111, 112, 121};
inline constexpr uint16_t tk70Ids[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,
                                       10, 16, 49, 55, 57, 58, 59, 60, 61};
inline constexpr uint16_t ht10Ids[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 55, 57, 58, 59,
                                       60, 61, 43, 16, 49, 80, 81, 38, 39, 44, 88, 89, 79, 78};
inline constexpr uint16_t dlx1Ids[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,   10,  55, 57, 58,
                                       59, 60, 61, 95, 16, 96, 97, 99, 129, 130, 85, 86, 131};
inline constexpr uint16_t mu10Ids[] = {1,  2,  3,  4,   5,   6,   7,   8,   9,   10,
                                       55, 57, 58, 59,  60,  61,  16,  49,  80,  81,
                                       88, 89, 79, 125, 115, 116, 117, 118, 119, 120};

// State ids, in the order they are read.
constexpr IdRun R(uint16_t first, uint16_t last)
{
    return {first, last};
}

constexpr IdRun R(uint16_t id)
{
    return {id, id};
}

inline constexpr IdRun pk20State[] = {R(1001, 1006), R(1008, 1023), R(1026), R(1027),
                                      R(1028),       R(1029),       R(1030), R(1048)};
inline constexpr IdRun pk24State[] = {R(1001, 1006), R(1008, 1030), R(1048)};
inline constexpr IdRun pk28State[] = {R(1001, 1006), R(1008, 1021), R(1024), R(1025),
                                      R(1028),       R(1029),       R(1091), R(1048)};
inline constexpr IdRun mrState[] = {R(1001, 1006), R(1008, 1019), R(1028),
                                    R(1029),       R(1030),       R(1048)};
inline constexpr IdRun tk50State[] = {R(1001, 1006), R(1008, 1019), R(1029),
                                      R(1024),       R(1030),       R(1048)};
inline constexpr IdRun dw10State[] = {R(1001, 1006), R(1008, 1019), R(1028), R(1029),
                                      R(1030),       R(1048),       R(1049), R(1050)};
inline constexpr IdRun ac10State[] = {R(1001, 1006), R(1008, 1019), R(1028), R(1029),
                                      R(1030),       R(1048),       R(1051)};
inline constexpr IdRun kivoState[] = {R(1001, 1006), R(1008, 1019), R(1029), R(1030), R(1048)};
inline constexpr IdRun gzeState[] = {R(1001, 1006), R(1008, 1019), R(1029), R(1030),
                                     R(1031),       R(1032),       R(1048)};
inline constexpr IdRun gx4State[] = {R(1001, 1006), R(1008, 1019), R(1024), R(1025), R(1028),
                                     R(1029),       R(1030),       R(1034), R(1048)};
inline constexpr IdRun lx9State[] = {R(1001, 1006), R(1008, 1019), R(1029),
                                     R(1030),       R(1041, 1047), R(1048)};
inline constexpr IdRun hb5State[] = {R(1001, 1006), R(1008), R(1009), R(1010), R(1016, 1019),
                                     R(1024),       R(1025), R(1028), R(1029), R(1030),
                                     R(1035, 1040), R(1020), R(1021)};
inline constexpr IdRun tk70State[] = {R(1001, 1006), R(1008), R(1009), R(1010), R(1014, 1019),
                                      R(1028),       R(1029), R(1030), R(1048)};
inline constexpr IdRun ht10State[] = {R(1001, 1006), R(1008, 1019), R(1028),      R(1029),
                                      R(1030),       R(1048),       R(1049, 1053)};
inline constexpr IdRun hb6State[] = {R(1001, 1006), R(1008), R(1009), R(1010), R(1016, 1019),
                                     R(1024),       R(1025), R(1028), R(1029), R(1030),
                                     R(1035, 1040), R(1020), R(1021), R(1054), R(1048)};
inline constexpr IdRun dlx1State[] = {R(1001, 1006), R(1008, 1019), R(1028), R(1029), R(1030),
                                      R(1048),       R(1042),       R(1043), R(1051), R(1060),
                                      R(1055),       R(1056),       R(1057), R(1059), R(1061)};
inline constexpr IdRun mu10State[] = {R(1001, 1006), R(1008, 1019), R(1028), R(1029), R(1030),
                                      R(1048),       R(1051),       R(1052), R(1053), R(1060),
                                      R(1093),       R(1094),       R(1095)};

// Low and high settings checked against each other before a write.
inline constexpr OrderedLimits tk60Limits[] = {
    {ParamId::CurrentLow, ParamId::CurrentHigh, false, true}};
inline constexpr OrderedLimits mu10Limits[] = {
    {ParamId::TemperatureLow, ParamId::TemperatureHigh, true, false},
    {ParamId::HumidityLow, ParamId::HumidityHigh, true, false},
    {ParamId::NoiseLow, ParamId::NoiseHigh, false, false},
    {ParamId::IlluminanceLow, ParamId::IlluminanceHigh, false, false},
    {ParamId::Co2Low, ParamId::Co2High, false, false}};

// Settings of a model that no field of its page edits, beyond those every model
// edits in a dialog (unboundSettings adds them).
inline constexpr UnboundSetting noTimeZoneBox[] = {
    {ParamId::TimeZone, "the page has no time zone box"}};
inline constexpr UnboundSetting mr61Unbound[] = {{12, "the page has no input fields"},
                                                 {13, "the page has no input fields"}};
inline constexpr UnboundSetting gx3Unbound[] = {
    {ParamId::TimeZone, "the model has no settings page"}};
inline constexpr UnboundSetting dlx1Unbound[] = {{99, "no field edits it"}};

// Each name is written out in full so that lupdate finds it.
inline constexpr ModelDescription Models[] = {
    model(PK20, SettingsPage::PK20)
        .inConfiguration(1, QT_TRANSLATE_NOOP("MainWindow", "Quelt PK-20"))
        .inProduction(1)
        .withSettings(pulseCounterIds)
        .withState(pk20State),
    model(PK24, SettingsPage::PK24)
        .inConfiguration(2, QT_TRANSLATE_NOOP("MainWindow", "Quelt PK-24"))
        .inProduction(4)
        .withSettings(pulseCounterIds)
        .withState(pk24State),
    model(PK40, SettingsPage::PK40, QT_TRANSLATE_NOOP("MainWindow", "Quelt PK-40"))
        .inConfiguration(5, QT_TRANSLATE_NOOP("MainWindow", "Quelt PK-40"))
        .inProduction(11)
        .withSettings(pk40Ids)
        .withState(pk24State),
    model(PK44, SettingsPage::PK40, QT_TRANSLATE_NOOP("MainWindow", "Quelt PK-44"))
        .inConfiguration(6, QT_TRANSLATE_NOOP("MainWindow", "Quelt PK-44"))
        .inProduction(12)
        .withSettings(pk40Ids)
        .withState(pk24State),
    model(PK28_232, SettingsPage::PK28)
        .inConfiguration(3, QT_TRANSLATE_NOOP("MainWindow", "Quelt PK-28 232"))
        .inProduction(5)
        .withSettings(pk28Ids)
        .withState(pk28State),
    model(PK28_485, SettingsPage::PK28)
        .inConfiguration(4, QT_TRANSLATE_NOOP("MainWindow", "Quelt PK-28 485"))
        .inProduction(6)
        .withSettings(pk28Ids)
        .withState(pk28State),
    model(MR61, SettingsPage::MR61)
        .inConfiguration(7, QT_TRANSLATE_NOOP("MainWindow", "Quelt MR-61"))
        .inProduction(7, QT_TRANSLATE_NOOP("MainWindow", "Quelt MR61"))
        .withSettings(mr61Ids)
        .withState(mrState)
        .withUnbound(mr61Unbound),
    model(TK50, SettingsPage::TK50)
        .inConfiguration(9, QT_TRANSLATE_NOOP("MainWindow", "Quelt TK-50"))
        .inProduction(9)
        .withSettings(tk50Ids)
        .withState(tk50State),
    model(DW10, SettingsPage::DW10)
        .inConfiguration(11, QT_TRANSLATE_NOOP("MainWindow", "Quelt Kivo-DW10"))
        .inProduction(13)
        .withSettings(dw10Ids)
        .withState(dw10State)
        .withUnbound(noTimeZoneBox),
    model(TK60, SettingsPage::TK60)
        .inConfiguration(10, QT_TRANSLATE_NOOP("MainWindow", "Quelt TK-60"))
        .inProduction(10)
        .withSettings(tk60Ids)
        .withState(mrState)
        .withLimits(tk60Limits),
    model(MR62, SettingsPage::MR62)
        .inConfiguration(8, QT_TRANSLATE_NOOP("MainWindow", "Quelt MR-62"))
        .inProduction(8, QT_TRANSLATE_NOOP("MainWindow", "Quelt MR62"))
        .withSettings(mr62Ids)
        .withState(kivoState),
    model(AC10, SettingsPage::AC10)
        .inConfiguration(12, QT_TRANSLATE_NOOP("MainWindow", "Quelt Kivo-AC10"))
        .withSettings(ac10Ids)
        .withState(ac10State)
        .withUnbound(noTimeZoneBox),
    model(IR10, SettingsPage::IR10)
        .inConfiguration(13, QT_TRANSLATE_NOOP("MainWindow", "Quelt Kivo-IR10"))
        .inProduction(16)
        .withSettings(ir10Ids)
        .withState(kivoState),
    model(SM10, SettingsPage::SM10)
        .inConfiguration(14, QT_TRANSLATE_NOOP("MainWindow", "Quelt Kivo-SM10"))
        .inProduction(17)
        .withSettings(sm10Ids)
        .withState(kivoState),
    gasMeter(GZE1)
        .inConfiguration(16, QT_TRANSLATE_NOOP("MainWindow", "Quelt GZHE/GZGE"))
        .withSettings(gzeIds)
        .withState(gzeState),
    gasMeter(GZE1_V2).withSettings(gzeIds).withState(gzeState),
    echoingWithoutPage(GX3)
        .inConfiguration(17, QT_TRANSLATE_NOOP("MainWindow", "Quelt GX-3"))
        .withSettings(gx3Ids)
        .withState(mrState)
        .withUnbound(gx3Unbound),
    model(GX4, SettingsPage::GX4)
        .inConfiguration(18, QT_TRANSLATE_NOOP("MainWindow", "Quelt GX-4"))
        .inProduction(18)
        .withSettings(gx4Ids)
        .withState(gx4State),
    model(LX9, SettingsPage::LX9)
        .inConfiguration(21, QT_TRANSLATE_NOOP("MainWindow", "Quelt LX-9"))
        .inProduction(21)
        .withSettings(lx9Ids)
        .withState(lx9State),
    model(HB5, SettingsPage::Hub, QT_TRANSLATE_NOOP("MainWindow", "Quelt HB-5"))
        .inConfiguration(19, QT_TRANSLATE_NOOP("MainWindow", "Quelt HB-5"))
        .withSettings(hb5Ids)
        .withState(hb5State),
    model(HB6, SettingsPage::Hub, QT_TRANSLATE_NOOP("MainWindow", "Quelt HB-6"))
        .inConfiguration(20, QT_TRANSLATE_NOOP("MainWindow", "Quelt HB-6"))
        .inProduction(20)
        .withSettings(hb6Ids)
        .withState(hb6State),
    model(TK70, SettingsPage::TK70)
        .inConfiguration(22, QT_TRANSLATE_NOOP("MainWindow", "Quelt TK-70"))
        .withSettings(tk70Ids)
        .withState(tk70State),
    model(HT10, SettingsPage::HT10)
        .inConfiguration(15, QT_TRANSLATE_NOOP("MainWindow", "Quelt Kivo-HT10"))
        .withSettings(ht10Ids)
        .withState(ht10State),
    model(DLX1, SettingsPage::DLX1)
        .withSettings(dlx1Ids)
        .withState(dlx1State)
        .withUnbound(dlx1Unbound),
    model(MU10, SettingsPage::MU10)
        .inConfiguration(23, QT_TRANSLATE_NOOP("MainWindow", "Quelt Kivo-MU10"))
        .inProduction(26)
        .withSettings(mu10Ids)
        .withState(mu10State)
        .withLimits(mu10Limits),

    // Models this version shows, polls and produces, but whose settings it does not know.
    model(PK20_RX).inProduction(2, QT_TRANSLATE_NOOP("MainWindow", "Quelt PK-20.RX")),
    model(PK20_ORBA).inProduction(3, QT_TRANSLATE_NOOP("MainWindow", "Quelt PK-20.ORBA")),
    model(TK80).inProduction(14, QT_TRANSLATE_NOOP("MainWindow", "Quelt TK-80")),
    model(TK84).inProduction(15, QT_TRANSLATE_NOOP("MainWindow", "Quelt TK-84")),
    model(EMBX).inProduction(19, QT_TRANSLATE_NOOP("MainWindow", "Quelt EMBX")),
    model(TH31).inProduction(22, QT_TRANSLATE_NOOP("MainWindow", "Quelt TH-31")),
    model(TH32).inProduction(23, QT_TRANSLATE_NOOP("MainWindow", "Quelt TH-32")),
    model(TH35).inProduction(24, QT_TRANSLATE_NOOP("MainWindow", "Quelt TH-35")),
    model(TK50_ZENT).inProduction(25, QT_TRANSLATE_NOOP("MainWindow", "Quelt TK-50 ZENT")),

    // The meters an EMBX reads, chosen beside it on the production page.
    model(EMBX_SPBZIP272X).asMeterVariant(1, QT_TRANSLATE_NOOP("MainWindow", "СпБЗИП 272x")),
    model(EMBX_MERCURY206).asMeterVariant(2, QT_TRANSLATE_NOOP("MainWindow", "Меркурий 206")),
    model(EMBX_MERCURY20002).asMeterVariant(3, QT_TRANSLATE_NOOP("MainWindow", "Меркурий 200.02")),
    model(EMBX_TOPAZ10X).asMeterVariant(4, QT_TRANSLATE_NOOP("MainWindow", "ТОПАЗ 10x")),
    model(EMBX_MERCURY208).asMeterVariant(5, QT_TRANSLATE_NOOP("MainWindow", "Меркурий 208")),
    model(EMBX_MERCURY238).asMeterVariant(6, QT_TRANSLATE_NOOP("MainWindow", "Меркурий 238")),
};

// The entry of a model code; nullptr for a code no model has.
constexpr const ModelDescription* find(int code)
{
    for (const ModelDescription& description : Models) {
        if (description.line.code == code)
            return &description;
    }
    return nullptr;
}

constexpr size_t settingRows()
{
    size_t count = 0;
    for (const ModelDescription& description : Models)
        count += description.settings.size();
    return count;
}

constexpr size_t stateRows()
{
    size_t count = 0;
    for (const ModelDescription& description : Models) {
        for (const IdRun& run : description.state)
            count += run.size();
    }
    return count;
}

} // namespace ModelData

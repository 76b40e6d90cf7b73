#include "params/widgets/SettingsBindings.h"

#include "params/core/ParameterIds.h"
#include "params/widgets/FieldCodecs.h"

namespace {

const ComboDataCodec sharedBox(ComboDataCodec::Missing::ClearSelection);
const ComboDataCodec modelBox(ComboDataCodec::Missing::KeepSelection);
const ComboDataCodec signedBox(ComboDataCodec::Missing::KeepSelection, true);
const CheckCodec checkBox;
const CheckCodec armingBox(CheckCodec::Checked::WhenNotZero);
const DecimalEditCodec decimalEdit;
const SpinCodec spinBox;
const ScaledSpinCodec hundredths(100);
// The LED voltage is measured in volts; a correction steps at most 126 of them
// and only once the supply is up.
const CorrectionEditCodec voltageCorrection(StateId::InputVoltage, 160, 126);

QVector<FieldBinding> inputPage(const QString& modes, const QString& guards, int inputs)
{
    QVector<FieldBinding> fields;
    for (int input = 1; input <= inputs; ++input) {
        fields.append(
            {QStringLiteral("%1%2Mode").arg(modes).arg(input), uint16_t(11 + input), &modelBox});
    }
    for (int input = 1; input <= inputs; ++input) {
        fields.append({QStringLiteral("%1%2Setting").arg(guards).arg(input), uint16_t(37 + input),
                       &modelBox});
    }
    return fields;
}

QVector<FieldBinding> meterGatewayPage(const QString& page)
{
    const auto name = [&page](const char* field) { return page + QLatin1String(field); };
    QVector<FieldBinding> fields = {{name("InterfaceSpeed"), 32, &modelBox},
                                    {name("AnswerTimeout"), 21, &modelBox},
                                    {name("PluggedDeviceType"), 33, &modelBox}};
    for (int address = 1; address <= 10; ++address) {
        fields.append({page + QStringLiteral("PluggedDeviceAddress_%1").arg(address),
                       uint16_t(21 + address), &decimalEdit});
    }
    return fields;
}

QVector<FieldBinding> buildPage(SettingsPage page)
{
    switch (page) {
    case SettingsPage::LoRaWAN:
        return {{"FreqPlan", ParamId::FrequencyPlan, &sharedBox},
                {"ActivationType", 3, &sharedBox},
                {"ConfirmedUplinks", 4, &sharedBox},
                {"ADREnabled", 5, &sharedBox},
                {"RX1Offset", 6, &sharedBox},
                {"JoinAcceptDelay1", 7, &sharedBox},
                {"NbTrans", 8, &sharedBox},
                {"TxPower", 9, &sharedBox},
                {"TxDatarate", 10, &sharedBox}};
    case SettingsPage::PK20:
        return inputPage(QStringLiteral("PK20INput"), QStringLiteral("PK20_GuardInput"), 4);
    case SettingsPage::PK24:
        return inputPage(QStringLiteral("PK24INput"), QStringLiteral("PK24_GuardInput"), 4) +
               QVector<FieldBinding>{{"PK24Output1Mode", 17, &modelBox},
                                     {"PK24Output2Mode", 18, &modelBox}};
    case SettingsPage::PK40:
        return inputPage(QStringLiteral("PK40INput"), QStringLiteral("PK40_GuardInput"), 4) +
               QVector<FieldBinding>{{"PK40_TempSensorType", 42, &modelBox}};
    case SettingsPage::PK28:
        return pk28PageBindings();
    case SettingsPage::MR61:
        return meterGatewayPage(QStringLiteral("MR61"));
    case SettingsPage::MR62:
        return meterGatewayPage(QStringLiteral("MR62"));
    case SettingsPage::TK50:
        return {{"TK50_GuardInput1Setting", 38, &modelBox},
                {"TK50_TempLowThresholdBox", 80, &signedBox},
                {"TK50_TempHiThresholdBox", 81, &signedBox},
                {"TK50_InstantSendCheckBox", 79, &checkBox},
                {"TK50_CollectionPeriodOutOfThresholdBox", 78, &modelBox}};
    case SettingsPage::TK60:
        return {{"TK60_GuardInput1Setting", 38, &modelBox},
                {"TK60_GuardInput2Setting", 39, &modelBox},
                {"TK60_HeatTime", 48, &spinBox},
                {"TK60_InstantSendCheckBox", 79, &checkBox},
                {"TK60_OutOfRangeCollectionPeriodBox", 78, &modelBox},
                {"TK60_CurrentLowThreshold", 85, &spinBox},
                {"TK60_CurrentHighThreshold", 86, &spinBox}};
    case SettingsPage::DW10:
        return {{"DW10_GuardInput1Setting", 38, &modelBox},
                {"DW10_GuardInput2Setting", 39, &modelBox},
                {"DW10_AlarmThreshold", 43, &modelBox}};
    case SettingsPage::AC10:
        return {{"AC10_AlarmThreshold", 43, &modelBox}, {"AC10_Sensivity", 44, &modelBox}};
    case SettingsPage::IR10:
        return {{"IR10_AlarmThreshold", 43, &modelBox}, {"IR10_ArmingCheckBox", 124, &armingBox}};
    case SettingsPage::HT10:
        return {{"HT10_Hall1ModeBox", 38, &modelBox},
                {"HT10_Hall2ModeBox", 39, &modelBox},
                {"HT10_MoveModeBox", 44, &modelBox},
                {"HT10_AccelAlarmThresoldBox", 43, &modelBox},
                {"HT10_TempLowThresoldBox", 80, &signedBox},
                {"HT10_TempHiThresoldBox", 81, &signedBox},
                {"HT10_HumidLowThresoldBox", 88, &signedBox},
                {"HT10_HumidHighThresoldBox", 89, &signedBox},
                {"HT10_TempHumidThresoldCheckbox", 79, &checkBox},
                {"HT10_CollectionPeriodOutOfThresoldBox", 78, &modelBox}};
    case SettingsPage::MU10:
        return {{"Multisensor_SensorsCollectionPeriodBox", 125, &modelBox},
                {"Multisensor_TempLowThresoldBox", 80, &signedBox},
                {"Multisensor_TempHiThresoldBox", 81, &signedBox},
                {"Multisensor_HumidLowThresoldBox", 88, &signedBox},
                {"Multisensor_HumidHighThresoldBox", 89, &signedBox},
                {"Multisensor_NoiseLowThresoldBox", 115, &modelBox},
                {"Multisensor_NoiseHighThresoldBox", 116, &modelBox},
                {"Multisensor_LightLowThresoldBox", 117, &decimalEdit},
                {"Multisensor_LightHighThresoldBox", 118, &decimalEdit},
                {"Multisensor_CO2LowThresoldBox", 119, &decimalEdit},
                {"Multisensor_CO2HighThresoldBox", 120, &decimalEdit},
                {"Multisensor_ThresoldCheckbox", 79, &checkBox}};
    case SettingsPage::GX4:
        return {{"GX4_GuardInput1Setting", 38, &modelBox},
                {"GX4_GuardInput2Setting", 39, &modelBox},
                {"GX4_DecimalCount", 70, &modelBox},
                {"GX4_StartReadings", ParamId::GX4StartReading, &hundredths}};
    case SettingsPage::LX9:
        return {{"LX9_MovementCollectionPeriod", 62, &modelBox},
                {"LX9_MovementTransmissionPeriod", 63, &modelBox},
                {"LX9_GenerateAlarmOnMovement", 71, &checkBox},
                {"LX9_AccelDisableCheckBox", 127, &checkBox}};
    case SettingsPage::DLX1:
        return {{"DlxAutonomousTransmissionPeriodBox", 95, &modelBox},
                {"DlxCommonTransmissionperiodBox", 16, &modelBox},
                {"DlxGuardTransmissionPeriodBox", 96, &modelBox},
                {"DlxAlarmAngleBox", 97, &modelBox},
                {"Dlx1VoltageLimitLow", 85, &decimalEdit},
                {"Dlx1VoltageLimitHi", 86, &decimalEdit},
                {"Dlx1VoltageDelta", 131, &voltageCorrection},
                {"Dlx1EnableGps", 129, &checkBox},
                {"Dlx1GuardMode", 130, &checkBox}};
    case SettingsPage::Hub:
        return hubPageBindings();
    default:
        return {};
    }
}

} // namespace

QVector<FieldBinding> pageBindings(SettingsPage page)
{
    static const auto pages = [] {
        QVector<QVector<FieldBinding>> all(SettingsPageCount);
        for (int index = 0; index < SettingsPageCount; ++index)
            all[index] = buildPage(SettingsPage(index));
        return all;
    }();
    const int index = int(page);
    return index >= 0 && index < SettingsPageCount ? pages.at(index) : QVector<FieldBinding>{};
}

const FieldCodec& nameRuleCodec(uint16_t id)
{
    static const ComboDataCodec timeZoneBox(ComboDataCodec::Missing::KeepSelection, true);
    return id == 55 ? timeZoneBox : static_cast<const FieldCodec&>(modelBox);
}

QVector<UnboundSetting> unboundSettings(uint8_t deviceCode)
{
    QVector<UnboundSetting> unbound = {
        {ParamId::CustomFrequencyPlan, "edited in the custom frequency plan dialog"},
        {ParamId::AppEui, "edited in the keys dialog"},
        {ParamId::AppKey, "edited in the keys dialog"},
        {ParamId::NwkSKey, "edited in the keys dialog"},
        {ParamId::AppSKey, "edited in the keys dialog"},
        {ParamId::DevAddr, "edited in the keys dialog"},
    };
    switch (deviceCode) {
    case 8:  // Kivo-DW10
    case 11: // Kivo-AC10
        unbound.append({55, "the page has no time zone box"});
        break;
    case 6: // MR-61
        unbound.append({12, "the page has no input fields"});
        unbound.append({13, "the page has no input fields"});
        break;
    case 28: // GX-3
        unbound.append({55, "the model has no settings page"});
        break;
    case 30: // DLX-1
        unbound.append({99, "no field edits it"});
        break;
    default:
        break;
    }
    return unbound;
}

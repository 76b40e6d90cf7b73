#pragma once

#include <cstdint>

// Settings the program refers to by name.
namespace ParamId {
constexpr uint16_t FrequencyPlan = 1;
constexpr uint16_t CustomFrequencyPlan = 2;
constexpr uint16_t FixedWord = 11;  // no field of its own: always written as 0xFFFF
constexpr uint16_t Input1Mode = 12; // 1 pulse, 2 guard; inputs 1 to 4 follow one another
constexpr uint16_t TransmissionPeriod = 16;
constexpr uint16_t CollectionPeriod = 49;
constexpr uint16_t TimeZone = 55;        // signed minutes from UTC
constexpr uint16_t GX4StartReading = 56; // the counter's starting reading
constexpr uint16_t AppEui = 57;
constexpr uint16_t AppKey = 58;
constexpr uint16_t NwkSKey = 59;
constexpr uint16_t AppSKey = 60;
constexpr uint16_t DevAddr = 61;
// The hubs' (HB-5 and HB-6) texts, each kept with a closing zero byte.
constexpr uint16_t MqttBrokerAddress = 66;
constexpr uint16_t MqttBrokerPort = 67;
constexpr uint16_t MqttTopic = 68;
constexpr uint16_t MqttClientName = 69;
constexpr uint16_t AccessPointName = 74;
constexpr uint16_t CellularUser = 75;
constexpr uint16_t CellularPassword = 76;
// Limits whose low value stays below the high one.
constexpr uint16_t TemperatureLow = 80; // signed
constexpr uint16_t TemperatureHigh = 81;
constexpr uint16_t CurrentLow = 85; // the TK-60's current; the DLX-1 keeps its voltage here
constexpr uint16_t CurrentHigh = 86;
constexpr uint16_t HumidityLow = 88; // signed
constexpr uint16_t HumidityHigh = 89;
constexpr uint16_t NoiseLow = 115;
constexpr uint16_t NoiseHigh = 116;
constexpr uint16_t IlluminanceLow = 117;
constexpr uint16_t IlluminanceHigh = 118;
constexpr uint16_t Co2Low = 119;
constexpr uint16_t Co2High = 120;
constexpr uint16_t ModbusPollList = 93;      // HB-6, 10 entries of 4 bytes
constexpr uint16_t LteBandMask = 94;         // HB-6
constexpr uint16_t ModbusRegisterList = 113; // PK-28, 6 requests of 5 bytes
constexpr uint16_t ModbusUserData = 122;     // PK-28, TUserData
constexpr uint16_t AccelerometerOff = 127;   // LX-9, 1 when off
} // namespace ParamId

// State values the program refers to by name.
namespace StateId {
constexpr uint16_t DevEui = 1001;
constexpr uint16_t AppEui = 1002;
constexpr uint16_t AppKey = 1003;
constexpr uint16_t DevAddr = 1004;
constexpr uint16_t NwkSKey = 1005;
constexpr uint16_t AppSKey = 1006;
constexpr uint16_t DeviceType = 1007;
constexpr uint16_t DeviceClock = 1008;
constexpr uint16_t Firmware = 1009;
constexpr uint16_t JoinState = 1010;
constexpr uint16_t LinkMargin = 1016;
constexpr uint16_t GatewayCount = 1017;
constexpr uint16_t Temperature = 1018;
constexpr uint16_t Battery = 1019;
constexpr uint16_t PulseCount1 = 1020; // inputs 1 to 4 follow one another
constexpr uint16_t PulseCount2 = 1021;
constexpr uint16_t PulseCount3 = 1022;
constexpr uint16_t PulseCount4 = 1023;
constexpr uint16_t LoRaWANClass = 1028;
constexpr uint16_t JoinedDevAddr = 1029;
constexpr uint16_t PacketCounter = 1030;
constexpr uint16_t GasMeterCount = 1031;
constexpr uint16_t GasMeterDiameter = 1032;
constexpr uint16_t FrequencyPlanMask = 1033;
constexpr uint16_t GX4Count = 1034;
constexpr uint16_t LteModemState = 1035;
constexpr uint16_t LteSignalQuality = 1036;
constexpr uint16_t Adc1 = 1037;
constexpr uint16_t Adc2 = 1038;
constexpr uint16_t OneWireTemperatures = 1039;
constexpr uint16_t OneWireAutoAdd = 1040;
constexpr uint16_t VerticalAngle = 1041;
constexpr uint16_t Latitude = 1042;
constexpr uint16_t Longitude = 1043;
constexpr uint16_t Movement = 1044;
constexpr uint16_t VisibleSatellites = 1045;
constexpr uint16_t UsedSatellites = 1046;
constexpr uint16_t Gnss = 1047;
constexpr uint16_t SelfTest = 1048;
constexpr uint16_t Hall1 = 1049;
constexpr uint16_t Hall2 = 1050;
constexpr uint16_t TiltAngle = 1051;
constexpr uint16_t Humidity = 1053;
constexpr uint16_t InputVoltage = 1055;
constexpr uint16_t LedVoltage = 1056;
constexpr uint16_t LedCurrent = 1057;
constexpr uint16_t PowerSource = 1060;
constexpr uint16_t DlxState = 1061;
constexpr uint16_t ModbusPollValues = 1054; // HB-6, 10 values of 16 bits
constexpr uint16_t ModbusAnswers = 1091;    // PK-28, answers one after another
constexpr uint16_t Co2 = 1093;
constexpr uint16_t NoiseLevel = 1094;
constexpr uint16_t Illuminance = 1095;
} // namespace StateId

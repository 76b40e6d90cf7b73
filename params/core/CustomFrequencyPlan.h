#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

struct DeviceValues;

// Setting 2, the frequency plan the user defines when the device offers "Custom":
// three join frequencies in the places of channels 1 to 3, channels 4 to 16, the
// RX2 window's frequency (all unsigned 32-bit, Hz, little-endian) and the RX2
// window's datarate in the last byte.
class CustomFrequencyPlan
{
public:
    static constexpr int Size = 69;
    static constexpr int Rx2FrequencyOffset = 64;
    static constexpr int Rx2DatarateOffset = 68;
    static constexpr uint8_t MaxDatarate = 6;

    // The places of join frequencies 1 to 3, channels 4 to 16 and the RX2 window.
    static const std::array<int, 17> FrequencyOffsets;

    // All zero: no frequency set.
    CustomFrequencyPlan();

    static CustomFrequencyPlan Load(const DeviceValues& values);
    void Store(DeviceValues& values) const;

    // Offsets outside the frequencies read as 0 and take nothing.
    uint32_t frequency(int offset) const;
    void setFrequency(int offset, uint32_t hz);
    uint8_t rx2Datarate() const;
    void setRx2Datarate(uint8_t datarate);

    const QByteArray& bytes() const { return record; }

    // Decimal Hz; an empty field, or text that is not plain digits of a 32-bit
    // number, is 0.
    static QString frequencyText(uint32_t hz);
    static uint32_t frequencyFromText(const QString& text);

private:
    QByteArray record;
};

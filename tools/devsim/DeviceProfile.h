#pragma once

#include <QByteArray>
#include <QVector>
#include <cstdint>

// What one simulated device model holds: every parameter with its size and the
// value it starts with, and which ids the model lists as its settings and state.
struct SimulatedParameter
{
    uint16_t id = 0;
    uint16_t storageId = 0; // id whose bytes this one shares (itself unless aliased)
    QByteArray initial;     // exactly the parameter's size
    bool isSetting = false;
};

struct DeviceProfile
{
    uint8_t model = 0;
    QVector<SimulatedParameter> parameters; // registry order
    QVector<uint16_t> settingIds;           // the model's settings, registry order
    QVector<uint16_t> stateIds;             // the model's state list, poll order

    const SimulatedParameter* find(uint16_t id) const;
    bool carriesSetting(uint16_t id) const { return settingIds.contains(id); }
    // Devices 16 and 50 run their UART at 9600 baud, all others at 115200.
    int baudRate() const;
    // The line of models 16, 28 and 50 returns every byte sent to the device.
    bool echoesLine() const;
};

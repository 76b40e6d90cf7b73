#pragma once

#include "tools/devsim/Bootloader.h"
#include "tools/devsim/LineFaults.h"
#include "tools/devsim/SimulatedDevice.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>

// The command line of quelt-devsim.
struct SimulatorOptions
{
    uint8_t model = 1;
    std::optional<uint16_t> password;
    std::optional<uint16_t> wrongSizeId;
    std::optional<MalformedAnswer> malformedAnswer;
    // After every write that carries this id the device holds this value instead.
    std::optional<std::pair<uint16_t, QByteArray>> alterOnWrite;
    int baud = 0; // pace the line at this speed (0: as fast as the pseudo-terminal)
    QByteArray firmware = "fw 2.1.0";
    std::optional<QByteArray> devEui; // 8 bytes, as the device reports it
    LineFaultOptions faults;
    BootloaderOptions bootloader;
    bool inBootloader = false; // starts in its bootloader, waiting for a file
    QString bundle; // a support bundle whose device to play (model, firmware, DevEUI, values)

    // Parses the arguments (program name first). On a bad or missing value
    // returns nothing and puts the reason in *error; --help prints and exits.
    static std::optional<SimulatorOptions> parse(const QStringList& arguments, QString* error);
};

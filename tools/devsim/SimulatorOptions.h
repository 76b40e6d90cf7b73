#pragma once

#include "tools/devsim/Bootloader.h"
#include "tools/devsim/LineFaults.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// The command line of quelt-devsim.
struct SimulatorOptions
{
    uint8_t model = 1;
    std::optional<uint16_t> password;
    std::optional<uint16_t> wrongSizeId;
    QByteArray firmware = "fw 2.1.0";
    std::optional<QByteArray> devEui; // 8 bytes, as the device reports it
    LineFaultOptions faults;
    BootloaderOptions bootloader;
    bool inBootloader = false; // starts in its bootloader, waiting for a file

    // Parses the arguments (program name first). On a bad or missing value
    // returns nothing and puts the reason in *error; --help prints and exits.
    static std::optional<SimulatorOptions> parse(const QStringList& arguments, QString* error);
};

#pragma once

#include "tools/devsim/TestFirmwareDevice.h"

#include <QStringList>
#include <optional>

// The command line of `quelt-devsim --test-firmware`.
struct TestFirmwareOptions
{
    TestFirmwareProfile profile;
    int pieceGapMs = 3;

    static bool requested(const QStringList& arguments);

    // Parses the arguments (program name first). On a bad value returns nothing
    // and puts the reason in *error; --help prints and exits.
    static std::optional<TestFirmwareOptions> parse(const QStringList& arguments, QString* error);
};

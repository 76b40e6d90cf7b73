#pragma once

#include <QString>

class QTemporaryDir;

// The firmware file the link's update tests upload, 3000 bytes of the shared
// test image (a byte lost or moved shows in the simulator's digest).
namespace FirmwareImage {

constexpr int Size = 3000;

// Writes the file into `dir` and returns its path.
QString write(const QTemporaryDir& dir);
// The line the simulator prints once it holds the whole file.
QString digestLine();

} // namespace FirmwareImage

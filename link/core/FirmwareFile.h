#pragma once

#include <QString>

// What is checked of a firmware file before the device leaves its firmware: the
// bootloader judges the content, but a file that cannot be sent whole must
// stop the update while the device still runs.
namespace FirmwareFile {

// No bootloader of these devices has room for more.
constexpr qint64 MaxSize = 16 * 1024 * 1024;

enum class Problem
{
    None,
    Missing,
    Directory,
    Unreadable,
    Empty,
    TooLarge
};

Problem check(const QString& path);

} // namespace FirmwareFile

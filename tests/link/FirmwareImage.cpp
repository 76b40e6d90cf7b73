#include "tests/link/FirmwareImage.h"

#include "tests/support/FirmwareImage.h"

#include <QTemporaryDir>

QString FirmwareImage::write(const QTemporaryDir& dir)
{
    return writeFirmwareFile(dir, QStringLiteral("update.qbf"), firmwareImage(Size));
}

QString FirmwareImage::digestLine()
{
    return firmwareTakenLine(firmwareImage(Size));
}

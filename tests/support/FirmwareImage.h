#pragma once

#include <QByteArray>
#include <QString>

class QTemporaryDir;

// A firmware file for update tests: `size` bytes that differ from one chunk
// to the next, so a chunk sent twice or out of order changes the digest.
QByteArray firmwareImage(int size);

// Writes `bytes` to `name` in `dir` and returns its path.
QString writeFirmwareFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes);

// The line quelt-devsim traces once it holds the whole of `image`.
QString firmwareTakenLine(const QByteArray& image);

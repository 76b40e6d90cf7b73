#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// A key-encryption key for a network server's key wrap, kept in a file of its
// own: 32 or 64 hexadecimal digits and nothing else but a line end, readable
// by its owner only, since whoever reads it opens every key wrapped under it.
namespace WrapKeyFile {

// The key's 16 or 32 bytes; nullopt with `error` naming the file (and its
// mode when group or others may read it).
std::optional<QByteArray> read(const QString& path, QString* error);

} // namespace WrapKeyFile

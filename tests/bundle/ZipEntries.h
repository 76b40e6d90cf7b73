#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

// A zip archive's entries as they are, without any bundle's checks: what the
// tests compare the bundle code with, and how they make damaged bundles.
namespace ZipEntries {

using Entries = QMap<QString, QByteArray>;

std::optional<Entries> read(const QString& path);
bool write(const QString& path, const Entries& entries);

} // namespace ZipEntries

#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

// A support bundle's archive: a zip of named files and the manifest
// `bundle.json`, which gives the bundle's format and every file's SHA-256.
namespace BundleArchive {

constexpr int Format = 1;
extern const char* const ManifestName;

// File name (a relative path inside the archive) to its content.
using Files = QMap<QString, QByteArray>;

// Whether a name may be an entry of a bundle: relative, of plain parts, no
// part "." or "..", so no entry can name a place outside wherever it lands.
bool isSafeName(const QString& name);

// The archive with the manifest added, written in one step: the file at
// `path` is either the whole new bundle or what it was before.
bool write(const QString& path, const Files& files, QString* error);

// The files the manifest lists, each checked against its digest; nothing, with
// the reason in *error, for a bundle of a newer format or a damaged one.
std::optional<Files> read(const QString& path, QString* error);

} // namespace BundleArchive

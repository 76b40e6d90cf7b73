#pragma once

#include "production/labels/LabelPrinterSettings.h"

#include <QMap>
#include <QSizeF>
#include <QString>
#include <optional>

// A production station's setup as an operator saves it to a file and loads it the
// next morning: the label printer with its paper per model, where the keys come
// from, the scan back of labels, the station's name and what the labels' QR
// codes carry. Nothing is stored unless the operator saves it.
struct StationSetup
{
    static constexpr int Version = 1;

    ProductionSettings production;
    QMap<int, QSizeF> paperByModel; // millimetres, by model code
    QString keysFile;               // used when the key source is not a ledger

    // The front printer on the paper saved for `model`, or as saved when there is none.
    LabelPrinterSettings printerFor(int model) const;
};

namespace StationSetupFile {

// False with the reason in *error when the file cannot be written.
bool save(const QString& path, const StationSetup& setup, QString* error);
// Nothing when the file cannot be read, is not a station setup, is damaged or
// comes from a newer version; *error says which.
std::optional<StationSetup> load(const QString& path, QString* error);

} // namespace StationSetupFile

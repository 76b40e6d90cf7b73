#pragma once

#include "production/labels/LabelPrinterSetup.h"
#include "production/station/StationSetup.h"

#include <QDialog>
#include <functional>
#include <memory>

class KeySourceBox;
class LabelQrBox;
class LabelScanBox;
class LabelOutput;
class PrinterChooser;

namespace Ui {
class settingswindow;
}

// The label printer settings of the production line: choose the printer, print
// the test labels (shown first in the preview), the key source and the scan back,
// save the station's setup to a file or load it, save or cancel.
class SettingsWindow : public QDialog
{
    Q_OBJECT

public:
    // What the dialog reaches outside itself; tests replace each part.
    struct Platform
    {
        std::shared_ptr<PrinterChooser> chooser; // null: the platform's print dialog
        std::shared_ptr<LabelOutput> output;     // null: the chosen print queue
        // Error boxes; unset: a modal message box.
        std::function<void(QWidget* parent, const QString& title, const QString& text)> showError;
        // The station setup file to save to (`saving`) or load; empty: none.
        // Unset: the platform's file dialog.
        std::function<QString(QWidget* parent, bool saving)> chooseStationFile;
    };

    SettingsWindow(const ProductionSettings& settings, int model, QWidget* parent = nullptr,
                   Platform platform = {});
    ~SettingsWindow() override;

    // The printer as chosen here, the rest as given, the keys' source and the
    // labels' QR codes.
    ProductionSettings settings() const;
    // What a station setup holds beyond the settings (keys file, label QR form and
    // so on) is carried through, or replaced by a loaded setup.
    void setStation(const StationSetup& station);
    StationSetup station() const;

public slots:
    void SaveSettings();
    void BigPrinterSetup();
    // True when both test labels went to the printer.
    bool BigPrinterTest();
    // True when the setup was written; false when no file was chosen or it failed.
    bool SaveStation();
    // True when a setup was loaded into the dialog; a refused file changes nothing.
    bool LoadStation();

signals:
    void forceLabelPrint();

private slots:
    void on_printLabel_clicked();

private:
    // False, after telling the operator why, while a typed value is refused.
    bool inputsAccepted();
    void showPrinter();
    void showPreview();

    std::unique_ptr<Ui::settingswindow> ui;
    LabelPrinterSetup setup;
    KeySourceBox* keySource;
    LabelQrBox* labelQr;
    LabelScanBox* labelScan;
    Platform platform;
    StationSetup stationSetup;
};

#pragma once

#include "production/labels/LabelPrinterSetup.h"

#include <QDialog>
#include <functional>
#include <memory>

class KeySourceBox;
class LabelQrBox;
class LabelOutput;
class PrinterChooser;

namespace Ui {
class settingswindow;
}

// The label printer settings of the production line: choose the printer, print
// the test labels (shown first in the preview), save or cancel.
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
    };

    SettingsWindow(const ProductionSettings& settings, int model, QWidget* parent = nullptr,
                   Platform platform = {});
    ~SettingsWindow() override;

    // The printer as chosen here, the rest as given, the keys' source and the
    // labels' QR codes.
    ProductionSettings settings() const;

public slots:
    void SaveSettings();
    void BigPrinterSetup();
    // True when both test labels went to the printer.
    bool BigPrinterTest();

signals:
    void forceLabelPrint();

private slots:
    void on_printLabel_clicked();

private:
    void showPrinter();
    void showPreview();

    std::unique_ptr<Ui::settingswindow> ui;
    LabelPrinterSetup setup;
    KeySourceBox* keySource;
    LabelQrBox* labelQr;
    Platform platform;
};

#pragma once

#include <QObject>

// What the labels' QR codes carry: the identity text, the same without the
// AppKey, or a LoRaWAN TR005 text, in the production run, the printer settings
// dialog and quelt-cli production; the symbols are read back with zbar.
class LabelQrFormTest : public QObject
{
    Q_OBJECT

private slots:
    void qrTexts_data();
    void qrTexts();
    void productionLabels_data();
    void productionLabels();
    void refusedOptions_data();
    void refusedOptions();
    void settingsDialog_data();
    void settingsDialog();
};

#pragma once

#include <QObject>

// The label printer settings dialog and its widget-free logic: printer choice,
// paper by model, test print and its failures, save and cancel.
class SettingsWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void choosePrinter_data();
    void choosePrinter();
    void cancelledChoiceKeepsSettings();
    void saveAndCancel();
    void keySource_data();
    void keySource();
    void testPrint();
    void testPrintWithoutPrinter();
    void testPrintFailure();
    void testPrintUnreadable_data();
    void testPrintUnreadable();
    void hiddenPrintButtonSignal();
    void stationSavedAndLoaded();
    void stationRefused_data();
    void stationRefused();
};

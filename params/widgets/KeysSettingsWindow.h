#pragma once

#include "params/core/LoRaWANKeys.h"

#include <QDialog>
#include <functional>
#include <memory>

struct DeviceValues;

namespace Ui {
class KeysSettingsWindow;
}

// Edits the device's LoRaWAN keys in its values; they reach the
// device with the next settings transfer.
class KeysSettingsWindow : public QDialog
{
    Q_OBJECT

public:
    // Shows one refused field; by default a modal critical message box.
    using ErrorReporter =
        std::function<void(QWidget* parent, const QString& title, const QString& text)>;

    explicit KeysSettingsWindow(DeviceValues& deviceValues, QWidget* parent = nullptr,
                                ErrorReporter reportError = {});
    ~KeysSettingsWindow() override;

public slots:
    void SaveSettings();
    void Cancel();
    void ChangeFrontendSettings();

private:
    static QString refusalText(LoRaWANKeys::Field field);

    std::unique_ptr<Ui::KeysSettingsWindow> ui;
    ErrorReporter reportError;
    DeviceValues& values;
};

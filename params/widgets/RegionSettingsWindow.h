#pragma once

#include <QDialog>
#include <array>
#include <memory>

class QLineEdit;
struct DeviceValues;

namespace Ui {
class RegionSettingsWindow;
}

// Edits the custom frequency plan in the device's values; it reaches the
// device with the next settings transfer. Closing the dialog any other way
// than with Ok stores nothing.
class RegionSettingsWindow : public QDialog
{
    Q_OBJECT

public:
    explicit RegionSettingsWindow(DeviceValues& deviceValues, QWidget* parent = nullptr);
    ~RegionSettingsWindow() override;

public slots:
    void SaveSettings();

private:
    void fill();
    // In the order of their places in the plan (CustomFrequencyPlan::FrequencyOffsets).
    std::array<QLineEdit*, 17> frequencyEdits() const;

    std::unique_ptr<Ui::RegionSettingsWindow> ui;
    DeviceValues& values;
};

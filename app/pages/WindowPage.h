#pragma once

#include "params/widgets/SettingsBindings.h"

#include <QVector>
#include <QWidget>
#include <cstdint>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
struct DeviceValues;

// What a page's state display reads: the window's values and the firmware they came from.
struct StateView
{
    const DeviceValues& values;
    int firmwareMajor; // of the connected device, -1 until known
};

// One page of the window's page area: it owns its form and, behind this interface,
// what the window asks of every page.
class WindowPage : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Puts the form's texts, the page's title among them, into the current language.
    virtual void retranslate() = 0;
    // Shows the device's state values the page carries, after each state read.
    virtual void showState(const StateView& view) { Q_UNUSED(view) }
    // Blanks the state values the page shows once the device is let go.
    virtual void clearState() {}
    // Shows the fields the chosen model and its firmware (major version, -1 unknown) have.
    virtual void showModelParts(uint8_t model, int firmwareMajor)
    {
        Q_UNUSED(model)
        Q_UNUSED(firmwareMajor)
    }
    // Applies what freshly filled values allow, once after each fill of the pages.
    virtual void afterFill() {}
    // Enables the fields that can be used only with some stored values.
    virtual void applyRules(const DeviceValues& values) { Q_UNUSED(values) }
    // Shows or hides what only the expert mode offers.
    virtual void showExpertParts(bool expert) { Q_UNUSED(expert) }
    // The page's settings fields, in the order they are filled; the window fills their
    // boxes' lists, tracks their edits and binds them to the device's values.
    virtual PageBindings bindings() const { return {}; }

    // The battery and temperature the device reports, on the page's labels for them.
    void showBatteryAndTemperature(const QString& battery, const QString& temperature) const;
    void showsBatteryAndTemperatureIn(QLabel* battery, QLabel* temperature);
    // A click on the button asks for the device command.
    void sendsCommand(QAbstractButton* button, uint8_t command);
    // The button does something only with a device connected: it is disabled
    // without one, instead of queueing what it would send.
    void needsDevice(QAbstractButton* button);
    void enableDeviceButtons(bool connected) const;

    // A page the page area hides counts for nothing in the area's sizes: the window's
    // layout gives the area all the room the page buttons leave, so measuring the labels
    // and lists of some twenty hidden pages at the first show was wasted.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void commandRequested(uint8_t command);
    // A field the window's edit tracking does not see (one of a kind of its own) was edited.
    void fieldEdited();
    void errorMessage(const QString& text);

protected:
    // Adds text at the end of an output pane, which keeps showing its end.
    static void appendAtEnd(QPlainTextEdit* pane, const QString& text);
    // The field takes only typed text that matches the pattern.
    static void acceptsOnly(QLineEdit* edit, const char* pattern);

private:
    QLabel* batteryLabel = nullptr;
    QLabel* temperatureLabel = nullptr;
    QVector<QAbstractButton*> deviceButtons;
};

// A page built from its Designer form.
template <typename Form> class FormPage : public WindowPage
{
public:
    explicit FormPage(QWidget* parent) : WindowPage(parent) { ui.setupUi(this); }

    void retranslate() override { ui.retranslateUi(this); }

    Form ui;
};

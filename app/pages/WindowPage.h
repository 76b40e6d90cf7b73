#pragma once

#include <QWidget>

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
    // Enables the fields that can be used only with some stored values.
    virtual void applyRules(const DeviceValues& values) { Q_UNUSED(values) }
    // Shows or hides what only the expert mode offers.
    virtual void showExpertParts(bool expert) { Q_UNUSED(expert) }
};

// A page built from its Designer form.
template <typename Form> class FormPage : public WindowPage
{
public:
    explicit FormPage(QWidget* parent) : WindowPage(parent) { ui.setupUi(this); }

    void retranslate() override { ui.retranslateUi(this); }

    Form ui;
};

#pragma once

#include "app/SignalPictures.h"
#include "app/pages/WindowPage.h"
#include "ui_DeviceInfoPage.h"

// The device's identity, network and keys: the device output, the link check and the
// key management only in the expert mode.
class DeviceInfoPage : public FormPage<Ui::DeviceInfoPage>
{
public:
    explicit DeviceInfoPage(QWidget* parent);

    void showState(const StateView& view) override;
    void clearState() override;
    void showExpertParts(bool expert) override;

    // The model as the model chooser names it.
    void showModelName(const QString& name);
    // Only models that report it show the packet counter.
    void showPacketCounter(bool shown);
    // No link margin picture while no device answers.
    void showLinkLost();
    void appendDeviceOutput(const QString& text);
    // As the page shows it after the last state read.
    QString firmwareText() const;
    QAbstractButton* editKeysButton() const;

private:
    void showLinkBars(int bars);

    SignalPictures signalPixmaps;
    bool linkBarsShown = false;
};

#pragma once

#include "app/pages/WindowPage.h"
#include "ui_DeviceInfoPage.h"

// The device's identity, network and keys: the device output, the link check and the
// key management only in the expert mode.
class DeviceInfoPage : public FormPage<Ui::DeviceInfoPage>
{
public:
    using FormPage::FormPage;

    void showExpertParts(bool expert) override;
};

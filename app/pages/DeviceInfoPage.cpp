#include "app/pages/DeviceInfoPage.h"

void DeviceInfoPage::showExpertParts(bool expert)
{
    for (QWidget* part : {ui.LinkCheckGroupBox, ui.KeyManagementGroupBox, ui.DevOutputGroupBox})
        part->setVisible(expert);
}

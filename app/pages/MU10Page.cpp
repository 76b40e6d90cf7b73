#include "app/pages/MU10Page.h"

void MU10Page::showExpertParts(bool expert)
{
    ui.Mu10_SelfTestingLabel->setVisible(expert);
    ui.Mu10_StartSelfTest->setVisible(expert);
}
